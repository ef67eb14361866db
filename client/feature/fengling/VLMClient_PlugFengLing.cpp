/*
 * Applies the server's spirit messages to the hero's state and, after a full load, redraws the
 * spirit window. ProcessMsg passes on types outside its list and then needs a hero. It reads the
 * small messages through a cursor and changes the state only when the reads succeeded and the
 * indexes are in range. The full load uses the bounded reader instead and replaces bag, grids and
 * soul stones together.
 */
#include "VLMClient_PlugFengLing.h"

#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_Reader.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_ShowInfo.h"

namespace {

using FL = CVLMClient_FengLing;

// 308: the bag and the three souls' grids replaced by what the message holds (a wire entry
// is a u16 slot index, then the 12-byte record).
void FengLingLoad(CVLMClient_Hero& hero, const CRXNetwork_Parser_Msg* pMsg) {
  static CVLMClient_Msg_Reader::FengLing s_Rec;  // large: kept off the stack
  // The static record still holds the previous load, so it is zeroed before each read.
  std::memset(&s_Rec, 0, sizeof s_Rec);
  // Returning before Reset keeps the old bag and grids when the load cannot be read.
  if (!CVLMClient_Msg_Reader::Read(pMsg, s_Rec)) return;
  hero.m_FengLing.Reset();
  // The + 2 skips the wire's slot index, so only the 12 record bytes reach the entry.
  for (DWORD i = 0; i < FL::msc_dwBagSlots; ++i) std::memcpy(hero.m_FengLing.m_byBag[i], s_Rec.slots[i] + 2, FL::msc_dwRecordBytes);
  for (DWORD s = 0; s < CVLMClient_Msg_Reader::FengLing::msc_dwGroupCount; ++s)
    for (DWORD row = 0; row < FL::msc_dwRows; ++row)
      for (DWORD col = 0; col < FL::msc_dwColumns; ++col)
        if (BYTE* pEntry = FL::GetSoulSlotOf(s, col, row)) std::memcpy(pEntry, s_Rec.grid[s][row][col] + 2, FL::msc_dwRecordBytes);
  if (hero.LJ_GetLingShi() != s_Rec.dwValue) hero.LJ_SetLingShi(s_Rec.dwValue);
  if (CVLMClient_GUI_FengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing) {
    for (BYTE i = 0; i < FL::msc_dwBagSlots; ++i) pWnd->SetSlot(hero.m_FengLing.GetBagSlot(i), i, 1);
    pWnd->RefreshWorn();
    pWnd->RefreshSoulStones();
  }
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugFengLing::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  bool bMine = false;
  for (WORD w : msc_wTypes) bMine = bMine || w == wType;
  if (!bMine) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_FengLing& state = pHero->m_FengLing;
  // Fields start at byte 4, after the u16 type and the u16 length.
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE a = 0, b = 0, c = 0;
  DWORD dwAmount = 0;
  BYTE record[FL::msc_dwRecordBytes] = {};
  switch (wType) {
    case 300: {
      if (!cur.U8(a)) break;
      // Result 1 shows text 20607; a result without a text row shows nothing, yet the re-roll
      // window's wait still ends.
      if (g_Global.m_TableShowInfoMgr.Query(20606u + a) != nullptr) vlm_plug_text::ShowNotice(20606u + a);
      if (CVLMClient_GUI_ChangeFengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pChangeFengLing) pWnd->m_Busy = 0;
      break;
    }
    case 301:
      cur.U8(a);
      cur.U8(b);
      cur.Bytes(record, sizeof record);
      if (cur.Ok() && a < FL::msc_dwRows && b < FL::msc_dwColumns) state.SetGridRecord(a, b, record);
      break;
    case 302:
    case 303:
    case 304:
      // The type selects the change: 302 adds, 303 takes away, 304 sets.
      if (cur.U32(dwAmount)) FL::ChangeStones(wType, dwAmount);
      break;
    case 305:
      cur.U8(a);
      cur.U8(b);
      if (cur.Ok() && a < FL::msc_dwBagSlots && b < FL::msc_dwBagSlots) state.SwapBag(a, b);
      break;
    case 306:
      cur.U8(a);
      cur.U8(b);
      cur.U8(c);
      // The wire order is row, column, bag slot.
      if (cur.Ok() && a < FL::msc_dwRows && b < FL::msc_dwColumns && c < FL::msc_dwBagSlots) state.SwapBagGrid(a, b, c);
      break;
    case 307:
      cur.U8(a);
      cur.Bytes(record, sizeof record);
      if (cur.Ok() && a < FL::msc_dwBagSlots) state.SetBagRecord(a, record);
      break;
    case 308: FengLingLoad(*pHero, pMsg); break;
    default: break;
  }
  return PROCESS_MSG_HANDLED;
}
