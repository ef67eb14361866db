// The readers of received messages: each on a valid message, on every shortened copy of
// it, and on messages whose counts, masks or indexes exceed the bytes that arrived or the
// record's room. Messages live in heap buffers of exactly their length, so a read past the
// end trips the address sanitizer; a dropped message leaves the record as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_Reader.h"

namespace {

using R = CVLMClient_Msg_Reader;

// Builds a message body field by field; Bytes() sets the length field.
class Msg {
public:
  // The type goes into bytes 0 and 1, and two zero bytes hold the place of the length, which
  // Bytes() overwrites at indexes 2 and 3. The body therefore starts at offset 4, where the cursor
  // tests below also begin.
  explicit Msg(WORD wType) { U16(wType).U16(0); }
  Msg& U8(DWORD v) { return Raw(v, 1); }
  Msg& U16(DWORD v) { return Raw(v, 2); }
  Msg& U32(DWORD v) { return Raw(v, 4); }
  Msg& Fill(size_t n, BYTE v) {
    m_Bytes.insert(m_Bytes.end(), n, v);
    return *this;
  }
  // A short text: the count (which may claim more units than follow) and the units.
  Msg& SText(const std::u16string& s, int nCount = -1) {
    // The default -1 writes the real unit count. An explicit count is written as given while the
    // units stay the same: SText(u"cd", 200) gives the byte 200 followed by just 4 bytes of text.
    // The count is one byte, so a text over 255 units would wrap.
    U8(nCount < 0 ? s.size() : static_cast<DWORD>(nCount));
    for (char16_t c : s) U16(c);
    return *this;
  }
  std::vector<BYTE> Bytes() const {
    // The length is patched into a copy, so the builder itself keeps its zero placeholder and may
    // be extended and asked again. The length counts the header too: two U32 fields give 4 + 8 =
    // 12.
    std::vector<BYTE> b = m_Bytes;
    b[2] = static_cast<BYTE>(b.size() & 0xFF);
    b[3] = static_cast<BYTE>(b.size() >> 8);
    return b;
  }

private:
  Msg& Raw(DWORD v, int n) {
    // Least significant byte first: U16(500) is 0x01F4 and appends F4, then 01. Bits above the n
    // bytes are dropped without notice.
    for (int i = 0; i < n; ++i) m_Bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// A message in a buffer of exactly its bytes, the length field set to dwLength.
class Held {
public:
  // nLength must be at least 4, because the length field is written below, and at most
  // bytes.size(), because that many bytes are copied.
  Held(const std::vector<BYTE>& bytes, size_t nLength) : m_Size(nLength), m_Buf(new BYTE[nLength]) {
    std::memcpy(m_Buf.get(), bytes.data(), nLength);
    // The length is rewritten to the cut size. A shortened copy that kept its old length would
    // claim bytes beyond this buffer, and the reader would have no way to see the cut.
    m_Buf[2] = static_cast<BYTE>(nLength & 0xFF);
    m_Buf[3] = static_cast<BYTE>(nLength >> 8);
  }
  // Points into m_Buf, so the message is valid only as long as this object lives.
  const CRXNetwork_Parser_Msg* Get() const { return reinterpret_cast<const CRXNetwork_Parser_Msg*>(m_Buf.get()); }

private:
  size_t m_Size;
  std::unique_ptr<BYTE[]> m_Buf;
};

// Runs reader T on the bytes; on a drop the record must keep its prior bytes.
template <class T>
bool RunReader(const std::vector<BYTE>& bytes, size_t nLength, T& rec) {
  Held held(bytes, nLength);
  // Taken before the read, so the comparison covers every byte of the record, fields a reader
  // filled before it gave up included.
  T before = rec;
  // The type of rec selects the reader; the message type inside the bytes is what that reader has
  // to accept or refuse.
  const bool ok = R::Read(held.Get(), rec);
  if (!ok) {
    EXPECT_EQ(std::memcmp(&before, &rec, sizeof rec), 0) << "a dropped message changed the record";
  }
  return ok;
}

// Starts a record with 0xEE in every byte, so a place the reader left alone can be told from one
// it cleared: an untouched DWORD reads 0xEEEEEEEE, a cleared one 0. T must be a plain structure,
// as it is filled with memset.
template <class T>
T Sentinel() {
  T rec;
  std::memset(static_cast<void*>(&rec), 0xEE, sizeof rec);
  return rec;
}

// ---- One table: every reader, each case valid or hostile ----

struct Case {
  // Becomes part of the test's name through CaseName, so it must be unique and made of letters,
  // digits or underscores, as googletest demands.
  const char* pszName;
  std::function<std::vector<BYTE>()> build;
  // The result expected from the reader for the message at its full length.
  bool bValid;
  // Every shorter copy of the message is dropped (false for the hostile cases and for 641,
  // whose entries run to the end of the message: their shorter copies are only read).
  bool bShortDrops;
  // Runs the reader; checks the record of a valid case.
  std::function<bool(const std::vector<BYTE>&, size_t)> run;
};

// Found by googletest when it prints a parameter; without it a failure would show the raw bytes of
// the Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.pszName; }

// Makes the run function of a case from a record type and an optional check. Each call starts from
// a fresh sentinel record, so no result depends on the run before it.
template <class T>
std::function<bool(const std::vector<BYTE>&, size_t)> Reader(std::function<void(const T&)> check = nullptr) {
  return [check](const std::vector<BYTE>& bytes, size_t n) {
    T rec = Sentinel<T>();
    const bool ok = RunReader(bytes, n, rec);
    // The check is skipped for shortened copies: a cut 641 message can still be valid but holds
    // fewer entries than the check expects. An empty check means that only the return value
    // counts.
    if (ok && check && n == bytes.size()) check(rec);
    return ok;
  };
}

std::u16string U(size_t n, char16_t c = u'a') { return std::u16string(n, c); }

// The fixed front of a 308 message: a U32, the slot count n and 30 row counts, of which only the
// first may be non-zero. That makes 4 + 4 + 1 + 30 = 39 bytes; the caller appends entries of 14
// bytes, an index and 13 data bytes.
Msg FengLingHead(BYTE n, BYTE rowCount) {
  Msg m(308);
  m.U32(7).U8(n);
  for (int i = 0; i < 30; ++i) m.U8(i == 0 ? rowCount : 0);
  return m;
}

const Case kCases[] = {
    {"ShowInfo205", [] { return Msg(205).U8(6).U32(1234).SText(u"Bob").SText(U(15)).Bytes(); }, true, true,
     Reader<R::ShowInfoNames>([](const R::ShowInfoNames& r) {
       EXPECT_EQ(r.byKind, 6);
       EXPECT_EQ(r.dwTextID, 1234u);
       EXPECT_EQ(std::wstring(r.szName0), L"Bob");
       // 15 units were sent and 9 are kept; the surplus is cut and the message still counts as
       // valid.
       EXPECT_EQ(std::wstring(r.szName1), std::wstring(9, L'a'));
     })},
    {"ShowInfo343", [] { return Msg(343).U8(6).U32(1).SText(U(15)).SText(U(15, u'b')).Bytes(); }, true, true,
     Reader<R::ShowInfoNames>([](const R::ShowInfoNames& r) {
       EXPECT_EQ(std::wstring(r.szName0), std::wstring(9, L'a'));
       // The same field kept 9 units for type 205 and keeps 11 here, so the limit of the second
       // name depends on the message type and not on the record alone.
       EXPECT_EQ(std::wstring(r.szName1), std::wstring(11, L'b'));
     })},
    {"ShowInfo346TextPastEnd", [] { return Msg(346).U8(6).U32(1).SText(u"ab").SText(u"cd", 200).Bytes(); }, false,
     false, Reader<R::ShowInfoNames>()},
    {"ShowInfoOtherType", [] { return Msg(221).U8(6).U32(1).SText(u"ab").SText(u"cd").Bytes(); }, false, false,
     Reader<R::ShowInfoNames>()},

    {"SoulEquip212",
     [] {
       // Each of the last three words packs a slot from bit 27 up, a grade from bit 20 up and a
       // type id below that. 2u << 27 | 5u << 20 | 777 is slot 2, grade 5, type 777.
       return Msg(212).U32(1).U32(2).U16(3).U8(1).U8(2).U8(1).U8(3)
           .U32(2u << 27 | 5u << 20 | 777).U32(20u << 27 | 1).U32(14u << 27 | 9).Bytes();
     },
     true, true,
     Reader<R::SoulEquip>([](const R::SoulEquip& r) {
       // The count stays as sent: it includes the entry for slot 20, which is stored nowhere.
       EXPECT_EQ(r.byCount, 3);
       EXPECT_EQ(r.slots[2].dwTypeID, 777u);
       EXPECT_EQ(r.slots[2].byGrade, 5);
       EXPECT_EQ(r.slots[14].dwTypeID, 9u);
       EXPECT_EQ(r.slots[0].dwTypeID, 0u);  // slot 20 was skipped, slot 0 stays empty
     })},
    {"SoulEquip212CountOverLength", [] { return Msg(212).U32(1).U32(2).U16(3).U8(1).U8(2).U8(1).U8(4).U32(1).Bytes(); },
     false, false, Reader<R::SoulEquip>()},
    {"SoulEquip212CountOverRoom",
     [] {
       // All 16 words really follow and each names slot 0, so neither the length nor an index can
       // be the cause of the drop, only the count.
       Msg m(212);
       m.U32(1).U32(2).U16(3).U8(1).U8(2).U8(1).U8(16);
       for (int i = 0; i < 16; ++i) m.U32(1);
       return m.Bytes();
     },
     false, false, Reader<R::SoulEquip>()},

    {"Flowers232", [] { return Msg(232).U8(1).SText(u"ann").SText(u"bo").Bytes(); }, true, true,
     Reader<R::TwoNames>([](const R::TwoNames& r) {
       EXPECT_EQ(r.byValue, 1);
       EXPECT_EQ(std::wstring(r.szName1), L"bo");
     })},
    {"Marriage327", [] { return Msg(327).U8(2).U16(500).SText(u"a").SText(u"b").Bytes(); }, true, true,
     Reader<R::TwoNames>([](const R::TwoNames& r) { EXPECT_FLOAT_EQ(r.fValue, 500.0f); })},
    {"Marriage334", [] { return Msg(334).U32(5).U8(1).U32(6).SText(u"a").SText(u"b").Bytes(); }, true, true,
     Reader<R::TwoNames>([](const R::TwoNames& r) {
       // TwoNames serves several message types. Here the two U32 values lie on either side of a
       // byte, so 6 in dwValue1 shows that the byte between them was consumed.
       EXPECT_EQ(r.dwValue0, 5u);
       EXPECT_EQ(r.dwValue1, 6u);
     })},
    {"Marriage338", [] { return Msg(338).U32(5).SText(u"a").SText(u"b").Bytes(); }, true, true, Reader<R::TwoNames>()},
    {"Dungeon702", [] { return Msg(702).SText(u"a").SText(U(30)).Bytes(); }, true, true, Reader<R::TwoNames>()},
    {"Dungeon702CountPastEnd", [] { return Msg(702).SText(u"a").SText(u"b", 255).Bytes(); }, false, false,
     Reader<R::TwoNames>()},

    {"KuaFu268", [] { return Msg(268).SText(u"a").SText(u"b").SText(U(20)).SText(u"d").Bytes(); }, true, true,
     Reader<R::KuaFuNotice>([](const R::KuaFuNotice& r) {
       EXPECT_EQ(std::wstring(r.szName2), std::wstring(11, L'a'));
       EXPECT_EQ(std::wstring(r.szName3), L"d");
     })},

    {"FengLing308",
     [] {
       // Two slot entries and one cell, 39 + 3 * 14 = 81 bytes in all.
       Msg m = FengLingHead(2, 1);
       m.U8(3).Fill(13, 0x33).U8(15).Fill(13, 0x3F);  // slots 3 and 15
       m.U8(5).Fill(13, 0x55);                        // group 0, row 0, cell 5
       return m.Bytes();
     },
     true, true,
     [](const std::vector<BYTE>& bytes, size_t n) {
       R::FengLing rec = Sentinel<R::FengLing>();
       const bool ok = RunReader(bytes, n, rec);
       if (ok && n == bytes.size()) {
         EXPECT_EQ(rec.slots[3][1], 0x33);
         EXPECT_EQ(rec.slots[15][13], 0x3F);
         EXPECT_EQ(rec.slots[4][0], 0xEE);  // left out: kept
         // A stored cell is 14 bytes: the index byte first, then the 13 data bytes. Places the
         // message does not name keep their old content, so this reader updates a record and does
         // not replace it.
         EXPECT_EQ(rec.grid[0][0][5][0], 5);
         EXPECT_EQ(rec.grid[0][0][5][1], 0x55);
         EXPECT_EQ(rec.grid[0][0][4][0], 0xEE);
       }
       return ok;
     }},
    {"FengLing308SlotCountOverRoom",
     [] {
       // The 17 entries are complete and use the valid index 0, which leaves the count as the one
       // thing wrong.
       Msg m = FengLingHead(17, 0);
       for (int i = 0; i < 17; ++i) m.U8(0).Fill(13, 0);
       return m.Bytes();
     },
     false, false, Reader<R::FengLing>()},
    {"FengLing308SlotIndexOverRoom", [] { return FengLingHead(1, 0).U8(16).Fill(13, 0).Bytes(); }, false, false,
     Reader<R::FengLing>()},
    {"FengLing308RowCountOverRoom",
     [] {
       // Seven complete cells for one row, each with the valid index 0; the row count alone must
       // cause the drop.
       Msg m = FengLingHead(0, 7);
       for (int i = 0; i < 7; ++i) m.U8(0).Fill(13, 0);
       return m.Bytes();
     },
     false, false, Reader<R::FengLing>()},
    {"FengLing308CellIndexOverRoom", [] { return FengLingHead(0, 1).U8(6).Fill(13, 0).Bytes(); }, false, false,
     Reader<R::FengLing>()},
    {"FengLing308CountsOverLength", [] { return FengLingHead(3, 0).U8(0).Fill(13, 0).Bytes(); }, false, false,
     Reader<R::FengLing>()},

    {"Guild342", [] { return Msg(342).SText(u"a").SText(u"b").SText(U(13)).SText(u"d").Bytes(); }, true, true,
     Reader<R::GuildTexts>([](const R::GuildTexts& r) {
       EXPECT_EQ(r.byCount, 4);
       // The third text is cut from 13 units to 11, and the fourth is still found behind it.
       EXPECT_EQ(std::wstring(r.szText[2]), std::wstring(11, L'a'));
     })},
    {"Guild345", [] { return Msg(345).SText(u"a").SText(u"b").SText(u"c").Bytes(); }, true, true,
     Reader<R::GuildTexts>()},
    {"Guild400", [] { return Msg(400).U32(9).U8(1).SText(u"a").SText(u"b").Bytes(); }, true, true,
     Reader<R::GuildTexts>([](const R::GuildTexts& r) {
       // The first five body bytes are kept raw: U32(9) gives head[0] = 9 and three zeros, and the
       // U8 lands in head[4].
       EXPECT_EQ(r.head[0], 9);
       EXPECT_EQ(r.head[4], 1);
       EXPECT_EQ(std::wstring(r.szText[1]), L"b");
       // This type carries two texts. The third place is cleared, not left at the sentinel, so no
       // old text can show through.
       EXPECT_EQ(r.szText[2][0], 0);
     })},
    {"Guild476", [] { return Msg(476).SText(u"a").SText(u"b").Bytes(); }, true, true, Reader<R::GuildTexts>()},

    {"MingGe366", [] { return Msg(366).U8(1).U8(1).U8(0).U8(1).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).Bytes(); },
     true, true,
     Reader<R::MingGe>([](const R::MingGe& r) {
       // The four counts 1, 1, 0, 1 are for the list and groups 0, 1 and 2. The pairs follow in
       // that order: (1, 2) to the list, (3, 4) to group 0, (5, 6) to group 2. Group 1 got none
       // and reads 0.
       EXPECT_EQ(r.list[0].dwValue1, 2u);
       EXPECT_EQ(r.groups[0][0].dwValue0, 3u);
       EXPECT_EQ(r.groups[2][0].dwValue1, 6u);
       EXPECT_EQ(r.groups[1][0].dwValue0, 0u);
     })},
    {"MingGe366GroupOverRoom",
     [] {
       Msg m(366);
       // Nine pairs for group 0 do follow, so the length is right and the drop must come from the
       // group's room.
       m.U8(0).U8(9).U8(0).U8(0);
       for (int i = 0; i < 9; ++i) m.U32(i).U32(i);
       return m.Bytes();
     },
     false, false, Reader<R::MingGe>()},
    {"MingGe366CountsOverLength", [] { return Msg(366).U8(2).U8(0).U8(0).U8(0).U32(1).U32(2).Bytes(); }, false, false,
     Reader<R::MingGe>()},

    {"Dungeon377",
     [] {
       Msg m(377);
       // The ten values come first as one block, then the ten names; they are not interleaved.
       for (int i = 0; i < 10; ++i) m.U32(100 + i);
       for (int i = 0; i < 10; ++i) m.SText(i == 9 ? U(12) : u"n");
       return m.Bytes();
     },
     true, true,
     Reader<R::DungeonList>([](const R::DungeonList& r) {
       EXPECT_EQ(r.values[9], 109u);
       EXPECT_EQ(std::wstring(r.names[9]), std::wstring(9, L'a'));
     })},

    {"Exchange442Mask5", [] { return Msg(442).U8(5).U32(11).U32(1).U32(2).U32(3).U32(4).Bytes(); }, true, true,
     Reader<R::Exchange>([](const R::Exchange& r) {
       // Mask 5 is binary 101: bit 0 brings dwValue0 and bit 2 the record of four words. Bit 1 is
       // clear, so dwValue1 has no bytes in the message.
       EXPECT_EQ(r.dwValue0, 11u);
       EXPECT_EQ(r.dwValue1, 0xEEEEEEEEu);  // not in the message: kept
       EXPECT_EQ(r.record[0], 1u);
       EXPECT_EQ(r.record[3], 4u);
     })},
    {"Exchange442MaskOverLength", [] { return Msg(442).U8(7).U32(11).U32(1).Bytes(); }, false, false,
     Reader<R::Exchange>()},

    {"SoulTexts469", [] { return Msg(469).U32(1).U32(0).U32(0x80000).U32(5).U8(6).U32(7).U8(8).Bytes(); }, true, true,
     Reader<R::SoulTexts>([](const R::SoulTexts& r) {
       // Three masks, one per block, then 5 bytes for each set bit. Mask 1 fills entry 0 of block
       // 0, and 0x80000 is bit 19, so the second value goes to blocks[2][19]. Entries with a clear
       // bit become 0. The casts hand over copies, since googletest takes references and a packed
       // field may be unaligned.
       EXPECT_EQ(static_cast<DWORD>(r.blocks[0][0].dwValue), 5u);
       EXPECT_EQ(static_cast<DWORD>(r.blocks[0][0].byValue), 6);
       EXPECT_EQ(static_cast<DWORD>(r.blocks[2][19].dwValue), 7u);
       EXPECT_EQ(static_cast<DWORD>(r.blocks[2][19].byValue), 8);
       EXPECT_EQ(static_cast<DWORD>(r.blocks[1][0].dwValue), 0u);
       EXPECT_EQ(static_cast<DWORD>(r.blocks[0][1].dwValue), 0u);
       // 20 entries of 5 bytes: the entries are packed, with no padding after the byte.
       EXPECT_EQ(sizeof r.blocks[0], 100u);
     })},
    {"SoulTexts469MasksOverLength", [] { return Msg(469).U32(0xFFFFF).U32(0).U32(0).U32(5).U8(6).Bytes(); }, false,
     false, Reader<R::SoulTexts>()},

    {"GuildList474",
     [] {
       return Msg(474).U8(2).U32(3).U32(10).SText(u"g").SText(u"h").U32(1).U32(2).U8(7)
           .U32(11).SText(U(14)).SText(u"").U32(3).U32(4).U8(0).Bytes();
     },
     true, true,
     Reader<R::GuildList>([](const R::GuildList& r) {
       EXPECT_EQ(r.byCount, 2);
       // The message carried 7; the flag is stored as 0 or 1.
       EXPECT_EQ(r.entries[0].byFlag, 1);
       EXPECT_EQ(r.entries[1].dwID, 11u);
       EXPECT_EQ(std::wstring(r.entries[1].szName0), std::wstring(11, L'a'));
       EXPECT_EQ(r.entries[1].dwValue1, 4u);
       EXPECT_EQ(r.entries[1].byFlag, 0);
     })},
    {"GuildList474CountOverLength", [] { return Msg(474).U8(200).U32(3).U32(10).SText(u"g").Bytes(); }, false, false,
     Reader<R::GuildList>()},
    {"GuildList474CountOverRoom",
     [] {
       Msg m(474);
       // 49 entries of 15 bytes follow in full, 744 bytes with the front, so only the room for
       // entries can refuse the message.
       m.U8(49).U32(0);
       for (int i = 0; i < 49; ++i) m.U32(i).SText(u"").SText(u"").U32(0).U32(0).U8(0);
       return m.Bytes();
     },
     false, false, Reader<R::GuildList>()},

    {"HeroTable486", [] { return Msg(486).U16(0x7FFF).U16(1).U16(0).U16(0).U16(0).U16(8).Bytes(); }, true, true,
     Reader<R::HeroTable>([](const R::HeroTable& r) {
       // Each of the six words is a column and holds three bits per row, row 0 lowest. 0x7FFF has
       // 15 bits set, so all five rows get 7; the last word, 8, is 1 << 3 and so gives row 1 the
       // value 1 and row 0 nothing.
       for (int row = 0; row < 5; ++row) EXPECT_EQ(r.table[row][0], 7);
       EXPECT_EQ(r.table[0][1], 1);
       EXPECT_EQ(r.table[1][5], 1);
       EXPECT_EQ(r.table[0][5], 0);
     })},

    {"DungeonInfo490",
     [] {
       Msg m(490);
       for (int i = 0; i < 15; ++i) m.U32(i);  // 4 to 63
       for (int i = 0; i < 32; ++i) m.U32(1000 + i);
       for (int i = 0; i < 16; ++i) m.SText(i == 15 ? u"last" : u"x");
       return m.Bytes();
     },
     true, true,
     Reader<R::DungeonInfo>([](const R::DungeonInfo& r) {
       // The values equal their position, so each check shows where a field begins: entries takes
       // 0 to 7, values4 starts at 8, values2[1] is 13 and dwValue is 14.
       EXPECT_EQ(r.entries[7], 7u);
       EXPECT_EQ(r.values4[0], 8u);
       EXPECT_EQ(r.values2[1], 13u);
       EXPECT_EQ(r.dwValue, 14u);
       EXPECT_EQ(r.more[0][0], 1000u);
       // Row by row, 8 to a row: 3 * 8 + 7 = 31. The names go in pairs in the same way, the
       // sixteenth to names[7][1].
       EXPECT_EQ(r.more[3][7], 1031u);
       EXPECT_EQ(std::wstring(r.names[7][1]), L"last");
     })},

    {"SoulSlotIDs504", [] { return Msg(504).U32(100).U16(0b101).U16(0).U16(0xFFFF).Bytes(); }, true, true,
     Reader<R::SoulSlotIDs>([](const R::SoulSlotIDs& r) {
       EXPECT_EQ(r.dwFirstID, 100u);
       // Bit n of a mask becomes flags[mask][n]: 0b101 sets places 0 and 2 of the first row and
       // leaves place 1 false.
       EXPECT_TRUE(r.flags[0][0]);
       EXPECT_FALSE(r.flags[0][1]);
       EXPECT_TRUE(r.flags[0][2]);
       EXPECT_FALSE(r.flags[1][0]);
       EXPECT_TRUE(r.flags[2][14]);
     })},

    {"Flowers548",
     [] {
       return Msg(548).U32(1).U32(2).U32(3).U8(2).U32(4).SText(u"a").U32(5).U32(6).U8(7)
           .SText(U(12)).U32(8).U32(9).U8(1).SText(u"end").Bytes();
     },
     true, true,
     Reader<R::FlowerList>([](const R::FlowerList& r) {
       EXPECT_EQ(r.head[2], 3u);
       EXPECT_EQ(r.dwValue, 4u);
       EXPECT_EQ(r.byCount, 2);
       EXPECT_EQ(r.entries[1].dwValue1, 9u);
       // This name follows the entries, so it comes out right only if both were consumed to their
       // last byte, the 12-unit name included.
       EXPECT_EQ(std::wstring(r.szName), L"end");
     })},
    {"Flowers587", [] { return Msg(587).U8(1).SText(u"a").U32(5).U32(6).U8(7).Bytes(); }, true, true,
     Reader<R::FlowerList>([](const R::FlowerList& r) { EXPECT_EQ(r.entries[0].byValue, 7); })},
    {"Flowers587CountOverLength", [] { return Msg(587).U8(3).SText(u"a").U32(5).U32(6).U8(7).Bytes(); }, false, false,
     Reader<R::FlowerList>()},
    {"Flowers587CountOverRoom",
     [] {
       Msg m(587);
       // 19 complete entries of 10 bytes, so the count does not exceed the length, only the room.
       m.U8(19);
       for (int i = 0; i < 19; ++i) m.SText(u"").U32(0).U32(0).U8(0);
       return m.Bytes();
     },
     false, false, Reader<R::FlowerList>()},

    {"PresentBag641Two", [] { return Msg(641).U32(1).U32(2).U32(3).SText(u"a").U32(4).U32(5).U32(6).SText(u"").Bytes(); },
     true, false,
     Reader<R::PresentBag>([](const R::PresentBag& r) {
       // The message has no count field; the reader counts entries until the bytes end. The first
       // entry ends at 4 + 12 + 3 = 19, so a copy cut there is again a whole message, which is why
       // shortened copies need not be dropped.
       EXPECT_EQ(r.byCount, 2);
       EXPECT_EQ(r.items[1].values[2], 6u);
     })},
    {"PresentBag641Empty", [] { return Msg(641).Bytes(); }, true, false,
     Reader<R::PresentBag>([](const R::PresentBag& r) { EXPECT_EQ(r.byCount, 0); })},
    {"PresentBag641OverRoom",
     [] {
       Msg m(641);
       // With no count to test in advance, the excess shows only when the eleventh entry is
       // reached, and the record must still be unchanged then.
       for (int i = 0; i < 11; ++i) m.U32(i).U32(0).U32(0).SText(u"");
       return m.Bytes();
     },
     false, false, Reader<R::PresentBag>()},
    {"PresentBag641EntryPastEnd", [] { return Msg(641).U32(1).U32(2).Fill(3, 0).Bytes(); }, false, false,
     Reader<R::PresentBag>()},
};

class Readers : public ::testing::TestWithParam<Case> {};

TEST_P(Readers, WholeMessage) {
  const Case& c = GetParam();
  const std::vector<BYTE> bytes = c.build();
  EXPECT_EQ(c.run(bytes, bytes.size()), c.bValid);
}

TEST_P(Readers, EveryShortenedCopy) {
  const Case& c = GetParam();
  const std::vector<BYTE> bytes = c.build();
  // Starts at 4, the smallest size Held can take, since it writes the length into bytes 2 and 3.
  // Hostile cases run here as well, for reads past the buffer and for changes to a dropped record.
  for (size_t n = 4; n < bytes.size(); ++n) {
    const bool ok = c.run(bytes, n);
    if (c.bShortDrops) {
      EXPECT_FALSE(ok) << "length " << n;
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.pszName; }

INSTANTIATE_TEST_SUITE_P(All, Readers, ::testing::ValuesIn(kCases), CaseName);

TEST(ReaderInput, NullAndOtherTypesAreDropped) {
  R::HeroTable t = Sentinel<R::HeroTable>();
  EXPECT_FALSE(R::Read(nullptr, t));
  // Six words, the same shape as the valid 486 message, so the type is the only ground for the
  // drop.
  const std::vector<BYTE> other = Msg(487).U16(1).U16(1).U16(1).U16(1).U16(1).U16(1).Bytes();
  EXPECT_FALSE(RunReader(other, other.size(), t));
}

// ---- The cursor ----

TEST(MsgCursor, ReadsNothingPastItsSize) {
  const BYTE data[6] = {1, 2, 3, 4, 5, 6};
  // Six bytes with the start at 4 leave two, too few for a U32 but enough for the U16 tried
  // afterwards.
  CVLMClient_MsgCursor cur(data, 6, 4);
  DWORD dw = 99;
  EXPECT_FALSE(cur.U32(dw));
  // The failed read overwrites the 99 with 0 and does not move the position.
  EXPECT_EQ(dw, 0u);
  EXPECT_EQ(cur.Pos(), 4u);
  WORD w = 0;
  EXPECT_FALSE(cur.U16(w));  // a failed cursor stays failed
  EXPECT_FALSE(cur.Ok());
}

TEST(MsgCursor, ShortTextKeepsItsRoomAndSkipsAllUnits) {
  const std::vector<BYTE> bytes = Msg(1).SText(U(15)).U8(0x42).Bytes();
  CVLMClient_MsgCursor cur(bytes.data(), static_cast<DWORD>(bytes.size()), 4);
  wchar_t name[10];
  ASSERT_TRUE(cur.SText(name, 10));
  EXPECT_EQ(std::wstring(name), std::wstring(9, L'a'));
  // The position advances by the count byte and all 15 units sent, not the 9 kept; otherwise the
  // 0x42 behind the text would be missed.
  EXPECT_EQ(cur.Pos(), 4u + 1 + 30);
  BYTE by = 0;
  EXPECT_TRUE(cur.U8(by));
  EXPECT_EQ(by, 0x42);
}

TEST(MsgCursor, LengthFieldBoundsAMessage) {
  std::vector<BYTE> bytes = Msg(1).U32(7).U32(8).Bytes();
  // The first U32 ends exactly at 8 and is read; the second would need bytes 8 to 11, which exist
  // in the buffer but lie beyond the claimed length.
  bytes[2] = 8;  // the message claims 8 of its 12 bytes
  CVLMClient_MsgCursor cur(reinterpret_cast<const CRXNetwork_Parser_Msg*>(bytes.data()), 4);
  DWORD a = 0, b = 0;
  EXPECT_TRUE(cur.U32(a));
  EXPECT_FALSE(cur.U32(b));
  bytes[2] = 2;  // below the header: nothing to read
  CVLMClient_MsgCursor none(reinterpret_cast<const CRXNetwork_Parser_Msg*>(bytes.data()), 4);
  EXPECT_FALSE(none.Ok());
}

// The in-place fields answer as the cursor does: for every claimed length (below the header
// included), offset and width, whether the field is there and its value; MsgU8At, MsgU16At
// and MsgU32At give the cursor's value or 0. Each message lies in a buffer of exactly its
// bytes (the header's four at least), so a read past it trips the address sanitizer.
TEST(MsgFields, AnswerAsTheCursorForEveryLengthOffsetAndWidth) {
  EXPECT_EQ(MsgSize(nullptr), 0u);
  EXPECT_EQ(MsgU32At(nullptr, 0), 0u);
  EXPECT_FALSE(CVLMClient_MsgFields(nullptr).Has(0, 1));
  for (DWORD length = 0; length <= 14; ++length) {
    // At least four bytes even for a claimed length of 0 to 3, because the length field itself has
    // to be there to be read.
    std::vector<BYTE> bytes(length < 4 ? 4 : length);
    // The steps of 7 give distinct non-zero bytes up to 0x8C, so a read at a wrong offset gives a
    // wrong value.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(0x31 + 7 * i);
    bytes[2] = static_cast<BYTE>(length);
    bytes[3] = 0;
    const auto* msg = reinterpret_cast<const CRXNetwork_Parser_Msg*>(bytes.data());
    const CVLMClient_MsgFields f(msg);
    EXPECT_EQ(f.Size(), length < 4 ? 0u : length) << length;
    // Runs past the longest message, so offsets at the end and beyond it are covered.
    for (DWORD offset = 0; offset <= 16; ++offset) {
      for (DWORD width : {0u, 1u, 2u, 4u}) {
        // A new cursor for each probe, since one failure would make every later read fail.
        CVLMClient_MsgCursor cur(msg, 0);
        BYTE field[4] = {0, 0, 0, 0};
        // Width 0 asks only whether the offset itself can be reached; no value is compared for it.
        const bool there = cur.Seek(offset) && cur.Bytes(field, width);
        ASSERT_EQ(f.Has(offset, width), there) << length << " " << offset << " " << width;
        DWORD value = 0;
        // If the field is not there the value stays 0, which is also what MsgU8At, MsgU16At and
        // MsgU32At must return.
        std::memcpy(&value, field, width);
        if (width == 1) {
          EXPECT_EQ(MsgU8At(msg, offset), value);
          // The members of CVLMClient_MsgFields are called only after Has has agreed, while the
          // MsgU8At family is called for every offset.
          if (there) {
            EXPECT_EQ(f.U8(offset), value);
          }
        } else if (width == 2) {
          EXPECT_EQ(MsgU16At(msg, offset), value);
          if (there) {
            EXPECT_EQ(f.U16(offset), value);
          }
        } else if (width == 4) {
          EXPECT_EQ(MsgU32At(msg, offset), value);
          if (there) {
            EXPECT_EQ(f.U32(offset), value);
          }
        }
      }
    }
  }
}

}  // namespace
