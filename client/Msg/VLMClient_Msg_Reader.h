#pragma once
// Readers of the received messages that carry counted lists, short texts (a u8 count and
// that many UTF-16 units) or bit-packed values. Each unpacks one message into the plain
// record that its handler works on.
//
// Every reader checks its message whole before it changes the record: the type must be
// one the record is read from, every field must lie inside the message's length, and every
// count, mask bit or index must fit both the bytes that arrived and the record's room. A
// message that fails any check is dropped: the reader returns false and the record keeps
// what it held. A short text longer than its room is cut in the copy, and the read goes on
// after all of its units. Texts in the records are wide text, always terminated.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"

class CVLMClient_Msg_Reader {
public:
  CVLMClient_Msg_Reader() = delete;

  // 205 (names of 10 and 10 units), 343 (10 and 12), 346 (12 and 12): a text-table notice
  // with two name parameters.
  struct ShowInfoNames {
    BYTE byKind;
    DWORD dwTextID;
    wchar_t szName0[12];
    wchar_t szName1[12];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, ShowInfoNames& rec);

  // 212: another player switched soul. Each packed entry holds the worn slot (bits 27-31),
  // the grade (20-26) and the item type id (0-19); entries whose slot is above 14 are
  // skipped, slots without an entry are empty.
  struct SoulEquip {
    static constexpr DWORD msc_dwSlotCount = 15;
    struct Slot {
      DWORD dwTypeID;  // 0 = empty
      BYTE byGrade;
    };
    DWORD dwPlayerID;
    DWORD dwTypeID;
    WORD wLevel;
    BYTE byFashionMode;
    BYTE byWingKind;
    BYTE byWingsEnabled;
    BYTE byCount;  // entries in the message
    Slot slots[msc_dwSlotCount];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, SoulEquip& rec);

  // Two names of 10 units behind a head: 232 (u8), 327 (u8, u16 kept as a float), 334
  // (u32, u8, u32), 338 (u32) and 702 (no head). Head fields that a type lacks are 0.
  struct TwoNames {
    BYTE byValue;
    float fValue;
    DWORD dwValue0;
    DWORD dwValue1;
    wchar_t szName0[10];
    wchar_t szName1[10];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, TwoNames& rec);

  // 268: a cross-server notice, four names (10, 10, 12 and 12 units).
  struct KuaFuNotice {
    wchar_t szName0[10];
    wchar_t szName1[10];
    wchar_t szName2[12];
    wchar_t szName3[12];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, KuaFuNotice& rec);

  // 308: the FengLing spirits. The first n entries go to the slot table at the slot index
  // that each entry begins with; then, group by group and row by row, as many entries as the
  // row's count go to the cells of that row at their index. Slots and cells that the message
  // leaves out keep what they held.
  struct FengLing {
    static constexpr DWORD msc_dwEntrySize = 14;
    static constexpr DWORD msc_dwSlotCount = 16;
    static constexpr DWORD msc_dwGroupCount = 3;
    static constexpr DWORD msc_dwRowCount = 10;
    static constexpr DWORD msc_dwCellCount = 6;
    DWORD dwValue;  // bytes 4-7
    BYTE byCount;
    BYTE rowCounts[msc_dwGroupCount][msc_dwRowCount];
    BYTE slots[msc_dwSlotCount][msc_dwEntrySize];
    BYTE grid[msc_dwGroupCount][msc_dwRowCount][msc_dwCellCount][msc_dwEntrySize];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, FengLing& rec);

  // 342 (four texts, from 4), 345 (three, from 4), 400 (two, from 9; bytes 4-8 kept as
  // they came) and 476 (two, from 4): guild texts of 12 units. Texts that a type lacks are
  // empty.
  struct GuildTexts {
    BYTE head[5];  // 400 only
    BYTE byCount;  // texts read
    wchar_t szText[4][12];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, GuildTexts& rec);

  // 366: fate stars: m list entries, then g0, g1 and g2 entries of the three groups (room
  // 8 each). The list holds as many entries as the catalogue's largest message can.
  struct MingGe {
    static constexpr DWORD msc_dwListMax = 44;
    static constexpr DWORD msc_dwGroupCount = 3;
    static constexpr DWORD msc_dwGroupMax = 8;
    struct Entry {
      DWORD dwValue0;
      DWORD dwValue1;
    };
    BYTE byListCount;
    BYTE groupCounts[msc_dwGroupCount];
    Entry list[msc_dwListMax];
    Entry groups[msc_dwGroupCount][msc_dwGroupMax];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, MingGe& rec);

  // 377: dungeon information, ten values and ten names; value i and name i form entry i.
  struct DungeonList {
    static constexpr DWORD msc_dwCount = 10;
    DWORD values[msc_dwCount];
    wchar_t names[msc_dwCount][10];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, DungeonList& rec);

  // 442: currency exchange. Bit 0 of the mask brings dwValue0, bit 1 dwValue1, bit 2 the
  // four-value record; fields the mask leaves out keep what they held.
  struct Exchange {
    BYTE byMask;
    DWORD dwValue0;
    DWORD dwValue1;
    DWORD record[4];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, Exchange& rec);

  // 469: three texts of the hero's active soul. One 5-byte cell (u32, u8) for each set bit
  // among bits 0-19 of each of the three masks, mask 0 first and low bits first; cell k of
  // block j comes from bit k of mask j. The other cells are 0; block j (100 bytes) is soul
  // j's.
  struct SoulTexts {
    static constexpr DWORD msc_dwBlockCount = 3;
    static constexpr DWORD msc_dwCellCount = 20;
#pragma pack(push, 1)
    struct Cell {
      DWORD dwValue;
      BYTE byValue;
    };
#pragma pack(pop)
    DWORD masks[msc_dwBlockCount];
    Cell blocks[msc_dwBlockCount][msc_dwCellCount];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, SoulTexts& rec);

  // 474: a guild list page.
  struct GuildList {
    static constexpr DWORD msc_dwMax = 48;  // as many as the catalogue's largest message can carry
    struct Entry {
      DWORD dwID;
      wchar_t szName0[12];
      wchar_t szName1[12];
      DWORD dwValue0;
      DWORD dwValue1;
      BYTE byFlag;  // 0 or 1
    };
    BYTE byCount;
    DWORD dwValue;
    Entry entries[msc_dwMax];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, GuildList& rec);

  // 486: a 5 x 6 byte table of the hero: bits 3r to 3r + 2 of value i give row r of column i.
  struct HeroTable {
    BYTE table[5][6];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, HeroTable& rec);

  // 490: dungeon information for eight entries.
  struct DungeonInfo {
    static constexpr DWORD msc_dwCount = 8;
    DWORD entries[msc_dwCount];
    DWORD values4[4];
    DWORD values2[2];
    DWORD dwValue;
    DWORD more[4][msc_dwCount];  // four further values per entry
    wchar_t names[msc_dwCount][2][10];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, DungeonInfo& rec);

  // 504: soul slot ids: the first id, and bit j of mask i gives flag j of soul i.
  struct SoulSlotIDs {
    static constexpr DWORD msc_dwSoulCount = 3;
    static constexpr DWORD msc_dwSlotCount = 15;
    DWORD dwFirstID;
    WORD masks[msc_dwSoulCount];
    bool flags[msc_dwSoulCount][msc_dwSlotCount];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, SoulSlotIDs& rec);

  // 548 (a head, the entries and a closing name) and 587 (the entries alone): flower lists.
  struct FlowerList {
    static constexpr DWORD msc_dwMax = 18;  // as many as the catalogue's largest message can carry
    struct Entry {
      wchar_t szName[10];
      DWORD dwValue0;
      DWORD dwValue1;
      BYTE byValue;
    };
    DWORD head[3];   // 548 only
    DWORD dwValue;   // 548 only
    BYTE byCount;
    Entry entries[msc_dwMax];
    wchar_t szName[10];  // 548 only
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, FlowerList& rec);

  // 641: present-bag items of the currency exchange, read while the position is below the
  // length - 4; room for 10.
  struct PresentBag {
    static constexpr DWORD msc_dwMax = 10;
    struct Item {
      DWORD values[3];
      wchar_t szName[10];
    };
    BYTE byCount;
    Item items[msc_dwMax];
  };
  static bool Read(const CRXNetwork_Parser_Msg* pMsg, PresentBag& rec);
};
