#pragma once
// The quiz window (9928, "gui/script/answer.lua"): one question at a time with four answers
// to choose from (radios 1-4, texts 5-8) and a ten-second countdown (digit images 20, or 21
// and 22); when it ends the chosen position goes to the server once (C2G 223 with the
// question tag) and the window shows whether it was right, until the next question comes
// through the dungeon plug (G2C 278). The right position is not sent: client and server
// both draw it from the shared generator seeded with the question id plus the tag.
// Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_CRand.h"

class CRXGUI_Control;

class CVLMClient_GUI_Answer : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwQuestions = 20;
  static constexpr DWORD msc_dwCountdown = 10;

  CVLMClient_GUI_Answer();
  ~CVLMClient_GUI_Answer() override;

  int IsShow() const { return m_bShow; }
  // The chain's set-up: the rules text and the radios.
  void InitControls() {
    InitRules();
    InitAnswers();
  }
  void InitRules();
  void InitAnswers();
  // The right position (0-3) of a question: CVLMCommon::m_Random seeded with q + r, Die(1, 4) - 1.
  static DWORD RightPosition(DWORD dwQuestionID, DWORD dwTag);
  // A question of the quiz question table (none: nothing changes).
  void ShowQuestion(DWORD dwQuestionID, DWORD dwTag, BYTE byNumber);
  void SetCountdown(DWORD dwSeconds);
  void ShowResult();
  // The countdown step of a frame (Draw runs it while the window is visible).
  void Tick(double dt);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwSelected;  // the id 1-4 of the checked radio (pinned to the radios)
  DWORD m_dwTag;
  double m_dCountdown;
  double m_dTimer;
  DWORD m_dwRightPos;  // 0-3
  DWORD m_dwLeft;      // questions left
  int m_bSent;         // the answer of the question shown went out
  int m_bAsked;        // a question was shown since the window was made
  // The answers in the order shown.
  std::vector<std::wstring> m_vecAnswers;
  // The last markup each text control was given.
  std::map<WORD, std::wstring> m_mapMarkup;
  // The digit each digit image shows (absent: never set).
  std::map<WORD, BYTE> m_mapDigits;

private:
  // The text control of an id (the rules text 2 shares its id with radio 2).
  CRXGUI_Control* TextControl(WORD wID);
  void SetText(WORD wID, const std::wstring& strMarkup, bool bClip);
  void SetDigit(WORD wID, BYTE byDigit);
  void ShowControl(WORD wID, bool bShow);
  // The wrong answers' order (the run time's shuffle, its own sequence).
  CVLMClient_CRand m_Shuffle;
};
