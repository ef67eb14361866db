/*
 * Turns received messages into plain records through a set of overloads, where the record type the
 * caller passes picks the reader. A reader tests the type word, then walks a cursor from byte 4,
 * just past the type and length words, filling a local copy. That copy is assigned to the caller's
 * record as the last step, so an early return leaves nothing half written. Most copies start
 * zeroed, while two readers start from the caller's record because their messages carry partial
 * updates. The order of cursor calls is the wire layout, so reordering them changes which bytes
 * reach which field.
 */
#include "VLMClient_Msg_Reader.h"

#include <cstring>
#include <type_traits>

#include "VLMClient_Msg_Cursor.h"

namespace {

// Copies the first two bytes of the message, which works at any address alignment. It dereferences
// its argument, so the readers test for null before calling it.
WORD TypeOf(const CRXNetwork_Parser_Msg* pMsg) {
  WORD wType;
  std::memcpy(&wType, pMsg, sizeof wType);
  return wType;
}

// A zeroed record to read into; copied out only when the whole message was read.
template <class T>
void Clear(T& rec) {
  // Filling a record with zero bytes is only sound for a trivially copyable type, so a record that
  // gains a string or vector member stops compiling here.
  static_assert(std::is_trivially_copyable<T>::value, "a plain record");
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

// N is deduced from the destination array, so the capacity handed to the cursor can't exceed the
// real room, whatever the wire layout's limit is. A limit of 10 on a 12-unit array stays 10.
template <size_t N>
bool SText(CVLMClient_MsgCursor& cur, wchar_t (&dst)[N], DWORD dwCap) {
  return cur.SText(dst, dwCap < N ? dwCap : static_cast<DWORD>(N));
}

}  // namespace

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, ShowInfoNames& rec) {
  if (pMsg == nullptr) return false;
  DWORD dwCap0, dwCap1;
  // The three types share one layout and differ only in how much of each name is kept.
  switch (TypeOf(pMsg)) {
    case 205: dwCap0 = 10, dwCap1 = 10; break;
    case 343: dwCap0 = 10, dwCap1 = 12; break;
    case 346: dwCap0 = 12, dwCap1 = 12; break;
    default: return false;
  }
  ShowInfoNames r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U8(r.byKind);
  cur.U32(r.dwTextID);
  SText(cur, r.szName0, dwCap0);
  SText(cur, r.szName1, dwCap1);
  // The reads above are not tested one by one, so this single test relies on the cursor
  // remembering an earlier failure.
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, SoulEquip& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 212) return false;
  SoulEquip r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U32(r.dwPlayerID);
  cur.U32(r.dwTypeID);
  cur.U16(r.wLevel);
  cur.U8(r.byFashionMode);
  cur.U8(r.byWingKind);
  cur.U8(r.byWingsEnabled);
  cur.U8(r.byCount);
  // The count is checked against both the table and the remaining bytes before the loop trusts it:
  // 15 entries need 60 bytes.
  if (!cur.Ok() || r.byCount > SoulEquip::msc_dwSlotCount || 4u * r.byCount > cur.Left()) return false;
  for (BYTE i = 0; i < r.byCount; ++i) {
    DWORD dwEntry = 0;
    cur.U32(dwEntry);
    // For example, 0x18500064 gives slot 3, type id 100 and grade 5.
    const DWORD dwSlot = dwEntry >> 27;
    // Five bits can name slots up to 31 but the table has 15. The entry has already been consumed,
    // so skipping it keeps the cursor in step. If a slot is named twice, the later entry wins.
    if (dwSlot >= SoulEquip::msc_dwSlotCount) continue;
    r.slots[dwSlot].dwTypeID = dwEntry & 0xFFFFF;
    r.slots[dwSlot].byGrade = static_cast<BYTE>((dwEntry >> 20) & 0x7F);
  }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, TwoNames& rec) {
  if (pMsg == nullptr) return false;
  TwoNames r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  // The cases consume only the head that precedes the names, leaving the cursor at the first name
  // for the shared code below.
  switch (TypeOf(pMsg)) {
    case 232:
      cur.U8(r.byValue);
      break;
    case 327: {
      WORD w = 0;
      cur.U8(r.byValue);
      cur.U16(w);
      r.fValue = static_cast<float>(w);
      break;
    }
    case 334:
      cur.U32(r.dwValue0);
      cur.U8(r.byValue);
      cur.U32(r.dwValue1);
      break;
    case 338:
      cur.U32(r.dwValue0);
      break;
    case 702:
      break;
    default:
      return false;
  }
  SText(cur, r.szName0, 10);
  SText(cur, r.szName1, 10);
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, KuaFuNotice& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 268) return false;
  KuaFuNotice r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  SText(cur, r.szName0, 10);
  SText(cur, r.szName1, 10);
  SText(cur, r.szName2, 12);
  SText(cur, r.szName3, 12);
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

// The record is input as well as output here, so the caller must have initialised it before the
// first message and keep it between messages.
bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, FengLing& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 308) return false;
  using F = FengLing;
  // Starts from what the record holds: the message replaces only the slots and cells it
  // names.
  F r = rec;
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U32(r.dwValue);
  cur.U8(r.byCount);
  cur.Bytes(r.rowCounts, sizeof r.rowCounts);
  if (!cur.Ok() || r.byCount > F::msc_dwSlotCount) return false;
  // The total covers slot entries and grid cells together. With the limits checked here it is at
  // most 16 + 3 x 10 x 6 = 196 entries, or 2744 bytes, so the product can't overflow.
  DWORD dwEntries = r.byCount;
  for (DWORD g = 0; g < F::msc_dwGroupCount; ++g)
    for (DWORD row = 0; row < F::msc_dwRowCount; ++row) {
      if (r.rowCounts[g][row] > F::msc_dwCellCount) return false;
      dwEntries += r.rowCounts[g][row];
    }
  if (dwEntries * F::msc_dwEntrySize > cur.Left()) return false;
  BYTE entry[F::msc_dwEntrySize];
  for (DWORD i = 0; i < r.byCount; ++i) {
    cur.Bytes(entry, sizeof entry);
    // The first byte of the entry is its index and must be checked before it addresses the table.
    // The whole entry is stored, index byte included.
    if (entry[0] >= F::msc_dwSlotCount) return false;
    std::memcpy(r.slots[entry[0]], entry, sizeof entry);
  }
  for (DWORD g = 0; g < F::msc_dwGroupCount; ++g)
    for (DWORD row = 0; row < F::msc_dwRowCount; ++row)
      for (DWORD i = 0; i < r.rowCounts[g][row]; ++i) {
        cur.Bytes(entry, sizeof entry);
        if (entry[0] >= F::msc_dwCellCount) return false;
        std::memcpy(r.grid[g][row][entry[0]], entry, sizeof entry);
      }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, GuildTexts& rec) {
  if (pMsg == nullptr) return false;
  GuildTexts r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  switch (TypeOf(pMsg)) {
    case 342: r.byCount = 4; break;
    case 345: r.byCount = 3; break;
    case 400:
      // These five bytes move the cursor from 4 to 9, where this type's texts begin.
      cur.Bytes(r.head, sizeof r.head);
      r.byCount = 2;
      break;
    case 476: r.byCount = 2; break;
    default: return false;
  }
  for (BYTE i = 0; i < r.byCount; ++i) SText(cur, r.szText[i], 12);
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, MingGe& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 366) return false;
  MingGe r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U8(r.byListCount);
  cur.Bytes(r.groupCounts, sizeof r.groupCounts);
  if (!cur.Ok() || r.byListCount > MingGe::msc_dwListMax) return false;
  DWORD dwEntries = r.byListCount;
  for (BYTE n : r.groupCounts) {
    if (n > MingGe::msc_dwGroupMax) return false;
    dwEntries += n;
  }
  // An entry is two u32 values, 8 bytes; the largest accepted total is 44 + 3 x 8 = 68 entries, or
  // 544 bytes.
  if (dwEntries * 8 > cur.Left()) return false;
  for (BYTE i = 0; i < r.byListCount; ++i) {
    cur.U32(r.list[i].dwValue0);
    cur.U32(r.list[i].dwValue1);
  }
  for (DWORD g = 0; g < MingGe::msc_dwGroupCount; ++g)
    for (BYTE i = 0; i < r.groupCounts[g]; ++i) {
      cur.U32(r.groups[g][i].dwValue0);
      cur.U32(r.groups[g][i].dwValue1);
    }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, DungeonList& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 377) return false;
  DungeonList r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  for (DWORD& v : r.values) cur.U32(v);
  for (auto& name : r.names) SText(cur, name, 10);
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, Exchange& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 442) return false;
  // Starting from the held record preserves fields whose mask bit is clear: a mask of 2 replaces
  // dwValue1 and byMask only. The caller's record must therefore be initialised beforehand.
  Exchange r = rec;
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U8(r.byMask);
  if (r.byMask & 1) cur.U32(r.dwValue0);
  if (r.byMask & 2) cur.U32(r.dwValue1);
  if (r.byMask & 4)
    for (DWORD& v : r.record) cur.U32(v);
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, SoulTexts& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 469) return false;
  SoulTexts r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  for (DWORD& m : r.masks) cur.U32(m);
  for (DWORD j = 0; j < SoulTexts::msc_dwBlockCount; ++j)
    for (DWORD k = 0; k < SoulTexts::msc_dwCellCount; ++k) {
      // A clear bit consumes no bytes. If mask 0 is 5, the first two cells in the message go to
      // cells 0 and 2 of block 0. Bits 20 and up are kept in the mask but bring no cell.
      if ((r.masks[j] >> k & 1) == 0) continue;
      // Read through locals because the fields of the packed Cell may be unaligned and can't be
      // bound to ordinary references.
      DWORD dw = 0;
      BYTE by = 0;
      cur.U32(dw);
      cur.U8(by);
      r.blocks[j][k].dwValue = dw;
      r.blocks[j][k].byValue = by;
    }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, GuildList& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 474) return false;
  GuildList r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U8(r.byCount);
  cur.U32(r.dwValue);
  // An entry takes at least 15 bytes (both names empty).
  if (!cur.Ok() || r.byCount > GuildList::msc_dwMax || 15u * r.byCount > cur.Left()) return false;
  for (BYTE i = 0; i < r.byCount; ++i) {
    GuildList::Entry& e = r.entries[i];
    cur.U32(e.dwID);
    SText(cur, e.szName0, 12);
    SText(cur, e.szName1, 12);
    cur.U32(e.dwValue0);
    cur.U32(e.dwValue1);
    BYTE byFlag = 0;
    cur.U8(byFlag);
    // Any non-zero byte becomes 1, so handlers can compare the flag with 1.
    e.byFlag = byFlag != 0 ? 1 : 0;
  }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, HeroTable& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 486) return false;
  HeroTable r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  for (DWORD i = 0; i < 6; ++i) {
    WORD w = 0;
    cur.U16(w);
    // For example, 26 (binary 011 010) puts 2 in row 0 and 3 in row 1 of this column. Five rows
    // use 15 bits, and the top bit is ignored.
    for (DWORD row = 0; row < 5; ++row) r.table[row][i] = static_cast<BYTE>((w >> (3 * row)) & 7);
  }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, DungeonInfo& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 490) return false;
  DungeonInfo r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  for (DWORD& v : r.entries) cur.U32(v);
  for (DWORD& v : r.values4) cur.U32(v);
  for (DWORD& v : r.values2) cur.U32(v);
  cur.U32(r.dwValue);
  // The fields above end exactly here: 4 + 32 + 16 + 8 + 4 = 64.
  cur.Seek(64);
  for (auto& block : r.more)
    for (DWORD& v : block) cur.U32(v);
  for (auto& pair : r.names) {
    SText(cur, pair[0], 10);
    SText(cur, pair[1], 10);
  }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, SoulSlotIDs& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 504) return false;
  SoulSlotIDs r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U32(r.dwFirstID);
  for (WORD& m : r.masks) cur.U16(m);
  if (!cur.Ok()) return false;
  // The flags are derived from masks already read, so no cursor test is needed after this loop.
  // Bit 15 of a mask has no flag.
  for (DWORD i = 0; i < SoulSlotIDs::msc_dwSoulCount; ++i)
    for (DWORD j = 0; j < SoulSlotIDs::msc_dwSlotCount; ++j) r.flags[i][j] = (r.masks[i] >> j & 1) != 0;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, FlowerList& rec) {
  if (pMsg == nullptr) return false;
  const WORD wType = TypeOf(pMsg);
  if (wType != 548 && wType != 587) return false;
  FlowerList r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  if (wType == 548) {
    for (DWORD& v : r.head) cur.U32(v);
    cur.U8(r.byCount);
    cur.U32(r.dwValue);
  } else {
    cur.U8(r.byCount);
  }
  // An entry takes at least 10 bytes (an empty name).
  if (!cur.Ok() || r.byCount > FlowerList::msc_dwMax || 10u * r.byCount > cur.Left()) return false;
  for (BYTE i = 0; i < r.byCount; ++i) {
    FlowerList::Entry& e = r.entries[i];
    SText(cur, e.szName, 10);
    cur.U32(e.dwValue0);
    cur.U32(e.dwValue1);
    cur.U8(e.byValue);
  }
  // The closing name follows the entries, so it can only be read after the loop. For 587 it stays
  // empty, as the head fields stay 0.
  if (wType == 548) SText(cur, r.szName, 10);
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}

bool CVLMClient_Msg_Reader::Read(const CRXNetwork_Parser_Msg* pMsg, PresentBag& rec) {
  if (pMsg == nullptr || TypeOf(pMsg) != 641) return false;
  PresentBag r;
  Clear(r);
  CVLMClient_MsgCursor cur(pMsg, 4);
  // No count is sent, so the length decides when to stop. The size test keeps the subtraction from
  // going below zero, and Ok ends the loop after a failed read. With a size of 30 and empty names,
  // items take 13 bytes: they start at 4 and 17, and position 30 ends the loop.
  while (cur.Ok() && cur.Size() >= 4 && cur.Pos() < cur.Size() - 4) {
    // An eleventh item rejects the whole message instead of cutting the list at ten.
    if (r.byCount >= PresentBag::msc_dwMax) return false;
    PresentBag::Item& item = r.items[r.byCount];
    for (DWORD& v : item.values) cur.U32(v);
    SText(cur, item.szName, 10);
    ++r.byCount;
  }
  if (!cur.Ok()) return false;
  rec = r;
  return true;
}
