#pragma once
// The spirit-seal window (script "fengling", hotkey L): the hero's spirit bag (slot buttons
// 10-25, icons + 100, state frames + 200), the worn grid of the active soul by row (radios
// 60-69, worn columns 80-85 with their names 300-305 and attributes 400/500/600 + column),
// the soul stones (3), selling (2, 5), the buy-spirit (4), summary (6) and re-roll (90-95)
// windows. A spirit is picked (pick source 21 of the in-game chain) and dropped on a slot;
// a right click wears or takes off at once; Shift with a click links it into the chat
// input. It also gives the spirit texts (name line, attribute lines, tooltip, chat link)
// that the item tips and the chat use. The summary window CVLMClient_GUI_FengLingAttr
// (script "fengLingAttr") is built in the same unit. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_FengLing : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CLOSE = 0, C_HELP = 1, C_SELL = 2, C_STONES = 3, C_BUY = 4, C_SELL_ALL = 5, C_SUMMARY = 6,
    C_BAG_FIRST = 10, C_ROW_FIRST = 60, C_WORN_FIRST = 80, C_REROLL_FIRST = 90,
    C_NAME_FIRST = 300, C_ATTR_FIRST = 400
  };
  static constexpr BYTE msc_byPickSource = 21;

  CVLMClient_GUI_FengLing() {}
  ~CVLMClient_GUI_FengLing() override {}

  int IsShow() const { return m_bShow; }
  // Opens (soul stones refreshed) or closes; refused on a cross-server game server and
  // below the configured minimum level (text 20612). The result of the shown state.
  bool Toggle();
  void Close() { Show(0); }
  // The chain's call after the script built the window: the row radios get m_Row, row 0.
  void InitRows();
  void InitControls() { InitRows(); }
  // The slot of a spirit (area 2: worn column, else bag slot) redrawn; 1 with an icon.
  int SetSlot(const BYTE* pSpirit, BYTE byIndex, BYTE byArea);
  WORD GetSlotIcon(BYTE byIndex, BYTE byArea) const { return static_cast<WORD>((byArea == 2 ? 180 : 110) + byIndex); }
  // The entry of a slot button: 10-59 the bag slot (id - 10), 80-89 the worn column of the
  // selected row; else null.
  BYTE* GetSlotData(WORD wButton) const;
  void ClearSlot(WORD wButton);
  // A picked slot given back: icon frame 0, button enabled.
  void EnableSlot(WORD wButton);
  void RefreshWorn();
  void RefreshSoulStones();
  // The worn row of an equipment position (255 for none).
  static BYTE EquipPosToRow(BYTE byPos);

  // The spirit texts.
  static std::wstring QualityColour(WORD wID);
  static std::wstring NameXML(WORD wID);
  static std::wstring AttrXML(BYTE byKind, WORD wValue, WORD wID, bool bRange);
  static std::wstring TipXML(const BYTE* pSpirit);
  // The spirit as a link into the chat input (the chat window's edit 2, or the private
  // chat's edit 4 while that window is shown).
  static void LinkToChat(const BYTE* pSpirit);
  // The link's markup (empty for a null spirit or an id without a row); the click id given.
  static std::wstring LinkMarkup(const BYTE* pSpirit, DWORD dwClickID, std::wstring& strShown);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_TipID = 0;
  DWORD m_Row = 0;
  // The markup each text was last given, by control id (empty when released).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetText(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight);
  void DropPick();
  void OnSlot(WORD wID, DWORD dwEvent, DWORD dwDetail);
  void OnRightClick(WORD wID);
};

// The summary of the worn spirits' attributes (rich text 200; 100 closes).
class CVLMClient_GUI_FengLingAttr : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_FengLingAttr() {}
  ~CVLMClient_GUI_FengLingAttr() override {}
  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  // The attribute kinds in the summary's order.
  static const BYTE msc_byOrder[17];
  // The sums of the active soul's worn spirits by kind, then the summary shown.
  void Refresh();
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  std::wstring m_strMarkup;
};
