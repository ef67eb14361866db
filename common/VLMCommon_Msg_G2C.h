#pragma once
// Message structures that a game server sends to the client (G2C_). The rules of
// VLMCommon_Msg_C2G.h hold here too. Messages with a counted tail have a room (the
// number of places in the structure); their fill operations keep the count and the length
// within it. A receiver reads them through CVLMCommon_Msg_Received
// (VLMCommon_Msg_Received.h), since the catalogue admits many of them shorter than their
// structure.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Msg_Layout.h"
#include "VLMCommon_Msg_Records.h"

namespace HuoDongCount {
// Kinds of activity counter; sent as one byte. The values come with the activity data.
enum E_HuoDongCountHuoDongType : uint8_t {};
}  // namespace HuoDongCount

#pragma pack(push, 1)

// ---- Header-only messages (length 4, set by the constructor) ----

class CVLMCommon_Msg_G2C_HuoDong_MapAI_20_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MapAI_20_QueRenBaoMing() { m_wType = 223; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_HuoDong_MapAI_17_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MapAI_17_QueRenBaoMing() { m_wType = 236; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_HuoDong_38_Del : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_38_Del() { m_wType = 361; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_HuoDong_MapAI_19_QueRenBaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MapAI_19_QueRenBaoMing() { m_wType = 372; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_Cancal_QunMoLuanWu : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Cancal_QunMoLuanWu() { m_wType = 489; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_FactionWar_Switch : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_FactionWar_Switch() { m_wType = 562; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_HuoDong_MapAI_17_Fail : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MapAI_17_Fail() { m_wType = 584; m_wLength = 4; }
};
class CVLMCommon_Msg_G2C_MiWuZhiJing_SwitchingMap : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_MiWuZhiJing_SwitchingMap() { m_wType = 618; m_wLength = 4; }
};

// ---- Fixed-length messages ----
// "(ctor)" marks a length that the constructor sets and Fill leaves.

class CVLMCommon_Msg_G2C_LoginRet : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_LoginRet();
  void Fill(BYTE byResult);                                // length 5
  void Fill(BYTE byResult, DWORD dwValue0, DWORD dwValue1);  // length 13
  BYTE m_byResult;
  DWORD m_dwValue0;
  DWORD m_dwValue1;
};

class CVLMCommon_Msg_G2C_AttackFail : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_AttackFail();
  // byValueA goes to byte 18, byValueB to byte 17; length 19.
  void Fill(BYTE byValue, DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, BYTE byValueA, BYTE byValueB);
  BYTE m_byValue;
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
  BYTE m_byValueB;
  BYTE m_byValueA;
};

class CVLMCommon_Msg_G2C_HuoDong_38_Data : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_38_Data();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // low bytes; length 6
  BYTE m_byValue0;
  BYTE m_byValue1;
};

class CVLMCommon_Msg_G2C_AttackInterrupt : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_AttackInterrupt();
  void Fill(BYTE byValue, DWORD dwValue0, DWORD dwValue1, DWORD dwValue2);  // length 17
  BYTE m_byValue;
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
};

// A player leaves the view.
class CVLMCommon_Msg_G2C_Out_Player : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Out_Player();
  void Fill(DWORD dwObjID);  // length 8
  DWORD m_dwObjID;
};

class CVLMCommon_Msg_G2C_FactionWar_NPCShow : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_FactionWar_NPCShow();  // length 21 (ctor)
  void Fill(DWORD dwValue0, DWORD dwValue1, float fX, float fZ, BYTE byValue);
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  float m_fX;
  float m_fZ;
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Answer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Answer();
  void Fill_P(DWORD dwValue0, DWORD dwValue1);  // length 12
  DWORD m_dwValue0;
  DWORD m_dwValue1;
};

class CVLMCommon_Msg_G2C_CopyYeYeShengGeStartTime : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CopyYeYeShengGeStartTime();  // length 8 (ctor)
  void Fill(DWORD dwTime);
  DWORD m_dwTime;
};

class CVLMCommon_Msg_G2C_CheckPos_NPC : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CheckPos_NPC();  // length 12 (ctor)
  void Fill(DWORD dwObjID, float fValue);
  DWORD m_dwObjID;
  float m_fValue;
};

class CVLMCommon_Msg_G2C_HuoDong_CountInc : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_CountInc();
  void Fill(HuoDongCount::E_HuoDongCountHuoDongType eCountType);  // length 5
  BYTE m_byCountType;
};

class CVLMCommon_Msg_G2C_PathSeed : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_PathSeed();  // length 8 (ctor)
  void Fill(DWORD dwSeed);
  DWORD m_dwSeed;
};

// Results of activity 19: five faction entries, five player entries and 8 bytes; the
// sender writes them field by field.
class CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwFactionCountMax = 5;
  static constexpr DWORD msc_dwPlayerCountMax = 5;

  struct CFaction {
    DWORD m_dwID;  // 0xFFFFFFFF = empty
    BYTE m_byData[24];
  };
  struct CPlayer {
    DWORD m_dwID;  // 0xFFFFFFFF = empty
    BYTE m_byData[28];
  };

  // Length 312; marks every entry empty.
  CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result();

  CFaction m_Factions[msc_dwFactionCountMax];
  CPlayer m_Players[msc_dwPlayerCountMax];
  BYTE m_byData[8];
};

class CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2);  // low bytes; length 7
  BYTE m_byValue0;
  BYTE m_byValue1;
  BYTE m_byValue2;
};

class CVLMCommon_Msg_G2C_F_PlayerAttackNPC : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_F_PlayerAttackNPC();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2);  // length 16
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
};

class CVLMCommon_Msg_G2C_GetHuoDongGift_Result : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_GetHuoDongGift_Result();  // length 5 (ctor), result 1
  void Fill(BYTE byResult);
  BYTE m_byResult;
};

class CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData();
  void Fill(BYTE byValue, DWORD dwValue);  // length 9
  BYTE m_byValue;
  DWORD m_dwValue;
};

class CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question();
  // length 32
  void Fill_P(DWORD dwValue0, double dTime, DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4);
  DWORD m_dwValue0;
  double m_dTime;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
  DWORD m_dwValue3;
  DWORD m_dwValue4;
};

class CVLMCommon_Msg_G2C_HuoDong_Delete : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_Delete();
  void Fill(BYTE byHuoDongType);  // length 5
  BYTE m_byHuoDongType;
};

// An NPC leaves the view.
class CVLMCommon_Msg_G2C_Out_NPC : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Out_NPC();
  void Fill(DWORD dwObjID);  // length 8
  DWORD m_dwObjID;
};

class CVLMCommon_Msg_G2C_HuoDong_MameGame_LuckySlot : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MameGame_LuckySlot();
  void Fill(BYTE byValue, DWORD dwValue);  // length 9
  BYTE m_byValue;
  DWORD m_dwValue;
};

class CVLMCommon_Msg_G2C_SkillCD : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SkillCD();  // length 12 (ctor)
  // Writes the u32 at 4 only; bytes 8-11 are written by the sender.
  void Fill(DWORD dwValue0);
  DWORD m_dwValue0;
  DWORD m_dwValue1;
};

class CVLMCommon_Msg_G2C_HuoDong_MengXingBaoKillCount : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MengXingBaoKillCount();
  void Fill(DWORD dwCount);  // length 8
  DWORD m_dwCount;
};

class CVLMCommon_Msg_G2C_HuoDong_Fail : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_Fail();
  void Fill(BYTE byHuoDongType, BYTE byValue);  // length 6
  BYTE m_byHuoDongType;
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_CopyLeiTaiStartTime : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CopyLeiTaiStartTime();  // length 8 (ctor)
  void Fill(DWORD dwTime);
  DWORD m_dwTime;
};

// Nine bytes written by the sender.
class CVLMCommon_Msg_G2C_HuoDong_WeekCount : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_WeekCount();  // length 13 (ctor)
  BYTE m_byCounts[9];
};

class CVLMCommon_Msg_G2C_HuoDong_CounterOne : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_CounterOne();
  void Fill(BYTE byHuoDongType, BYTE byValue);  // length 6
  BYTE m_byHuoDongType;
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_F_PlayerAttackPoint : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_F_PlayerAttackPoint();
  void Fill(DWORD dwValue0, DWORD dwValue1, float fX, float fZ);  // length 20
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  float m_fX;
  float m_fZ;
};

class CVLMCommon_Msg_G2C_HuoDong_MapAI_17_ChengHao : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MapAI_17_ChengHao();  // length 9 (ctor)
  void Fill(DWORD dwValue, BYTE byValue);
  DWORD m_dwValue;
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_CopyOpenYaBao : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CopyOpenYaBao();  // length 12 (ctor)
  void Fill(int nValue0, int nValue1);
  int m_nValue0;
  int m_nValue1;
};

class CVLMCommon_Msg_G2C_HuoDong_ShowMask : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_ShowMask();
  void Fill(DWORD dwMask);  // low byte; length 5
  BYTE m_byMask;
};

class CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuFail : public CRXNetwork_Parser_Msg {
public:
  // Why the join failed, one byte on the wire; its values belong to the activity.
  enum E_Ret : BYTE {};

  CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuFail();
  void Fill(E_Ret eRet);  // length 5
  BYTE m_byRet;
};

class CVLMCommon_Msg_G2C_HuoDong_MameGame_Open : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MameGame_Open();
  void Fill(DWORD dwValue);  // length 8
  DWORD m_dwValue;
};

// 59 counter bytes, zeroed by the constructor and written by the sender.
class CVLMCommon_Msg_G2C_HuoDong_CounterAll : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_CounterAll();  // length 63 (ctor)
  BYTE m_byCounts[59];
};

class CVLMCommon_Msg_G2C_SkillCommonCD : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SkillCommonCD();
  void Fill(DWORD dwValue);  // low byte; length 5
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_HuoDong_CountIncValue : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_CountIncValue();
  void Fill(HuoDongCount::E_HuoDongCountHuoDongType eCountType, BYTE byValue);  // length 6
  BYTE m_byCountType;
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao();
  void Fill(DWORD dwValue, BYTE byValue);  // length 9
  DWORD m_dwValue;
  BYTE m_byValue;
};

class CVLMCommon_Msg_G2C_NPC_FirstAttackObj : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NPC_FirstAttackObj();
  // a goes to 4, c to 8, b to 12; length 16.
  void Fill(DWORD dwA, DWORD dwB, DWORD dwC);
  DWORD m_dwA;
  DWORD m_dwC;
  DWORD m_dwB;
};

// An attack begins: at 9 and 13 either the target (type id and object id) or a target
// point on the ground (x and z); the client decides by the skill's launch type.
class CVLMCommon_Msg_G2C_BeginAttack : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_BeginAttack();
  // Arguments in offset order; length 25.
  void Fill(BYTE byValue, DWORD dwSkillID, DWORD dwTargetTypeID, DWORD dwTargetObjID, DWORD dwAttackerTypeID,
            DWORD dwAttackerObjID);
  void Fill(BYTE byValue, DWORD dwSkillID, float fX, float fZ, DWORD dwAttackerTypeID, DWORD dwAttackerObjID);
  BYTE m_byValue;
  DWORD m_dwSkillID;
  union {
    DWORD m_dwTargetTypeID;
    float m_fX;
  };
  union {
    DWORD m_dwTargetObjID;
    float m_fZ;
  };
  DWORD m_dwAttackerTypeID;
  DWORD m_dwAttackerObjID;
};

class CVLMCommon_Msg_G2C_CheckPos_Player : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CheckPos_Player();  // length 12 (ctor)
  void Fill(DWORD dwObjID, float fValue);
  DWORD m_dwObjID;
  float m_fValue;
};

class CVLMCommon_Msg_G2C_ItemCD : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ItemCD();  // length 8 (ctor)
  void Fill(DWORD dwItemTypeID);
  DWORD m_dwItemTypeID;
};

class CVLMCommon_Msg_G2C_HuoDongGift_LeftTime : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDongGift_LeftTime();  // length 8 (ctor)
  void Fill(DWORD dwTime);
  DWORD m_dwTime;
};

// Nine bytes written by the sender.
class CVLMCommon_Msg_G2C_HuoDong_DayCount : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_DayCount();  // length 13 (ctor)
  BYTE m_byCounts[9];
};

// The answer to an attack request: the serial echoes the client's counter; at 9 and 13
// the target or a ground point as in G2C_BeginAttack.
class CVLMCommon_Msg_G2C_Attack : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Attack();
  // The attacker comes first in the arguments and last in the body; length 25.
  void Fill(BYTE bySerial, DWORD dwAttackerTypeID, DWORD dwAttackerObjID, DWORD dwSkillID, DWORD dwTargetTypeID,
            DWORD dwTargetObjID);
  void Fill(BYTE bySerial, DWORD dwAttackerTypeID, DWORD dwAttackerObjID, DWORD dwSkillID, float fX, float fZ);
  BYTE m_bySerial;
  DWORD m_dwSkillID;
  union {
    DWORD m_dwTargetTypeID;
    float m_fX;
  };
  union {
    DWORD m_dwTargetObjID;
    float m_fZ;
  };
  DWORD m_dwAttackerTypeID;
  DWORD m_dwAttackerObjID;
};

class CVLMCommon_Msg_G2C_HuoDong_Insert : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_Insert();
  // length 29
  void Fill(BYTE byHuoDongType, double dTime, DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, DWORD dwValue3);
  BYTE m_byHuoDongType;
  double m_dTime;
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
  DWORD m_dwValue3;
};

class CVLMCommon_Msg_G2C_HuoDong_MameGame_Request_Ret : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_MameGame_Request_Ret();
  void Fill(DWORD dwValue, int nResult);  // length 12
  DWORD m_dwValue;
  int m_nResult;
};

// An object leaves the view; its type id tells players (sort 1) from NPCs (sort 2).
class CVLMCommon_Msg_G2C_Outgoing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_Outgoing();  // length 12 (ctor)
  void Fill(DWORD dwTypeID, DWORD dwObjID);
  DWORD m_dwTypeID;
  DWORD m_dwObjID;
};

class CVLMCommon_Msg_G2C_HuoDong_BaoMing : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_HuoDong_BaoMing();
  void Fill(BYTE byHuoDongType, DWORD dwValue);  // length 9
  BYTE m_byHuoDongType;
  DWORD m_dwValue;
};

class CVLMCommon_Msg_G2C_SwitchMap : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SwitchMap();
  // length 32
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, float fX, float fZ, DWORD dwValue4);
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
  DWORD m_dwValue3;
  float m_fX;
  float m_fZ;
  DWORD m_dwValue4;
};

class CVLMCommon_Msg_G2C_SelectPlayerRet : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SelectPlayerRet();  // length 5 (ctor)
  void Fill(BYTE byResult);
  BYTE m_byResult;
};

class CVLMCommon_Msg_G2C_F_PlayerAttackPlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_F_PlayerAttackPlayer();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2);  // length 16
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
};

class CVLMCommon_Msg_G2C_F_NPCAttackPlayer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_F_NPCAttackPlayer();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2);  // length 16
  DWORD m_dwValue0;
  DWORD m_dwValue1;
  DWORD m_dwValue2;
};

// ---- Variable-length messages ----
// A count above the room is cut to the room by the fill operations.

class CVLMCommon_Msg_G2C_HuoDong_MameGame_Question : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 4;

  CVLMCommon_Msg_G2C_HuoDong_MameGame_Question();
  // Length 9 + count; the bytes are written by the sender.
  void Fill_P(DWORD dwValue, BYTE byCount);
  DWORD m_dwValue;
  BYTE m_byCount;
  BYTE m_byValues[msc_dwCountMax];
};

// The hero's items.
class CVLMCommon_Msg_G2C_HeroItems : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 274;

  // Every record in its default state.
  CVLMCommon_Msg_G2C_HeroItems();
  // Length 5 + 43 x count: a u8 count reaches place 255 at most.
  void Fill_P(BYTE byCount);
  BYTE m_byCount;
  CItem2Client m_Items[msc_dwCountMax];
};

class CVLMCommon_Msg_G2C_CopyMapChat : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 513;

  CVLMCommon_Msg_G2C_CopyMapChat();
  // Length 4 + 2 x (n + 1), n the copied units; then Pad.
  void Fill_P(const wchar_t* pszText);
  // Zeroes the message's last UTF-16 unit.
  void Pad();
  WCHAR m_wszText[msc_dwTextMax];
};

class CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 4;

  struct CInfo {
    BYTE m_byData[33];
  };

  CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo();  // count 0
  // The count is cut to the room; length 5 + 33 x count.
  void Fill(DWORD dwCount);
  BYTE m_byCount;
  CInfo m_Infos[msc_dwCountMax];
};

class CVLMCommon_Msg_G2C_CreatePlayerRet : public CRXNetwork_Parser_Msg {
public:
  // The record in its default state.
  CVLMCommon_Msg_G2C_CreatePlayerRet();
  // Result 0 sends the record (length 2026), any other result only the result (5).
  void Fill_P(BYTE byResult);
  BYTE m_byResult;
  CPlayer2Client m_Player;
};

class CVLMCommon_Msg_G2C_NPCModifyAttrs : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 14;

  struct CAttr {
    BYTE m_byAttr;
    DWORD m_dwValue;  // a float's bits for some attributes
  };

  CVLMCommon_Msg_G2C_NPCModifyAttrs();
  // c goes to 4, a to 8, b to 12; length 17 + 5 x count; the entries are written by the
  // sender.
  void Fill_P(DWORD dwA, DWORD dwB, DWORD dwC, BYTE byCount);
  DWORD m_dwC;
  DWORD m_dwA;
  DWORD m_dwB;
  BYTE m_byCount;
  CAttr m_Attrs[msc_dwCountMax];
};

// The players of the account for the role screen.
class CVLMCommon_Msg_G2C_AccountPlayers : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 10;

  // Flags and count 0; every record in its default state.
  CVLMCommon_Msg_G2C_AccountPlayers();
  // p1, p2, p3 go to 4, 8, 12, p10 to 16, p5 to p9 to 20-36, and p4 is the count; bytes
  // 40-105 are written by the sender. Length 107 + 2021 x count.
  void Fill_P(DWORD dwP1, DWORD dwP2, DWORD dwP3, BYTE byCount, DWORD dwP5, DWORD dwP6, DWORD dwP7, DWORD dwP8,
              DWORD dwP9, DWORD dwP10);
  DWORD m_dwValues[9];       // 4
  DWORD m_dwValues2[16];     // 40
  BYTE m_byFlags;            // 104
  BYTE m_byValue;            // 105
  BYTE m_byCount;            // 106
  CPlayer2Client m_Players[msc_dwCountMax];  // 107
};

// The hero's own data. Field names carry the position of their value in Fill's
// argument list.
class CVLMCommon_Msg_G2C_HeroInfo : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 20;

  struct CPair {
    BYTE m_byKey;
    DWORD m_dwValue;
  };
  struct CEntry {
    BYTE m_byData[12];
  };

  // Zeroes the 16 bytes at 139 and the 20 pairs at 155.
  CVLMCommon_Msg_G2C_HeroInfo();
  // The arrays give 4 (p15), 6 (p16), 3 bytes (p21) and 3 (p22) values; a null array
  // zeroes its field. p11 is the count of the entries at 256, which the sender writes.
  // Length 256 + 12 x count.
  void Fill(DWORD dwP1, DWORD dwP2, DWORD dwP3, DWORD dwP4, DWORD dwP5, WORD wP6, DWORD dwP7, DWORD dwP8, BYTE byP9,
            UINT64 qwP10, BYTE byCount, BYTE byP12, WORD wP13, DWORD dwP14, const DWORD* pP15, const DWORD* pP16,
            DWORD dwP17, BYTE byP18, DWORD dwP19, DWORD dwP20, const BYTE* pP21, const DWORD* pP22, DWORD dwP23,
            DWORD dwP24, BYTE byP25, DWORD dwP26, BYTE byP27, BYTE byP28, BYTE byP29, BYTE byP30, BYTE byP31,
            BYTE byP32, WORD wP33);

  DWORD m_dwP1;         // 4
  DWORD m_dwP2;         // 8
  DWORD m_dwP3;         // 12
  DWORD m_dwP4;         // 16
  DWORD m_dwP5;         // 20
  WORD m_wP6;           // 24
  DWORD m_dwP7;         // 26
  DWORD m_dwP8;         // 30
  BYTE m_byP9;          // 34
  BYTE m_byP18;         // 35
  DWORD m_dwP19;        // 36
  DWORD m_dwP20;        // 40
  UINT64 m_qwP10;       // 44
  BYTE m_byP12;         // 52
  WORD m_wP13;          // 53
  DWORD m_dwP14;        // 55
  DWORD m_dwP17;        // 59
  DWORD m_dwP15[4];     // 63
  DWORD m_dwP16[6];     // 79
  BYTE m_byP21[3];      // 103
  DWORD m_dwP22[3];     // 106
  DWORD m_dwP23;        // 118
  DWORD m_dwP24;        // 122
  BYTE m_byP25;         // 126
  DWORD m_dwP26;        // 127
  BYTE m_byP31;         // 131
  BYTE m_byP32;         // 132
  WORD m_wP33;          // 133
  BYTE m_byP27;         // 135
  BYTE m_byP28;         // 136
  BYTE m_byP29;         // 137
  BYTE m_byP30;         // 138
  BYTE m_byReserved[16];  // 139
  CPair m_Pairs[20];    // 155
  BYTE m_byCount;       // 255
  CEntry m_Entries[msc_dwCountMax];  // 256
};

class CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 513;

  CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay();
  // Length 8 + 2 x (n + 1), n the copied units; then Pad.
  void Fill_P(DWORD dwValue, const wchar_t* pszText);
  // Zeroes the message's last UTF-16 unit.
  void Pad();
  DWORD m_dwValue;
  WCHAR m_wszText[msc_dwTextMax];
};

// The arena list: entries of a name, a value, a player type id and a quality.
class CVLMCommon_Msg_G2C_LeiTaiResult : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 20;
  static constexpr DWORD msc_dwNameMax = 10;

  struct CEntry {
    WCHAR m_wszName[msc_dwNameMax];  // 0
    WORD m_wValue;                   // 20
    DWORD m_dwTypeID;                // 22
    DWORD m_dwQuality;               // 26
  };

  // Every entry: value 0, type id 0, quality 0xFFFFFFFF.
  CVLMCommon_Msg_G2C_LeiTaiResult();
  // Length 5 + 30 x count. The last field is not a text, so nothing is padded: the
  // last entry's quality stays as written.
  void Fill_P(BYTE byCount);
  // Closes the message as the others' Pad does; the last field is a number, so no byte
  // changes.
  void Pad();
  BYTE m_byCount;
  CEntry m_Entries[msc_dwCountMax];
};

// Changed attributes of an object.
class CVLMCommon_Msg_G2C_ModifyAttrs : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 63;

  struct CAttr {
    BYTE m_byAttr;
    DWORD m_dwValue;  // a float's bits for some attributes
  };

  CVLMCommon_Msg_G2C_ModifyAttrs();  // byte 16 = 1
  // The object id goes to 4, a to 8, b to 12; length 18 + 5 x count; the entries are
  // written by the sender.
  void Fill_P(DWORD dwA, DWORD dwB, DWORD dwObjID, BYTE byCount);
  DWORD m_dwObjID;
  DWORD m_dwA;
  DWORD m_dwB;
  BYTE m_byValue;
  BYTE m_byCount;
  CAttr m_Attrs[msc_dwCountMax];
};

class CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwPosMax = 30;

  CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos();  // count 0
  // The count is cut to the room; length 5 + 2 x count.
  void Fill(DWORD dwCount);
  BYTE m_byCount;
  WORD m_wPos[msc_dwPosMax];
};

// The objects that an attack hit: kind 0 names an object (type id, object id), any
// other kind a ground point (x, z).
class CVLMCommon_Msg_G2C_AttackObjs : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCountMax = 30;

  struct CObj {
    DWORD m_dwKind;
    union {
      DWORD m_dwTypeID;
      float m_fX;
    };
    union {
      DWORD m_dwObjID;
      float m_fZ;
    };
  };

  CVLMCommon_Msg_G2C_AttackObjs();
  // The count is cut to the room; length 13 + 12 x count; the entries are written by the
  // sender.
  void Fill(BYTE byValue, DWORD dwAttackerObjID, DWORD dwCount);
  BYTE m_byValue;
  DWORD m_dwAttackerObjID;
  DWORD m_dwCount;
  CObj m_Objs[msc_dwCountMax];
};

// ---- Messages of the login session ----
// Length sizeof from the constructor; Fill leaves it.

class CVLMCommon_Msg_G2C_NpcFuncResult265 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_NpcFuncResult265();
  void Fill(BYTE byResult);
  BYTE m_byResult;  // 4
};

// A role was renamed: the new name, NUL-terminated when shorter than its room.
class CVLMCommon_Msg_G2C_PlayerRenamed : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 7;

  CVLMCommon_Msg_G2C_PlayerRenamed();
  // Length 8 + 2 x (n + 1) for the n units copied (at most the room - 1).
  void Fill_P(DWORD dwPlayerID, const wchar_t* pszName);
  DWORD m_dwPlayerID;               // 4
  WCHAR m_wszName[msc_dwNameMax];   // 8
};

// The ids of the current role's soul slots: one bit per slot of each of three souls.
class CVLMCommon_Msg_G2C_SoulSlotIDs : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwSoulCount = 3;

  CVLMCommon_Msg_G2C_SoulSlotIDs();
  void Fill(DWORD dwFirstID, WORD wMask0, WORD wMask1, WORD wMask2);
  DWORD m_dwFirstID;                 // 4
  WORD m_wMasks[msc_dwSoulCount];    // 8, 10, 12
};

class CVLMCommon_Msg_G2C_CashBalance : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_CashBalance();
  void Fill(DWORD dwBalance);
  DWORD m_dwBalance;  // 4
};

// The session was closed by the server; the body is not read.
class CVLMCommon_Msg_G2C_SessionClosed : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_SessionClosed();
  DWORD m_dwValue;  // 4
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_20_QueRenBaoMing, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_17_QueRenBaoMing, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_38_Del, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_19_QueRenBaoMing, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Cancal_QunMoLuanWu, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_FactionWar_Switch, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_17_Fail, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_MiWuZhiJing_SwitchingMap, 4);

VLM_MSG_SIZE(CVLMCommon_Msg_G2C_LoginRet, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_LoginRet, m_dwValue0, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_LoginRet, m_dwValue1, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_AttackFail, 19);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AttackFail, m_dwValue2, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AttackFail, m_byValueB, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AttackFail, m_byValueA, 18);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_38_Data, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_AttackInterrupt, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AttackInterrupt, m_dwValue2, 13);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Out_Player, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_FactionWar_NPCShow, 21);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FactionWar_NPCShow, m_fX, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_FactionWar_NPCShow, m_byValue, 20);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Answer, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CopyYeYeShengGeStartTime, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CheckPos_NPC, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_CheckPos_NPC, m_fValue, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_CountInc, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_PathSeed, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result, 312);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result, m_Factions, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result, m_Players, 144);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result, m_byData, 304);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount, 7);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_F_PlayerAttackNPC, 16);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_GetHuoDongGift_Result, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question, 32);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question, m_dTime, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question, m_dwValue4, 28);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_Delete, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Out_NPC, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MameGame_LuckySlot, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SkillCD, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SkillCD, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MengXingBaoKillCount, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_Fail, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CopyLeiTaiStartTime, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_WeekCount, 13);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_CounterOne, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_F_PlayerAttackPoint, 20);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_F_PlayerAttackPoint, m_fX, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_F_PlayerAttackPoint, m_fZ, 16);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_17_ChengHao, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CopyOpenYaBao, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_ShowMask, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuFail, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MameGame_Open, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_CounterAll, 63);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SkillCommonCD, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_CountIncValue, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao, m_byValue, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NPC_FirstAttackObj, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NPC_FirstAttackObj, m_dwC, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NPC_FirstAttackObj, m_dwB, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_BeginAttack, 25);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BeginAttack, m_dwSkillID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BeginAttack, m_fX, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BeginAttack, m_dwTargetObjID, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BeginAttack, m_dwAttackerTypeID, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_BeginAttack, m_dwAttackerObjID, 21);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CheckPos_Player, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ItemCD, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDongGift_LeftTime, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_DayCount, 13);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Attack, 25);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Attack, m_dwSkillID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Attack, m_dwTargetTypeID, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Attack, m_fZ, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Attack, m_dwAttackerTypeID, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Attack, m_dwAttackerObjID, 21);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_Insert, 29);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_Insert, m_dTime, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_Insert, m_dwValue3, 25);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MameGame_Request_Ret, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_Outgoing, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_Outgoing, m_dwObjID, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_BaoMing, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SwitchMap, 32);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SwitchMap, m_fX, 20);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SwitchMap, m_dwValue4, 28);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SelectPlayerRet, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_F_PlayerAttackPlayer, 16);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_F_NPCAttackPlayer, 16);

VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MameGame_Question, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MameGame_Question, m_byCount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MameGame_Question, m_byValues, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroItems, 11787);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroItems, m_Items, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CopyMapChat, 1030);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo, 137);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo, m_Infos, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CreatePlayerRet, 2026);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_CreatePlayerRet, m_Player, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NPCModifyAttrs, 87);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NPCModifyAttrs, m_byCount, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_NPCModifyAttrs, m_Attrs, 17);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_AccountPlayers, 20317);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AccountPlayers, m_dwValues2, 40);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AccountPlayers, m_byFlags, 104);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AccountPlayers, m_byCount, 106);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AccountPlayers, m_Players, 107);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HeroInfo, 496);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_wP6, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_byP18, 35);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_qwP10, 44);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_dwP17, 59);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_dwP15, 63);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_dwP16, 79);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_byP21, 103);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_dwP22, 106);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_dwP26, 127);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_wP33, 133);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_byP30, 138);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_byReserved, 139);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_Pairs, 155);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_byCount, 255);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_HeroInfo, m_Entries, 256);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay, 1034);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay, m_wszText, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_LeiTaiResult::CEntry, 30);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_LeiTaiResult::CEntry, m_wValue, 20);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_LeiTaiResult::CEntry, m_dwQuality, 26);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_LeiTaiResult, 605);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ModifyAttrs, 333);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ModifyAttrs, m_byValue, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ModifyAttrs, m_Attrs, 18);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos, 65);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_AttackObjs, 373);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AttackObjs, m_dwCount, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_AttackObjs, m_Objs, 13);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_NpcFuncResult265, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_PlayerRenamed, 22);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_PlayerRenamed, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_PlayerRenamed, m_wszName, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SoulSlotIDs, 14);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SoulSlotIDs, m_dwFirstID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_SoulSlotIDs, m_wMasks, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_CashBalance, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_CashBalance, m_dwBalance, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_SessionClosed, 8);
VLM_MSG_LAYOUT_END
