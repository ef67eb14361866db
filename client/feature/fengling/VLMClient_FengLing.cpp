// The hero's feng-ling spirits: the bag, the worn grid and the moves between them.
#include "VLMClient_FengLing.h"

#include <cstring>

#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_LingJian.h"
#include "VLMClient_Msg_WindowNames.h"

namespace {

// The flag exists only so that its initializer fills the seam during static initialization. The
// hero is looked up at each call, not captured, so a call without a hero does nothing.
[[maybe_unused]] const bool kFengLingSeamsFilled = (BoxSeams().FengLing_NotifyConsumables.Fill([]() {
  if (CVLMClient_Hero* pHero = g_Global.m_pHero) pHero->m_FengLing.NotifyConsumables();
}), true);

// Gives the raw bytes of one worn spirit, or null for a missing soul or a place outside the grid.
// The grid is stored row by row, so the index is row times columns plus column. The assert keeps
// the byte offsets used in this file valid for the soul's own spirit type.
BYTE* FengLingGridOf(CVLMClient_YuanShen::CSoul* pSoul, DWORD dwColumn, DWORD dwRow) {
  if (pSoul == nullptr || dwColumn >= CVLMClient_FengLing::msc_dwColumns || dwRow >= CVLMClient_FengLing::msc_dwRows)
    return nullptr;
  static_assert(sizeof(CVLMClient_YuanShen::CSpirit) == CVLMClient_FengLing::msc_dwEntryBytes, "spirit entry");
  return reinterpret_cast<BYTE*>(&pSoul->m_Spirits[dwRow * CVLMClient_FengLing::msc_dwColumns + dwColumn]);
}

// Safe to call without a hero or a window, so the record changes below need not test for either.
void FengLingRedrawBag(BYTE bySlot) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_GUI_FengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing;
  if (pHero != nullptr && pWnd != nullptr) pWnd->SetSlot(pHero->m_FengLing.GetBagSlot(bySlot), bySlot, 1);
}

void FengLingRedrawWorn() {
  if (CVLMClient_GUI_FengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing) pWnd->RefreshWorn();
}

}  // namespace

BYTE* CVLMClient_FengLing::GetSoulSlot(DWORD dwColumn, DWORD dwRow) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  return pHero != nullptr ? FengLingGridOf(pHero->m_YuanShen.GetCurrentSoul(), dwColumn, dwRow) : nullptr;
}

BYTE* CVLMClient_FengLing::GetSoulSlotOf(DWORD dwSoul, DWORD dwColumn, DWORD dwRow) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  return pHero != nullptr ? FengLingGridOf(pHero->m_YuanShen.GetSoul(static_cast<int>(dwSoul)), dwColumn, dwRow)
                          : nullptr;
}

// A slot is empty when its spirit id is 0, whatever its other bytes hold. The lowest free slot
// wins, and msc_byNone means the bag is full.
BYTE CVLMClient_FengLing::FindEmptyBagSlot() const {
  for (DWORD i = 0; i < msc_dwBagSlots; ++i)
    if (SpiritID(m_byBag[i]) == 0) return static_cast<BYTE>(i);
  return msc_byNone;
}

// Empties the bag and the grids of all souls, then stamps each entry with its place. MoveItem
// reads that stamp from bytes 12 and 13, so an entry that is cleared without it cannot be moved
// properly.
void CVLMClient_FengLing::Reset(CVLMClient_YuanShen* pSouls) {
  for (DWORD i = 0; i < msc_dwBagSlots; ++i) {
    std::memset(m_byBag[i], 0, msc_dwEntryBytes);
    m_byBag[i][12] = msc_byBag;
    m_byBag[i][13] = static_cast<BYTE>(i);
  }
  // A caller can pass the souls directly, which works even while no global hero is set. With
  // neither, only the bag is reset.
  if (pSouls == nullptr && g_Global.m_pHero != nullptr) pSouls = &g_Global.m_pHero->m_YuanShen;
  if (pSouls == nullptr) return;
  for (int s = 0; s < CVLMClient_YuanShen::msc_nSouls; ++s)
    for (DWORD row = 0; row < msc_dwRows; ++row)
      for (DWORD col = 0; col < msc_dwColumns; ++col)
        if (BYTE* pEntry = FengLingGridOf(pSouls->GetSoul(s), col, row)) {
          std::memset(pEntry, 0, msc_dwEntryBytes);
          pEntry[12] = msc_byGrid;
          // A worn entry records its column but not its row, which is why MoveItem needs the row
          // from its caller.
          pEntry[13] = static_cast<BYTE>(col);
        }
}

// The id is stored low byte first: 34 12 reads as 0x1234. Null reads as 0, the same as an empty
// entry.
WORD CVLMClient_FengLing::SpiritID(const BYTE* pEntry) {
  return pEntry != nullptr ? static_cast<WORD>(pEntry[0] | pEntry[1] << 8) : 0;
}

BYTE CVLMClient_FengLing::AttrKind(const BYTE* pEntry, DWORD dwPos) {
  return pEntry != nullptr && dwPos < msc_dwAttrs ? pEntry[2 + dwPos] : 0;
}

// The values are two bytes each from offset 6, after the kinds that start at 2; position 1 is in
// bytes 8 and 9.
WORD CVLMClient_FengLing::AttrValue(const BYTE* pEntry, DWORD dwPos) {
  return pEntry != nullptr && dwPos < msc_dwAttrs ? static_cast<WORD>(pEntry[6 + 2 * dwPos] | pEntry[7 + 2 * dwPos] << 8)
                                                  : 0;
}

BYTE CVLMClient_FengLing::CountAttributes(const BYTE* pEntry) {
  BYTE n = 0;
  // An attribute counts by its value, not its kind, so a kind with value 0 is not counted.
  for (DWORD p = 0; p < msc_dwAttrs; ++p) n = static_cast<BYTE>(n + (AttrValue(pEntry, p) != 0 ? 1 : 0));
  return n;
}

void CVLMClient_FengLing::CopyRecord(BYTE* pTo, const BYTE* pFrom) {
  // Copies msc_dwRecordBytes, not the whole msc_dwEntryBytes.
  if (pTo != nullptr && pFrom != nullptr && pTo != pFrom) std::memmove(pTo, pFrom, msc_dwRecordBytes);
}

// A spirit may be worn only in the column its table row names. One without a row passes, so an
// unknown id is not stopped here; a mismatch shows the notice before it returns false.
bool CVLMClient_FengLing::CheckKind(const BYTE* pEntry, DWORD dwColumn) {
  const CVLMCommon_Table_LingJian* pRow = CVLMCommon::m_TableLingJianMgr.Query(SpiritID(pEntry));
  if (pRow == nullptr || pRow->m_byPos == dwColumn) return true;
  vlm_plug_text::ShowNotice(20610);
  return false;
}

// Only asks the server for the move and leaves the local records as they are. The stamps of the
// two entries choose the request: grid to bag is 241, bag to bag 240 and bag to grid 242, while
// grid to grid is refused. True means the request was sent, not that the move took place.
bool CVLMClient_FengLing::MoveItem(const BYTE* pSource, const BYTE* pTarget, DWORD dwRow) {
  if (pSource == nullptr || pTarget == nullptr || SpiritID(pSource) == 0 || dwRow >= msc_dwRows) return false;
  const BYTE bySourceKind = pSource[12], bySourceSlot = pSource[13];
  const BYTE byTargetKind = pTarget[12], byTargetSlot = pTarget[13];
  if (byTargetKind == msc_byBag) {
    if (byTargetSlot >= msc_dwBagSlots) return false;
    if (bySourceKind == msc_byGrid) {
      if (bySourceSlot >= msc_dwColumns) return false;
      // Taking a spirit off onto an occupied slot puts the bag's spirit into the grid in exchange,
      // so that one must fit the column being left.
      if (SpiritID(pTarget) != 0 && !CheckKind(pTarget, bySourceSlot)) return false;
      return vlm_request::Send<CVLMCommon_Msg_C2G_FengLingMove241>(vlm_request::R_NONE, static_cast<BYTE>(dwRow),
                                                                   bySourceSlot, byTargetSlot);
    }
    if (bySourceKind != msc_byBag || bySourceSlot >= msc_dwBagSlots || bySourceSlot == byTargetSlot) return false;
    return vlm_request::Send<CVLMCommon_Msg_C2G_FengLingMove240>(vlm_request::R_NONE, bySourceSlot, byTargetSlot);
  }
  if (byTargetKind != msc_byGrid || bySourceKind != msc_byBag || bySourceSlot >= msc_dwBagSlots ||
      byTargetSlot >= msc_dwColumns)
    return false;
  if (!CheckKind(pSource, byTargetSlot)) return false;
  // The request carries the bag slot and the row but no column; the target column serves only for
  // the check above.
  return vlm_request::Send<CVLMCommon_Msg_C2G_FengLingMove242>(vlm_request::R_NONE, bySourceSlot,
                                                               static_cast<BYTE>(dwRow));
}

// Sends a sell request for each bag spirit whose table row allows at most two attributes.
void CVLMClient_FengLing::NotifyConsumables() {
  for (DWORD i = 0; i < msc_dwBagSlots; ++i) {
    BYTE* pEntry = m_byBag[i];
    const WORD wID = SpiritID(pEntry);
    const CVLMCommon_Table_LingJian* pRow = CVLMCommon::m_TableLingJianMgr.Query(wID);
    if (pRow == nullptr || pRow->m_byAttrCountMax != 2) continue;
    // A failed send leaves the spirit in the bag, and the loop goes on to the next slot.
    if (!vlm_request::Send<CVLMCommon_Msg_C2G_FengLingSell>(vlm_request::R_NONE, wID, static_cast<BYTE>(i))) continue;
    // Clearing the id is enough to make the slot count as empty; the attribute bytes and the place
    // stamp stay.
    pEntry[0] = pEntry[1] = 0;
    FengLingRedrawBag(static_cast<BYTE>(i));
  }
}

void CVLMClient_FengLing::SwapBag(BYTE byA, BYTE byB) {
  if (byA >= msc_dwBagSlots || byB >= msc_dwBagSlots) return;
  // The first record is saved before it is overwritten. With byA equal to byB the contents end up
  // unchanged.
  BYTE tmp[msc_dwRecordBytes];
  std::memcpy(tmp, m_byBag[byA], msc_dwRecordBytes);
  CopyRecord(m_byBag[byA], m_byBag[byB]);
  std::memcpy(m_byBag[byB], tmp, msc_dwRecordBytes);
  FengLingRedrawBag(byA);
  FengLingRedrawBag(byB);
}

void CVLMClient_FengLing::SwapBagGrid(BYTE byRow, BYTE byColumn, BYTE bySlot) {
  // The lookup takes the column first, while this method's own parameters start with the row. It
  // works on the current soul only.
  BYTE* pGrid = GetSoulSlot(byColumn, byRow);
  if (pGrid == nullptr || bySlot >= msc_dwBagSlots) return;
  BYTE tmp[msc_dwRecordBytes];
  std::memcpy(tmp, m_byBag[bySlot], msc_dwRecordBytes);
  CopyRecord(m_byBag[bySlot], pGrid);
  std::memcpy(pGrid, tmp, msc_dwRecordBytes);
  FengLingRedrawBag(bySlot);
  FengLingRedrawWorn();
}

void CVLMClient_FengLing::SetBagRecord(BYTE bySlot, const BYTE* pRecord) {
  if (bySlot >= msc_dwBagSlots || pRecord == nullptr) return;
  std::memcpy(m_byBag[bySlot], pRecord, msc_dwRecordBytes);
  FengLingRedrawBag(bySlot);
  CVLMClient_GUI_FengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing;
  // The bag slot is redrawn in any case, the worn grid only while the window is open.
  if (pWnd != nullptr && pWnd->IsShow() != 0) pWnd->RefreshWorn();
}

void CVLMClient_FengLing::SetGridRecord(BYTE byRow, BYTE byColumn, const BYTE* pRecord) {
  BYTE* pGrid = GetSoulSlot(byColumn, byRow);
  if (pGrid == nullptr || pRecord == nullptr) return;
  std::memcpy(pGrid, pRecord, msc_dwRecordBytes);
  FengLingRedrawWorn();
  CVLMClient_GUI_ChangeFengLing* pChange = g_Global.m_GUI_Mgr.m_Chain.m_pChangeFengLing;
  if (pChange != nullptr && pChange->IsShow() != 0) pChange->RefreshAttrs(false);
}

// 302 adds, 303 takes away and 304 sets the amount. The first two change it by what the hero's
// check returns, not by dwAmount itself. Any other type leaves the amount alone but still
// refreshes the windows.
void CVLMClient_FengLing::ChangeStones(WORD wType, DWORD dwAmount) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const DWORD dwNow = pHero->LJ_GetLingShi();
  if (wType == 302) pHero->LJ_SetLingShi(dwNow + pHero->LJ_CanIncLingShi(dwAmount));
  else if (wType == 303) pHero->LJ_SetLingShi(dwNow - pHero->LJ_CanDecLingShi(dwAmount));
  else if (wType == 304) pHero->LJ_SetLingShi(dwAmount);
  if (CVLMClient_GUI_FengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing) pWnd->RefreshSoulStones();
  CVLMClient_GUI_ChangeFengLing* pChange = g_Global.m_GUI_Mgr.m_Chain.m_pChangeFengLing;
  if (pChange != nullptr && pChange->IsShow() != 0) pChange->RefreshCost();
}

DWORD CVLMClient_FengLing::SixStage() {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  return pHero != nullptr ? pHero->m_Six.m_byBest : 0;
}
