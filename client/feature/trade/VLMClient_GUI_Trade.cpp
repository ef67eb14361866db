#include "VLMClient_GUI_Trade.h"

#include "RXGUI_Button.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"

void CVLMClient_GUI_Trade::RequestRemoveItem(BYTE bySlot) {
  Note("RequestRemoveItem " + std::to_string(bySlot));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->m_Trade.m_Offer.Get(bySlot) == nullptr) return;
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->Disable(1);
  CVLMCommon_Msg_CG_TradeRemoveItem msg;
  msg.Fill(bySlot);
  g_Global.Send(&msg);
}
