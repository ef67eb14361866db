/*
 * Decodes the duel messages and hands their values to the shared duel state, which does the rest.
 * Short fixed messages are read in place by offset in ProcessMsg, while lists go through a cursor
 * in the helpers above it. A list is decoded in full before it is passed on, so a truncated one
 * changes nothing. The inspect answer is the exception in its target: it fills the hero's inspect
 * record, the preview model and the inspect panel.
 */
#include "VLMClient_PlugChallenges.h"

#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Challenge.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_WatchEquipAll.h"
#include "VLMClient_GUI_WatchOther.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_Records.h"

namespace {

constexpr DWORD kNameUnits = 10;
// Bytes of one log record as OnLog reads it: 4 + 20 for the name + 4 + 1 = 29. It has to change
// together with those reads, as it bounds the count.
constexpr DWORD kLogEntry = 29;

// n records of dwSize bytes from the cursor; false when they are not all in the message.
bool ReadRecords(CVLMClient_MsgCursor& cur, DWORD n, DWORD dwSize, std::vector<std::vector<BYTE>>& out) {
  // Dividing the bytes left avoids the overflow that n * dwSize could have with a huge count. With
  // 100 bytes left and records of 30, 100 / 30 = 3, so a count of 5 is refused before any memory
  // is taken.
  if (dwSize == 0 || n > cur.Left() / dwSize) return false;
  out.assign(n, std::vector<BYTE>(dwSize));
  for (DWORD i = 0; i < n; ++i)
    if (!cur.Bytes(out[i].data(), dwSize)) return false;
  return true;
}

void OnLog(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD n = 0;
  if (!cur.U32(n) || n > cur.Left() / kLogEntry) return;
  struct CLine {
    DWORD a, b;
    BYTE kind;
    std::wstring name;
  };
  std::vector<CLine> lines(n);
  for (CLine& line : lines) {
    cur.U32(line.a);
    vlm_plug_text::FixedText(cur, kNameUnits, line.name, kNameUnits);
    cur.U32(line.b);
    cur.U8(line.kind);
  }
  // The reads in the loop are not tested one by one; this single check drops the whole log if any
  // of them failed.
  if (!cur.Ok()) return;
  CVLMClient_Challenge& duel = g_Global.m_Challenge;
  for (const CLine& line : lines) {
    // The kind selects which of the two numbers goes with the line: a for kinds 0 and 2, b for 1
    // and 3. Lines of any other kind are left out.
    if (line.kind == 0 || line.kind == 2)
      duel.AddLog(line.name, line.a, line.kind);
    else if (line.kind == 1 || line.kind == 3)
      duel.AddLog(line.name, line.b, line.kind);
  }
}

void OnList(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD n = 0;
  // Checked before the vector is sized, so a false count cannot cause a large allocation.
  if (!cur.U32(n) || n > cur.Left() / CVLMClient_Challenge::msc_dwEntrySize) return;
  std::vector<CVLMClient_Challenge::CEntry> entries(n);
  for (CVLMClient_Challenge::CEntry& e : entries) {
    cur.U32(e.dwPlayerID);
    cur.U32(e.dwTypeID);
    cur.U32(e.dwLevel);
    cur.U32(e.dwSortKey);
    cur.U32(e.dwValue4);
    vlm_plug_text::FixedText(cur, kNameUnits, e.strName, kNameUnits);
  }
  if (cur.Ok()) g_Global.m_Challenge.OnList(entries);
}

// The inspect answer: the watched player's items into the hero's inspect record and onto
// the preview model of that player.
void OnInspect(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD player = 0, value = 0;
  WORD n = 0;
  cur.U32(player);
  cur.U32(value);
  cur.U16(n);
  std::vector<std::vector<BYTE>> items;
  if (!cur.Ok() || !ReadRecords(cur, n, CVLMClient_Challenge::msc_dwItemSize, items)) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // The inspect panel and the full equipment view close first (hiding empties the panel's
  // slots), then the panel shows the new player's items.
  CVLMClient_GUI_WatchOther* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pWatchOther;
  if (wnd != nullptr) wnd->Show(0);
  if (CVLMClient_GUI_WatchEquipAll* all = g_Global.m_GUI_Mgr.m_Chain.m_pWatchEquipAll) all->Show(0);
  // The record is given its player first, then the items are added to it one by one below.
  hero->m_WatchSoul.SetWatchedPlayer(player, value, 0, 0, 0);
  for (const std::vector<BYTE>& raw : items) {
    CItem2Client record;
    // Copies the wire bytes straight over the struct, so msc_dwItemSize must not exceed the size
    // of CItem2Client, and the struct's layout must match the message. The raw[25] read further
    // down also needs records of at least 26 bytes.
    std::memcpy(&record, raw.data(), CVLMClient_Challenge::msc_dwItemSize);
    CVLMClient_Item* item = g_Global.NewClientItem(&record);
    if (item == nullptr) continue;
    const BYTE slot = record.m_byValue1;
    // Items of sort 7 are kept off the preview model but still go to the panel and the record.
    if (CVLMCommon_Item::Sort(record.m_dwTypeID) != 7)
      g_Global.m_GUI_Mgr.m_ModelMgr.SetEquipByID(player, record.m_dwTypeID, slot, raw[25], 0);
    // A slot past the worn ones is refused by both (the record frees the item).
    if (wnd != nullptr && slot < CVLMClient_GUI_WatchOther::msc_bySlots) wnd->SetItem(item);
    hero->m_WatchSoul.SetEquipment(slot, item);
  }
  if (wnd != nullptr) {
    // Set after the items are in place and before the panel opens, so it opens with the new
    // player's id.
    wnd->m_dwWatchID = player;
    wnd->Open(0);
  }
}

void OnLook(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD opponent = 0, n = 0;
  cur.U32(opponent);
  cur.Skip(2);
  cur.U32(n);
  std::vector<std::vector<BYTE>> items;
  if (!cur.Ok() || !ReadRecords(cur, n, CVLMClient_Challenge::msc_dwItemSize, items)) return;
  g_Global.m_Challenge.OnOpponentLook(opponent, items);
}

void OnResult(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  // Covers bytes 8 to 28: one byte at 8 and five 32-bit values at 9, 13, 17, 21 and 25, which
  // makes 1 + 5 * 4 = 21.
  if (!f.Has(8, 21)) return;
  g_Global.m_Challenge.OnFightResult(f.U8(8), f.U32(9), f.U32(13), f.U32(17), f.U32(21), f.U32(25));
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugChallenges::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  bool mine = false;
  // A new type needs both an entry in msc_wTypes and a case below. With the case alone it is
  // turned away here; with the entry alone it is taken and does nothing.
  for (WORD t : msc_wTypes) mine = mine || t == wType;
  if (!mine) return PROCESS_MSG_NOT_MINE;
  // Without a hero the message is still reported as handled, so its content is dropped.
  if (g_Global.m_pHero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_Challenge& duel = g_Global.m_Challenge;
  CVLMClient_MsgFields f(pMsg);
  switch (wType) {
    case 259:
      if (f.Has(4, 4)) duel.OnStreak(f.U32(4));
      break;
    case 388:
      if (f.Has(4, 1)) duel.OnFreeResult(f.U8(4));
      break;
    case 429: OnLog(pMsg); break;
    case 449: OnInspect(pMsg); break;
    case 526:
      if (f.Has(4, 1)) duel.OnRequestAnswer(f.U8(4));
      break;
    case 563:
      if (f.Has(4, 4)) duel.OnRank(f.U32(4));
      break;
    case 570:
      if (f.Has(8, 1)) {
        // A result of 0 means there is no notice for this code.
        const DWORD text = CVLMClient_Challenge::NoticeOf570(f.U8(8));
        if (text != 0) vlm_plug_text::ShowNotice(text);
      }
      break;
    case 578: OnList(pMsg); break;
    case 615:
      if (f.Has(4, 4)) duel.OnCooldown(f.U32(4));
      break;
    case 616: {
      // Secures the 32-bit value at 4 and the byte at 8; the name takes up the rest from byte 9,
      // so its length is not part of this check.
      if (!f.Has(4, 5)) break;
      CVLMClient_MsgCursor cur(pMsg, 9);
      const std::wstring name = vlm_plug_text::TailText(cur, kNameUnits, kNameUnits);
      duel.OnChallenged(f.U32(4), f.U8(8), name);
      break;
    }
    case 675:
      if (f.Has(4, 4)) duel.OnFreeCount(f.U32(4));
      break;
    case 697: OnLook(pMsg); break;
    case 700: OnResult(pMsg); break;
    case 706:
      if (f.Has(4, 4)) duel.OnTries(f.U32(4));
      break;
    default: break;
  }
  return PROCESS_MSG_HANDLED;
}
