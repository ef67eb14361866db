// The hero's fate stars: bag, worn slots, hunters, results, requests and the server's answers.
#include "VLMClient_MingGe.h"

#include <algorithm>
#include <cstring>

#include "RXGUI_Button.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_LieMing.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_MingGeChange.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

// Holds the hero's fate-star state and keeps the windows in step with it. Positions 0-19 are bag
// places in m_Bag; 20-27 are the worn slots of the current soul, whose records live in the souls
// and are copied by ReadWorn and WriteWorn. Request methods check locally, send, and mark what is
// pending; the On methods apply the server's answers, then redraw. Hunt results wait in their own
// list until a pick moves one into the bag or a sale removes it. Window pointers come from the
// chain and are tested for null before use.
CVLMClient_GUI_Chain& MingGeChain() { return g_Global.m_GUI_Mgr.m_Chain; }
CVLMClient_GUI_MingGeBag* MingGeBagWnd() { return MingGeChain().m_pMingGeBag; }
CVLMClient_GUI_LieMing* MingGeHuntWnd() { return MingGeChain().m_pLieMing; }
CVLMClient_GUI_MingGeChange* MingGeChangeWnd() { return MingGeChain().m_pMingGeChange; }
const CVLMCommon_Table_MingGe* MingGeTableRow(DWORD dwType) { return CVLMCommon::m_TableMingGeMgr.Query(dwType); }

void MingGeNotice(DWORD dwTextID) { vlm_plug_text::ShowNotice(dwTextID); }

void MingGeEnable(BYTE byPos, int bEnable) {
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) pBag->EnableSlot(byPos, bEnable);
}

bool MingGeEmpty(const CVLMClient_MingGe::STAR& star) { return star.m_wID == 0; }

// A star with type 0 is empty, but its record still carries its own place in m_byKept[0].
void MingGeClear(CVLMClient_MingGe::STAR& star, BYTE byPos) {
  star = CVLMClient_MingGe::STAR();
  star.m_byKept[0] = byPos;
  star.m_byKept[1] = 0;
  star.m_dwValue = 0;
}

// The boxes' actions reach the fate-star window and state through their seams.
[[maybe_unused]] const bool kMingGeSeamsFilled =
    (BoxSeams().GUI_MingGeBag_MoveStar.Fill([](long long nSrc, long long nDst) {
       // The range 0-27 (20 bag places and 8 worn slots) is checked before the cast to BYTE;
       // otherwise a value such as 256 would wrap to position 0.
       if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd())
         if (nSrc >= 0 && nSrc < 28 && nDst >= 0 && nDst < 28) pBag->MoveStar(static_cast<BYTE>(nSrc), static_cast<BYTE>(nDst));
     }),
     BoxSeams().GUI_MingGeBag_StartMergeAll.Fill([] {
       if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) pBag->StartMergeAll();
     }),
     BoxSeams().GUI_MingGeBag_DisableSlot.Fill([](long long nPos) {
       if (nPos >= 0 && nPos < 28) MingGeEnable(static_cast<BYTE>(nPos), 0);
     }),
     BoxSeams().MingGe_RequestBuyHunter.Fill([] {
       if (CVLMClient_Hero* pHero = g_Global.m_pHero) pHero->m_MingGe.RequestBuyHunter();
     }),
     true);

}  // namespace

DWORD GetMingGeGradeColor(DWORD dwGrade) {
  // Grades 3 and 4 share one colour, and a grade of 5 or more gives white.
  static const DWORD colours[] = {0xff00ff00, 0xff377abe, 0xffc66def, 0xffff9600, 0xffff9600};
  return dwGrade < 5 ? colours[dwGrade] : 0xffffffff;
}

std::wstring GetMingGeGradeColorText(DWORD dwGrade) {
  // These are the colours of GetMingGeGradeColor as hex digits, so a change to one table must be
  // made in the other.
  static const wchar_t* const texts[] = {L"ff00ff00", L"ff377abe", L"ffc66def", L"ffff9600", L"ffff9600"};
  return dwGrade < 5 ? texts[dwGrade] : L"ffffffff";
}

CVLMClient_MingGe::CVLMClient_MingGe() { Reset(); }

// Clears just this object's own data. The worn stars belong to the souls and are not touched here.
void CVLMClient_MingGe::Reset() {
  m_byBagOpen = 0;
  m_byWornOpen = 0;
  m_byBagCount = 0;
  m_byHunterBits = 0;
  m_byHunting = msc_byIdle;
  m_wHeldType = 0;
  m_byHeldPos = 0;
  m_byBought = 0;
  for (BYTE i = 0; i < msc_byBagPlaces; ++i) MingGeClear(m_Bag[i], i);
  m_Results.clear();
}

// ---- configuration: one list of u32 from the hunters' prices on ----

DWORD CVLMClient_MingGe::HunterCost(BYTE byHunter) {
  return byHunter < msc_byHunters ? CVLMCommon::m_TableConfig.m_dwMingGePrice[byHunter] : 0;
}
DWORD CVLMClient_MingGe::WornThreshold(BYTE bySlot) {
  return bySlot < msc_byWornSlots ? CVLMCommon::m_TableConfig.m_dwValue58[bySlot] : 0;
}
DWORD CVLMClient_MingGe::DailySummons() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  DWORD dwVIP = pHero != nullptr ? pHero->GetVIPLevel() : 0;
  // A level past the table uses its last entry, which keeps the index in range; without a hero
  // entry 0 is read.
  if (dwVIP >= CVLMCommon_Table_Config::msc_dwVIPLevelCount) dwVIP = CVLMCommon_Table_Config::msc_dwVIPLevelCount - 1;
  return CVLMCommon::m_TableConfig.m_dwMingGeVIP[dwVIP];
}
DWORD CVLMClient_MingGe::SummonPrice() { return CVLMCommon::m_TableConfig.m_dwValue52; }
DWORD CVLMClient_MingGe::JunkValue() { return CVLMCommon::m_TableConfig.m_dwValue56[5]; }

// ---- stars ----

bool CVLMClient_MingGe::ReadWorn(BYTE bySoul, BYTE bySlot, STAR& star) const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || bySlot >= msc_byWornSlots) return false;
  // A soul index out of range, such as the 255 passed by ReadPos and GetSlot, selects the current
  // soul.
  CVLMClient_YuanShen::CSoul* pSoul = bySoul < CVLMClient_YuanShen::msc_nSouls
                                          ? pHero->m_YuanShen.GetSoul(bySoul)
                                          : pHero->m_YuanShen.GetCurrentSoul();
  if (pSoul == nullptr) return false;
  // The two record types are copied into each other as raw bytes, so they must keep the same size
  // and layout.
  static_assert(sizeof(CVLMClient_YuanShen::CFateStar) == 8 && sizeof(STAR) == 8, "fate-star record");
  std::memcpy(&star, pSoul->m_FateStars[bySlot].m_byData, sizeof star);
  return true;
}

// There is no soul parameter: a worn record is written to whichever soul is current at that
// moment.
bool CVLMClient_MingGe::WriteWorn(BYTE bySlot, const STAR& star) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || bySlot >= msc_byWornSlots) return false;
  CVLMClient_YuanShen::CSoul* pSoul = pHero->m_YuanShen.GetCurrentSoul();
  if (pSoul == nullptr) return false;
  std::memcpy(pSoul->m_FateStars[bySlot].m_byData, &star, sizeof star);
  return true;
}

// An empty place still counts as read; false means a position past 27, or no hero or soul for a
// worn slot. Position 23, for example, reads worn slot 3.
bool CVLMClient_MingGe::ReadPos(BYTE byPos, STAR& star) const {
  if (byPos < msc_byBagPlaces) {
    star = m_Bag[byPos];
    return true;
  }
  return byPos < msc_byBagPlaces + msc_byWornSlots && ReadWorn(255, static_cast<BYTE>(byPos - msc_byBagPlaces), star);
}

bool CVLMClient_MingGe::WritePos(BYTE byPos, const STAR& star) {
  if (byPos < msc_byBagPlaces) {
    m_Bag[byPos] = star;
    return true;
  }
  return byPos < msc_byBagPlaces + msc_byWornSlots && WriteWorn(static_cast<BYTE>(byPos - msc_byBagPlaces), star);
}

const CVLMClient_MingGe::STAR* CVLMClient_MingGe::GetSlot(BYTE byPos) const {
  // A bag star is returned as a pointer to the live record, so it changes along with the bag.
  if (byPos < msc_byBagPlaces) return MingGeEmpty(m_Bag[byPos]) ? nullptr : &m_Bag[byPos];
  if (byPos >= msc_byBagPlaces + msc_byWornSlots) return nullptr;
  const BYTE bySlot = static_cast<BYTE>(byPos - msc_byBagPlaces);
  // A worn star is returned as a copy in m_SoulView, which the next call for the same slot
  // overwrites. Callers should use the pointer at once and not keep it, nor expect writes through
  // it to reach the soul.
  STAR& view = m_SoulView[0][bySlot];
  if (!ReadWorn(255, bySlot, view) || MingGeEmpty(view)) return nullptr;
  return &view;
}

const CVLMClient_MingGe::STAR* CVLMClient_MingGe::GetEquippedStar(BYTE bySlot) const {
  return bySlot < msc_byWornSlots ? GetSlot(static_cast<BYTE>(msc_byBagPlaces + bySlot)) : nullptr;
}

const CVLMClient_MingGe::STAR* CVLMClient_MingGe::GetSoulStar(BYTE bySoul, BYTE bySlot) const {
  if (bySoul >= CVLMClient_YuanShen::msc_nSouls || bySlot >= msc_byWornSlots) return nullptr;
  // Row 0 of this cache is also what GetSlot fills for the current soul, so a pointer to a star of
  // soul 0 can change after a GetSlot call for the same slot.
  STAR& view = m_SoulView[bySoul][bySlot];
  if (!ReadWorn(bySoul, bySlot, view) || MingGeEmpty(view)) return nullptr;
  return &view;
}

BYTE CVLMClient_MingGe::GetSoulStarCount(BYTE bySoul) const {
  BYTE n = 0;
  for (BYTE s = 0; s < msc_byWornSlots; ++s) n = static_cast<BYTE>(n + (GetSoulStar(bySoul, s) != nullptr ? 1 : 0));
  return n;
}

// Adds up the table grade of the current soul's worn stars; empty slots and types without a row
// add nothing.
DWORD CVLMClient_MingGe::GetEquippedPower() const {
  DWORD dwPower = 0;
  for (BYTE s = 0; s < msc_byWornSlots; ++s)
    if (const STAR* pStar = GetEquippedStar(s))
      if (const CVLMCommon_Table_MingGe* pRow = MingGeTableRow(pStar->m_wID)) dwPower += pRow->m_dwGrade;
  return dwPower;
}

bool CVLMClient_MingGe::IsStorageFull() const {
  // Just the opened places are searched. While m_byBagOpen is 0 the loop does not run and the bag
  // counts as full, so picks are refused.
  for (BYTE i = 0; i < m_byBagOpen && i < msc_byBagPlaces; ++i)
    if (MingGeEmpty(m_Bag[i])) return false;
  return true;
}

bool CVLMClient_MingGe::HasTwoFreeSlots() const {
  int n = 0;
  for (BYTE i = 0; i < m_byBagOpen && i < msc_byBagPlaces; ++i) n += MingGeEmpty(m_Bag[i]) ? 1 : 0;
  return n > 1;
}

bool CVLMClient_MingGe::CanOpenEquippedSlot() const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || pHero->GetLevel() < CVLMCommon::m_TableConfig.m_wMingGeLevelMin || m_byWornOpen == 0)
    return false;
  DWORD dwReached = 0;
  // Counts how many thresholds the hero's value has reached and compares that with the open slots:
  // 5 reached with 4 open gives true, 5 reached with 5 open gives false.
  for (BYTE s = 0; s < msc_byWornSlots; ++s) dwReached += pHero->GetChengJiuValue() >= WornThreshold(s) ? 1 : 0;
  return dwReached > m_byWornOpen;
}

// ---- requests ----

bool CVLMClient_MingGe::RequestUnlockSlot(BYTE bySlot) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || bySlot < m_byWornOpen || bySlot >= msc_byWornSlots) return false;
  if (pHero->GetChengJiuValue() < WornThreshold(bySlot)) {
    MingGeNotice(6915);
    return false;
  }
  // The message carries a slot count, not an index: unlocking index 4, the fifth slot, sends 5.
  return vlm_request::Send<CVLMCommon_Msg_CG_MingGeBag11>(vlm_request::R_NONE, static_cast<BYTE>(bySlot + 1));
}

bool CVLMClient_MingGe::RequestHunt(BYTE byHunter) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || !vlm_request::Guards(vlm_request::R_ITEM_LOCK) || byHunter >= msc_byHunters) return false;
  // Checked before asking because OnHunted drops a result that arrives when the list is at its
  // maximum.
  if (m_Results.size() >= msc_byResultsMax) {
    MingGeNotice(6907);
    return false;
  }
  if (pHero->GetZhenQi() < HunterCost(byHunter)) {
    MingGeNotice(6906);
    return false;
  }
  if (m_byHunting != msc_byIdle) {
    MingGeNotice(6909);
    return false;
  }
  // Allows one hunt at a time. The value stays until OnHunted or OnHuntRefused sets it back to
  // idle, and OnHunted hands it to the window to tell which hunter was used.
  m_byHunting = byHunter;
  return vlm_request::Send<CVLMCommon_Msg_C2G_LieMing318>(vlm_request::R_NONE, byHunter);
}

bool CVLMClient_MingGe::RequestBuyHunter() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return false;
  // A set bit means this hunter is already there, so a second purchase is refused until the
  // server's bits clear it.
  if ((m_byHunterBits & (1u << msc_byBoughtHunter)) != 0) {
    MingGeNotice(6934);
    return false;
  }
  if (m_byBought >= DailySummons()) {
    MingGeNotice(6940);
    return false;
  }
  if (pHero->GetMoney(CVLMCommon_Player::MONEY_TYPE_3) < SummonPrice()) {
    MingGeNotice(6935);
    return false;
  }
  if (!vlm_request::SendWith<CVLMCommon_Msg_C2G_MingGe279>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_MingGe279&) {})) return false;
  // Disabled once the request has gone out; OnHunterBought enables it again whatever the answer
  // code is.
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) pHunt->EnableButton(CVLMClient_GUI_LieMing::C_SUMMON, 0);
  return true;
}

bool CVLMClient_MingGe::RequestPick(BYTE byIndex) {
  if (IsStorageFull()) {
    MingGeNotice(6912);
    return false;
  }
  if (byIndex >= m_Results.size() || m_Results[byIndex].byMarked != 0) return false;
  if (byIndex >= msc_byResultsMax) return false;  // never past the window's slots
  // The mark keeps an entry from being picked or sold twice while the server decides. A refusal
  // clears it; success erases the entry.
  m_Results[byIndex].byMarked = 1;
  // The type goes along with the index because indexes shift when earlier entries are erased; the
  // answer handlers compare both.
  return vlm_request::Send<CVLMCommon_Msg_CG_MingGe119>(vlm_request::R_NONE, byIndex, m_Results[byIndex].wType);
}

bool CVLMClient_MingGe::RequestSell(BYTE byIndex) {
  // A sale passes the item-lock guard first; a pick has no such check.
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  if (byIndex >= m_Results.size() || byIndex >= msc_byResultsMax || m_Results[byIndex].byMarked != 0) return false;
  m_Results[byIndex].byMarked = 1;
  return vlm_request::Send<CVLMCommon_Msg_CG_MingGe22>(vlm_request::R_NONE, byIndex, m_Results[byIndex].wType);
}

int CVLMClient_MingGe::PickLastStar() {
  if (m_Results.empty()) return 0;
  if (IsStorageFull()) {
    MingGeNotice(6912);
    return 0;
  }
  // Goes from the last entry to the first, since erasing a late entry leaves the earlier indexes
  // valid. The test n-- > 0 suits an unsigned counter: with 3 results the body sees 2, 1, 0 and
  // then stops.
  for (size_t n = std::min<size_t>(m_Results.size(), msc_byResultsMax); n-- > 0;)
    if (!IsJunk(m_Results[n].wType) && m_Results[n].byMarked == 0) return RequestPick(static_cast<BYTE>(n)) ? 1 : 0;
  return 0;
}

int CVLMClient_MingGe::SellLastJunk() {
  for (size_t n = std::min<size_t>(m_Results.size(), msc_byResultsMax); n-- > 0;)
    if (IsJunk(m_Results[n].wType) && m_Results[n].byMarked == 0) return RequestSell(static_cast<BYTE>(n)) ? 1 : 0;
  return 0;
}

bool CVLMClient_MingGe::HasUnsoldJunk() const {
  for (const CResult& r : m_Results)
    if (IsJunk(r.wType) && r.byMarked == 0) return true;
  return false;
}

// Junk is defined as a type without a table row. PickLastStar and SellLastJunk divide the result
// list between them by this test.
bool CVLMClient_MingGe::IsJunk(WORD wType) { return MingGeTableRow(wType) == nullptr; }

const CVLMCommon_Table_MingGe* CVLMClient_MingGe::GetResultRow(BYTE byIndex) const {
  const CResult* pResult = GetResult(byIndex);
  return pResult != nullptr ? MingGeTableRow(pResult->wType) : nullptr;
}

int CVLMClient_MingGe::PutForExchange(const STAR* pStar, BYTE byPos) {
  if (pStar == nullptr) return 0;
  // Just bag stars can be exchanged; positions from 20 up are worn and get a notice.
  if (byPos >= msc_byBagPlaces) {
    MingGeNotice(6933);
    return 0;
  }
  const CVLMCommon_Table_MingGe* pRow = MingGeTableRow(pStar->m_wID);
  // A target of 0 means the star has nothing to become. A target above 0xFFFF would be cut by the
  // WORD cast, 65537 turning into type 1.
  if (pRow == nullptr || pRow->m_dwRebirthTypeID == 0 || pRow->m_dwRebirthTypeID > 0xFFFF) {
    MingGeNotice(6931);
    return 0;
  }
  if (CVLMClient_GUI_MingGeChange* pChange = MingGeChangeWnd()) {
    pChange->SetSlot(CVLMClient_GUI_MingGeChange::C_SOURCE, pStar->m_wID);
    pChange->SetSlot(CVLMClient_GUI_MingGeChange::C_RESULT, static_cast<WORD>(pRow->m_dwRebirthTypeID));
  }
  // One star is held at a time, so the button of an earlier one is given back. When the same place
  // is put in again, its button simply stays disabled.
  if (m_wHeldType != 0 && m_byHeldPos != byPos) MingGeEnable(m_byHeldPos, 1);
  MingGeEnable(byPos, 0);
  m_wHeldType = pStar->m_wID;
  m_byHeldPos = byPos;
  return 1;
}

void CVLMClient_MingGe::ForgetHeld() {
  // The button has to be enabled before the position is zeroed, or place 0 would be enabled
  // instead.
  if (m_wHeldType != 0) MingGeEnable(m_byHeldPos, 1);
  m_wHeldType = 0;
  m_byHeldPos = 0;
  if (CVLMClient_GUI_MingGeChange* pChange = MingGeChangeWnd()) {
    pChange->ClearSlot(CVLMClient_GUI_MingGeChange::C_SOURCE);
    pChange->ClearSlot(CVLMClient_GUI_MingGeChange::C_RESULT);
  }
}

int CVLMClient_MingGe::RequestExchange() {
  const CVLMCommon_Table_MingGe* pRow = MingGeTableRow(m_wHeldType);
  if (pRow == nullptr || pRow->m_dwRebirthTypeID == 0) return 0;
  const STAR* pStar = GetBagStar(m_byHeldPos);
  if (pStar == nullptr) return 0;
  // The place may have received another star since it was held, through a move or merge. The held
  // star is then forgotten and nothing is sent.
  if (pStar->m_wID != m_wHeldType) {
    MingGeNotice(6932);
    ForgetHeld();
    return 0;
  }
  // The star stays held after sending. OnExchanged forgets it on success, and after a refusal the
  // request can be repeated.
  return vlm_request::Send<CVLMCommon_Msg_C2G_MingGe332>(vlm_request::R_NONE, m_byHeldPos, m_wHeldType) ? 1 : 0;
}

// ---- the server's answers ----

BYTE CVLMClient_MingGe::PosOf(BYTE byKind, BYTE byIndex) {
  // Kind 1 is the bag and kind 0 the worn slots: (1, 3) gives position 3 and (0, 3) gives 23.
  // Anything else gives msc_byNoPos, which callers must test for.
  if (byKind == 1 && byIndex < msc_byBagPlaces) return byIndex;
  if (byKind == 0 && byIndex < msc_byWornSlots) return static_cast<BYTE>(msc_byBagPlaces + byIndex);
  return msc_byNoPos;
}

void CVLMClient_MingGe::RedrawPos(BYTE byPos) {
  CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd();
  if (pBag == nullptr) return;
  // SplitPos changes its argument, 23 becoming 3 with area 0, so it works on a copy and byPos
  // stays whole for RefreshSlot.
  BYTE byIndex = byPos;
  const BYTE byArea = CVLMClient_GUI_MingGeBag::SplitPos(byIndex);
  // RefreshSlot draws a star just when there is one, so an emptied place has to be cleared here or
  // the old caption would remain.
  if (GetSlot(byPos) == nullptr) pBag->ClearSlot(byIndex, byArea);
  pBag->RefreshSlot(byPos);
}

void CVLMClient_MingGe::OnFullLoad(const std::vector<STAR>& vecBag, const BYTE (&byWornCounts)[3],
                                   const std::vector<STAR>& vecWorn) {
  // The whole bag is emptied first because the list fills just the places its records name; a star
  // of an earlier load would otherwise survive.
  for (BYTE i = 0; i < msc_byBagPlaces; ++i) MingGeClear(m_Bag[i], i);
  for (const STAR& star : vecBag)
    if (star.m_byKept[0] < msc_byBagPlaces) m_Bag[star.m_byKept[0]] = star;
  m_byBagCount = static_cast<BYTE>(std::min<size_t>(vecBag.size(), msc_byBagPlaces));
  if (CVLMClient_Hero* pHero = g_Global.m_pHero) {
    std::vector<CVLMClient_YuanShen::CFateStar> entries(vecWorn.size());
    // Both record types are 8 bytes, so the list is copied as one block. The copy is skipped for
    // an empty list, whose data pointer may be null.
    if (!vecWorn.empty()) std::memcpy(entries.data(), vecWorn.data(), vecWorn.size() * sizeof(STAR));
    // The souls are zeroed before the new stars are set, so no old star remains in a slot the list
    // does not fill.
    for (int s = 0; s < CVLMClient_YuanShen::msc_nSouls; ++s)
      if (CVLMClient_YuanShen::CSoul* pSoul = pHero->m_YuanShen.GetSoul(s))
        std::memset(pSoul->m_FateStars, 0, sizeof pSoul->m_FateStars);
    pHero->m_YuanShen.SetFateStars(byWornCounts, entries);
  }
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) {
    pBag->RefreshAll();
    pBag->RefreshPower();
  }
}

void CVLMClient_MingGe::OnBagPlaces(BYTE byCount) {
  // A larger count from the server is cut to the size of the bag array.
  m_byBagOpen = std::min(byCount, msc_byBagPlaces);
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) pBag->RefreshAll();
  MingGeNotice(6999);
}

void CVLMClient_MingGe::OnWornSlots(BYTE byCount) {
  m_byWornOpen = std::min(byCount, msc_byWornSlots);
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) pBag->RefreshAll();
  MingGeNotice(6916);
}

void CVLMClient_MingGe::OnBagStar(const STAR& star) {
  // The record itself names the bag place it belongs to.
  const BYTE byPos = star.m_byKept[0];
  if (byPos >= msc_byBagPlaces) return;
  m_Bag[byPos] = star;
  RedrawPos(byPos);
}

void CVLMClient_MingGe::OnBagShow(BYTE byPos) {
  if (byPos < msc_byBagPlaces) RedrawPos(byPos);
}

void CVLMClient_MingGe::OnBagEmpty(BYTE byPos, bool bEnable) {
  if (byPos >= msc_byBagPlaces) return;
  MingGeClear(m_Bag[byPos], byPos);
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) {
    pBag->ClearBagSlot(byPos);
    // Without bEnable the button keeps the state it had, even though the place is now empty.
    if (bEnable) pBag->EnableSlot(byPos, 1);
  }
}

void CVLMClient_MingGe::OnWornEmpty(BYTE bySlot) {
  STAR star;
  MingGeClear(star, bySlot);
  // Without a hero or current soul nothing is written, and the window is left alone too.
  if (!WriteWorn(bySlot, star)) return;
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) {
    pBag->ClearWornSlot(bySlot);
    pBag->EnableSlot(static_cast<BYTE>(msc_byBagPlaces + bySlot), 1);
    pBag->RefreshPower();
  }
}

void CVLMClient_MingGe::OnWornShow(BYTE bySlot) {
  if (bySlot < msc_byWornSlots) RedrawPos(static_cast<BYTE>(msc_byBagPlaces + bySlot));
}

// Works out the result of a move or merge here, since the answer names just the two places. The
// star ends up at the destination in either case. Both places are redrawn even if nothing changed,
// because sending the move had disabled their buttons.
void CVLMClient_MingGe::OnMove(BYTE bySrcKind, BYTE bySrcIndex, BYTE byDstKind, BYTE byDstIndex) {
  const BYTE bySrc = PosOf(bySrcKind, bySrcIndex);
  const BYTE byDst = PosOf(byDstKind, byDstIndex);
  if (bySrc == msc_byNoPos || byDst == msc_byNoPos) return;
  CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd();
  STAR src, dst;
  // A move onto its own place (or without a soul) changes nothing: both drawn and enabled.
  if (bySrc != byDst && ReadPos(bySrc, src) && ReadPos(byDst, dst) && !MingGeEmpty(src)) {
    // Each record names its own place: the bag index, or the worn slot.
    const BYTE byDstPlace = byDst < msc_byBagPlaces ? byDst : static_cast<BYTE>(byDst - msc_byBagPlaces);
    const BYTE bySrcPlace = bySrc < msc_byBagPlaces ? bySrc : static_cast<BYTE>(bySrc - msc_byBagPlaces);
    // On an empty destination just the type and experience are carried over; the place number is
    // set further down.
    if (MingGeEmpty(dst)) {
      dst.m_wID = src.m_wID;
      dst.m_dwValue = src.m_dwValue;
    } else {
      const CVLMCommon_Table_MingGe* pS = MingGeTableRow(src.m_wID);
      const CVLMCommon_Table_MingGe* pT = MingGeTableRow(dst.m_wID);
      if (pS != nullptr && pT != nullptr) {
        // A result of 2 means the destination's type survives; otherwise the source's type does.
        // This decides the type kept and whose eaten value counts, not where the star ends up.
        const int nEat = CVLMCommon::m_TableMingGeMgr.DispatchEat(pS, pT);
        const CVLMCommon_Table_MingGe* pKept = nEat == 2 ? pT : pS;
        const DWORD dwBase = nEat == 2 ? pS->m_dwEatenExp : pT->m_dwEatenExp;
        // The eaten star's base value is added to the experience of both. With a base of 100, 50
        // in the source and 30 in the destination, the total is 180.
        const DWORD dwTotal = dwBase + src.m_dwValue + dst.m_dwValue;
        // The total may reach another type of the kept star; when the lookup finds none, the kept
        // type stays. The total is stored whole in either case.
        const CVLMCommon_Table_MingGe* pNew = CVLMCommon::m_TableMingGeMgr.GetMingGeTypeID(pKept->m_dwTypeID, dwTotal);
        dst.m_wID = static_cast<WORD>((pNew != nullptr ? pNew : pKept)->m_dwTypeID);
        dst.m_dwValue = dwTotal;
      }
    }
    dst.m_byKept[0] = byDstPlace;
    // The source is emptied after its values have been used. Both are local copies, so the bag and
    // soul change just with the two writes below.
    MingGeClear(src, bySrcPlace);
    WritePos(byDst, dst);
    WritePos(bySrc, src);
  }
  if (pBag != nullptr) {
    RedrawPos(bySrc);
    RedrawPos(byDst);
    // Power and attributes depend on worn stars, so a move within the bag skips these updates.
    if (bySrc >= msc_byBagPlaces || byDst >= msc_byBagPlaces) {
      pBag->RefreshPower();
      if (CVLMClient_GUI_EquipBag* pEquip = MingGeChain().m_pEquipBag) pEquip->RefreshAttributes();
    }
    // Comes last because a running merge-all looks for its next pair in the bag, which must
    // already show this result.
    pBag->ContinueMergeAll(1);
  }
}

void CVLMClient_MingGe::OnMoveRefused(BYTE bySrcKind, BYTE bySrcIndex, BYTE byDstKind, BYTE byDstIndex) {
  const BYTE bySrc = PosOf(bySrcKind, bySrcIndex);
  const BYTE byDst = PosOf(byDstKind, byDstIndex);
  if (bySrc == msc_byNoPos || byDst == msc_byNoPos) return;
  // No star has moved, so the redraw serves to enable the two buttons that sending the move had
  // disabled.
  RedrawPos(bySrc);
  RedrawPos(byDst);
  MingGeNotice(6913);
  // Passing 0 tells a running merge-all not to go on to another pair after the refusal.
  if (CVLMClient_GUI_MingGeBag* pBag = MingGeBagWnd()) pBag->ContinueMergeAll(0);
}

void CVLMClient_MingGe::OnHuntData(BYTE byBits, const std::vector<WORD>& vecTypes) {
  m_byHunterBits = byBits;
  for (WORD wType : vecTypes) {
    // Types are added behind the results already listed, and those beyond the maximum are left
    // out.
    if (m_Results.size() >= msc_byResultsMax) break;
    m_Results.push_back({wType, 0});
  }
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) pHunt->InitView();
}

void CVLMClient_MingGe::OnHunted(BYTE byBits, WORD wType) {
  // The hunter used and the old bits are saved before they are overwritten, because ShowHuntText
  // takes the state from before and after the hunt.
  const BYTE byOldState = m_byHunting;
  const BYTE byOldBits = m_byHunterBits;
  if (m_Results.size() < msc_byResultsMax) m_Results.push_back({wType, 0});
  m_byHunterBits = byBits;
  m_byHunting = msc_byIdle;
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) {
    pHunt->ShowHuntText(byOldState, byOldBits, byBits, wType);
    pHunt->Refresh();
  }
}

void CVLMClient_MingGe::OnHuntRefused(BYTE byCode) {
  switch (byCode) {
    case 0: MingGeNotice(6907); break;
    case 1: MingGeNotice(6908); break;
    case 2: MingGeNotice(6906); break;
    default: break;
  }
  // Set for unknown codes as well; if it stayed busy, RequestHunt would refuse each later hunt
  // with notice 6909.
  m_byHunting = msc_byIdle;
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) pHunt->Refresh();
}

void CVLMClient_MingGe::OnPicked(BYTE byIndex, WORD wType) {
  CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd();
  // Index and type must both match, so an answer for an entry that has since shifted does not take
  // the wrong star.
  if (byIndex < m_Results.size() && m_Results[byIndex].wType == wType) {
    if (pHunt != nullptr) pHunt->ShowPickEffect(byIndex);
    // The answer names no bag place, so the star goes to the first empty opened one, with
    // experience 0.
    for (BYTE i = 0; i < m_byBagOpen && i < msc_byBagPlaces; ++i) {
      if (!MingGeEmpty(m_Bag[i])) continue;
      m_Bag[i].m_byKept[0] = i;
      m_Bag[i].m_wID = wType;
      m_Bag[i].m_dwValue = 0;
      RedrawPos(i);
      break;
    }
    // Erased after the pick effect, which needs the entry's index, and before Refresh, which
    // should show the shortened list.
    m_Results.erase(m_Results.begin() + byIndex);
    if (pHunt != nullptr) pHunt->Refresh();
  }
  // Runs even when the answer matched no entry, so that an automatic pick does not stall.
  if (pHunt != nullptr) pHunt->ContinueAutoPick();
}

void CVLMClient_MingGe::OnSold(BYTE byIndex, WORD wType) {
  CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd();
  if (byIndex < m_Results.size() && m_Results[byIndex].wType == wType) {
    if (pHunt != nullptr) {
      // The text and the clearing use the entry's index, so both come before the erase shifts the
      // later entries down.
      pHunt->ShowSellText(byIndex);
      pHunt->ClearResult(byIndex);
    }
    m_Results.erase(m_Results.begin() + byIndex);
    if (pHunt != nullptr) pHunt->Refresh();
  }
  if (pHunt != nullptr) pHunt->ContinueAutoSell();
}

void CVLMClient_MingGe::OnPickRefused(BYTE byIndex, WORD wType) {
  // Unmarking makes the entry available again for a pick or a sale.
  if (byIndex < m_Results.size() && m_Results[byIndex].wType == wType) m_Results[byIndex].byMarked = 0;
  MingGeNotice(6910);
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) pHunt->ContinueAutoPick();
}

void CVLMClient_MingGe::OnSaleRefused(BYTE byIndex, WORD wType) {
  // As with a refused pick the entry is freed, but no notice is shown.
  if (byIndex < m_Results.size() && m_Results[byIndex].wType == wType) m_Results[byIndex].byMarked = 0;
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) pHunt->ContinueAutoSell();
}

void CVLMClient_MingGe::OnExchanged(BYTE byCode, BYTE byPos, WORD wType) {
  switch (byCode) {
    case 0: {
      MingGeNotice(6927);
      // The place must still hold the type that was exchanged. Type 0 is ruled out separately
      // because an empty place would match it.
      if (byPos >= msc_byBagPlaces || m_Bag[byPos].m_wID != wType || wType == 0) break;
      const CVLMCommon_Table_MingGe* pRow = MingGeTableRow(wType);
      if (pRow == nullptr || pRow->m_dwRebirthTypeID == 0 || pRow->m_dwRebirthTypeID > 0xFFFF) break;
      m_Bag[byPos].m_wID = static_cast<WORD>(pRow->m_dwRebirthTypeID);
      // The new star starts without the experience of the old one.
      m_Bag[byPos].m_dwValue = 0;
      RedrawPos(byPos);
      // The hold is dropped just when it refers to this place. No enabling is needed here, as
      // RedrawPos has already given the button back.
      if (m_wHeldType != 0 && m_byHeldPos == byPos) {
        m_wHeldType = 0;
        m_byHeldPos = 0;
      }
      if (CVLMClient_GUI_MingGeChange* pChange = MingGeChangeWnd()) {
        pChange->ClearSlot(CVLMClient_GUI_MingGeChange::C_SOURCE);
        pChange->ClearSlot(CVLMClient_GUI_MingGeChange::C_RESULT);
        // Hidden directly instead of through Close, whose extra step of enabling the held star's
        // button is not needed any more.
        pChange->Show(0);
      }
      break;
    }
    // On these refusals the star stays held and the window open.
    case 1: MingGeNotice(6928); break;
    case 2: MingGeNotice(6929); break;
    default: break;
  }
}

void CVLMClient_MingGe::OnHunterBought(BYTE byCode) {
  switch (byCode) {
    case 0:
      MingGeNotice(6937);
      // This answer brings a code but no new bits, so the hunter's bit is set here; it is what
      // makes RequestBuyHunter refuse another purchase.
      m_byHunterBits = static_cast<BYTE>(m_byHunterBits | (1u << msc_byBoughtHunter));
      ++m_byBought;
      break;
    case 1: MingGeNotice(6938); break;
    case 3: MingGeNotice(6935); break;
    // Codes without a text of their own, 2 among them, are shown by number.
    default: vlm_plug_text::ShowNoticeNumber(6939, byCode); break;
  }
  if (CVLMClient_GUI_LieMing* pHunt = MingGeHuntWnd()) {
    pHunt->Refresh();
    // Undoes the disabling in RequestBuyHunter for success and refusal alike.
    pHunt->EnableButton(CVLMClient_GUI_LieMing::C_SUMMON, 1);
  }
}

void CVLMClient_MingGe::OnAnnounce(WORD wType, const std::wstring& strPlayer) {
  const CVLMCommon_Table_MingGe* pRow = MingGeTableRow(wType);
  CVLMClient_GUI_RevolvingTip* pTip = MingGeChain().m_pRevolvingTip;
  // Without a table row there is no star name to put into the text, so the announcement is
  // dropped.
  if (pRow == nullptr || pTip == nullptr) return;
  // The strip shows its text literally (no markup takes effect), so the player's name and the
  // star's name go in as plain text and nothing a sender chose can become an element.
  const std::wstring strText = vlm_plug_text::FormatText(6922, {strPlayer, pRow->m_wstrName});
  if (!strText.empty()) pTip->AddText(strText, 0);
}
