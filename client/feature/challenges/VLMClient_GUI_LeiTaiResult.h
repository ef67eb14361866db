#pragma once
// The arena result list (5000, "gui/script/LeiTaiResult.lua"): one list control (6) shows
// either the top three of activity 54's damage ranking (ShowResult; panels 11 and 21) or the
// arena list of up to five players of message 549 (ShowList; panels 10 and 20). Control 5
// closes it. What each row shows is kept in m_vecRows (the cells' markup by row).
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "RXNetwork_Parser_Msg.h"

class CVLMClient_GUI_LeiTaiResult : public CRXGUI_Dialog {
public:
  struct CEntry {
    std::wstring strName;
    int nScore;
  };
  static constexpr DWORD msc_dwListRows = 5;
  static constexpr DWORD msc_dwEntrySize = 30;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  // The three highest damages, highest first.
  void ShowResult(const CEntry* pEntries, int nCount);
  // Message 549: u8 count at 4, then entries of 30 bytes (name of 10 UTF-16 units, u16 value,
  // u32 player type, u32 quality); only the entries the message holds are read, at most five.
  void ShowList(const CRXNetwork_Parser_Msg* pMsg);
  // "0xAARRGGBB" of a quality (1-4; others as 2).
  static const wchar_t* QualityColour(DWORD dwQuality);
  int OnCommand(DWORD wParam, long lParam) override;

  std::vector<std::vector<std::wstring>> m_vecRows;
  std::vector<CEntry> m_Entries;
  int m_nForm = -1;  // 0 the damage ranking, 1 the arena list

private:
  void SetForm(int nForm);
  void SetRow(BYTE byRow, const std::vector<std::wstring>& cells);
};
