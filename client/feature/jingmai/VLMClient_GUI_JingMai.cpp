// The meridian window.
#include "VLMClient_GUI_JingMai.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXGraphics_SpriteMgr.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_XiBian.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_JingMai.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_Icons.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_JingMaiBianActiveAttr.h"

namespace {

using JM = CVLMClient_JingMai;

// The result is null when the control under wID is of another class as well as when the query
// finds nothing, because dynamic_cast yields null in both cases.
CRXGUI_ImageList* JingMaiList(CRXGUI_Dialog& dialog, WORD wID) { return dynamic_cast<CRXGUI_ImageList*>(dialog.Query(wID)); }

}  // namespace

// Pairs of neighbouring meridians, smaller index first. Indices 0 to 8 form a 3 by 3 grid joined
// along its rows and columns, and 9, 10, 11 and 12 hang off 1, 3, 5 and 7.
const BYTE CVLMClient_GUI_JingMai::msc_byLinks[16][2] = {{0, 1}, {0, 3}, {1, 2},  {1, 4},  {1, 9}, {2, 5}, {3, 4}, {3, 6},
                                                         {3, 10}, {4, 5}, {4, 7}, {5, 8}, {5, 12}, {6, 7}, {7, 8}, {7, 11}};

CVLMClient_GUI_JingMai::CVLMClient_GUI_JingMai() {
  // Keyed by control ID, so Draw can walk the link controls without computing their IDs again.
  for (const auto& link : msc_byLinks) m_Links[LinkID(link[0], link[1])] = {link[0], link[1]};
}

// The order of the arguments does not matter, since the smaller index is always the one
// multiplied. IDs stay distinct while both indices are below 16: (7, 11) and (11, 7) both give
// 2000 + 112 + 11 = 2123.
WORD CVLMClient_GUI_JingMai::LinkID(BYTE byA, BYTE byB) {
  return static_cast<WORD>(2000 + 16 * std::min(byA, byB) + std::max(byA, byB));
}

// A triangle wave: 255 at t = 0, down to 0 at 0.6 and back to 255 at 1.2. Both 0.3 and 0.9 give
// 127.5, cut to 127. The clamp keeps the cast to BYTE in range for a t outside that span.
BYTE CVLMClient_GUI_JingMai::BlinkAlpha(double t) {
  const double a = t <= 0.6 ? 255.0 - t * 255.0 / 0.6 : (t - 0.6) * 255.0 / 0.6;
  return static_cast<BYTE>(std::clamp(a, 0.0, 255.0));
}

void CVLMClient_GUI_JingMai::SetText(WORD wID, const std::wstring& strMarkup) {
  // The markup is stored before the control is looked up, so the map holds the latest text even
  // when no such control exists.
  m_mapMarkup[wID] = strMarkup;
  if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID))) {
    pText->SetXML(strMarkup.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 512, 512);
  }
}

void CVLMClient_GUI_JingMai::Toggle() {
  if (!g_Global.CheckServerFeature(1)) return;
  if (m_bShow != 0) {
    Close();
    return;
  }
  if (!JM::CheckLevel()) return;
  // Contents are rebuilt before the window is shown, so it opens with the current records.
  RefreshAll();
  Show(1);
}

void CVLMClient_GUI_JingMai::Init() {
  const std::wstring strHelp = vlm_plug_text::QueryText(11001);
  m_mapMarkup[1200] = strHelp;
  if (auto* pRich = dynamic_cast<CRXGUI_Cooking*>(Query(1200))) pRich->SetXML(strHelp.c_str(), 0, 1, 0);
  // The six radio buttons share m_Tab as their pin, which ties them into one group with a single
  // selection.
  for (WORD id = 1300; id <= 1305; ++id)
    if (auto* pRadio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) pRadio->SetPin(&m_Tab);
}

void CVLMClient_GUI_JingMai::RefreshAll() {
  RefreshMeridians();
  RefreshAttributes();
}

void CVLMClient_GUI_JingMai::RefreshMeridians() {
  // Meridian records are read without the hero, so the slots are filled even when the links below
  // have to be left alone.
  for (BYTE n = 0; n < JM::msc_byMeridians; ++n) ShowMeridian(JM::GetMeridian(n), n);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  std::map<std::pair<BYTE, BYTE>, BYTE> links;
  pHero->m_JingMai.ComputeLinks(links);
  for (const auto& link : links) SetLinkFrame(link.first.first, link.first.second, link.second);
}

// Byte 0 of the record is the key into the resource table and bytes 1 to 4 are the side colours.
// With no resource row, the slot keeps what it showed before.
void CVLMClient_GUI_JingMai::ShowMeridian(const BYTE* pRecord, BYTE byIndex) {
  if (pRecord == nullptr || byIndex >= JM::msc_byMeridians) return;
  const CVLMClient_Table_JingMaiRes* pRes = g_Global.m_TableJingMaiResMgr.Query(pRecord[0]);
  if (pRes == nullptr) return;
  if (CRXGUI_ImageList* pIcon = JingMaiList(*this, static_cast<WORD>(100 + byIndex))) {
    // The old image is released first because this runs again on each refresh for the same
    // control.
    pIcon->Release();
    // Icon indices are doubled, so index 3 passes 6; a negative index is treated as 0.
    pIcon->Create(pRes->m_strIcon.c_str(), 64, 64, 37, 37, 2u * static_cast<DWORD>(std::max(pRes->m_nIconIndex, 0)),
                  static_cast<WORD>(100 + byIndex), m_dwWnd);
    pIcon->SetFilter(CRXGraphics_SpriteMgr::FILTER_LINEAR);
    pIcon->Show(1);
  }
  SetText(static_cast<WORD>(200 + byIndex), L"<Root><div Algin = Center Stroke = ff000000><char>" +
                                                vlm_markup::MarkupText(pRes->m_wstrName) + L"</char></div></Root>");
  // The record's colours are top, bottom, left, right.
  SetJingMaiFrame(JingMaiList(*this, static_cast<WORD>(300 + byIndex)), 2, pRecord[3]);
  SetJingMaiFrame(JingMaiList(*this, static_cast<WORD>(400 + byIndex)), 0, pRecord[1]);
  SetJingMaiFrame(JingMaiList(*this, static_cast<WORD>(500 + byIndex)), 3, pRecord[4]);
  SetJingMaiFrame(JingMaiList(*this, static_cast<WORD>(600 + byIndex)), 1, pRecord[2]);
}

// The leading :: selects the free function. Without it the call would resolve to this method and
// recurse without end.
void CVLMClient_GUI_JingMai::SetJingMaiFrame(CRXGUI_ImageList* pBar, BYTE byKind, BYTE byFrame) {
  ::SetJingMaiFrame(pBar, byKind, byFrame);
}

void CVLMClient_GUI_JingMai::SetLinkFrame(BYTE byA, BYTE byB, BYTE byColour) {
  CRXGUI_ImageList* pLink = JingMaiList(*this, LinkID(byA, byB));
  if (pLink == nullptr) return;
  if (byColour == 0) {
    pLink->SetFrame(0);
    // Draw skips links at frame 0, so a link that loses its colour halfway through a fade would
    // stay dim unless its alpha were reset here.
    pLink->SetAlpha(255);
  } else if (pLink->m_dwFrame != byColour) {
    pLink->SetFrame(byColour);
  }
}

void CVLMClient_GUI_JingMai::RefreshAttributes() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const CVLMClient_JingMai& state = pHero->m_JingMai;
  const auto& attrs = CVLMCommon::m_Table_JingMaiBianActiveAttrMgr.Query(0);
  for (BYTE c = 1; c <= 6; ++c) {
    const BYTE i = static_cast<BYTE>(c - 1);
    const BYTE byCount = state.LinkCount(c);
    // The link count itself is the column in the colour's row, and a count of zero or beyond the
    // table shows 0. Colour 3 with 4 links shows the absolute value of attrs[3].m_nValues[4] in
    // control 1402. Row 0 is not a colour; GetSetBonusText reads it.
    const int nValue = byCount != 0 && byCount < JingMai::CBianAttr::msc_dwValueCount ? std::abs(attrs[c].m_nValues[byCount]) : 0;
    SetText(static_cast<WORD>(1400 + i), vlm_plug_text::FormatText(11006u + i, {std::to_wstring(nValue)}));
    SetText(static_cast<WORD>(1700 + i), vlm_plug_text::FormatText(11026u + i, {std::to_wstring(byCount)}));
  }
  const bool bSet = state.m_byWing != 0;
  for (WORD k = 0; k < 5; ++k) {
    // Marks 1500 to 1504 and 1600 to 1604 are opposites: exactly one of the two groups is meant to
    // be visible.
    if (CRXGUI_Control* pMark = Query(static_cast<WORD>(1500 + k))) pMark->Show(bSet ? 1 : 0);
    if (CRXGUI_Control* pMark = Query(static_cast<WORD>(1600 + k))) pMark->Show(bSet ? 0 : 1);
  }
  SetText(1130, bSet ? GetSetBonusText() : vlm_plug_text::QueryText(11038));
}

// Picks a base value by the highest link level, then scales it by how many equipped pieces reach
// +20, +12 or +10. Without a current soul the counts stay 0 and the lowest tier applies.
std::wstring CVLMClient_GUI_JingMai::GetSetBonusText() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return std::wstring();
  const BYTE byMost = std::min<BYTE>(pHero->m_JingMai.m_byHighest, 16);
  const int nBase = CVLMCommon::m_Table_JingMaiBianActiveAttrMgr.Query(0)[0].m_nValues[byMost];
  DWORD dw20 = 0, dw12 = 0, dw10 = 0;
  if (CVLMClient_YuanShen::CSoul* pSoul = pHero->m_YuanShen.GetCurrentSoul())
    for (DWORD slot = 0; slot < CVLMClient_YuanShen::msc_dwEquipCount; ++slot) {
      const auto* pEquip = dynamic_cast<const CVLMClient_ItemEquip*>(pSoul->GetItem(slot));
      if (pEquip == nullptr || pEquip->Sort() != CVLMCommon_Item::SORT_EQUIP) continue;
      const BYTE byLevel = pEquip->m_byReclaimLevel;
      // The counts are cumulative: a +20 piece adds to all three. Six pieces at +20 and four at
      // +12 give dw20 = 6 and dw12 = 10, which reaches the middle tier at full base value.
      dw20 += byLevel >= 20 ? 1 : 0;
      dw12 += byLevel >= 12 ? 1 : 0;
      dw10 += byLevel >= 10 ? 1 : 0;
    }
  // Ten pieces or more reach a tier (eleven at +20 keep the +20 tier).
  int nCurrent = 0, nNext = 0;
  DWORD dwFull = 0, dwPart = 0;
  // The highest tier is tested first because its pieces also satisfy the lower tests. Casts drop
  // the fraction: a base of 15 gives 19, 15, 7 or 4 from top tier to bottom.
  if (dw20 >= 10) {
    nCurrent = static_cast<int>(nBase * 1.3);
    // Zero marks that no higher tier exists, so the text below gets only the current value.
    nNext = 0;
    dwFull = 11046;
    dwPart = 11050;
  } else if (dw12 >= 10) {
    nCurrent = nBase;
    nNext = static_cast<int>(nBase * 1.3);
    dwFull = 11045;
    dwPart = 11049;
  } else if (dw10 >= 10) {
    nCurrent = static_cast<int>(nBase * 0.5);
    nNext = nBase;
    dwFull = 11044;
    dwPart = 11048;
  } else {
    nCurrent = static_cast<int>(nBase * 0.3);
    nNext = static_cast<int>(nBase * 0.5);
    dwFull = 11043;
    dwPart = 11047;
  }
  // At the cap of 16 the text takes one number, even when a better equipment tier remains.
  if (byMost >= 16) return vlm_plug_text::FormatText(dwFull, {std::to_wstring(nCurrent)});
  if (nNext == 0) return vlm_plug_text::FormatText(dwPart, {std::to_wstring(nCurrent)});
  return vlm_plug_text::FormatText(dwPart, {std::to_wstring(nCurrent), std::to_wstring(nNext)});
}

int CVLMClient_GUI_JingMai::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_JingMai::OnCommand(DWORD wParam, long lParam) {
  // The base dialog goes first, and a command it consumes never reaches the code below.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wID = HIWORD(wParam);
  const DWORD dwEvent = HIWORD(static_cast<DWORD>(lParam));
  if (dwEvent < CRXGUI_Control::EVENT_FOCUS || dwEvent > CRXGUI_Control::EVENT_DBUTTON_RCLICK) return 0;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_GUI_XiBian* pRefine = chain.m_pXiBian;
  const bool bRefineShown = pRefine != nullptr && pRefine->IsShow() != 0;
  if (dwEvent == CRXGUI_Control::EVENT_FOCUS) {
    if (wID < 1300 || wID > 1399) return 1;
    // Maps tab 1300 to text 11032 and 1305 to 11037, since 1300 - 20 is 1280, a multiple of 256.
    // Higher IDs in the range depend on the table lookup below to be turned away.
    const DWORD dwText = static_cast<DWORD>((wID - 20) % 256) + 11032;
    CRXGUI_Control* pControl = Query(wID);
    if (g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwText)) == nullptr || pControl == nullptr || chain.m_pToolTip == nullptr)
      return 1;
    chain.m_pToolTip->SetText(vlm_plug_text::QueryText(dwText), 160);
    chain.m_pToolTip->SetPos(m_nX + pControl->m_nX + 80, m_nY + pControl->m_nY);
    chain.m_pToolTip->Show(1);
    m_TipID = wID;
    return 1;
  }
  if (dwEvent == CRXGUI_Control::EVENT_KILLFOCUS) {
    // Only the control that opened the tip may close it, so a focus loss reported by another
    // control leaves the current tip up.
    if (wID == m_TipID && m_TipID != 0) {
      if (chain.m_pToolTip != nullptr) chain.m_pToolTip->Show(0);
      CVLMClient_GUI_EquipTipHelper::HideAll();
      m_TipID = 0;
    }
    return 1;
  }
  if (dwEvent == CRXGUI_Control::EVENT_DBUTTON_RCLICK) {
    // Slot buttons use the meridian index as their control ID, so wID is passed on directly.
    if (bRefineShown && pHero != nullptr && wID < JM::msc_byMeridians) pHero->m_JingMai.SelectMeridian(static_cast<BYTE>(wID));
    return 1;
  }
  if (dwEvent > CRXGUI_Control::EVENT_BUTTON_DROP) return 1;
  // Close and refine are handled ahead of the hero check, so they work without a hero.
  if (wID == 1100) {
    Close();
    return 1;
  }
  if (wID == 1120) {
    if (pRefine != nullptr) pRefine->Open();
    return 1;
  }
  if (pHero == nullptr) return 1;
  if (chain.IsDragging() != 0) {
    if (chain.IsPicked(msc_byPickSource) == 0 || dwEvent == CRXGUI_Control::EVENT_BUTTON_DRAG || wID >= 100 || bRefineShown)
      return 1;
    // The source slot is read before CancelDrag ends the drag.
    const BYTE byPicked = chain.GetPickedSlot(msc_byPickSource);
    pHero->m_JingMai.SwapMeridians(byPicked, static_cast<BYTE>(wID));
    chain.CancelDrag();
    return 1;
  }
  if (dwEvent == CRXGUI_Control::EVENT_BUTTON_DROP || wID >= JM::msc_byMeridians) return 1;
  const BYTE* pRecord = JM::GetMeridian(wID);
  if (pRecord == nullptr) return 1;
  // No drag is active here, so this press picks the meridian up: the slot is recorded, its button
  // disabled and its icon switched, and the cursor receives the record's key and four colours in
  // record order.
  chain.SetPickedSlot(msc_byPickSource, static_cast<BYTE>(wID));
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(wID))) pButton->Disable(1);
  if (CRXGUI_ImageList* pIcon = JingMaiList(*this, static_cast<WORD>(100 + wID))) pIcon->SetFrame(1);
  CVLMClient_GUI_Cursor::CJingMai drag{pRecord[0], {pRecord[1], pRecord[2], pRecord[3], pRecord[4]}};
  g_Global.m_GUI_Mgr.m_Cursor.SetDragJingMaiIcon(&drag);
  return 1;
}

void CVLMClient_GUI_JingMai::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  // One timer drives all coloured links, so they fade in step. It stands still while the window is
  // hidden.
  m_BlinkTimer += dt;
  if (m_BlinkTimer > msc_dBlinkPeriod) m_BlinkTimer = 0.0;
  const BYTE byAlpha = BlinkAlpha(m_BlinkTimer);
  for (const auto& link : m_Links)
    if (CRXGUI_ImageList* pLink = JingMaiList(*this, link.first); pLink != nullptr && pLink->m_dwFrame != 0)
      pLink->SetAlpha(byAlpha);
}
