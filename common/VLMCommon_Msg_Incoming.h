#pragma once
// Appearance messages: a player (G2C_Incoming_Player, 379) or an NPC (G2C_Incoming_NPC,
// 620) comes into the client's view. Small numbers travel in bit fields of a fixed part;
// the fields that usually hold a common default are sent only when they differ from it
// (a mask tells which were sent); counted lists follow. The server builds a message with
// Fill_P; the client unpacks it with Set into a plain record (_CL) and copies the record
// into its actor.
//
// Behind the fixed part a byte area is written and read in sequence: the optional fields
// present, in stream order; for a player four short texts (u8 count, UTF-16 units without
// terminator); the corners (u32, x and z in 16-bit hundredths); for a player the
// equipment entries (u32); the buffs (29 bytes each). The length is the fixed part plus
// what the area used.
//
// Set never trusts the counts it is sent: it reads nothing past the message's length
// (what is missing reads as zero), takes at most the record's room of corners and buffs
// and skips equipment entries whose place is beyond the record, still moving past every
// entry the message holds.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Msg_Layout.h"
#include "VLMCommon_Msg_Path.h"

#pragma pack(push, 1)

// One buff on an actor, 29 bytes: the buff id (0 marks an empty place) and 25 bytes that
// the client's buff feature reads.
class CBuff2Client {
public:
  DWORD m_dwBuffID;
  BYTE m_byData[25];
};

namespace NSync {

// One worn item on the wire: bits 0-19 the item type id, bits 20-26 a 7-bit value, bits
// 27-31 the equipment place (0 to 14).
class CPlayerEquip {
public:
  DWORD m_dwData;
};

}  // namespace NSync

// An NPC as the client keeps it, 1526 bytes.
class CVLMCommon_Msg_G2C_Incoming_NPC_CL {
public:
  static constexpr DWORD msc_dwCornerMax = 100;
  static constexpr DWORD msc_dwBuffCountMax = 10;

  // Every buff place empty (zeroed whole); nothing else is set.
  CVLMCommon_Msg_G2C_Incoming_NPC_CL();

  DWORD m_dwObjID;    // 0
  DWORD m_dwTypeID;   // 4
  DWORD m_dwHP;       // 8
  DWORD m_dwMaxHP;    // 12
  WORD m_wLevel;      // 16
  DWORD m_dwValueA;   // 18
  DWORD m_dwValueB;   // 22
  BYTE m_byFlag;      // 26
  float m_fSpeed;     // 27
  float m_fFacing;    // 31
  BYTE m_byCornerCount;  // 35: corners set in m_Corners
  CVLMCommon_Msg_Vector3 m_Corners[msc_dwCornerMax];  // 36
  CBuff2Client m_Buffs[msc_dwBuffCountMax];           // 1236
};

class CVLMCommon_Msg_G2C_Incoming_NPC : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwDataMax = 1526;

  CVLMCommon_Msg_G2C_Incoming_NPC();

  // Builds the message. The level keeps 7 bits, the corner count 7 and the buff count 4;
  // a null list sends no entries. Facing 0.0, speed 3.0, values A and B 0 and an HP equal
  // to the maximum are not sent.
  void Fill_P(DWORD dwObjID, DWORD dwTypeID, DWORD dwHP, DWORD dwMaxHP, WORD wLevel, DWORD dwValueA,
              DWORD dwValueB, float fSpeed, float fFacing, const DWORD* pCorners, BYTE byCornerCount,
              const CBuff2Client* pBuffs, BYTE byBuffCount);
  // Unpacks into pCL (null: nothing). Fields that were not sent get their defaults.
  void Set(CVLMCommon_Msg_G2C_Incoming_NPC_CL* pCL) const;

  // bits 0-19 object id, 20-26 level, 27 flag, 28-31 buff count
  DWORD m_dwBits;
  // bits 4-10 corner count, 11-15 mask of the optional fields (facing, speed, A, B, HP)
  WORD m_wBits;
  DWORD m_dwTypeID;
  DWORD m_dwMaxHP;
  BYTE m_byData[msc_dwDataMax];
};

// A player as the client keeps it, 1850 bytes. Values named by a letter are set by the
// server and read by the client's actor code.
class CVLMCommon_Msg_G2C_Incoming_Player_CL {
public:
  static constexpr DWORD msc_dwCornerMax = 100;
  static constexpr DWORD msc_dwBuffCountMax = 10;
  static constexpr DWORD msc_dwEquipCountMax = 15;
  static constexpr DWORD msc_dwPlayerNameMax = 10;  // UTF-16 units, terminator included
  static constexpr DWORD msc_dwFactionNameMax = 12;
  static constexpr DWORD msc_dwBoothNameMax = 65;
  static constexpr DWORD msc_dwUserNameMax = 17;

  // One equipment place.
  struct CEquip {
    DWORD m_dwTypeID;  // 0 = nothing worn
    BYTE m_byValue;
  };

  // Every equipment place and buff place empty (zeroed whole); nothing else is set.
  CVLMCommon_Msg_G2C_Incoming_Player_CL();

  DWORD m_dwObjID;       // 0
  DWORD m_dwTypeID;      // 4
  WORD m_wLevel;         // 8
  WORD m_wValueU;        // 10
  BYTE m_byValue12;      // 12
  BYTE m_byValue13;      // 13
  BYTE m_byCornerCount;  // 14: corners set in m_Corners
  BYTE m_byFlagF1;       // 15
  BYTE m_byValueV3;      // 16
  BYTE m_byValueV2a;     // 17
  BYTE m_byValueS;       // 18
  DWORD m_dwValueV2b;    // 19
  DWORD m_dwValueV2d;    // 23
  BYTE m_byValueV3b;     // 27
  BYTE m_byValueV2c;     // 28
  BYTE m_byFlagF2;       // 29
  DWORD m_dwHP;          // 30
  DWORD m_dwMaxHP;       // 34
  DWORD m_dwValueC;      // 38
  DWORD m_dwValueM;      // 42
  float m_fSpeed;        // 46
  float m_fFacing;       // 50
  DWORD m_dwSkillID;     // 54: skill in use
  BYTE m_byKind;         // 58: kind K
  BYTE m_byValueP;       // 59
  BYTE m_byValueQ;       // 60
  DWORD m_dwValueR;      // 61
  DWORD m_dwValueG;      // 65
  BYTE m_byValueG1;      // 69
  BYTE m_byValueG2;      // 70
  CVLMCommon_Msg_Vector3 m_Corners[msc_dwCornerMax];  // 71
  WCHAR m_wszName[msc_dwPlayerNameMax];               // 1271
  WCHAR m_wszBoothName[msc_dwBoothNameMax];           // 1291
  WCHAR m_wszFactionName[msc_dwFactionNameMax];       // 1421
  CEquip m_Equips[msc_dwEquipCountMax];               // 1445
  CBuff2Client m_Buffs[msc_dwBuffCountMax];           // 1520
  WCHAR m_wszName57[msc_dwPlayerNameMax];             // 1810: extra name of kind 0x57
  WCHAR m_wszName5B[msc_dwPlayerNameMax];             // 1830: extra name of kind 0x5B
};

class CVLMCommon_Msg_G2C_Incoming_Player : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwDataMax = 1850;

  CVLMCommon_Msg_G2C_Incoming_Player();

  // Builds the message. The player type id travels as its 3-bit index (an unknown id as
  // index 0); bit-field values are cut to their widths (level and corner count 7 bits,
  // equipment and buff counts 5); texts are cut to their capacities (name 10, booth
  // name 65, faction name 12, extra name 10) and a null text is sent empty; a null list
  // sends no entries. The booth name is the last text argument but the second text sent.
  void Fill_P(DWORD dwObjID, DWORD dwTypeID, WORD wLevel, BYTE byValueU, BYTE byUnused0, BYTE byUnused1,
              BYTE byFlagF1, BYTE byValueV3, BYTE byValueV2a, DWORD dwValueS, DWORD dwHP, DWORD dwMaxHP,
              DWORD dwValueC, DWORD dwValueM, float fSpeed, float fFacing, DWORD dwSkillID, BYTE byKind,
              BYTE byValueP, BYTE byValueQ, DWORD dwValueR, DWORD dwValueG, BYTE byValueG1, BYTE byValueG2,
              const wchar_t* pszName, const wchar_t* pszFactionName, const wchar_t* pszBoothName,
              const NSync::CPlayerEquip* pEquips, BYTE byEquipCount, const DWORD* pCorners, BYTE byCornerCount,
              const CBuff2Client* pBuffs, BYTE byBuffCount, BYTE byValueV2b, BYTE byValueV3b, BYTE byValueV2c,
              BYTE byFlagF2, const wchar_t* pszExtraName, BYTE byValueV2d);
  // Unpacks into pCL (null: nothing). Fields that were not sent get their defaults; the
  // extra name lands in the place of kind 0x57 or 0x5B, or is dropped for other kinds.
  void Set(CVLMCommon_Msg_G2C_Incoming_Player_CL* pCL) const;

  DWORD m_dwObjID;  // 4
  // bits 0-2 type index, 3-9 level, 14 F1, 15-17 V3, 18-19 V2a, 20-22 V3b, 23-24 V2b,
  // 25-31 corner count
  DWORD m_dwBitsA;  // 8
  // bits 0-4 equipment count, 5-9 buff count, 10-11 V2c, 12 F2, 13-14 V2d
  WORD m_wBitsB;    // 12
  DWORD m_dwMaxHP;  // 14
  DWORD m_dwValueM; // 18
  DWORD m_dwMask;   // 22: optional fields sent
  BYTE m_byValueU;  // 26
  BYTE m_byData[msc_dwDataMax];  // 27
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CBuff2Client, 29);
VLM_MSG_SIZE(NSync::CPlayerEquip, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Incoming_NPC_CL, 1526);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC_CL, m_wLevel, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC_CL, m_byFlag, 26);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC_CL, m_fSpeed, 27);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC_CL, m_byCornerCount, 35);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC_CL, m_Corners, 36);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC_CL, m_Buffs, 1236);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Incoming_NPC, 1544);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC, m_wBits, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC, m_dwTypeID, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC, m_dwMaxHP, 14);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_NPC, m_byData, 18);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Incoming_Player_CL::CEquip, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Incoming_Player_CL, 1850);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_wValueU, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_byCornerCount, 14);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_byValueS, 18);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_dwValueV2b, 19);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_byValueV3b, 27);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_dwHP, 30);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_fSpeed, 46);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_dwSkillID, 54);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_dwValueR, 61);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_byValueG2, 70);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_Corners, 71);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_wszName, 1271);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_wszBoothName, 1291);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_wszFactionName, 1421);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_Equips, 1445);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_Buffs, 1520);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_wszName57, 1810);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player_CL, m_wszName5B, 1830);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Incoming_Player, 1877);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player, m_dwBitsA, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player, m_wBitsB, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player, m_dwMaxHP, 14);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player, m_dwMask, 22);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player, m_byValueU, 26);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Incoming_Player, m_byData, 27);
VLM_MSG_LAYOUT_END
