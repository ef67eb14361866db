#include "VLMClient_GUI_Trade.h"

#include "RXGUI_Button.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"

void CVLMClient_GUI_Trade::RequestRemoveItem(BYTE bySlot) {
  Note("RequestRemoveItem " + std::to_string(bySlot));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->m_Trade.m_Offer.Get(bySlot) == nullptr) return;
  // The slot's button stays disabled until the answer.
  if (vlm_request::Send<CVLMCommon_Msg_CG_TradeRemoveItem>(vlm_request::R_NONE, bySlot))
    if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->Disable(1);
}
