// The spirit re-roll window.
#include "VLMClient_GUI_ChangeFengLing.h"

#include <string>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_Icons.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_LingJian.h"

namespace {

using FL = CVLMClient_FengLing;

// The message box reaches this window through the seam. The window pointer is read at each call,
// so a confirmation without the window does nothing.
[[maybe_unused]] const bool kChangeFengLingSeamsFilled = (BoxSeams().GUI_ChangeFengLing_ConfirmReroll.Fill([]() {
  if (CVLMClient_GUI_ChangeFengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pChangeFengLing) pWnd->ConfirmReroll();
}), true);

// The box of attribute position 0-2 has id 10-12. The result is null when the control is absent or
// is not a check box, and the callers test for that.
CRXGUI_CheckBox* ChangeBox(CRXGUI_Dialog& dialog, DWORD dwPos) {
  return dynamic_cast<CRXGUI_CheckBox*>(dialog.Query(static_cast<WORD>(10 + dwPos)));
}

void ChangeShow(CRXGUI_Dialog& dialog, WORD wID, int bShow) {
  if (CRXGUI_Control* pControl = dialog.Query(wID)) pControl->Show(bShow);
}

// A negative bShow leaves the visibility alone. bClear removes the tick; without it a hidden box
// keeps its tick, which RefreshAttrs relies on.
void ChangeBoxSet(CRXGUI_Dialog& dialog, DWORD dwPos, int bShow, int bClear) {
  CRXGUI_CheckBox* pBox = ChangeBox(dialog, dwPos);
  if (pBox == nullptr) return;
  if (bShow >= 0) pBox->Show(bShow);
  if (bClear != 0) pBox->Check(0);
}

}  // namespace

BYTE* CVLMClient_GUI_ChangeFengLing::GetSpirit() const { return FL::GetSoulSlot(m_Column, m_RowIndex); }

WORD CVLMClient_GUI_ChangeFengLing::GetSpiritID() const { return FL::SpiritID(GetSpirit()); }

// Empty markup removes the stored text and releases the control. Otherwise the markup is stored
// even when the control is missing, so m_mapMarkup mirrors what was asked for.
void CVLMClient_GUI_ChangeFengLing::SetText(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (strMarkup.empty()) {
    m_mapMarkup.erase(wID);
    if (pText != nullptr) pText->Release();
    return;
  }
  m_mapMarkup[wID] = strMarkup;
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, dwWidth, dwHeight);
}

// Visibility counts because RefreshAttrs hides boxes without unticking them; a tick left on a
// hidden box must not raise the cost or protect an attribute.
bool CVLMClient_GUI_ChangeFengLing::IsLocked(DWORD dwPos) {
  CRXGUI_CheckBox* pBox = ChangeBox(*this, dwPos);
  return pBox != nullptr && pBox->m_bShow != 0 && pBox->IsCheck() != 0;
}

BYTE CVLMClient_GUI_ChangeFengLing::CountLocked() {
  BYTE n = 0;
  for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) n = static_cast<BYTE>(n + (IsLocked(p) ? 1 : 0));
  return n;
}

// Refusing while shown keeps the spirit under an open window from changing. The checks all come
// before the first change, so a refusal leaves the members and controls as they were.
bool CVLMClient_GUI_ChangeFengLing::Open(BYTE byColumn, BYTE byRow) {
  if (m_bShow != 0 || byColumn >= FL::msc_dwColumns || byRow >= FL::msc_dwRows) return false;
  const BYTE* pEntry = FL::GetSoulSlot(byColumn, byRow);
  const WORD wID = FL::SpiritID(pEntry);
  const CVLMClient_Table_FengLingRes* pRes = g_Global.m_TableFengLingResMgr.Query(wID);
  if (wID == 0 || pRes == nullptr) return false;
  if (auto* pIcon = dynamic_cast<CRXGUI_ImageList*>(Query(1))) {
    pIcon->Release();
    pIcon->Create(pRes->m_strIcon.c_str(), 64, 64, 64, 64, 2u * static_cast<DWORD>(pRes->m_nIconIndex > 0 ? pRes->m_nIconIndex : 0),
                  1, m_dwWnd);
    pIcon->Show(1);
  }
  // The position must be stored before RefreshAttrs, which finds the spirit through GetSpirit and
  // these two members.
  m_Column = byColumn;
  m_RowIndex = byRow;
  RefreshAttrs(true);
  Show(1);
  return true;
}

// Redraws the lines, the activation buttons, the lock boxes and the cost from the entry's present
// state. bOpening starts with no locks; otherwise the player's ticks are kept and only the
// visibility of the boxes is worked out again.
void CVLMClient_GUI_ChangeFengLing::RefreshAttrs(bool bOpening) {
  const BYTE* pEntry = GetSpirit();
  const WORD wID = FL::SpiritID(pEntry);
  const CVLMCommon_Table_LingJian* pRow = CVLMCommon::m_TableLingJianMgr.Query(wID);
  if (wID == 0 || pRow == nullptr) return;
  for (DWORD p = 0; p < FL::msc_dwAttrs; ++p)
    SetText(static_cast<WORD>(4 + p),
            L"<Root><div Algin = Left>" +
                CVLMClient_GUI_FengLing::AttrXML(FL::AttrKind(pEntry, p), FL::AttrValue(pEntry, p), wID, true) +
                L"</div></Root>",
            512, 512);
  // Controls 6 and 42 belong to the third position, which only a spirit with a maximum of three
  // attributes has.
  const bool bTop = pRow->m_byAttrCountMax == 3;
  ChangeShow(*this, 6, bTop ? 1 : 0);
  ChangeShow(*this, 42, bTop ? 1 : 0);
  for (WORD id = 30; id <= 32; ++id) ChangeShow(*this, id, 0);
  const BYTE n = FL::CountAttributes(pEntry);
  // At most one activation button shows, for the next position. One activated attribute with a
  // maximum of 2 or 3 shows 31, two with a maximum of 3 show 32, and a spirit at its maximum shows
  // none.
  if (n == 1 && (pRow->m_byAttrCountMax == 2 || bTop)) ChangeShow(*this, 31, 1);
  if (n == 2 && bTop) ChangeShow(*this, 32, 1);
  if (bOpening) {
    for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) ChangeBoxSet(*this, p, 0, 1);
    // With a single activated attribute no box is offered, because one attribute has to stay free
    // for the re-roll.
    if (n >= 2) {
      ChangeBoxSet(*this, 0, 1, 1);
      ChangeBoxSet(*this, 1, 1, 1);
    }
    if (n == 3) ChangeBoxSet(*this, 2, 1, 1);
  } else {
    // Reads the tick alone, not IsLocked: the loop below hides every box first, and IsLocked would
    // then be false for all of them.
    auto checked = [this](DWORD p) {
      CRXGUI_CheckBox* pBox = ChangeBox(*this, p);
      return pBox != nullptr && pBox->IsCheck() != 0;
    };
    for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) ChangeBoxSet(*this, p, 0, 0);
    // One lock is the limit with two attributes. Ticking box 0 shows only box 0 again and box 1
    // stays hidden; removing the tick brings both back.
    if (n == 2) {
      if (checked(0)) ChangeBoxSet(*this, 0, 1, 0);
      else if (checked(1)) ChangeBoxSet(*this, 1, 1, 0);
      else {
        ChangeBoxSet(*this, 0, 1, 0);
        ChangeBoxSet(*this, 1, 1, 0);
      }
    } else if (n == 3) {
      // Two locks are the limit with three attributes. With 0 and 2 ticked the count is 2 and box
      // 1 is hidden; unticking 2 lowers the count to 1 and all three show.
      const int nChecked = (checked(0) ? 1 : 0) + (checked(1) ? 1 : 0) + (checked(2) ? 1 : 0);
      for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) ChangeBoxSet(*this, p, nChecked >= 2 && !checked(p) ? 0 : 1, 0);
    }
  }
  // This must follow the box logic above, since IsLocked depends on both the tick and the
  // visibility just set.
  for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) {
    const bool bLocked = IsLocked(p);
    ChangeShow(*this, static_cast<WORD>(20 + p), bLocked ? 1 : 0);
    SetText(static_cast<WORD>(50 + p), bLocked ? L"<Root><div Algin = Left><char>锁定</char></div></Root>" : std::wstring(), 128,
            128);
  }
  RefreshCost();
}

void CVLMClient_GUI_ChangeFengLing::RefreshCost() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const CVLMCommon_Table_LingJian* pRow = CVLMCommon::m_TableLingJianMgr.Query(GetSpiritID());
  if (pHero == nullptr || pRow == nullptr) return;
  const BYTE k = CountLocked();
  // The cost table is indexed by the number of locks, 0 to 2; a count of 3 would take the last
  // entry rather than read past it.
  const DWORD dwCost = pRow->m_dwLingShiCost[k < 3 ? k : 2];
  // The cost turns red only when the stones are fewer than it; an exact match stays white.
  const std::wstring strColour = pHero->LJ_GetLingShi() < dwCost ? L"ffff0000" : L"ffffffff";
  SetText(2, vlm_plug_text::FormatText(20600, {strColour, std::to_wstring(dwCost)}), 512, 512);
}

// Only asks. The request is sent by ConfirmReroll after the box is confirmed, so the price in the
// question is worked out from the locks at this moment.
void CVLMClient_GUI_ChangeFengLing::AskReroll(BYTE byYuanbao) {
  if (m_Busy != 0 || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return;
  const CVLMCommon_Table_LingJian* pRow = CVLMCommon::m_TableLingJianMgr.Query(GetSpiritID());
  if (pRow == nullptr) return;
  const BYTE k = CountLocked();
  const DWORD dwCost = byYuanbao != 0 ? pRow->m_dwYuanBaoCost[k < 3 ? k : 2] : pRow->m_dwLingShiCost[k < 3 ? k : 2];
  const std::wstring strText = byYuanbao != 0 ? L"你确定要花费" + std::to_wstring(dwCost) + L"个元宝进行洗魂吗？"
                                              : L"你确定要花费" + std::to_wstring(dwCost) + L"个魂石进行洗魂吗？";
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(strText, 88);
  // Kept for ConfirmReroll, which has no parameter to receive the chosen currency.
  m_PayYuanbao = byYuanbao;
}

// Reads the spirit, locks and stones again instead of relying on the question, because they may
// have changed while the box was open.
void CVLMClient_GUI_ChangeFengLing::ConfirmReroll() {
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return;
  const BYTE* pEntry = GetSpirit();
  const WORD wID = FL::SpiritID(pEntry);
  const CVLMCommon_Table_LingJian* pRow = CVLMCommon::m_TableLingJianMgr.Query(wID);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (wID == 0 || pHero == nullptr) return;
  const BYTE k = CountLocked();
  const DWORD dwCost = pRow != nullptr ? pRow->m_dwLingShiCost[k < 3 ? k : 2] : 0;
  // Only the soul stones are compared here; a yuanbao payment goes on to the request without a
  // balance check.
  if (m_PayYuanbao == 0 && pHero->LJ_GetLingShi() < dwCost) {
    vlm_plug_text::ShowNotice(20611);
    return;
  }
  BYTE byFlags[FL::msc_dwAttrs];
  // 1 means re-roll this position: it is activated and not locked. Three activated attributes with
  // box 1 ticked give 1, 0, 1; two with box 0 ticked give 0, 1, 0, as the third has no value.
  for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) byFlags[p] = !IsLocked(p) && FL::AttrValue(pEntry, p) != 0 ? 1 : 0;
  // m_Busy is set only when the request really went out; otherwise no answer would come to release
  // it.
  if (vlm_request::Send<CVLMCommon_Msg_C2G_ChangeFengLing237>(vlm_request::R_NONE, wID, m_RowIndex, m_Column, byFlags[0],
                                                              byFlags[1], byFlags[2], m_PayYuanbao != 0 ? 1 : 0))
    m_Busy = 1;
}

int CVLMClient_GUI_ChangeFengLing::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ChangeFengLing::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const DWORD dwEvent = HIWORD(static_cast<DWORD>(lParam));
  // Handled before the id test below. A changed tick alters which boxes may show, the markers and
  // the cost, so all are redrawn with the ticks kept.
  if (dwEvent == CRXGUI_Control::EVENT_CHECK_LDOWN) {
    RefreshAttrs(false);
    return 1;
  }
  if (dwEvent != CRXGUI_Control::EVENT_BUTTON_CLICK || wID >= 33) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  switch (wID) {
    case 0: Show(0); break;
    case 3: AskReroll(0); break;
    case 7: AskReroll(1); break;
    case 30:
    case 31:
    case 32: {
      if (m_Busy != 0 || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) break;
      const WORD wSpirit = GetSpiritID();
      CVLMClient_Hero* pHero = g_Global.m_pHero;
      if (wSpirit == 0 || pHero == nullptr) break;
      // Button 31 gives k = 1. The same k selects the item in the configuration, travels in the
      // request and is handed to the quick purchase.
      const BYTE k = static_cast<BYTE>(wID - 30);
      const DWORD dwItem = CVLMCommon::m_TableConfig.m_dwFengYinChangeItem[k];
      // An item id of 0 in the configuration counts as not owning the item and leads to the
      // purchase window.
      if (dwItem != 0 && pHero->m_Bag.GetItemCount(dwItem) != 0) {
        vlm_request::Send<CVLMCommon_Msg_C2G_FengLingChange>(vlm_request::R_NONE, wSpirit, m_RowIndex, m_Column, k);
      } else if (CVLMClient_GUI_BuyRMBShopItem* pBuy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) {
        pBuy->Open(11, k, 0);
      }
      break;
    }
    default: break;
  }
  return 1;
}
