#pragma once
// The wedding slots window (script "CoupleWeddingR"): three slots, each with its button
// (10-12), names (20-22), a text cleared on opening (30-32), the time (40-42) and the kind
// (50-52); 0 closes. A slot button asks for its slot (258) without the item lock. Opened by
// the matchmaker's dialog; the marriage state fills the slots as the records come. Esc
// hides it while shown. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CoupleWeddingR : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_SLOT_FIRST = 10, C_NAMES = 20, C_CLEARED = 30, C_TIME = 40, C_KIND = 50 };
  static constexpr BYTE msc_bySlots = 3;

  int IsShow() const { return m_bShow; }
  // The slots' texts cleared; shown.
  void Open();
  // Slot 0-2 from the marriage state's record of that index (none: nothing).
  void FillSlot(BYTE bySlot);
  void ShowRecord(BYTE bySlot) { FillSlot(bySlot); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;
};
