/*
 * Sells the one mall item that an interrupted action needs, then sends the action itself. Open
 * stores the kind and its two parameters, and OfferRow turns the kind into the mall row behind the
 * name, icon, total and purchase. The count buttons change m_Count and redraw the total. The buy
 * button runs Buy, which checks balance and bag room and sends the purchase; only when that
 * succeeds does FollowUp pick the message or window for the kind. m_Kind, m_Param1 and m_Param2
 * must therefore stay unchanged from Open until FollowUp has run.
 */
#include "VLMClient_GUI_BuyRMBShopItem.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_Challenge.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_GUI_ZuoQiQiangHua.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Shop.h"
#include "VLMClient_TaskMgr.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShangCheng.h"

namespace {

const wchar_t* const kQuickBuyName = L"<Root><div Algin = Center Stroke = ff1c1c1c><char>%s</char></div></Root>";
const wchar_t* const kQuickBuyCount = L"<Root><div Algin = Center><char>%d</char></div></Root>";
const wchar_t* const kQuickBuyTotal =
    L"<Root><div Algin = Center Stroke = ff1c1c1c><char>总计花费：%s</char></div></Root>";

// 397: refresh of the activity's offer (header only).
class CQuickBuyHuoDong38Fresh : public CRXNetwork_Parser_Msg {
public:
  CQuickBuyHuoDong38Fresh() {
    m_wType = 397;
    m_wLength = 4;
  }
};

// The cast yields null both for a missing control and for one of another class, so either case is
// skipped silently.
void QuickBuyText(CRXGUI_Dialog& dlg, WORD wID, const std::wstring& strXML, DWORD dwWidth, DWORD dwHeight) {
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID))) {
    text->SetXML(strXML.c_str(), 0, 1, 0);
    text->SetClip(0, 0, dwWidth, dwHeight);
    text->Show(1);
  }
}

// The id arrives as a long so that its range is tested before the cast to WORD; 65537 would
// otherwise become 1 and disable the wrong button.
void QuickBuyDisable(CRXGUI_Dialog* pDialog, long lID) {
  if (pDialog == nullptr || lID < 0 || lID > 0xffff) return;
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(pDialog->Query(static_cast<WORD>(lID)))) b->Disable(1);
}

}  // namespace

DWORD CVLMClient_GUI_BuyRMBShopItem::HelpText(BYTE byKind) {
  // Kinds start at 1 and the array at 0, so kind 10 reads kHelp[9], which is 7911. The text
  // numbers have gaps after 7908, so they cannot be computed from the kind.
  static const DWORD kHelp[msc_byKindMax] = {7900, 7901, 7902, 7903, 7904, 7905, 7906, 7907, 7908, 7911, 7916, 7917};
  return byKind >= 1 && byKind <= msc_byKindMax ? kHelp[byKind - 1] : 0;
}

const CVLMCommon_Table_ShangCheng* CVLMClient_GUI_BuyRMBShopItem::OfferRow() const {
  // m_Kind is a DWORD but the map key is a BYTE. Without this test 257 would be cut to 1 and find
  // the offer of another kind.
  if (m_Kind > 0xff) return nullptr;
  const auto it = m_KindItem.find(static_cast<BYTE>(m_Kind));
  if (it == m_KindItem.end()) return nullptr;
  return CVLMCommon::m_TableShangChengMgr.GetDataByItemTypeID(it->second);
}

int CVLMClient_GUI_BuyRMBShopItem::Open(BYTE byKind, DWORD dwParam1, DWORD dwParam2) {
  // The kind is looked up before any member changes, so an unknown kind leaves the current offer
  // as it was.
  if (m_KindItem.find(byKind) == m_KindItem.end()) return 0;
  m_Param1 = dwParam1;
  m_Param2 = dwParam2;
  // Must precede OfferRow and RefreshTotal, which both find the row through m_Kind.
  m_Kind = byKind;
  const CVLMCommon_Table_ShangCheng* pRow = OfferRow();
  if (pRow == nullptr) return 0;
  m_Count = 1;
  RefreshTotal(1);
  const DWORD type = pRow->m_dwItemTypeID;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(type);
  if (pItem != nullptr) QuickBuyText(*this, 8, CVLMClient_TextFormat::Fill(kQuickBuyName, vlm_markup::MarkupText(pItem->m_wstrName)), 70, 30);
  if (CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(5))) {
    icon->Release();
    // The icon is shown only when CreateForType succeeds.
    if (CVLMClient_GUI_ItemIcon::CreateForType(*icon, type, 5, 64)) icon->Show(1);
  }
  if (CRXGUI_Cooking* help = dynamic_cast<CRXGUI_Cooking*>(Query(6))) {
    help->SetXML(L"", 0, 1, 0);
    help->SetXML(vlm_plug_text::QueryText(HelpText(byKind)).c_str(), 0, 1, 0);
    help->SetClip(0, 0, 300, 200);
    help->Show(1);
  }
  Show(1);
  return 0;
}

// Takes the count as a parameter and does not write m_Count, so callers update the member
// themselves. The count text is set even when the kind has no mall row; the total is not.
void CVLMClient_GUI_BuyRMBShopItem::RefreshTotal(BYTE byCount) {
  QuickBuyText(*this, 4, (CVLMClient_TextFormat(kQuickBuyCount) % static_cast<uint32_t>(byCount)).Str(), 100, 30);
  const CVLMCommon_Table_ShangCheng* pRow = OfferRow();
  if (pRow == nullptr) return;
  // The product is formed in 64 bits: 255 pieces at 20000000 cost 5100000000, which is more than a
  // DWORD can hold.
  const uint64_t total = static_cast<uint64_t>(byCount) * CVLMClient_GUI_RMBShop::PriceOf(*pRow);
  const std::wstring money =
      CVLMClient_Hero::FormatMoneyXML(CVLMClient_GUI_RMBShop::msc_byCashMoney, total, L"ffffffff", L"ff1c1c1c");
  QuickBuyText(*this, 7, CVLMClient_TextFormat::Fill(kQuickBuyTotal, money), 220, 30);
}

// Returns true only once the purchase has been sent, which is the caller's signal to run FollowUp.
// Each refusal returns false and leaves the window open, so the player can change the count.
bool CVLMClient_GUI_BuyRMBShopItem::Buy(BYTE byCount) {
  CVLMClient_Global& g = g_Global;
  const CVLMCommon_Table_ShangCheng* pRow = OfferRow();
  if (pRow == nullptr || g.m_pHero == nullptr) return false;
  const DWORD price = CVLMClient_GUI_RMBShop::PriceOf(*pRow);
  // A balance equal to the total is enough. The total is 64-bit here too, so a large count cannot
  // wrap round to a small sum and pass.
  if (static_cast<uint64_t>(g.m_dwCashBalance) < static_cast<uint64_t>(byCount) * price) {
    vlm_plug_text::ShowNotice(1541);
    return false;
  }
  // The room is compared with the whole count: room for 3 refuses a purchase of 5.
  if (g.m_pHero->m_Shop.GetBagRoomFor(pRow->m_dwItemTypeID, 0) < byCount) {
    vlm_plug_text::ShowNotice(1522);
    return false;
  }
  CVLMCommon_Msg_C2G_BuyRMBShopItem msg;
  msg.Fill(pRow->m_dwIndex, price, byCount);
  g.Send(&msg);
  // Marks a purchase as under way in the mall window, whose own Buy then refuses until
  // ClearPending resets the flag. No mall button is recorded here.
  if (CVLMClient_GUI_RMBShop* shop = g.m_GUI_Mgr.m_Chain.m_pRMBShop) shop->m_Pending = 1;
  Close();
  return true;
}

// Runs after Buy, so a case that leaves without sending drops only the action; the purchase
// message has already gone out. The meaning of m_Param1 and m_Param2 depends on the kind and is
// fixed by whoever called Open.
void CVLMClient_GUI_BuyRMBShopItem::FollowUp() {
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* pHero = g.m_pHero;
  if (pHero == nullptr) return;
  switch (m_Kind) {
    case 1: {
      if (pHero->m_TaskMgr.m_dTransferTime < 2.0) {
        g.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(7703), L"ffff0000");
        break;
      }
      // For this kind m_Param1 is the task id. The step and state are read from the task now, not
      // when the window was opened.
      const CVLMClient_TaskMgr::CTask* pTask = pHero->m_TaskMgr.GetTask(m_Param1);
      if (pTask != nullptr && pHero->CanTeleport() != 0) {
        CVLMCommon_Msg_C2G_AutoWalkTransfer msg;
        msg.Fill(m_Param1, static_cast<BYTE>(pTask->m_dwStep), pTask->m_byState);
        g.Send(&msg);
      }
      break;
    }
    case 2: {
      CVLMCommon_Msg_C2G_TeamMateConfirm msg;
      msg.Fill(m_Param1);
      g.Send(&msg);
      // m_Param2 carries the id of the button to disable in the team-mate window; a value that
      // does not fit a WORD is ignored by QuickBuyDisable.
      QuickBuyDisable(chain.m_pTeamMate, static_cast<long>(m_Param2));
      break;
    }
    case 3: {
      CVLMCommon_Msg_CG_ShopShenmiChoice msg;
      msg.Fill(1);
      g.Send(&msg);
      QuickBuyDisable(chain.m_pShopShenmi, 82);
      break;
    }
    case 4: {
      CQuickBuyHuoDong38Fresh msg;
      g.Send(&msg);
      break;
    }
    case 5: {
      CVLMCommon_Msg_CG_GetAwardsConfirm msg;
      g.Send(&msg);
      if (chain.m_pGetAwards != nullptr) {
        CRXGUI_Control* rich = chain.m_pGetAwards->Query(3);
        CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(rich);
        // Control 3 may be a plain text control or a rich one that holds its text in m_Cooking.
        // Button 5000 lives inside that text, so it is queried there and not on the dialog.
        if (text == nullptr) {
          if (CRXGUI_Rich* r = dynamic_cast<CRXGUI_Rich*>(rich)) text = &r->m_Cooking;
        }
        if (text != nullptr) {
          if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(text->Query(5000))) b->Disable(1);
        }
      }
      break;
    }
    case 6: {
      CVLMCommon_Msg_C2G_ChallengeConfirm msg;
      g.Send(&msg);
      QuickBuyDisable(chain.m_pChallenge, 100);
      break;
    }
    case 7: {
      const CVLMClient_Item* pMount = pHero->m_ZuoQiQiangHua.GetSelectedMount();
      if (pMount == nullptr) break;
      // A bound mount is strengthened at once. For an unbound one the box first warns that
      // strengthening will bind it, and no message is sent here.
      if (pMount->m_byBind != 0) {
        CVLMCommon_Msg_C2G_ZuoQiQiangHuaConfirm msg;
        g.Send(&msg);
        QuickBuyDisable(chain.m_pZuoQiQiangHua, 1);
      } else {
        g.m_GUI_Mgr.MsgBoxInfo().ShowMsg(L"坐骑强化后坐骑将会绑定，是否确定强化？", 56);
      }
      break;
    }
    case 8: {
      CVLMCommon_Msg_C2G_Revive msg;
      msg.Fill(1);
      g.Send(&msg);
      break;
    }
    case 9: {
      CVLMCommon_Msg_C2G_ChuangGuanUseItem msg;
      msg.Fill(m_Param1, 255, 0);
      g.Send(&msg);
      break;
    }
    case 10: {
      // Only the low byte of the parameter counts, so 0x0102 gives choice 2. The same value is
      // sent and then kept on the hero.
      const BYTE choice = static_cast<BYTE>(m_Param1 & 0xff);
      CVLMCommon_Msg_C2G_JingMaiXiBian msg;
      msg.Fill(pHero->m_JingMai.m_byMeridian, choice);
      g.Send(&msg);
      pHero->m_JingMai.m_byRefineChoice = choice;
      break;
    }
    case 11: {
      CVLMClient_GUI_ChangeFengLing* pWnd = chain.m_pChangeFengLing;
      // The spirit, row and column come from the other window, so nothing is sent when it is
      // absent or has no spirit set.
      if (pWnd == nullptr || pWnd->GetSpiritID() == 0) break;
      CVLMCommon_Msg_C2G_FengLingChange msg;
      msg.Fill(pWnd->GetSpiritID(), pWnd->m_RowIndex, pWnd->m_Column, static_cast<BYTE>(m_Param1 & 0xff));
      g.Send(&msg);
      break;
    }
    case 12:
      if (chain.m_pActivationSoul != nullptr) chain.m_pActivationSoul->ShowWithMode(1);
      break;
    default: break;
  }
}

int CVLMClient_GUI_BuyRMBShopItem::OnKeyDown(DWORD dwKey, long lData) {
  // 27 is the Escape key. It is consumed only while the window is shown; otherwise the base class
  // gets it.
  if (dwKey == 27 && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

// The high word of wParam is the control and the high word of lParam the event. The base class
// handles the command first, and the result is 1 whether or not a case matched.
int CVLMClient_GUI_BuyRMBShopItem::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (e) {
    case 1001:
      if (c == 5) {
        const CVLMCommon_Table_ShangCheng* pRow = OfferRow();
        CRXGUI_Control* control = Query(5);
        if (pRow != nullptr && control != nullptr) {
          chain.m_TipHelper.m_dwPrice = CVLMClient_GUI_RMBShop::PriceOf(*pRow);
          const int pos[2] = {m_nX, m_nY};
          chain.m_TipHelper.ShowItemTip(pos, control, pRow->m_dwItemTypeID, nullptr, 14, true, 5);
          m_TipControl = 5;
        }
      }
      break;
    case 1002:
      // Only the control that opened the tip may hide it, so an event from another control leaves
      // it up.
      if (c == m_TipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_TipControl = 0;
      }
      break;
    case 1101:
      if (c == 0) {
        Close();
      } else if (c == 2) {
        // The tests at 0 and 255 keep the BYTE from wrapping, as 255 + 1 would give 0. The member
        // changes before the call, so the total shows the new count.
        if (m_Count != 0) RefreshTotal(--m_Count);
      } else if (c == 3) {
        if (m_Count != 255) RefreshTotal(++m_Count);
      } else if (c == 1) {
        // The count can be stepped down to 0, so an empty purchase is stopped here; Buy itself
        // does not test for it.
        if (m_Count == 0 || g_Global.m_PWD2.CheckLock() == 0) break;
        if (Buy(m_Count)) FollowUp();
      }
      break;
    default: break;
  }
  return 1;
}
