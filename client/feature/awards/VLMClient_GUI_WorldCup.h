#pragma once
// The world-cup window (9922, "gui/script/WorldCup.lua"): two match slots, each with the
// sides, a betting-time text and a bet button per side (C2G 219), and the knock-out schedule
// downloaded as ranking board 20 and printed into the GM console used as a text panel. The
// event's open period and the schedule's address come from the script (SetWorldCupTime,
// SetWorldCupURL). The server fills the slots with G2C 274 (reset) and 273 (one match).
// Controls (slot k, b = 10 k): 0 close, 1 C2G 218, 2 schedule refresh, b+10 / b+11 bets on
// side A / B, b+12 / b+13 side names, b+14 the game masters' id text, b+15 betting time.
// Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_EventWnd.h"

class CRXNetwork_Parser_Msg;

class CVLMClient_GUI_WorldCup : public CVLMClient_GUI_EventWnd {
public:
  static constexpr BYTE msc_byEmpty = 255;
  // A match record as the server sends it (the shared NWorldCupFootball::CData_S layout, 16
  // bytes): u32 match id (0), u32 betting opens (4), u32 betting closes (8), u8 side A (12),
  // u8 side B (13), u8 bet kind (14), u8 (15).
  struct CMatch {
    BYTE m_byData[16] = {};
  };

  bool IsOpenTime();
  // Hidden when shown; otherwise C2G 220 (the window opens with the server's 274).
  void Toggle();
  // G2C 274.
  void Reset();
  // G2C 273: the 16 bytes after the header into the next slot; a short message or a third
  // match is ignored. False when nothing changed.
  bool AddMatch(const CRXNetwork_Parser_Msg* pMsg);
  bool AddMatch(const CMatch& match);
  void RefreshTimes();
  void ShowSchedule();
  // The bet of a button (10, 11, 20, 21); false when the slot does not allow it.
  bool Bet(WORD wButton);
  // The configuration's name of a side; "" past the list.
  static std::wstring SideName(DWORD dwIndex);

  void Process(double dt) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwOpenStart = 0;
  DWORD m_dwOpenEnd = 0;
  CMatch m_Matches[2];
  BYTE m_byMatchCount = 0;
  DWORD m_dwScheduleLoaded = 1;
  double m_dTimer = 0.0;
  std::string m_strURL;
};
