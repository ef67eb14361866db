/*
 * Shows the recharge awards for the hero's sub sort and turns button clicks into claims. Open
 * fills the item slots from the award table, then calls Refresh for the parts that change:
 * buttons, marks and texts, read from g_Global.m_PayAward. A claim click only asks that state
 * object to send a request; the window changes when the state object calls Refresh after a
 * successful result. Tips look the award list up again, so filling and tips must keep the same
 * control numbering.
 */
#include "VLMClient_GUI_PayAward.h"

#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PayAward.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_GSChongZhiAward.h"

namespace {

// Callers read the list in place and do not free it. Without a hero the result is null, which
// callers treat as a tier with nothing to show.
const std::vector<CVLMCommon_Table_GSChongZhiAwardMgr::CAwardItem>* PayAwardAwards(BYTE byTier) {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return nullptr;
  return CVLMCommon::m_TableGSChongZhiAwardMgr.Query(CVLMCommon_Animal::SubSort(pHero->m_dwTypeID), byTier);
}

void PayAwardText(CRXGUI_Dialog& dlg, WORD wID, const std::wstring& strXML) {
  // A missing control, or one of another type, gives null here and is skipped.
  if (CRXGUI_Cooking* pText = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID))) {
    pText->SetXML(strXML.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 512, 512);
  }
}

}  // namespace

void CVLMClient_GUI_PayAward::SetAwardIcon(DWORD dwItemTypeID, WORD wID) {
  CRXGUI_ImageList* pIcon = dynamic_cast<CRXGUI_ImageList*>(Query(wID));
  if (pIcon == nullptr || pIcon->m_bShow != 0) return;  // an icon already made stays
  CVLMClient_GUI_ItemIcon::CreateForType(*pIcon, dwItemTypeID, wID, 36);
}

void CVLMClient_GUI_PayAward::SetAwardCount(BYTE byCount, WORD wID) {
  CRXGUI_Cooking* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (pText == nullptr) return;
  // A single item shows no number, so its text is released; a count of 20 goes on to be written
  // and shown.
  if (byCount == 1) {
    pText->Release();
    return;
  }
  const std::wstring strXML =
      L"<Root><div Algin = Right><char Stroke = ff1c1c1c>" + std::to_wstring(byCount) + L"</char></div></Root>";
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 38, 20);
  pText->Show(1);
}

void CVLMClient_GUI_PayAward::Open() {
  for (BYTE t = 0; t < CVLMClient_PayAward::msc_byTiers; ++t) {
    const auto* pList = PayAwardAwards(t);
    if (pList == nullptr) continue;
    // The cap of five keeps the tiers apart: numbers advance by five per tier, so a sixth item of
    // tier 0 would land on 105, the first icon of tier 1.
    for (size_t j = 0; j < 5 && j < pList->size(); ++j) {
      SetAwardIcon((*pList)[j].m_dwItemTypeID, static_cast<WORD>(100 + 5 * t + j));
      SetAwardCount((*pList)[j].m_byCount, static_cast<WORD>(200 + 5 * t + j));
    }
  }
  Refresh();
  Show(1);
}

void CVLMClient_GUI_PayAward::Refresh() {
  const CVLMClient_PayAward& state = g_Global.m_PayAward;
  for (BYTE t = 0; t < CVLMClient_PayAward::msc_byTiers; ++t) {
    CRXGUI_Button* pClaim = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(20 + t)));
    CRXGUI_Control* pMark = Query(static_cast<WORD>(30 + t));
    // The claimed flag is tested first because CanClaim compares only the total and stays true
    // after a claim.
    if (state.m_bClaimed[t]) {
      if (pMark != nullptr) pMark->Show(1);
      if (pClaim != nullptr) pClaim->Show(0);
    } else {
      if (pMark != nullptr) pMark->Show(0);
      if (pClaim != nullptr) {
        pClaim->Show(1);
        // Below the threshold the button stays visible but disabled.
        pClaim->Disable(state.CanClaim(t) ? 0 : 1);
      }
    }
    PayAwardText(*this, static_cast<WORD>(10 + t), vlm_plug_text::QueryText(10104 + t));
  }
  PayAwardText(*this, 1,
               (CVLMClient_TextFormat(vlm_plug_text::QueryText(10108)) % ShownTotal(state.m_dwTotal)).StrChecked());
}

int CVLMClient_GUI_PayAward::OnKeyDown(DWORD dwKey, long lData) {
  if (dwKey == VK_ESCAPE && m_bShow != 0) {
    Hide();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

int CVLMClient_GUI_PayAward::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wCode = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (wCode) {
    case 1001: {
      if (wID < 100 || wID > 199) break;
      // Undoes the icon numbering: 107 gives d = 7, so tier 1 and item 2. Numbers up to 199 pass
      // the first test, so tier and item are both checked before the list is indexed.
      const DWORD d = wID - 100u;
      const auto* pList = PayAwardAwards(static_cast<BYTE>(d / 5));
      CRXGUI_Control* pControl = Query(wID);
      if (d / 5 >= CVLMClient_PayAward::msc_byTiers || pList == nullptr || d % 5 >= pList->size() || pControl == nullptr)
        break;
      const int pos[2] = {m_nX, m_nY};
      chain.m_TipHelper.ShowItemTip(pos, pControl, (*pList)[d % 5].m_dwItemTypeID, nullptr, 8, true, 4);
      m_wTipControl = wID;
      break;
    }
    case 1002:
      // Only the control that opened the tip may close it, so a 1002 from another icon leaves the
      // current tip up.
      if (wID == m_wTipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_wTipControl = 0;
      }
      break;
    case 1101:
      if (wID == 0) {
        Hide();
      } else if (wID == 2) {
        // The recharge page through the web helper (http/https only, host from the setting).
        vlm_web::OpenAccountPage(vlm_web::msc_pszRecharge);
      } else {
        // Buttons 20 to 23 become tiers 0 to 3; CanClaim turns down a tier of 4 or more.
        g_Global.m_PayAward.Claim(static_cast<BYTE>(wID - 20));
      }
      break;
    default: break;
  }
  return 1;
}
