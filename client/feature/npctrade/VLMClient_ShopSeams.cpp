// The box host's shop answers, filled from the hero's shop state: the open NPC shop's kind
// with its two ids (count box type 8), the item of a VIP shop entry (type 17), the room in
// the bag for a cash-shop entry's item (type 16); and the mystery shop's renew button,
// disabled by the renewal confirm box (type 44) until the server answers.
#include "RXGUI_Button.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Shop.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ShangCheng.h"

namespace {

[[maybe_unused]] const bool kShopSeamsFilled = (BoxSeams().NpcShop.Fill([](DWORD& dwShopID, DWORD& dwNpcValue) {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  dwShopID = pHero != nullptr ? pHero->m_Shop.m_dwShopID : 0;
  dwNpcValue = pHero != nullptr ? pHero->m_Shop.m_dwNpcValue : 0;
  return pHero != nullptr ? static_cast<int>(pHero->m_Shop.m_byKind) : 0;
}), BoxSeams().VIPGoodsItem.Fill([](int nIndex) {
  const DWORD dwType = nIndex >= 0 ? CVLMClient_Shop::VIPGoodsType(static_cast<DWORD>(nIndex)) : 0;
  return dwType != 0 ? static_cast<long long>(dwType) : -1LL;
}), BoxSeams().BagRoomFor.Fill([](int nEntry) {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  const CVLMCommon_Table_ShangChengMgr& table = CVLMCommon::m_TableShangChengMgr;
  if (pHero == nullptr || nEntry < 0 || !table.CheckIndex(static_cast<uint32_t>(nEntry))) return 0LL;
  return static_cast<long long>(pHero->m_Shop.GetBagRoomFor(table.GetData(static_cast<uint32_t>(nEntry)).m_dwItemTypeID, 0));
}), BoxSeams().GUI_ShopShenmi_DisableControl.Fill([](long long id) {
  CVLMClient_GUI_ShopShenmi* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pShopShenmi;
  if (pWnd == nullptr || id < 0 || id > 0xffff) return;
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(pWnd->Query(static_cast<WORD>(id)))) b->Disable(1);
}), true);

}  // namespace
