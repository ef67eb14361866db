/*
 * Shows one set of reward tiers, recharge or spending, and sends claims for that same set. Open
 * places the awards, then brings the tier states and the time left up to date before the window
 * appears. IsSpending, derived from the window's id, picks the set for TierState, the progress
 * values and ClaimAward alike, so these must keep using the same answer. Pressing a claim button
 * only calls ClaimAward; buttons and marks change at the next Refresh.
 */
#include "VLMClient_GUI_PayGift.h"

#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PayGift.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_RMBHuaBoAward.h"

namespace {

// The list depends on the hero and the tier, not on the set, so both instances offer the same
// items. Without a hero the result is null.
const std::vector<CVLMCommon_Table_RMBHuaBoAwardMgr::CAwardItem>* PayGiftAwards(BYTE byTier) {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return nullptr;
  return CVLMCommon::m_Table_RMBHuaBoAwardMgr.Query(CVLMCommon_Animal::SubSort(pHero->m_dwTypeID), byTier);
}

void PayGiftText(CRXGUI_Dialog& dlg, WORD wID, const std::wstring& strXML) {
  if (CRXGUI_Cooking* pText = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID))) {
    pText->SetXML(strXML.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 512, 512);
  }
}

}  // namespace

void CVLMClient_GUI_PayGift::Open() {
  FillAwards();
  Refresh();
  RefreshExpiry();
  Show(1);
}

void CVLMClient_GUI_PayGift::SetAwardIcon(DWORD dwItemTypeID, WORD wID) {
  if (CRXGUI_ImageList* pIcon = dynamic_cast<CRXGUI_ImageList*>(Query(wID)))
    CVLMClient_GUI_ItemIcon::CreateForType(*pIcon, dwItemTypeID, wID);
}

void CVLMClient_GUI_PayGift::SetAwardCount(BYTE byCount, WORD wID) {
  CRXGUI_Cooking* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (pText == nullptr) return;
  // Counts of 0 and 1 both show no number; 2 is the first that is written.
  if (byCount < 2) {
    pText->Release();
    return;
  }
  const std::wstring strXML = L"<Root><div Algin = Right Stroke = ff1c1c1c><char>" + std::to_wstring(byCount) +
                              L"</char></div></Root>";
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 512, 512);
}

void CVLMClient_GUI_PayGift::FillAwards() {
  if (m_bAwardsFilled == 1) return;
  for (BYTE t = 0; t < CVLMClient_PayGift::msc_byTiers; ++t) {
    const auto* pList = PayGiftAwards(t);
    if (pList == nullptr) continue;
    for (size_t j = 0; j < pList->size() && j < 5; ++j) {
      const auto& item = (*pList)[j];
      // An entry without an item leaves its slot unfilled and does not shift the later ones. Slot
      // j has to match list entry j, because the tip code finds the entry from the control number.
      if (item.m_dwItemTypeID == 0) continue;
      // Tier 1, item 3 uses icon 213 and count 223.
      SetAwardIcon(item.m_dwItemTypeID, static_cast<WORD>(110 + 100 * t + j));
      SetAwardCount(item.m_byCount, static_cast<WORD>(120 + 100 * t + j));
    }
  }
  m_bAwardsFilled = 1;
}

void CVLMClient_GUI_PayGift::Refresh() {
  const CVLMClient_PayGift& state = g_Global.m_PayGift;
  const bool bSpending = IsSpending();
  for (BYTE t = 0; t < CVLMClient_PayGift::msc_byTiers; ++t) {
    const BYTE byState = state.TierState(t, bSpending);
    if (CRXGUI_Button* pClaim = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(12 + 10 * t)))) {
      // State 2 replaces the button with the claimed mark, state 1 enables the button, and other
      // states leave it visible but disabled.
      pClaim->Show(byState == 2 ? 0 : 1);
      pClaim->Disable(byState == 1 ? 0 : 1);
    }
    if (CRXGUI_Control* pMark = Query(static_cast<WORD>(10 + 10 * t))) pMark->Show(byState == 2 ? 1 : 0);
    const DWORD dwProgress = bSpending ? state.m_dwSpend[t] : state.m_dwRecharge[t];
    // The tier's text receives the progress first and the configured value second. That second
    // value is shared by both sets; only the progress differs.
    PayGiftText(*this, static_cast<WORD>(2 + t),
                (CVLMClient_TextFormat(vlm_plug_text::QueryText(12006 + t)) % dwProgress %
                 static_cast<uint32_t>(CVLMCommon::m_TableConfig.m_dwValue69[t]))
                    .StrChecked());
  }
}

void CVLMClient_GUI_PayGift::RefreshExpiry() {
  std::wstring strText;
  g_Global.m_PayGift.GetTimeLeftText(strText);
  // The last text is kept so that an unchanged time skips the formatting and the new layout. The
  // kept text starts empty, so an empty result on the first call leaves the control untouched.
  if (strText == m_strExpiry) return;
  m_strExpiry = strText;
  // The time text enters text 12005 through the checked formatter.
  PayGiftText(*this, 1, (CVLMClient_TextFormat(vlm_plug_text::QueryText(12005)) % strText).StrChecked());
}

int CVLMClient_GUI_PayGift::OnKeyDown(DWORD dwKey, long lData) {
  // Escape is consumed only while the window is shown; otherwise the key goes on to the base
  // dialog.
  if (dwKey == VK_ESCAPE && m_bShow != 0) {
    Hide();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

int CVLMClient_GUI_PayGift::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wCode = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  switch (wCode) {
    case 1001: {
      CRXGUI_Control* pControl = dynamic_cast<CRXGUI_ImageList*>(Query(wID));
      // Numbers below 100 leave here, before wID / 100 - 1 could wrap below zero. The image list
      // cast also keeps out the count texts, whose last digit would otherwise pass for an item.
      if (pControl == nullptr || wID < 100) break;
      // Icon 213 gives tier 2 - 1 = 1 and item 3.
      const DWORD dwTier = wID / 100 - 1, dwItem = wID % 10;
      if (dwTier >= CVLMClient_PayGift::msc_byTiers) break;
      const auto* pList = PayGiftAwards(static_cast<BYTE>(dwTier));
      if (pList == nullptr || dwItem >= pList->size() || (*pList)[dwItem].m_dwItemTypeID == 0) break;
      const int pos[2] = {m_nX, m_nY};
      chain.m_TipHelper.ShowItemTip(pos, pControl, (*pList)[dwItem].m_dwItemTypeID, nullptr, 8, true, 5);
      m_wTipControl = wID;
      break;
    }
    case 1002:
      // A 1002 from an icon other than the tip's owner is ignored, so moving between icons cannot
      // close the newer tip.
      if (wID == m_wTipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_wTipControl = 0;
      }
      break;
    case 1101:
      if (wID >= 43) break;
      if (wID == 0) {
        Hide();
      } else if (wID == 12 || wID == 22 || wID == 32 || wID == 42) {
        // Claim numbers rise by ten per tier: button 32 gives (32 - 12) / 10 = 2.
        g_Global.m_PayGift.ClaimAward(static_cast<BYTE>((wID - 12) / 10), IsSpending());
      }
      break;
    default: break;
  }
  return 1;
}
