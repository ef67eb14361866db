#pragma once
// Records that travel inside messages: the item as the client sees it (CItem2Client), an
// avatar soul's set (CYuanShen2Client), a player of the account as the role screen shows
// it (CPlayer2Client) and the item as the server stores it (CItem2DB). All are packed
// byte images with plain copies; text fields hold UTF-16 units.
#include <windows.h>

#include "VLMCommon_Msg_Layout.h"

#pragma pack(push, 1)

// One item, 43 bytes. The 22 bytes at 21 depend on the item's sort (type id / 100000 %
// 100): equipment (5) and mounts (7) give them a meaning, consumables, task items,
// materials and blueprints (3, 4, 6, 9) leave them unused.
class CItem2Client {
public:
  // The default record: Init(0, 0, 1, 0).
  CItem2Client();

  // Writes the type id at 8, dwID at 0, the count at 16 and dwValue at 4, clears byte 12
  // and the time value, and, for a type id other than 0, sets the tail by the item's sort.
  // A sort without a tail layout (8 and above, 1, 2) keeps the tail and prints one
  // console line naming the type id.
  void Init(DWORD dwTypeID, DWORD dwID, BYTE byCount, DWORD dwValue);

  DWORD m_dwID;        // 0: the item's own id
  DWORD m_dwValue;     // 4
  DWORD m_dwTypeID;    // 8: item type id
  BYTE m_byValue0;     // 12
  BYTE m_byValue1;     // 13
  BYTE m_byFlag;       // 14: non-zero = set
  BYTE m_byValue2;     // 15
  BYTE m_byCount;      // 16: stack count
  DWORD m_dwTime;      // 17: time value, 0xFFFFFFFF = none
  BYTE m_byTail[22];   // 21: by sort
};

// One avatar soul's set, 656 bytes: its type id, level, five flag bytes and the worn
// items of its 15 equipment places.
class CYuanShen2Client {
public:
  static constexpr DWORD msc_dwEquipCount = 15;

  // Type id 0, level 1, flags 0, 0, 1, 0, 1, every item the default record.
  CYuanShen2Client();

  DWORD m_dwTypeID;                      // 0
  WORD m_wLevel;                         // 4
  BYTE m_byFlags[5];                     // 6
  CItem2Client m_Items[msc_dwEquipCount];  // 11
};

// One player of the account, 2021 bytes.
class CPlayer2Client {
public:
  static constexpr DWORD msc_dwYuanShenCount = 3;
  static constexpr DWORD msc_dwNameMax = 10;  // UTF-16 units, terminator included
  // m_bySoulPage of a role whose soul page has not been opened yet: below the level of the
  // second soul the character window keeps it closed.
  static constexpr BYTE msc_bySoulPageClosed = 1;

  // Bytes 0-30 zero, soul count 1, soul index 0, three default soul sets, empty name;
  // the name's remaining units are left as they are.
  CPlayer2Client();

  DWORD m_dwID;            // 0: role id
  BYTE m_byValue0;         // 4
  DWORD m_dwValue0;        // 5
  DWORD m_dwValue1;        // 9
  DWORD m_dwLastTime;      // 13: last time played
  DWORD m_dwValue2;        // 17
  BYTE m_bySoulPage;       // 21: the soul page's state (msc_bySoulPageClosed: not yet opened)
  DWORD m_dwValue3;        // 22
  BYTE m_byRename;         // 26: rename flag
  DWORD m_dwValue4;        // 27
  BYTE m_byYuanShenCount;  // 31
  BYTE m_byYuanShenIndex;  // 32: the current soul set
  CYuanShen2Client m_YuanShen[msc_dwYuanShenCount];  // 33
  WCHAR m_wszName[msc_dwNameMax];                    // 2001
};

// The item as the server stores it, 120 bytes. No code here reads its fields.
class CItem2DB {
public:
  static constexpr DWORD msc_dwSize = 120;

  // Leaves the bytes as they are.
  CItem2DB() {}
  // Zeroes all 120 bytes.
  void Clear();

  BYTE m_byData[msc_dwSize];
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CItem2Client, 43);
VLM_MSG_OFFSET(CItem2Client, m_dwTypeID, 8);
VLM_MSG_OFFSET(CItem2Client, m_byValue0, 12);
VLM_MSG_OFFSET(CItem2Client, m_byFlag, 14);
VLM_MSG_OFFSET(CItem2Client, m_byCount, 16);
VLM_MSG_OFFSET(CItem2Client, m_dwTime, 17);
VLM_MSG_OFFSET(CItem2Client, m_byTail, 21);
VLM_MSG_SIZE(CYuanShen2Client, 656);
VLM_MSG_OFFSET(CYuanShen2Client, m_wLevel, 4);
VLM_MSG_OFFSET(CYuanShen2Client, m_byFlags, 6);
VLM_MSG_OFFSET(CYuanShen2Client, m_Items, 11);
VLM_MSG_SIZE(CPlayer2Client, 2021);
VLM_MSG_OFFSET(CPlayer2Client, m_dwLastTime, 13);
VLM_MSG_OFFSET(CPlayer2Client, m_bySoulPage, 21);
VLM_MSG_OFFSET(CPlayer2Client, m_byRename, 26);
VLM_MSG_OFFSET(CPlayer2Client, m_dwValue4, 27);
VLM_MSG_OFFSET(CPlayer2Client, m_byYuanShenCount, 31);
VLM_MSG_OFFSET(CPlayer2Client, m_YuanShen, 33);
VLM_MSG_OFFSET(CPlayer2Client, m_wszName, 2001);
VLM_MSG_SIZE(CItem2DB, 120);
VLM_MSG_LAYOUT_END
