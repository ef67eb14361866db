#include "VLMClient_GUI_Base.h"

#include "RXGUI_Button.h"

CRXGUI_Button* CVLMClient_GUI_Base::QuerySlotButton(BYTE bySlot) {
  return bySlot < 20 ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wSlotButton + bySlot))) : nullptr;
}
