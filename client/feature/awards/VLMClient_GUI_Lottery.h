#pragma once
// The lottery window (9927, "gui/script/Lottery.lua"): the server's draws of three prize
// grades. A draw start (G2C 277) names the grade and counts down; then a progress bar runs
// while names from the lottery name table flicker in the winner field; the result (G2C 276)
// shows the winner's portrait and name and announces it on the marquee strip; five seconds
// later the next grade starts or the window closes. Controls: 0 close, 1 progress bar, 2
// portrait, 3 grade and countdown text, 4 name text, 10 the draw image, 11-13 the grade marks.
// Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_EventWnd.h"

class CRXNetwork_Parser_Msg;

class CVLMClient_GUI_Lottery : public CVLMClient_GUI_EventWnd {
public:
  enum : BYTE { ST_IDLE = 0, ST_COUNTDOWN = 1, ST_DRAWING = 2, ST_RESULT = 3 };
  static constexpr DWORD msc_dwNameUnits = 9;  // a winner's name is cut at 9 characters
  static constexpr DWORD msc_dwUnknownType = 100002;

  // G2C 277: u8 next grade (4), u8 countdown (5), u8 duration (6). False (nothing changed)
  // for a short message.
  bool OnStart(const CRXNetwork_Parser_Msg* pMsg);
  // G2C 276: u8 grade (4), next grade (5), countdown (6), duration (7), u32 the winner's look
  // (12), the name as UTF-16 to its 0 unit or the message's end (16). False for a short one.
  bool OnResult(const CRXNetwork_Parser_Msg* pMsg);
  // The two with their values (the message handlers' work).
  void Start(BYTE byNextGrade, BYTE byCountdown, BYTE byDuration);
  void Result(BYTE byGrade, BYTE byNextGrade, BYTE byCountdown, BYTE byDuration, DWORD dwTypeID,
              const std::wstring& strName);
  // While shown: the portrait of the look at size 50 and the escaped name.
  void ShowName(DWORD dwTypeID, const std::wstring& strName);
  // Text 21403-21405 for grades 1-3 with the countdown; nothing for another grade.
  void ShowGradeText(BYTE byGrade);

  void Process(double dt) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  BYTE m_byLastGrade = 0;
  BYTE m_byNextGrade = 0;
  BYTE m_byCountdown = 0;
  BYTE m_byDuration = 0;
  double m_dTimer = 0.0;
  BYTE m_byState = ST_IDLE;
  DWORD m_dwFrameCount = 0;
  double m_dResultTimer = 0.0;
  std::wstring m_strShownName;  // the name ShowName last showed
  DWORD m_dwShownType = 0;      // and its look

private:
  void ShowOnlyMark(BYTE byGrade);
  void CountDown(double dt, BYTE byGrade);
};
