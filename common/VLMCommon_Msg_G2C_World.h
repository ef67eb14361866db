/*
 * Gives the world messages a byte-exact shape, so a received buffer can be read by named field
 * instead of by hand-counted offset. Each message class extends the common four-byte header, and
 * its constructor stamps the type number and the full packed size into that header. The
 * constructors set nothing else: body fields hold no defined value until a message is copied in or
 * they are assigned. Small entry structs come first because the counted lists embed them as fixed
 * arrays. The macro block at the end restates sizes and offsets as literal numbers, so a changed
 * field has to be changed there too.
 */
#pragma once
// The structures of the server's world messages as the client receives them: the hero's
// values and items, actors in view, item results, notices and texts, attacks and skill
// areas. Each structure is the whole room of its type, as long as the catalogue's largest
// length for it; the handlers read them through CVLMCommon_Msg_Received (or a bounded
// cursor), so that what a shorter message lacks reads as 0 and nothing past it is read.
// Where the catalogue's length cuts a field that the layout names, only the bytes that fit
// are declared (the notes name each). Texts are zero-terminated UTF-16 in their rooms;
// "packed" names (a count and that many units each) are read by their readers.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Msg_Layout.h"
#include "VLMCommon_Msg_Records.h"

#pragma pack(push, 1)

// Entries of the counted lists.
struct CVLMCommon_Msg_G2C_NpcTypeMark {
  // The pack(1) above puts this DWORD first and the flag right behind it, so an entry is 5 bytes.
  // With natural alignment it would be padded to 8, and the second entry of a list would be read
  // from the wrong place.
  DWORD m_dwNpcTypeID;
  BYTE m_byFlag;
};
struct CVLMCommon_Msg_GC_ItemCount {
  // Holds the leading byte of the entry, so that m_dwCount begins at byte 1. Dropping it would
  // move the count onto that byte and shorten the entry from 5 to 4 bytes.
  BYTE m_bySkip;
  DWORD m_dwCount;
};
// One slot's entry in CVLMCommon_Msg_G2C_EquipSlotValues, 1 + 4 + 1 = 6 bytes. The slot number
// travels in the entry itself, so the position in the array need not equal the slot.
struct CVLMCommon_Msg_G2C_EquipSlotValue {
  BYTE m_bySlot;
  DWORD m_dwItemTypeID;
  BYTE m_byLevel;
};
// One choice in CVLMCommon_Msg_G2C_NpcOptions. Its size is fixed at 1 + 4 + 66 = 71 bytes however
// short the text is, which lets an entry be reached by index alone.
struct CVLMCommon_Msg_G2C_NpcOption {
  BYTE m_byKind;
  DWORD m_dwOptionID;
  // Room for 32 UTF-16 units and the terminating zero. It starts at byte 5 of the entry, an odd
  // offset, so a pointer to it is not aligned for WCHAR.
  WCHAR m_wszText[33];
};

// Sets one value chosen by index. The index is a single byte, so it can name 0 to 255; the range
// the receiver accepts is not expressed here and has to be checked before the index is used on a
// table.
class CVLMCommon_Msg_G2C_CountRecord : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CountRecord() { m_wType = 229; m_wLength = sizeof(*this); }
  BYTE m_byIndex;  // 4
  // Follows the index byte directly at offset 5. With default alignment it would sit at 8 and the
  // message would take 12 bytes instead of 9.
  DWORD m_dwValue;  // 5
};
// Carries an index and no value: the arrival of the message is itself the news about that entry.
class CVLMCommon_Msg_G2C_AddChengJiu : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_AddChengJiu() { m_wType = 266; m_wLength = sizeof(*this); }
  BYTE m_byIndex;  // 4
};
// Shares its body layout with CVLMCommon_Msg_G2C_IncAttr and CVLMCommon_Msg_G2C_DecAttr: index at
// 4, value at 5. Only the type number tells the three apart, so a handler must choose by type
// before it interprets m_dwValue.
class CVLMCommon_Msg_G2C_SetAttr : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SetAttr() { m_wType = 279; m_wLength = sizeof(*this); }
  BYTE m_byIndex;  // 4
  DWORD m_dwValue;  // 5
};
class CVLMCommon_Msg_G2C_IncAttr : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_IncAttr() { m_wType = 286; m_wLength = sizeof(*this); }
  BYTE m_byIndex;  // 4
  // Unsigned, as in the DecAttr message, so the direction of a change lies in the message type and
  // not in a sign.
  DWORD m_dwValue;  // 5
};
class CVLMCommon_Msg_G2C_DecAttr : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_DecAttr() { m_wType = 287; m_wLength = sizeof(*this); }
  BYTE m_byIndex;  // 4
  // An unsigned amount. A reader that subtracts it from another unsigned number must compare
  // first, because 5 - 7 in DWORD arithmetic wraps to 4294967294.
  DWORD m_dwValue;  // 5
};
class CVLMCommon_Msg_G2C_SetFlag0 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SetFlag0() { m_wType = 350; m_wLength = sizeof(*this); }
  // A single byte, while CVLMCommon_Msg_G2C_HeroBase reserves four bytes under the same name at
  // offset 8. The two fields are therefore not interchangeable in a copy by sizeof.
  BYTE m_byFlag0;  // 4
};
class CVLMCommon_Msg_G2C_KillNPCExpBeiShu : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_KillNPCExpBeiShu() { m_wType = 356; m_wLength = sizeof(*this); }
  BYTE m_byBeiShu;  // 4
  // Its unit and time base are not stated by the layout; it must not be compared with a local
  // clock value before the handler's convention is known.
  DWORD m_dwEndTime;  // 5
};
// The pair of group byte and group time appears in the same order and with the same widths in
// CVLMCommon_Msg_G2C_HeroBase at 52 and 53. A change in the width of either field concerns both
// messages.
class CVLMCommon_Msg_G2C_HeroGroup : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroGroup() { m_wType = 358; m_wLength = sizeof(*this); }
  BYTE m_byGroup;  // 4
  DWORD m_dwGroupTime;  // 5
};
// The catalogue holds 45 bytes: of the eleventh value (at 44) only its low byte arrives.
class CVLMCommon_Msg_G2C_HeroValues : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroValues() { m_wType = 443; m_wLength = sizeof(*this); }
  // From here ten DWORDs follow without a gap, so the value with index i, counted from 0, lies at
  // 4 + 4 * i. The tenth, m_dwPK, is at 4 + 36 = 40 and ends at 44.
  DWORD m_dwMoney0;  // 4
  DWORD m_dwMoney1;  // 8
  DWORD m_dwHuoLi;  // 12
  DWORD m_dwExp;  // 16
  DWORD m_dwOffLineExp;  // 20
  DWORD m_dwZhenQi;  // 24
  DWORD m_dwJH_QMD;  // 28
  DWORD m_dwHP;  // 32
  DWORD m_dwMP;  // 36
  DWORD m_dwPK;  // 40
  // Low byte of a little-endian number, so a value above 255 arrives reduced modulo 256: 300 is
  // 0x012C and reads here as 0x2C, or 44. Widening the field to a DWORD would make the structure
  // 48 bytes and break the length of 45.
  BYTE m_byExtraValue;  // 44
};
// Three blocks of 20 cells (u32, u8), 100 bytes each, from 4; its reader unpacks them.
class CVLMCommon_Msg_G2C_SoulTexts : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SoulTexts() { m_wType = 469; m_wLength = sizeof(*this); }
  // A cell is 4 + 1 = 5 bytes and a block 20 * 5 = 100, so the blocks start at array indexes 0,
  // 100 and 200. They use 300 bytes; the last 12 bytes of the room lie behind the third block. For
  // example, cell 3 of the second block starts at index 100 + 15 = 115.
  BYTE m_byBlocks[312];  // 4
};
class CVLMCommon_Msg_G2C_ApprenticeIds : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ApprenticeIds() { m_wType = 478; m_wLength = sizeof(*this); }
  // Three fixed places with no count in front. A message that carries fewer leaves the later ones
  // reading as 0, so 0 has to be taken as an empty place.
  DWORD m_dwIDs[3];  // 4
};
// The layout names 5 x 6 bytes; the catalogue holds 16 bytes, so 12 of them arrive.
class CVLMCommon_Msg_G2C_HeroTable486 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroTable486() { m_wType = 486; m_wLength = sizeof(*this); }
  // Twelve bytes make two whole rows of 6, at indexes 0 and 6. The other three rows of the layout,
  // 18 bytes, have no place here, so a loop over five rows would run past the array.
  BYTE m_byTable[12];  // 4
};
// The layout names a u32 at 4; the catalogue holds 5 bytes: its low byte.
class CVLMCommon_Msg_G2C_HeroValue611 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroValue611() { m_wType = 611; m_wLength = sizeof(*this); }
  // First byte of the little-endian u32, hence the low one: values from 0 to 255 come through
  // unchanged, while 256 reads as 0.
  BYTE m_byValue;  // 4
};
class CVLMCommon_Msg_G2C_ActivityReset : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ActivityReset() { m_wType = 617; m_wLength = sizeof(*this); }
  BYTE m_byValue;  // 4
};
// A list handed whole to the hero's active soul.
class CVLMCommon_Msg_G2C_SoulList622 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SoulList622() { m_wType = 622; m_wLength = sizeof(*this); }
  // Left as raw bytes because the list is passed on undivided. The room of 303 bytes gives a total
  // of 307 with the header, and whoever takes the list over must stay within it.
  BYTE m_byList[303];  // 4
};
// Header only, so sizeof is 4 and the type number alone is the content. This also shows that the
// base class adds nothing beyond its four bytes; a virtual method in it would insert a pointer and
// shift the body of the messages.
class CVLMCommon_Msg_G2C_HeroTitleCheck : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroTitleCheck() { m_wType = 678; m_wLength = sizeof(*this); }
};
class CVLMCommon_Msg_G2C_HeroFashionMode : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroFashionMode() { m_wType = 684; m_wLength = sizeof(*this); }
  BYTE m_byMode;  // 4
};
// Unlike CVLMCommon_Msg_G2C_HeroValue611, this message has room for the full u32, so its value is
// not reduced to a byte.
class CVLMCommon_Msg_G2C_HeroValue695 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroValue695() { m_wType = 695; m_wLength = sizeof(*this); }
  DWORD m_dwValue;  // 4
};
// The 18 bytes are declared as one block without named fields. They still have to be there, since
// sizeof(*this) supplies the length of 22 for this type.
class CVLMCommon_Msg_G2C_Ignored224 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Ignored224() { m_wType = 224; m_wLength = sizeof(*this); }
  BYTE m_byData[18];  // 4
};
class CVLMCommon_Msg_G2C_Ignored405 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Ignored405() { m_wType = 405; m_wLength = sizeof(*this); }
};
// Kept as four raw bytes and not as a DWORD, so the declaration makes no claim about how they are
// divided.
class CVLMCommon_Msg_G2C_Ignored495 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Ignored495() { m_wType = 495; m_wLength = sizeof(*this); }
  BYTE m_byData[4];  // 4
};
// Handed whole to the arena result window.
class CVLMCommon_Msg_G2C_ArenaResult : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ArenaResult() { m_wType = 549; m_wLength = sizeof(*this); }
  // Undivided data of 601 bytes from offset 4. The receiver of the block works with offsets
  // relative to the message or to this array, and the two differ by the header's 4 bytes.
  BYTE m_byData[601];  // 4
};
class CVLMCommon_Msg_G2C_ServerTransfer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ServerTransfer() { m_wType = 272; m_wLength = sizeof(*this); }
  DWORD m_dwGSID;  // 4
};
// Names the actor and nothing more. CVLMCommon_Msg_G2C_MountChange begins with the same
// m_dwActorID at 4 but adds a mount type and a level, so the two bodies cannot stand in for each
// other.
class CVLMCommon_Msg_GC_Mount : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_Mount() { m_wType = 59; m_wLength = sizeof(*this); }
  DWORD m_dwActorID;  // 4
};
// Handed whole to the watch-soul object.
class CVLMCommon_Msg_G2C_WatchPlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_WatchPlayer() { m_wType = 246; m_wLength = sizeof(*this); }
  // A block of 4331 bytes in a message of 4335. An object of this class is over 4 KB, which
  // matters when one is placed on the stack or copied by value.
  BYTE m_byData[4331];  // 4
};
// Addresses a player by ID, so the handler has to look that player up and cope with one who is not
// in view.
class CVLMCommon_Msg_G2C_FightAttackState : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_FightAttackState() { m_wType = 257; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
  BYTE m_byState;  // 8
};
// Has exactly the body of CVLMCommon_Msg_G2C_FashionMode1 and CVLMCommon_Msg_G2C_FashionMode2. The
// mode is carried by the type number, 389, 438 or 482, and there is no mode byte to read.
class CVLMCommon_Msg_G2C_FashionMode0 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_FashionMode0() { m_wType = 389; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
};
class CVLMCommon_Msg_G2C_NpcTypeMarks : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NpcTypeMarks() { m_wType = 408; m_wLength = sizeof(*this); }
  // The byte can express up to 255 entries, but m_Marks has room for 20, so a loop has to be
  // bounded by the smaller of the two. A count of 0 means that no entry is to be read.
  BYTE m_byCount;  // 4
  // Entry i starts at 5 + 5 * i. The last one, index 19, starts at 100 and ends at 105, which is
  // the size of the whole message.
  CVLMCommon_Msg_G2C_NpcTypeMark m_Marks[20];  // 5
};
class CVLMCommon_Msg_G2C_FashionMode1 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_FashionMode1() { m_wType = 438; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
};
// The layout names a u32 seat at 12; the catalogue holds 13 bytes: its low byte.
class CVLMCommon_Msg_G2C_SetBus : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SetBus() { m_wType = 448; m_wLength = sizeof(*this); }
  DWORD m_dwActorID;  // 4
  DWORD m_dwSeatOwner;  // 8
  // Low byte of the seat number, because the u32 is little-endian. Seats from 0 to 255 are exact,
  // and adding the three missing bytes would make the message longer than 13.
  BYTE m_bySeat;  // 12
};
class CVLMCommon_Msg_G2C_FashionMode2 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_FashionMode2() { m_wType = 482; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
};
// One player ID and one flag, 9 bytes. The layout matches that of
// CVLMCommon_Msg_G2C_FightAttackState, so reading one as the other would give no size error; only
// the type number separates them.
class CVLMCommon_Msg_G2C_SoulLook : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SoulLook() { m_wType = 496; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
  BYTE m_byFlag;  // 8
};
class CVLMCommon_Msg_G2C_MountChange : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_MountChange() { m_wType = 516; m_wLength = sizeof(*this); }
  DWORD m_dwActorID;  // 4
  DWORD m_dwMountType;  // 8
  // Stands last, so the packed size ends at 13. Without packing the structure would be rounded up
  // to 16 and m_wLength would be wrong as well, since it is taken from sizeof.
  BYTE m_byMountLevel;  // 12
};
class CVLMCommon_Msg_G2C_NpcName : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NpcName() { m_wType = 565; m_wLength = sizeof(*this); }
  DWORD m_dwNpcID;  // 4
  // Ten units, so a name of at most nine plus its terminating zero. The size is 8 + 20 = 28 bytes.
  WCHAR m_wszName[10];  // 8
};
class CVLMCommon_Msg_G2C_ActorColor : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ActorColor() { m_wType = 579; m_wLength = sizeof(*this); }
  // The object ID comes first here and the type ID second. CVLMCommon_Msg_G2C_ActorBubble has them
  // the other way round, so code copied between the two handlers must go by field name and not by
  // offset.
  DWORD m_dwObjID;  // 4
  DWORD m_dwTypeID;  // 8
  BYTE m_byTranslucent;  // 12
};
class CVLMCommon_Msg_G2C_ActorBubble : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ActorBubble() { m_wType = 599; m_wLength = sizeof(*this); }
  // The type ID precedes the object ID, the reverse of CVLMCommon_Msg_G2C_ActorColor. Both are
  // DWORDs, so an exchange of the two would compile without complaint and look up the wrong actor.
  DWORD m_dwTypeID;  // 4
  DWORD m_dwObjID;  // 8
  // 256 units and the terminating zero: 12 + 257 * 2 = 526 bytes for the message.
  WCHAR m_wszText[257];  // 12
};
// The layout names a u32 group at 8; the catalogue holds 9 bytes: its low byte.
class CVLMCommon_Msg_G2C_ActorGroup : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ActorGroup() { m_wType = 651; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
  // Holds the group modulo 256, since it is the first byte of a little-endian u32. A group of 7
  // reads as 7, while 263 would read as 7 too.
  BYTE m_byGroup;  // 8
};
// The layout names a u32 value at 8; the catalogue holds 9 bytes: its low byte.
class CVLMCommon_Msg_G2C_NpcValue665 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NpcValue665() { m_wType = 665; m_wLength = sizeof(*this); }
  DWORD m_dwNpcID;  // 4
  // Only the low byte of the u32 is present, so a comparison with a constant above 255 can never
  // match.
  BYTE m_byValue;  // 8
};
// Refers to a map item by the ID that CVLMCommon_Msg_G2C_MapItemIn carries at offset 8. Here that
// ID is at 4, right after the header.
class CVLMCommon_Msg_G2C_MapItemState : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_MapItemState() { m_wType = 252; m_wLength = sizeof(*this); }
  DWORD m_dwMapItemID;  // 4
  BYTE m_byState;  // 8
};
// Carries nothing but the map item's ID, so whatever else is needed about the item must come from
// what the client already holds for it.
class CVLMCommon_Msg_G2C_MapItemOut : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_MapItemOut() { m_wType = 375; m_wLength = sizeof(*this); }
  DWORD m_dwMapItemID;  // 4
};
class CVLMCommon_Msg_G2C_MapItemIn : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_MapItemIn() { m_wType = 493; m_wLength = sizeof(*this); }
  // The type ID comes before the item's own ID. CVLMCommon_Msg_G2C_MapItemState and
  // CVLMCommon_Msg_G2C_MapItemOut have m_dwMapItemID at this offset, so a shared reader that takes
  // the DWORD at 4 as the ID would be wrong for this message.
  DWORD m_dwTypeID;  // 4
  DWORD m_dwMapItemID;  // 8
  BYTE m_byCount;  // 12
  BYTE m_byState;  // 13
  BYTE m_byQuality;  // 14
  BYTE m_byBind;  // 15
  // The four single bytes from 12 to 15 fill exactly one DWORD, so both floats stay on multiples
  // of 4. Only X and Z are sent; a height has to be obtained elsewhere.
  float m_fX;  // 16
  float m_fZ;  // 20
};
// A dense record of many hero values in one fixed block of 164 bytes. Its fields follow one
// another without padding, often at odd offsets, so inserting, removing or widening one shifts
// everything behind it. A partial message leaves the tail reading as 0, which a handler cannot
// tell from a real 0.
class CVLMCommon_Msg_G2C_HeroBase : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HeroBase() { m_wType = 594; m_wLength = sizeof(*this); }
  BYTE m_byFlags;  // 4
  // Filler for bytes 5 to 7. It is kept so that m_byFlag0 begins at 8; the same holds for the
  // other two unused blocks at 48 and 68.
  BYTE m_byUnused0[3];  // 5
  BYTE m_byFlag0[4];  // 8
  DWORD m_dwTouZi0;  // 12
  // Twelve separate bytes, 16 to 27, and not three DWORDs. An index into this array must stay
  // below 12, since the next byte belongs to m_dwServerTime.
  BYTE m_byAttrs[12];  // 16
  DWORD m_dwServerTime;  // 28
  DWORD m_dwDaily;  // 32
  DWORD m_dwFiveDay;  // 36
  DWORD m_dwDeadCount;  // 40
  DWORD m_dwTitleID;  // 44
  BYTE m_byUnused1[4];  // 48
  BYTE m_byGroup;  // 52
  // Starts at 53, directly behind the group byte. Default alignment would move it to 56 and
  // displace the fields after it, so this is one of the places that depend on pack(1).
  DWORD m_dwGroupTime;  // 53
  BYTE m_byActivity57;  // 57
  // One byte at 57 and then a WORD at 58 bring the record back to a multiple of 4 at 60. Treating
  // 57 to 59 as three alike bytes would split this number.
  WORD m_wActivity58;  // 58
  DWORD m_dwChengJiuValue;  // 60
  // A full DWORD here, while CVLMCommon_Msg_GC_BagSlotsOpened and
  // CVLMCommon_Msg_G2C_BagSlotsOpenedByTime send their open slots as a byte. Code that takes its
  // value from either source should hold it in the wider type.
  DWORD m_dwOpenSlots;  // 64
  BYTE m_byUnused2[4];  // 68
  DWORD m_dwBagUnlockTime;  // 72
  BYTE m_byActivity76[2];  // 76
  // Spans 78 to 81 across a four-byte boundary. Access through the member lets the compiler handle
  // this, but a plain DWORD pointer to it would be misaligned.
  DWORD m_dwValue78;  // 78
  BYTE m_byActivity82;  // 82
  BYTE m_byGuide83;  // 83
  BYTE m_byDaily84[2];  // 84
  BYTE m_byDaily86[2];  // 86
  BYTE m_byMountSlot;  // 88
  BYTE m_byStringKind;  // 89
  BYTE m_byActivity90[2];  // 90
  BYTE m_byDouble92[2];  // 92
  // Raw bytes 94 to 117. The array does not say how they divide into records, so the reader must
  // take its stride from its own rules and stop at index 23.
  BYTE m_byCountRecords[24];  // 94
  BYTE m_byDailyBytes[3];  // 118
  // The array starts at the odd offset 121, so its elements lie at 121, 125 and 129 and end at
  // 133. They should be read through the structure or copied out, not passed on as an aligned
  // DWORD array.
  DWORD m_dwDailyValues[3];  // 121
  // Twenty bytes from 133 to 152; the three activity bytes behind them bring the record to 156,
  // where two ordinary DWORDs close it at 164.
  BYTE m_byChengJiu[20];  // 133
  BYTE m_byActivity153[3];  // 153
  DWORD m_dwXinShouIntent0;  // 156
  DWORD m_dwXinShouIntent1;  // 160
};
// Names the bag slot and an amount in one byte, so a single message can express at most 255. There
// is no container byte as in CVLMCommon_Msg_GC_UseItem, because the slot is given as a bag slot.
class CVLMCommon_Msg_GC_BagItemConsumed : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_BagItemConsumed() { m_wType = 2; m_wLength = sizeof(*this); }
  BYTE m_byBagSlot;  // 4
  BYTE m_byAmount;  // 5
};
// Reports a container number only and carries no item data, so new positions cannot be learned
// from this message.
class CVLMCommon_Msg_GC_SortItemsDone : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_SortItemsDone() { m_wType = 17; m_wLength = sizeof(*this); }
  BYTE m_byContainer;  // 4
};
class CVLMCommon_Msg_GC_BagSlotsOpened : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_BagSlotsOpened() { m_wType = 26; m_wLength = sizeof(*this); }
  BYTE m_byOpenSlots;  // 4
};
// The catalogue holds 12 bytes: one entry.
class CVLMCommon_Msg_GC_ItemCounts : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_ItemCounts() { m_wType = 34; m_wLength = sizeof(*this); }
  BYTE m_byContainer;  // 4
  BYTE m_bySlot;  // 5
  // Counts the entries that follow, yet the room ends after one. A reader must not trust a larger
  // number: a second entry would start at 12, which is already the end of the structure.
  BYTE m_byCount;  // 6
  // One entry of 5 bytes from 7 to 11, in which the count proper is the DWORD at 8, behind the
  // skipped byte.
  CVLMCommon_Msg_GC_ItemCount m_Counts[1];  // 7
};
class CVLMCommon_Msg_GC_UseItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_UseItem() { m_wType = 72; m_wLength = sizeof(*this); }
  BYTE m_byContainer;  // 4
  BYTE m_bySlot;  // 5
  // Stands behind the container and slot, so a reader can find the item the result belongs to even
  // when the use failed. The meaning of the codes is not fixed in this structure.
  BYTE m_byResult;  // 6
};
class CVLMCommon_Msg_GC_DestroyItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_DestroyItem() { m_wType = 95; m_wLength = sizeof(*this); }
  BYTE m_byBagSlot;  // 4
  BYTE m_byResult;  // 5
};
// Repeats source and destination, container before slot in both pairs, and then the result. A
// handler thus has what it needs to settle the move without remembering the request, but it must
// test m_byResult before it changes either place.
class CVLMCommon_Msg_GC_MoveItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_MoveItem() { m_wType = 106; m_wLength = sizeof(*this); }
  BYTE m_byFromContainer;  // 4
  BYTE m_byFromSlot;  // 5
  BYTE m_byToContainer;  // 6
  BYTE m_byToSlot;  // 7
  BYTE m_byResult;  // 8
};
class CVLMCommon_Msg_G2C_BagUnlockTime : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_BagUnlockTime() { m_wType = 261; m_wLength = sizeof(*this); }
  BYTE m_byKind;  // 4
  // Starts at 5 behind the kind byte, so it is unaligned. The kind has to be read first, since the
  // same field serves whatever kinds the server sends.
  DWORD m_dwSeconds;  // 5
};
class CVLMCommon_Msg_G2C_BagSlotsOpenedByTime : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_BagSlotsOpenedByTime() { m_wType = 534; m_wLength = sizeof(*this); }
  BYTE m_byOpenSlots;  // 4
};
// Header only as the client reads it; the catalogue admits 5 bytes.
class CVLMCommon_Msg_G2C_BagOpenNotice : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_BagOpenNotice() { m_wType = 541; m_wLength = sizeof(*this); }
  // Present only to give the structure its length of 5. Without it sizeof, and with it m_wLength,
  // would fall to 4.
  BYTE m_byUnused;  // 4
};
class CVLMCommon_Msg_G2C_ItemDurability : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ItemDurability() { m_wType = 600; m_wLength = sizeof(*this); }
  BYTE m_byContainer;  // 4
  BYTE m_bySlot;  // 5
  // Two bytes in front put this DWORD at 6. Default alignment would push it to 8 and the size from
  // 10 to 12.
  DWORD m_dwDurability;  // 6
};
class CVLMCommon_Msg_G2C_EquipSlotValues : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_EquipSlotValues() { m_wType = 711; m_wLength = sizeof(*this); }
  DWORD m_dwPlayerID;  // 4
  BYTE m_byCount;  // 8
  // Entry i starts at 9 + 6 * i, so the last of the 15 starts at 93 and ends at 99. The count byte
  // before the array can hold more than 15 and therefore needs an upper bound in the loop.
  CVLMCommon_Msg_G2C_EquipSlotValue m_Slots[15];  // 9
};
class CVLMCommon_Msg_GC_Notice65 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_Notice65() { m_wType = 65; m_wLength = sizeof(*this); }
  DWORD m_dwValue;  // 4
  BYTE m_byResult;  // 8
};
class CVLMCommon_Msg_G2C_NpcTalk : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NpcTalk() { m_wType = 204; m_wLength = sizeof(*this); }
  DWORD m_dwNpcID;  // 4
  // Up to 2048 units and a terminating zero, 4098 bytes in all. The text is the last field, so a
  // message with a short text can end early and the unused room need not be sent.
  WCHAR m_wszText[2049];  // 8
};
// Two packed names (rooms 10 and 10) from 9; its reader unpacks them.
class CVLMCommon_Msg_G2C_ShowInfoNames205 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfoNames205() { m_wType = 205; m_wLength = sizeof(*this); }
  // Mode at 4 and text ID at 5 form a common start with the other ShowInfo messages here. What
  // follows them differs by type: packed names, one plain name, or a further ID and a name.
  BYTE m_byMode;  // 4
  DWORD m_dwTextID;  // 5
  // Kept as bytes because the second name begins where the first one ends, which depends on the
  // first one's count. No fixed member offset could describe it. Twenty units take 40 of the 45
  // bytes.
  BYTE m_byNames[45];  // 9
};
class CVLMCommon_Msg_G2C_ShowInfoName221 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfoName221() { m_wType = 221; m_wLength = sizeof(*this); }
  BYTE m_byMode;  // 4
  DWORD m_dwTextID;  // 5
  // A plain zero-terminated name, unlike the packed ones in CVLMCommon_Msg_G2C_ShowInfoNames205. A
  // reader for packed names would take the first character for a count.
  WCHAR m_wszName[10];  // 9
};
// Four packed names (rooms 10, 10, 12 and 12) from 4; its reader unpacks them.
class CVLMCommon_Msg_G2C_KuaFuNotice : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_KuaFuNotice() { m_wType = 268; m_wLength = sizeof(*this); }
  // The four names stand one behind another at places that depend on the lengths before them, so
  // they must be unpacked in order. A wrong room for one of them misplaces the ones after it.
  BYTE m_byNames[88];  // 4
};
class CVLMCommon_Msg_G2C_ClearAwardMarker : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ClearAwardMarker() { m_wType = 271; m_wLength = sizeof(*this); }
};
class CVLMCommon_Msg_G2C_ShowInfoName292 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfoName292() { m_wType = 292; m_wLength = sizeof(*this); }
  BYTE m_byMode;  // 4
  DWORD m_dwTextID;  // 5
  // Two units longer than the name in CVLMCommon_Msg_G2C_ShowInfoName221, which makes the message
  // 33 bytes instead of 29. A destination buffer sized for 10 units is too small for it.
  WCHAR m_wszName[12];  // 9
};
// Two packed names (rooms 10 and 12) from 9.
class CVLMCommon_Msg_G2C_ShowInfoNames343 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfoNames343() { m_wType = 343; m_wLength = sizeof(*this); }
  BYTE m_byMode;  // 4
  DWORD m_dwTextID;  // 5
  // The rooms are unequal, 10 units and then 12, so the order in which they are unpacked matters.
  // At full length they use 44 bytes of the 49.
  BYTE m_byNames[49];  // 9
};
// Two packed names (rooms 12 and 12) from 9.
class CVLMCommon_Msg_G2C_ShowInfoNames346 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfoNames346() { m_wType = 346; m_wLength = sizeof(*this); }
  BYTE m_byMode;  // 4
  DWORD m_dwTextID;  // 5
  // Both rooms hold 12 units, 48 of the 53 bytes. The unpacking code needs these limits as
  // arguments, because the array itself records only the total.
  BYTE m_byNames[53];  // 9
};
class CVLMCommon_Msg_G2C_ActorClipText : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ActorClipText() { m_wType = 371; m_wLength = sizeof(*this); }
  DWORD m_dwActorID;  // 4
  DWORD m_dwTime;  // 8
  // Sixteen units and the terminating zero. The actor and the time come first at fixed offsets, so
  // they can be read whatever the length of the text.
  WCHAR m_wszText[17];  // 12
};
class CVLMCommon_Msg_G2C_RadarFlag : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_RadarFlag() { m_wType = 376; m_wLength = sizeof(*this); }
  BYTE m_byFlag;  // 4
};
class CVLMCommon_Msg_G2C_DaySignResult : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_DaySignResult() { m_wType = 434; m_wLength = sizeof(*this); }
  BYTE m_byKind;  // 4
  BYTE m_byResult;  // 5
};
class CVLMCommon_Msg_G2C_RollingText : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_RollingText() { m_wType = 488; m_wLength = sizeof(*this); }
  BYTE m_byColor;  // 4
  // Starts at the odd offset 5 and holds 38 units plus the zero: 5 + 78 = 83 bytes.
  WCHAR m_wszText[39];  // 5
};
class CVLMCommon_Msg_G2C_TeamMateEffect : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_TeamMateEffect() { m_wType = 510; m_wLength = sizeof(*this); }
  DWORD m_dwNpcTypeID;  // 4
};
class CVLMCommon_Msg_G2C_Gain : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Gain() { m_wType = 522; m_wLength = sizeof(*this); }
  DWORD m_dwItemTypeID;  // 4
  DWORD m_dwLinkData;  // 8
  DWORD m_dwPlayerID;  // 12
};
class CVLMCommon_Msg_G2C_SpecialNotice591 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SpecialNotice591() { m_wType = 591; m_wLength = sizeof(*this); }
  BYTE m_bySubCode;  // 4
  // A WORD at 5 followed by a DWORD at 7. With default alignment they would move to 6 and 8 and
  // the message would grow from 11 to 12 bytes. The largest number it can carry is 65535.
  WORD m_wSeconds;  // 5
  DWORD m_dwTextID;  // 7
};
class CVLMCommon_Msg_G2C_ShowInfoMingGe : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfoMingGe() { m_wType = 597; m_wLength = sizeof(*this); }
  BYTE m_byMode;  // 4
  DWORD m_dwTextID;  // 5
  // The extra ID pushes the name from 9, where the other ShowInfo messages have theirs, to 13. A
  // reader shared with them must take this shift into account.
  DWORD m_dwMingGeID;  // 9
  WCHAR m_wszName[10];  // 13
};
class CVLMCommon_Msg_G2C_GMWatchItems : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_GMWatchItems() { m_wType = 630; m_wLength = sizeof(*this); }
  DWORD m_dwWatchedID;  // 4
  // A byte is enough for the 246 entries of the room, but it can also say 247 to 255, for which
  // there is no place.
  BYTE m_byCount;  // 8
  // Item i starts at 9 + 43 * i. The last, index 245, starts at 10544 and ends at 10587, the
  // largest structure in the list, so it is better read in place than copied to the stack.
  CItem2Client m_Items[246];  // 9
};
class CVLMCommon_Msg_G2C_NoticeCode : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NoticeCode() { m_wType = 649; m_wLength = sizeof(*this); }
  BYTE m_byCode;  // 4
};
class CVLMCommon_Msg_G2C_RandomMark : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_RandomMark() { m_wType = 666; m_wLength = sizeof(*this); }
  // Precedes the value and is separate from it, so a value of 0 can be told from a cleared mark
  // only by looking at this byte.
  BYTE m_byFlag;  // 4
  DWORD m_dwValue;  // 5
};
class CVLMCommon_Msg_G2C_NpcOptions : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NpcOptions() { m_wType = 701; m_wLength = sizeof(*this); }
  DWORD m_dwNpcID;  // 4
  BYTE m_byCount;  // 8
  // Option i starts at 9 + 71 * i; the twentieth starts at 1358 and ends at 1429. Since a text
  // does not shorten its entry, the count alone tells how many bytes are in use.
  CVLMCommon_Msg_G2C_NpcOption m_Options[20];  // 9
};
// The catalogue holds 9 bytes; the byte at 8 is not read.
class CVLMCommon_Msg_GC_SkillUpgrade : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_GC_SkillUpgrade() { m_wType = 113; m_wLength = sizeof(*this); }
  DWORD m_dwSkillID;  // 4
  // Declared to keep the length at 9, although its content is not used.
  BYTE m_byUnused;  // 8
};
class CVLMCommon_Msg_G2C_PlayerNpcEffect : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_PlayerNpcEffect() { m_wType = 213; m_wLength = sizeof(*this); }
  // Player and NPC are two DWORD IDs side by side, so swapping them is not caught by the compiler.
  // Both must be looked up, and either may be missing on the client.
  DWORD m_dwPlayerID;  // 4
  DWORD m_dwNpcID;  // 8
  DWORD m_dwEffect;  // 12
};
class CVLMCommon_Msg_G2C_SkillAreaEffect : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SkillAreaEffect() { m_wType = 374; m_wLength = sizeof(*this); }
  DWORD m_dwSkillID;  // 4
  // The key is the only field that CVLMCommon_Msg_G2C_SkillAreaEnd repeats. It must be kept
  // together with whatever is created for the area, or the end message cannot be matched to it.
  DWORD m_dwKey;  // 8
  DWORD m_dwValue0;  // 12
  DWORD m_dwValue1;  // 16
  DWORD m_dwValue2;  // 20
  DWORD m_dwValue3;  // 24
  // Position on the ground plane as two floats. They are stored as floats on the wire and must be
  // read as such; taking them through a DWORD conversion would change the bits.
  float m_fX;  // 28
  float m_fZ;  // 32
};
class CVLMCommon_Msg_G2C_SkillAreaEnd : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SkillAreaEnd() { m_wType = 457; m_wLength = sizeof(*this); }
  // At offset 4 here, but at 8 in CVLMCommon_Msg_G2C_SkillAreaEffect, where the skill ID comes
  // first. An end with an unknown key should find nothing to remove.
  DWORD m_dwKey;  // 4
};
class CVLMCommon_Msg_G2C_Progress : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Progress() { m_wType = 505; m_wLength = sizeof(*this); }
  // An eight-byte double directly after the four-byte header. Default alignment could move it to 8
  // and make the message 16 bytes instead of 12.
  double m_dSeconds;  // 4
};
class CVLMCommon_Msg_G2C_SkillPlayEvent : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SkillPlayEvent() { m_wType = 674; m_wLength = sizeof(*this); }
  DWORD m_dwCasterID;  // 4
  DWORD m_dwCasterTypeID;  // 8
  // Follows the caster's own ID and type ID, so both ways of finding the caster are available
  // before the effect is chosen.
  DWORD m_dwEffect;  // 12
};

#pragma pack(pop)

// The entries stand behind pack(pop), which does not matter to them: a structure keeps the packing
// in force where it was defined. Sizes and offsets are written as plain numbers and not derived
// from the fields, because a derived number would follow a mistaken edit and hide it.
VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcTypeMark, 5);
// The entry structs are listed before the messages that embed them. Their sizes are the strides of
// the arrays, so one byte too many here becomes 20 in a list of 20.
VLM_MSG_SIZE(CVLMCommon_Msg_GC_ItemCount, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_EquipSlotValue, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcOption, 71);
// This structure is not defined in this header, yet the room in CVLMCommon_Msg_G2C_GMWatchItems is
// built from 246 of it. Stating 43 here ties that message to the outside definition: one more byte
// would add 246 to its size.
VLM_MSG_SIZE(CItem2Client, 43);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CountRecord, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_CountRecord, m_byIndex, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_CountRecord, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_AddChengJiu, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AddChengJiu, m_byIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SetAttr, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SetAttr, m_byIndex, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SetAttr, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_IncAttr, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_IncAttr, m_byIndex, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_IncAttr, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_DecAttr, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_DecAttr, m_byIndex, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_DecAttr, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SetFlag0, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SetFlag0, m_byFlag0, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_KillNPCExpBeiShu, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_KillNPCExpBeiShu, m_byBeiShu, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_KillNPCExpBeiShu, m_dwEndTime, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroGroup, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroGroup, m_byGroup, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroGroup, m_dwGroupTime, 5);
// 4 bytes of header, ten DWORDs and one byte give 45. The odd total is intended and reflects the
// cut field at the end.
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroValues, 45);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwMoney0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwMoney1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwHuoLi, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwExp, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwOffLineExp, 20);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwZhenQi, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwJH_QMD, 28);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwHP, 32);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwMP, 36);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_dwPK, 40);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValues, m_byExtraValue, 44);
// 316 is the header and the 312-byte room, not the 300 bytes of the three blocks plus the header,
// which would be 304.
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SoulTexts, 316);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SoulTexts, m_byBlocks, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ApprenticeIds, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ApprenticeIds, m_dwIDs, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroTable486, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroTable486, m_byTable, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroValue611, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValue611, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ActivityReset, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActivityReset, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SoulList622, 307);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SoulList622, m_byList, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroTitleCheck, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroFashionMode, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroFashionMode, m_byMode, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroValue695, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroValue695, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Ignored224, 22);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Ignored224, m_byData, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Ignored405, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Ignored495, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Ignored495, m_byData, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ArenaResult, 605);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ArenaResult, m_byData, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ServerTransfer, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ServerTransfer, m_dwGSID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_Mount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_Mount, m_dwActorID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_WatchPlayer, 4335);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_WatchPlayer, m_byData, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_FightAttackState, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FightAttackState, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FightAttackState, m_byState, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_FashionMode0, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FashionMode0, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcTypeMarks, 105);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcTypeMarks, m_byCount, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcTypeMarks, m_Marks, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_FashionMode1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FashionMode1, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SetBus, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SetBus, m_dwActorID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SetBus, m_dwSeatOwner, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SetBus, m_bySeat, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_FashionMode2, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FashionMode2, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SoulLook, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SoulLook, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SoulLook, m_byFlag, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_MountChange, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MountChange, m_dwActorID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MountChange, m_dwMountType, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MountChange, m_byMountLevel, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcName, 28);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcName, m_dwNpcID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcName, m_wszName, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ActorColor, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorColor, m_dwObjID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorColor, m_dwTypeID, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorColor, m_byTranslucent, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ActorBubble, 526);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorBubble, m_dwTypeID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorBubble, m_dwObjID, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorBubble, m_wszText, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ActorGroup, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorGroup, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorGroup, m_byGroup, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcValue665, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcValue665, m_dwNpcID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcValue665, m_byValue, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_MapItemState, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemState, m_dwMapItemID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemState, m_byState, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_MapItemOut, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemOut, m_dwMapItemID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_MapItemIn, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_dwTypeID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_dwMapItemID, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_byCount, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_byState, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_byQuality, 14);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_byBind, 15);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_fX, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_MapItemIn, m_fZ, 20);
// The offsets below cover the unused blocks too, so a change in the length of a filler shows up at
// the filler's neighbour and not only in the total.
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroBase, 164);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byFlags, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byUnused0, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byFlag0, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwTouZi0, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byAttrs, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwServerTime, 28);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwDaily, 32);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwFiveDay, 36);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwDeadCount, 40);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwTitleID, 44);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byUnused1, 48);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byGroup, 52);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwGroupTime, 53);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byActivity57, 57);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_wActivity58, 58);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwChengJiuValue, 60);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwOpenSlots, 64);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byUnused2, 68);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwBagUnlockTime, 72);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byActivity76, 76);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwValue78, 78);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byActivity82, 82);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byGuide83, 83);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byDaily84, 84);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byDaily86, 86);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byMountSlot, 88);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byStringKind, 89);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byActivity90, 90);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byDouble92, 92);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byCountRecords, 94);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byDailyBytes, 118);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwDailyValues, 121);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byChengJiu, 133);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_byActivity153, 153);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwXinShouIntent0, 156);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroBase, m_dwXinShouIntent1, 160);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_BagItemConsumed, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_BagItemConsumed, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_BagItemConsumed, m_byAmount, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_SortItemsDone, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_SortItemsDone, m_byContainer, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_BagSlotsOpened, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_BagSlotsOpened, m_byOpenSlots, 4);
// 7 bytes in front and a single entry of 5. Enlarging m_Counts would raise this number above the
// length the catalogue gives.
VLM_MSG_SIZE(CVLMCommon_Msg_GC_ItemCounts, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_ItemCounts, m_byContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_ItemCounts, m_bySlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_ItemCounts, m_byCount, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_ItemCounts, m_Counts, 7);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_UseItem, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_UseItem, m_byContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_UseItem, m_bySlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_UseItem, m_byResult, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_DestroyItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_DestroyItem, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_DestroyItem, m_byResult, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_MoveItem, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_MoveItem, m_byFromContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_MoveItem, m_byFromSlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_MoveItem, m_byToContainer, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_MoveItem, m_byToSlot, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_MoveItem, m_byResult, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_BagUnlockTime, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BagUnlockTime, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BagUnlockTime, m_dwSeconds, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_BagSlotsOpenedByTime, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BagSlotsOpenedByTime, m_byOpenSlots, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_BagOpenNotice, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BagOpenNotice, m_byUnused, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ItemDurability, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ItemDurability, m_byContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ItemDurability, m_bySlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ItemDurability, m_dwDurability, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_EquipSlotValues, 99);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_EquipSlotValues, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_EquipSlotValues, m_byCount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_EquipSlotValues, m_Slots, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_Notice65, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_Notice65, m_dwValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_Notice65, m_byResult, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcTalk, 4106);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcTalk, m_dwNpcID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcTalk, m_wszText, 8);
// 9 + 45. Only the start of the packed names can be stated as an offset, since the place of the
// second name varies from message to message.
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfoNames205, 54);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames205, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames205, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames205, m_byNames, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfoName221, 29);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoName221, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoName221, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoName221, m_wszName, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_KuaFuNotice, 92);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_KuaFuNotice, m_byNames, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ClearAwardMarker, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfoName292, 33);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoName292, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoName292, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoName292, m_wszName, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfoNames343, 58);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames343, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames343, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames343, m_byNames, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfoNames346, 62);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames346, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames346, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoNames346, m_byNames, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ActorClipText, 46);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorClipText, m_dwActorID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorClipText, m_dwTime, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ActorClipText, m_wszText, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_RadarFlag, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_RadarFlag, m_byFlag, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_DaySignResult, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_DaySignResult, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_DaySignResult, m_byResult, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_RollingText, 83);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_RollingText, m_byColor, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_RollingText, m_wszText, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_TeamMateEffect, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_TeamMateEffect, m_dwNpcTypeID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Gain, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Gain, m_dwItemTypeID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Gain, m_dwLinkData, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Gain, m_dwPlayerID, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SpecialNotice591, 11);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SpecialNotice591, m_bySubCode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SpecialNotice591, m_wSeconds, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SpecialNotice591, m_dwTextID, 7);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfoMingGe, 33);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoMingGe, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoMingGe, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoMingGe, m_dwMingGeID, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfoMingGe, m_wszName, 13);
// 9 + 246 * 43 = 10587. The number depends on both the capacity and the item size, so it has to be
// worked out anew when either changes.
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_GMWatchItems, 10587);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_GMWatchItems, m_dwWatchedID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_GMWatchItems, m_byCount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_GMWatchItems, m_Items, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NoticeCode, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NoticeCode, m_byCode, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_RandomMark, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_RandomMark, m_byFlag, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_RandomMark, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcOptions, 1429);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcOptions, m_dwNpcID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcOptions, m_byCount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NpcOptions, m_Options, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_GC_SkillUpgrade, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_SkillUpgrade, m_dwSkillID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_GC_SkillUpgrade, m_byUnused, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_PlayerNpcEffect, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_PlayerNpcEffect, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_PlayerNpcEffect, m_dwNpcID, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_PlayerNpcEffect, m_dwEffect, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SkillAreaEffect, 36);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_dwSkillID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_dwKey, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_dwValue0, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_dwValue1, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_dwValue2, 20);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_dwValue3, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_fX, 28);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEffect, m_fZ, 32);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SkillAreaEnd, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillAreaEnd, m_dwKey, 4);
// 4 + 8 = 12 confirms that no padding lies between the header and the double.
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Progress, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Progress, m_dSeconds, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SkillPlayEvent, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillPlayEvent, m_dwCasterID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillPlayEvent, m_dwCasterTypeID, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillPlayEvent, m_dwEffect, 12);
VLM_MSG_LAYOUT_END
