// The hero's meridians: the refining run, the swaps and the links.
#include "VLMClient_JingMai.h"

#include <algorithm>
#include <cstring>

#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_JingMai.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_XiBian.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_JingMai.h"

namespace {

using JM = CVLMClient_JingMai;

// Keeps the rules for refining, swapping and linking the meridians of the hero's current soul,
// sends the requests and stores the answers. An automatic run is a cycle: StartAutoRefine sets
// RUN_ROLLING, Update waits out the delay and calls RefineOnce, and RUN_CHECKING lasts until
// OnRecord stores the answer and CheckRun rolls again or stops. The refining window supplies the
// choices, and hiding it ends the run. The seam filled here during static initialisation lets
// other code call RefineEdge; it drops edge numbers outside 0 to msc_byEdges - 1.
[[maybe_unused]] const bool kJingMaiSeamsFilled = (BoxSeams().JingMai_RefineEdge.Fill([](long long edge) {
  if (CVLMClient_Hero* pHero = g_Global.m_pHero; pHero != nullptr && edge >= 0 && edge < JM::msc_byEdges)
    pHero->m_JingMai.RefineEdge(static_cast<BYTE>(edge));
}), true);

CVLMClient_GUI_XiBian* JingMaiRefineWnd() { return g_Global.m_GUI_Mgr.m_Chain.m_pXiBian; }
bool JingMaiRefineShown() { return JingMaiRefineWnd() != nullptr && JingMaiRefineWnd()->IsShow() != 0; }

void JingMaiRefreshBoard() {
  if (CVLMClient_GUI_JingMai* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pJingMai) pWnd->RefreshAll();
}

}  // namespace

// Returns a pointer into the current soul's own data, so writing through it changes the soul.
// Fetch it again for each use, because another soul may become the current one.
BYTE* CVLMClient_JingMai::GetRecord(DWORD dwIndex) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || dwIndex >= msc_byMeridians) return nullptr;
  CVLMClient_YuanShen::CSoul* pSoul = pHero->m_YuanShen.GetCurrentSoul();
  // Indexes and copies in this class rely on these two sizes; a mismatch has to stop the build, or
  // they would run past the soul's data.
  static_assert(CVLMClient_YuanShen::msc_dwGrowthCount == msc_byMeridians, "meridians per soul");
  static_assert(CVLMClient_YuanShen::msc_dwGrowthSize == msc_dwRecordBytes, "meridian record");
  return pSoul != nullptr ? pSoul->m_byGrowth[dwIndex] : nullptr;
}

// A record with id 0 is an empty slot and gives null. Code that fills or swaps slots uses
// GetRecord instead.
BYTE* CVLMClient_JingMai::GetMeridian(DWORD dwIndex) {
  BYTE* pRecord = GetRecord(dwIndex);
  return pRecord != nullptr && pRecord[0] != 0 ? pRecord : nullptr;
}

// The return value tells a stored 0 from an index outside the table, which also yields 0.
bool CVLMClient_JingMai::ConfigValue(DWORD n, DWORD& dwValue) {
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  const bool bHeld = n < sizeof config.m_dwValue17 / sizeof config.m_dwValue17[0];
  dwValue = bHeld ? config.m_dwValue17[n] : 0;
  return bHeld;
}

bool CVLMClient_JingMai::FreeRefineLimit(DWORD& dwLimit) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  dwLimit = 0;
  // The limits lie in the config by VIP level from index 73, so level 2 reads entry 75.
  return pHero != nullptr && ConfigValue(73u + pHero->GetVIPLevel(), dwLimit);
}

bool CVLMClient_JingMai::CheckLevel() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero != nullptr && pHero->GetLevel() >= ConfigValue(67)) return true;
  g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(11000), L"ffff0000");
  return false;
}

void CVLMClient_JingMai::SelectMeridian(BYTE byIndex) {
  // The choice is fixed during a run, because RefineOnce and CheckRun both go by m_byMeridian and
  // have to mean the same meridian.
  if (byIndex >= msc_byMeridians || m_dwRunState != RUN_IDLE) return;
  m_byMeridian = byIndex;
  if (CVLMClient_GUI_XiBian* pWnd = JingMaiRefineWnd()) pWnd->RefreshMeridian();
}

void CVLMClient_JingMai::SetWantedValue(BYTE bySlot, BYTE byValue) {
  if (m_dwRunState != RUN_IDLE) {
    vlm_plug_text::ShowNotice(11025);
    return;
  }
  if (bySlot < msc_byEdges) m_byWanted[bySlot] = byValue;
}

void CVLMClient_JingMai::SetStopThreshold(DWORD dwCount) {
  // Numbers outside 2-4 turn the count rule off: 3 stays 3, while 1 and 9 become 0.
  m_byWantedCount = dwCount >= 2 && dwCount <= 4 ? static_cast<BYTE>(dwCount) : 0;
}

// A run needs a wanted colour or a stop count; with neither, no result could ever end it.
void CVLMClient_JingMai::StartAutoRefine() {
  bool bWish = m_byWantedCount != 0;
  for (BYTE w : m_byWanted) bWish = bWish || w != 0;
  if (!bWish) {
    vlm_plug_text::ShowNotice(11024);
    m_dwRunState = RUN_IDLE;
    return;
  }
  m_dwRunState = RUN_ROLLING;
  m_dRunTimer = 0.0;
}

void CVLMClient_JingMai::ResetRun() {
  m_dwRunState = RUN_IDLE;
  m_byMeridian = msc_byNone;
  m_byWantedCount = 0;
  std::memset(m_byWanted, 0, sizeof m_byWanted);
  m_dRunTimer = 0.0;
}

// Once the window is hidden the run and the choices are dropped. The test comes first, so a state
// that is already clear is not reset each frame.
void CVLMClient_JingMai::Update(double dt) {
  if (!JingMaiRefineShown()) {
    if (m_dwRunState != RUN_IDLE || m_byMeridian != msc_byNone || m_byWantedCount != 0 ||
        std::any_of(m_byWanted, m_byWanted + msc_byEdges, [](BYTE b) { return b != 0; }))
      ResetRun();
    return;
  }
  if (m_dwRunState != RUN_ROLLING) return;
  m_dRunTimer += dt;
  if (m_dRunTimer <= msc_dRollDelay) return;
  m_dRunTimer = 0.0;
  // A failed request ends the run, so its notice is not repeated after each delay.
  m_dwRunState = RefineOnce(JingMaiRefineWnd()->IsPaidMode()) ? RUN_CHECKING : RUN_IDLE;
}

bool CVLMClient_JingMai::RefineOnce(bool bPaid) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  if (bPaid) {
    if (g_Global.m_dwCashBalance < ConfigValue(68)) {
      vlm_plug_text::ShowNotice(11022);
      return false;
    }
  } else if (DWORD dwLimit = 0; FreeRefineLimit(dwLimit) && m_byFreeUsed >= dwLimit) {
    vlm_plug_text::ShowNotice(11021);
    return false;
  }
  if (m_byMeridian >= msc_byMeridians) {
    vlm_plug_text::ShowNotice(11023);
    return false;
  }
  // The last byte says what to refine: 10 is a free and 11 a paid refine of the whole meridian,
  // while RefineEdge sends an edge number in the same place.
  if (!vlm_request::Send<CVLMCommon_Msg_C2G_JingMaiXiBian>(vlm_request::R_NONE, m_byMeridian,
                                                           static_cast<BYTE>(bPaid ? 11 : 10)))
    return false;
  // Marks the awaited answer as a whole refine, so OnRecord refreshes the window at once instead
  // of playing the reveal.
  m_byRefineChoice = msc_byNone;
  return true;
}

bool CVLMClient_JingMai::RefineEdge(BYTE byChoice) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  if (m_byMeridian >= msc_byMeridians) {
    vlm_plug_text::ShowNotice(11023);
    return false;
  }
  const DWORD dwItem = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[13];
  if (dwItem != 0 && pHero->m_Bag.GetItemCount(dwItem) != 0) {
    if (!vlm_request::Send<CVLMCommon_Msg_C2G_JingMaiXiBian>(vlm_request::R_NONE, m_byMeridian, byChoice)) return false;
    // Kept until the answer arrives, when OnRecord plays the reveal on this edge.
    m_byRefineChoice = byChoice;
    return true;
  }
  // Without the item the shop window opens for it and false is returned, since no request went
  // out.
  if (CVLMClient_GUI_BuyRMBShopItem* pBuy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) pBuy->Open(10, byChoice, 0);
  return false;
}

// Stops when all wanted colours match or enough edges share a colour. With values 3, 3, 1, 3 the
// largest group is 3, so a stop count of 3 ends the run and 4 rolls on.
void CVLMClient_JingMai::CheckRun() {
  if (m_dwRunState != RUN_CHECKING) return;
  const BYTE* pRecord = GetMeridian(m_byMeridian);
  if (pRecord == nullptr) {
    m_dwRunState = RUN_IDLE;
    return;
  }
  const BYTE* pValues = pRecord + 1;
  bool bMatched = true, bAnyWish = false;
  for (BYTE e = 0; e < msc_byEdges; ++e) {
    // Edges without a wish are skipped. bAnyWish then keeps an empty wish list from counting as a
    // full match.
    if (m_byWanted[e] == 0) continue;
    bAnyWish = true;
    bMatched = bMatched && m_byWanted[e] == pValues[e];
  }
  BYTE byMost = 0;
  for (BYTE e = 0; e < msc_byEdges; ++e) {
    BYTE n = 0;
    for (BYTE f = 0; f < msc_byEdges; ++f) n = static_cast<BYTE>(n + (pValues[f] == pValues[e] ? 1 : 0));
    // A colour found once is no group, so four different colours leave byMost at 0.
    if (n > 1) byMost = std::max(byMost, n);
  }
  const bool bGoOn = !(bMatched && bAnyWish) && (m_byWantedCount == 0 || byMost < m_byWantedCount);
  m_dwRunState = bGoOn ? RUN_ROLLING : RUN_IDLE;
  m_dRunTimer = 0.0;
}

// Goes through GetRecord, so an empty slot can take part and a meridian can be moved into it. The
// local records and the board change without waiting for an answer.
void CVLMClient_JingMai::SwapMeridians(BYTE byA, BYTE byB) {
  BYTE* pA = GetRecord(byA);
  BYTE* pB = GetRecord(byB);
  if (pA == nullptr || pB == nullptr || byA == byB) return;
  BYTE tmp[msc_dwRecordBytes];
  std::memcpy(tmp, pA, msc_dwRecordBytes);
  std::memcpy(pA, pB, msc_dwRecordBytes);
  std::memcpy(pB, tmp, msc_dwRecordBytes);
  vlm_request::Send<CVLMCommon_Msg_C2G_JingMaiSwap>(vlm_request::R_NONE, byA, byB);
  JingMaiRefreshBoard();
}

void CVLMClient_JingMai::ComputeLinks(std::map<std::pair<BYTE, BYTE>, BYTE>& links) {
  links.clear();
  m_mapLinkCounts.clear();
  m_byHighest = 0;
  m_byTotal = 0;
  for (const JingMai::CBian& link : CVLMCommon::m_Table_JingMaiMgr.Query(0)) {
    const BYTE* pA = GetRecord(link.m_byJingMai1);
    const BYTE* pB = GetRecord(link.m_byJingMai2);
    // The smaller index comes first, so the pairs (5, 2) and (2, 5) share one key.
    const std::pair<BYTE, BYTE> key(std::min(link.m_byJingMai1, link.m_byJingMai2), std::max(link.m_byJingMai1, link.m_byJingMai2));
    BYTE byColour = 0;
    if (pA != nullptr && pB != nullptr && link.m_bySlot1 < msc_byEdges && link.m_bySlot2 < msc_byEdges &&
        pA[1 + link.m_bySlot1] == pB[1 + link.m_bySlot2])
      byColour = pA[1 + link.m_bySlot1];
    // An unlit link is stored too, with colour 0, so the map also tells which links to show as
    // dark. Only lit links are counted below.
    links[key] = byColour;
    if (byColour == 0) continue;
    const BYTE n = ++m_mapLinkCounts[byColour];
    m_byHighest = std::max(m_byHighest, n);
    ++m_byTotal;
  }
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Kind 2 needs msc_byLinks links of one colour and kind 1 the same number in mixed colours. The
  // single-colour test comes first because such a board meets both.
  const BYTE byWing = m_byHighest >= msc_byLinks ? 2 : m_byTotal >= msc_byLinks ? 1 : 0;
  m_byWing = byWing;
  if (pHero == nullptr) return;
  // The hero's kind is only raised here: 1 replaces 0, and 2 replaces anything else. The look is
  // refreshed on a change alone.
  if (byWing == 2 && pHero->m_byWingKind != 2) {
    pHero->m_byWingKind = 2;
    pHero->RefreshSoulLook();
  } else if (byWing == 1 && pHero->m_byWingKind == 0) {
    pHero->m_byWingKind = 1;
    pHero->RefreshSoulLook();
  }
}

BYTE CVLMClient_JingMai::LinkCount(BYTE byColour) const {
  // Uses find rather than the index operator, which would insert an entry and is not allowed in a
  // const method.
  auto it = m_mapLinkCounts.find(byColour);
  return it != m_mapLinkCounts.end() ? it->second : 0;
}

void CVLMClient_JingMai::OnRecord(BYTE byMeridian, BYTE byFreeUsed, const BYTE (&byRecord)[msc_dwRecordBytes]) {
  BYTE* pRecord = GetRecord(byMeridian);
  if (pRecord == nullptr) return;
  std::memcpy(pRecord, byRecord, msc_dwRecordBytes);
  JingMaiRefreshBoard();
  vlm_plug_text::ShowNotice(11002);
  // Stored before the window refresh below, because RefreshAll works out the remaining free
  // refines from it.
  m_byFreeUsed = byFreeUsed;
  if (byMeridian == m_byMeridian && JingMaiRefineShown()) {
    if (m_byRefineChoice != msc_byNone) {
      JingMaiRefineWnd()->PlayRollEffects(m_byRefineChoice);
      m_byRefineChoice = msc_byNone;
    } else {
      JingMaiRefineWnd()->RefreshAll();
    }
  }
  // Runs after the record is copied, since it judges the new colours.
  CheckRun();
}

void CVLMClient_JingMai::OnResult(BYTE byCode) {
  if (byCode <= 2) vlm_plug_text::ShowNotice(11003u + byCode);
  // Any result code ends the run, including those above 2, which show no notice.
  m_dwRunState = RUN_IDLE;
}
