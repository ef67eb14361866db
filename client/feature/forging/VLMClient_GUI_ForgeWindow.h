#pragma once
// What the forging windows share: slot buttons 10 + n with an icon (icon base + button id)
// and a state frame (frame base + button id, frame 5 = empty), a hint text, the slot
// tooltips, and the drag and pick of the slots: a bag item dropped on a slot is offered to
// the feature's state, a filled slot picked up starts a pick of the window's pick source.
// The feature's state decides; the window shows it. Window thread only.
#include <windows.h>

#include <functional>
#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Button;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_ForgeWindow : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wFirstButton = 10;
  static constexpr DWORD msc_dwEmptyFrame = 5;

  struct CLayout {
    BYTE bySlots;       // slot buttons 10 .. 10 + bySlots - 1
    WORD wIconBase;     // icon of button id b: wIconBase + b
    WORD wFrameBase;    // state frame of button id b: wFrameBase + b
    WORD wHint;         // the rich text of the hint
    DWORD dwHintWidth;  // its clip
    DWORD dwHintHeight;
    BYTE byPickSource;  // the chain's pick source of the slots
    WORD wDropLimit;    // a drop on a control id from here on is not the window's
  };

  explicit CVLMClient_GUI_ForgeWindow(const CLayout& layout) : m_Layout(layout) {}
  ~CVLMClient_GUI_ForgeWindow() override = default;

  int IsShow() const { return m_bShow; }
  // Disables (true) or enables the slot buttons.
  void SetSlotsDisabled(bool bDisable);
  CRXGUI_ImageList* GetSlotIcon(WORD wButton);
  CRXGUI_ImageList* GetSlotFrame(WORD wButton);
  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  // The markup the hint was last given ("" when released).
  const std::wstring& HintMarkup() const { return m_strHint; }

  WORD m_TipID = 0;

protected:
  // The slot's view emptied: icon released, frame 5, button enabled.
  void ClearSlotView(BYTE bySlot);
  // The slot's icon from the item's resource row and its state frame; false for null or
  // a slot past the window's.
  bool ShowSlotView(CVLMClient_Item* pItem, BYTE bySlot);
  // The hint text: "" releases it.
  void SetHintMarkup(const std::wstring& strMarkup);
  // The item tooltip of a control, and its end.
  void ShowTip(WORD wID, CVLMClient_Item* pItem, int nMode);
  void HideTip(WORD wID);
  // The drag and pick of a slot control (events 1101-1103): canPut and put decide a drop
  // of the dragged item (slot = id - 10), get gives a slot's item for a pick.
  void SlotDrag(WORD wID, WORD wCode, const std::function<bool(CVLMClient_Item*, BYTE)>& canPut,
                const std::function<void(CVLMClient_Item*, BYTE)>& put, const std::function<CVLMClient_Item*(BYTE)>& get);
  // Event code and control id of a command.
  static WORD CodeOf(long lParam) { return HIWORD(static_cast<DWORD>(lParam)); }
  static WORD IdOf(DWORD wParam) { return HIWORD(wParam); }

  CLayout m_Layout;
  std::wstring m_strHint;
};
