/*
 * Builds the messages a game server sends to the client, one class per type number. A constructor
 * stamps the type, and a Fill method stores the payload and, unless the constructor has done so,
 * the total length with the 4-byte header included. Fixed messages take sizeof(*this) as length;
 * variable ones add the used entries or text units to a fixed part, so the unused tail of the
 * structure is not counted. Where the constructor sets no length, a Fill must run before the
 * message is sent. The length must also stay within the bounds the client registers for that type,
 * or its framer will not cut the message.
 */
#include "VLMCommon_Msg_G2C.h"

#include <cstring>

#include "VLMCommon_Msg_Local.h"

namespace {

// A count cut to the room of its structure.
inline DWORD InRoom(DWORD dwCount, DWORD dwRoom) { return dwCount < dwRoom ? dwCount : dwRoom; }

}  // namespace

// Sets the type only. The length depends on which Fill follows, so one of the two must be called.
CVLMCommon_Msg_G2C_LoginRet::CVLMCommon_Msg_G2C_LoginRet() { m_wType = 200; }
// Short form: 5 bytes are the 4-byte header plus the result byte. The two DWORDs are left as they
// were and lie outside the length.
void CVLMCommon_Msg_G2C_LoginRet::Fill(BYTE byResult) {
  m_byResult = byResult;
  m_wLength = 5;
}
// Long form: the whole structure counts, so both values travel behind the result. The receiver can
// tell the two forms apart by length.
void CVLMCommon_Msg_G2C_LoginRet::Fill(BYTE byResult, DWORD dwValue0, DWORD dwValue1) {
  m_byResult = byResult;
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_AttackFail::CVLMCommon_Msg_G2C_AttackFail() { m_wType = 202; }
// The stores go by member name, so writing B before A changes nothing; the wire layout comes from
// the declaration in the header alone.
void CVLMCommon_Msg_G2C_AttackFail::Fill(BYTE byValue, DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, BYTE byValueA,
                                         BYTE byValueB) {
  m_byValue = byValue;
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_byValueB = byValueB;
  m_byValueA = byValueA;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_38_Data::CVLMCommon_Msg_G2C_HuoDong_38_Data() { m_wType = 210; }
// Both values travel as one byte each, so only the low 8 bits survive: 300 would arrive as 44.
// Callers have to keep them within 0 to 255.
void CVLMCommon_Msg_G2C_HuoDong_38_Data::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_byValue0 = static_cast<BYTE>(dwValue0);
  m_byValue1 = static_cast<BYTE>(dwValue1);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_AttackInterrupt::CVLMCommon_Msg_G2C_AttackInterrupt() { m_wType = 214; }
void CVLMCommon_Msg_G2C_AttackInterrupt::Fill(BYTE byValue, DWORD dwValue0, DWORD dwValue1, DWORD dwValue2) {
  m_byValue = byValue;
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_Out_Player::CVLMCommon_Msg_G2C_Out_Player() { m_wType = 219; }
void CVLMCommon_Msg_G2C_Out_Player::Fill(DWORD dwObjID) {
  m_dwObjID = dwObjID;
  m_wLength = sizeof(*this);
}

// The length is already complete here, because the size never varies; Fill then has only the
// payload to store and can be repeated on the same object.
CVLMCommon_Msg_G2C_FactionWar_NPCShow::CVLMCommon_Msg_G2C_FactionWar_NPCShow() {
  m_wType = 230;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_FactionWar_NPCShow::Fill(DWORD dwValue0, DWORD dwValue1, float fX, float fZ, BYTE byValue) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_fX = fX;
  m_fZ = fZ;
  m_byValue = byValue;
}

CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Answer::CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Answer() { m_wType = 231; }
void CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Answer::Fill_P(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_CopyYeYeShengGeStartTime::CVLMCommon_Msg_G2C_CopyYeYeShengGeStartTime() {
  m_wType = 240;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_CopyYeYeShengGeStartTime::Fill(DWORD dwTime) { m_dwTime = dwTime; }

CVLMCommon_Msg_G2C_CheckPos_NPC::CVLMCommon_Msg_G2C_CheckPos_NPC() {
  m_wType = 243;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_CheckPos_NPC::Fill(DWORD dwObjID, float fValue) {
  m_dwObjID = dwObjID;
  m_fValue = fValue;
}

CVLMCommon_Msg_G2C_HuoDong_CountInc::CVLMCommon_Msg_G2C_HuoDong_CountInc() { m_wType = 245; }
// The enumerator is sent as a single byte, so the enumeration must not grow past 255 without a
// wider field on both sides.
void CVLMCommon_Msg_G2C_HuoDong_CountInc::Fill(HuoDongCount::E_HuoDongCountHuoDongType eCountType) {
  m_byCountType = static_cast<BYTE>(eCountType);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_PathSeed::CVLMCommon_Msg_G2C_PathSeed() {
  m_wType = 253;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_PathSeed::Fill(DWORD dwSeed) { m_dwSeed = dwSeed; }

CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result::CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result() {
  m_wType = 262;
  m_wLength = sizeof(*this);
  // Every faction and player slot starts with the id 0xFFFFFFFF instead of 0. The length covers
  // the full structure, so slots that nobody fills are sent too and carry this id.
  for (CFaction& faction : m_Factions) faction.m_dwID = 0xFFFFFFFFu;
  for (CPlayer& player : m_Players) player.m_dwID = 0xFFFFFFFFu;
}

CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount::CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount() { m_wType = 370; }
void CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2) {
  m_byValue0 = static_cast<BYTE>(dwValue0);
  m_byValue1 = static_cast<BYTE>(dwValue1);
  m_byValue2 = static_cast<BYTE>(dwValue2);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_F_PlayerAttackNPC::CVLMCommon_Msg_G2C_F_PlayerAttackNPC() { m_wType = 373; }
void CVLMCommon_Msg_G2C_F_PlayerAttackNPC::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_wLength = sizeof(*this);
}

// The result starts as 1, so a message sent without Fill reports 1, not 0.
CVLMCommon_Msg_G2C_GetHuoDongGift_Result::CVLMCommon_Msg_G2C_GetHuoDongGift_Result() : m_byResult(1) {
  m_wType = 386;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_GetHuoDongGift_Result::Fill(BYTE byResult) { m_byResult = byResult; }

CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData::CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData() { m_wType = 390; }
void CVLMCommon_Msg_G2C_HuoDong_MameGame_SyncData::Fill(BYTE byValue, DWORD dwValue) {
  m_byValue = byValue;
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question::CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question() { m_wType = 394; }
// The double stands between DWORD arguments, and C++ converts silently between the two. A call
// with swapped arguments still compiles and sends wrong values.
void CVLMCommon_Msg_G2C_HuoDong_YeYeShengGe_Question::Fill_P(DWORD dwValue0, double dTime, DWORD dwValue1,
                                                             DWORD dwValue2, DWORD dwValue3, DWORD dwValue4) {
  m_dwValue0 = dwValue0;
  m_dTime = dTime;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_dwValue3 = dwValue3;
  m_dwValue4 = dwValue4;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_Delete::CVLMCommon_Msg_G2C_HuoDong_Delete() { m_wType = 411; }
void CVLMCommon_Msg_G2C_HuoDong_Delete::Fill(BYTE byHuoDongType) {
  m_byHuoDongType = byHuoDongType;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_Out_NPC::CVLMCommon_Msg_G2C_Out_NPC() { m_wType = 417; }
void CVLMCommon_Msg_G2C_Out_NPC::Fill(DWORD dwObjID) {
  m_dwObjID = dwObjID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_MameGame_LuckySlot::CVLMCommon_Msg_G2C_HuoDong_MameGame_LuckySlot() { m_wType = 422; }
void CVLMCommon_Msg_G2C_HuoDong_MameGame_LuckySlot::Fill(BYTE byValue, DWORD dwValue) {
  m_byValue = byValue;
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_SkillCD::CVLMCommon_Msg_G2C_SkillCD() {
  m_wType = 428;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_SkillCD::Fill(DWORD dwValue0) { m_dwValue0 = dwValue0; }

CVLMCommon_Msg_G2C_HuoDong_MengXingBaoKillCount::CVLMCommon_Msg_G2C_HuoDong_MengXingBaoKillCount() { m_wType = 451; }
void CVLMCommon_Msg_G2C_HuoDong_MengXingBaoKillCount::Fill(DWORD dwCount) {
  m_dwCount = dwCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_Fail::CVLMCommon_Msg_G2C_HuoDong_Fail() { m_wType = 460; }
void CVLMCommon_Msg_G2C_HuoDong_Fail::Fill(BYTE byHuoDongType, BYTE byValue) {
  m_byHuoDongType = byHuoDongType;
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_CopyLeiTaiStartTime::CVLMCommon_Msg_G2C_CopyLeiTaiStartTime() {
  m_wType = 462;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_CopyLeiTaiStartTime::Fill(DWORD dwTime) { m_dwTime = dwTime; }

CVLMCommon_Msg_G2C_HuoDong_WeekCount::CVLMCommon_Msg_G2C_HuoDong_WeekCount() {
  m_wType = 466;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_CounterOne::CVLMCommon_Msg_G2C_HuoDong_CounterOne() { m_wType = 485; }
void CVLMCommon_Msg_G2C_HuoDong_CounterOne::Fill(BYTE byHuoDongType, BYTE byValue) {
  m_byHuoDongType = byHuoDongType;
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_F_PlayerAttackPoint::CVLMCommon_Msg_G2C_F_PlayerAttackPoint() { m_wType = 491; }
void CVLMCommon_Msg_G2C_F_PlayerAttackPoint::Fill(DWORD dwValue0, DWORD dwValue1, float fX, float fZ) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_fX = fX;
  m_fZ = fZ;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_MapAI_17_ChengHao::CVLMCommon_Msg_G2C_HuoDong_MapAI_17_ChengHao() {
  m_wType = 506;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_HuoDong_MapAI_17_ChengHao::Fill(DWORD dwValue, BYTE byValue) {
  m_dwValue = dwValue;
  m_byValue = byValue;
}

CVLMCommon_Msg_G2C_CopyOpenYaBao::CVLMCommon_Msg_G2C_CopyOpenYaBao() {
  m_wType = 508;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_CopyOpenYaBao::Fill(int nValue0, int nValue1) {
  m_nValue0 = nValue0;
  m_nValue1 = nValue1;
}

CVLMCommon_Msg_G2C_HuoDong_ShowMask::CVLMCommon_Msg_G2C_HuoDong_ShowMask() { m_wType = 531; }
// Only the low 8 bits of the mask are sent: 0x1FF goes out as 0xFF. A ninth flag would need a
// wider member and a new length on both sides.
void CVLMCommon_Msg_G2C_HuoDong_ShowMask::Fill(DWORD dwMask) {
  m_byMask = static_cast<BYTE>(dwMask);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuFail::CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuFail() { m_wType = 535; }
void CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuFail::Fill(E_Ret eRet) {
  m_byRet = eRet;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_MameGame_Open::CVLMCommon_Msg_G2C_HuoDong_MameGame_Open() { m_wType = 540; }
void CVLMCommon_Msg_G2C_HuoDong_MameGame_Open::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_CounterAll::CVLMCommon_Msg_G2C_HuoDong_CounterAll() {
  m_wType = 564;
  m_wLength = sizeof(*this);
  // The whole table is always sent, so it is cleared first; counters that are not set afterwards
  // arrive as 0.
  std::memset(m_byCounts, 0, sizeof m_byCounts);
}

CVLMCommon_Msg_G2C_SkillCommonCD::CVLMCommon_Msg_G2C_SkillCommonCD() { m_wType = 571; }
// Narrowed to one byte: 255 is the largest value that arrives unchanged, and 256 would arrive as
// 0.
void CVLMCommon_Msg_G2C_SkillCommonCD::Fill(DWORD dwValue) {
  m_byValue = static_cast<BYTE>(dwValue);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_CountIncValue::CVLMCommon_Msg_G2C_HuoDong_CountIncValue() { m_wType = 573; }
void CVLMCommon_Msg_G2C_HuoDong_CountIncValue::Fill(HuoDongCount::E_HuoDongCountHuoDongType eCountType,
                                                    BYTE byValue) {
  m_byCountType = static_cast<BYTE>(eCountType);
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao::CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao() { m_wType = 583; }
void CVLMCommon_Msg_G2C_HuoDong_MapAI_23_ChengHao::Fill(DWORD dwValue, BYTE byValue) {
  m_dwValue = dwValue;
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_NPC_FirstAttackObj::CVLMCommon_Msg_G2C_NPC_FirstAttackObj() { m_wType = 593; }
void CVLMCommon_Msg_G2C_NPC_FirstAttackObj::Fill(DWORD dwA, DWORD dwB, DWORD dwC) {
  m_dwA = dwA;
  m_dwC = dwC;
  m_dwB = dwB;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_BeginAttack::CVLMCommon_Msg_G2C_BeginAttack() { m_wType = 598; }
// Form for a target object. The overloads differ only in the third and fourth arguments, DWORD
// here and float in the other, so plain int arguments in those two places are ambiguous and need a
// cast or a suffix. The target comes before the attacker here, the reverse of
// CVLMCommon_Msg_G2C_Attack::Fill.
void CVLMCommon_Msg_G2C_BeginAttack::Fill(BYTE byValue, DWORD dwSkillID, DWORD dwTargetTypeID, DWORD dwTargetObjID,
                                          DWORD dwAttackerTypeID, DWORD dwAttackerObjID) {
  m_byValue = byValue;
  m_dwSkillID = dwSkillID;
  m_dwTargetTypeID = dwTargetTypeID;
  m_dwTargetObjID = dwTargetObjID;
  m_dwAttackerTypeID = dwAttackerTypeID;
  m_dwAttackerObjID = dwAttackerObjID;
  m_wLength = sizeof(*this);
}
// Form for a target point. It has the same length as the object form, so the length does not tell
// the receiver which of the two was sent.
void CVLMCommon_Msg_G2C_BeginAttack::Fill(BYTE byValue, DWORD dwSkillID, float fX, float fZ, DWORD dwAttackerTypeID,
                                          DWORD dwAttackerObjID) {
  m_byValue = byValue;
  m_dwSkillID = dwSkillID;
  m_fX = fX;
  m_fZ = fZ;
  m_dwAttackerTypeID = dwAttackerTypeID;
  m_dwAttackerObjID = dwAttackerObjID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_CheckPos_Player::CVLMCommon_Msg_G2C_CheckPos_Player() {
  m_wType = 613;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_CheckPos_Player::Fill(DWORD dwObjID, float fValue) {
  m_dwObjID = dwObjID;
  m_fValue = fValue;
}

CVLMCommon_Msg_G2C_ItemCD::CVLMCommon_Msg_G2C_ItemCD() {
  m_wType = 626;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_ItemCD::Fill(DWORD dwItemTypeID) { m_dwItemTypeID = dwItemTypeID; }

CVLMCommon_Msg_G2C_HuoDongGift_LeftTime::CVLMCommon_Msg_G2C_HuoDongGift_LeftTime() {
  m_wType = 631;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_HuoDongGift_LeftTime::Fill(DWORD dwTime) { m_dwTime = dwTime; }

CVLMCommon_Msg_G2C_HuoDong_DayCount::CVLMCommon_Msg_G2C_HuoDong_DayCount() {
  m_wType = 639;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_Attack::CVLMCommon_Msg_G2C_Attack() { m_wType = 640; }
// Takes the attacker first, then the skill, then the target, unlike
// CVLMCommon_Msg_G2C_BeginAttack::Fill. All five ids are DWORD, so the compiler does not notice a
// call written in the other order.
void CVLMCommon_Msg_G2C_Attack::Fill(BYTE bySerial, DWORD dwAttackerTypeID, DWORD dwAttackerObjID, DWORD dwSkillID,
                                     DWORD dwTargetTypeID, DWORD dwTargetObjID) {
  m_bySerial = bySerial;
  m_dwSkillID = dwSkillID;
  m_dwTargetTypeID = dwTargetTypeID;
  m_dwTargetObjID = dwTargetObjID;
  m_dwAttackerTypeID = dwAttackerTypeID;
  m_dwAttackerObjID = dwAttackerObjID;
  m_wLength = sizeof(*this);
}
// Point form of the attack; the float pair picks this overload, and the length equals that of the
// object form.
void CVLMCommon_Msg_G2C_Attack::Fill(BYTE bySerial, DWORD dwAttackerTypeID, DWORD dwAttackerObjID, DWORD dwSkillID,
                                     float fX, float fZ) {
  m_bySerial = bySerial;
  m_dwSkillID = dwSkillID;
  m_fX = fX;
  m_fZ = fZ;
  m_dwAttackerTypeID = dwAttackerTypeID;
  m_dwAttackerObjID = dwAttackerObjID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_Insert::CVLMCommon_Msg_G2C_HuoDong_Insert() { m_wType = 650; }
void CVLMCommon_Msg_G2C_HuoDong_Insert::Fill(BYTE byHuoDongType, double dTime, DWORD dwValue0, DWORD dwValue1,
                                             DWORD dwValue2, DWORD dwValue3) {
  m_byHuoDongType = byHuoDongType;
  m_dTime = dTime;
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_dwValue3 = dwValue3;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_HuoDong_MameGame_Request_Ret::CVLMCommon_Msg_G2C_HuoDong_MameGame_Request_Ret() { m_wType = 654; }
void CVLMCommon_Msg_G2C_HuoDong_MameGame_Request_Ret::Fill(DWORD dwValue, int nResult) {
  m_dwValue = dwValue;
  m_nResult = nResult;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_Outgoing::CVLMCommon_Msg_G2C_Outgoing() {
  m_wType = 659;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_Outgoing::Fill(DWORD dwTypeID, DWORD dwObjID) {
  m_dwTypeID = dwTypeID;
  m_dwObjID = dwObjID;
}

CVLMCommon_Msg_G2C_HuoDong_BaoMing::CVLMCommon_Msg_G2C_HuoDong_BaoMing() { m_wType = 683; }
void CVLMCommon_Msg_G2C_HuoDong_BaoMing::Fill(BYTE byHuoDongType, DWORD dwValue) {
  m_byHuoDongType = byHuoDongType;
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_SwitchMap::CVLMCommon_Msg_G2C_SwitchMap() { m_wType = 687; }
// The two floats sit between DWORD arguments and the last DWORD follows them. Implicit conversion
// hides a shifted argument, so count the positions when changing a call.
void CVLMCommon_Msg_G2C_SwitchMap::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, float fX,
                                        float fZ, DWORD dwValue4) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_dwValue3 = dwValue3;
  m_fX = fX;
  m_fZ = fZ;
  m_dwValue4 = dwValue4;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_SelectPlayerRet::CVLMCommon_Msg_G2C_SelectPlayerRet() {
  m_wType = 689;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_SelectPlayerRet::Fill(BYTE byResult) { m_byResult = byResult; }

CVLMCommon_Msg_G2C_F_PlayerAttackPlayer::CVLMCommon_Msg_G2C_F_PlayerAttackPlayer() { m_wType = 699; }
void CVLMCommon_Msg_G2C_F_PlayerAttackPlayer::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_F_NPCAttackPlayer::CVLMCommon_Msg_G2C_F_NPCAttackPlayer() { m_wType = 717; }
void CVLMCommon_Msg_G2C_F_NPCAttackPlayer::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_wLength = sizeof(*this);
}

// ---- Variable-length messages ----

CVLMCommon_Msg_G2C_HuoDong_MameGame_Question::CVLMCommon_Msg_G2C_HuoDong_MameGame_Question() { m_wType = 215; }
// The fixed part of 9 bytes is header 4, value 4 and count 1; each entry adds one byte, so 3
// entries within the room give 12. The entries themselves are not written here.
void CVLMCommon_Msg_G2C_HuoDong_MameGame_Question::Fill_P(DWORD dwValue, BYTE byCount) {
  m_dwValue = dwValue;
  m_byCount = static_cast<BYTE>(InRoom(byCount, msc_dwCountMax));
  m_wLength = static_cast<WORD>(9 + m_byCount);
}

CVLMCommon_Msg_G2C_HeroItems::CVLMCommon_Msg_G2C_HeroItems() { m_wType = 396; }
void CVLMCommon_Msg_G2C_HeroItems::Fill_P(BYTE byCount) {
  m_byCount = byCount;  // 255 at most, below the room
  // The length is a WORD, so 5 + 255 items must stay below 65536. That holds while CItem2Client
  // has at most 256 bytes (65285 in all); at 257 bytes a full list would wrap to 4. A count of 0
  // gives just the 5 fixed bytes.
  m_wLength = static_cast<WORD>(5 + sizeof(CItem2Client) * byCount);
}

CVLMCommon_Msg_G2C_CopyMapChat::CVLMCommon_Msg_G2C_CopyMapChat() { m_wType = 418; }
void CVLMCommon_Msg_G2C_CopyMapChat::Fill_P(const wchar_t* pszText) {
  const unsigned long units = vlm_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // The length counts header 4 plus two bytes for each unit that CopyText reports, so 6 units give
  // 16. Text beyond msc_dwTextMax must not be counted from the source string, only from this
  // return value.
  m_wLength = static_cast<WORD>(4 + 2 * units);
  // Pad comes last, when text and length are both in place.
  Pad();
}
void CVLMCommon_Msg_G2C_CopyMapChat::Pad() { WPadNT(); }

CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo::CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo() : m_byCount(0) {
  m_wType = 465;
}
// The count is cut as a DWORD before it is narrowed to a byte. In the other order 256 would become
// 0 and the list would vanish. The room itself must stay at 255 or less for the cast to be exact.
// After a cut, m_byCount and not the argument says how many entries travel.
void CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo::Fill(DWORD dwCount) {
  // The count byte and the length agree: both come from the count cut to the room.
  m_byCount = static_cast<BYTE>(InRoom(dwCount, msc_dwCountMax));
  m_wLength = static_cast<WORD>(5 + sizeof(CInfo) * m_byCount);
}

CVLMCommon_Msg_G2C_CreatePlayerRet::CVLMCommon_Msg_G2C_CreatePlayerRet() { m_wType = 484; }
void CVLMCommon_Msg_G2C_CreatePlayerRet::Fill_P(BYTE byResult) {
  m_byResult = byResult;
  // Only result 0 carries the full structure; every other result sends 5 bytes, header and result.
  // Fill_P writes nothing behind the result byte, so with 0 the remaining members have to be set
  // separately.
  m_wLength = byResult == 0 ? sizeof(*this) : 5;
}

CVLMCommon_Msg_G2C_NPCModifyAttrs::CVLMCommon_Msg_G2C_NPCModifyAttrs() { m_wType = 498; }
void CVLMCommon_Msg_G2C_NPCModifyAttrs::Fill_P(DWORD dwA, DWORD dwB, DWORD dwC, BYTE byCount) {
  m_dwC = dwC;
  m_dwA = dwA;
  m_dwB = dwB;
  m_byCount = static_cast<BYTE>(InRoom(byCount, msc_dwCountMax));
  // The fixed 17 bytes are header 4, three DWORDs 12 and count 1. The attributes follow, and only
  // the first m_byCount of them are part of the message.
  m_wLength = static_cast<WORD>(17 + sizeof(CAttr) * m_byCount);
}

// Flags and count start at 0. Fill_P never touches the flags, so they stay 0 unless they are set
// directly.
CVLMCommon_Msg_G2C_AccountPlayers::CVLMCommon_Msg_G2C_AccountPlayers() : m_byFlags(0), m_byCount(0) {
  m_wType = 515;
}
void CVLMCommon_Msg_G2C_AccountPlayers::Fill_P(DWORD dwP1, DWORD dwP2, DWORD dwP3, BYTE byCount, DWORD dwP5,
                                                DWORD dwP6, DWORD dwP7, DWORD dwP8, DWORD dwP9, DWORD dwP10) {
  m_dwValues[0] = dwP1;
  m_dwValues[1] = dwP2;
  m_dwValues[2] = dwP3;
  // The count takes the fourth place in the argument list, so the tenth argument fills slot 3. The
  // other arguments keep their own place: dwP5 goes to slot 4, dwP9 to slot 8.
  m_dwValues[3] = dwP10;
  m_dwValues[4] = dwP5;
  m_dwValues[5] = dwP6;
  m_dwValues[6] = dwP7;
  m_dwValues[7] = dwP8;
  m_dwValues[8] = dwP9;
  m_byCount = static_cast<BYTE>(InRoom(byCount, msc_dwCountMax));
  // 107 is the fixed part in front of the player entries. Fill_P writes 37 bytes of it, nine
  // DWORDs and the count; the other members keep what they held before.
  m_wLength = static_cast<WORD>(107 + sizeof(CPlayer2Client) * m_byCount);
}

// Clears the reserved bytes and the pairs because Fill never writes them; without this they would
// hold leftover memory.
CVLMCommon_Msg_G2C_HeroInfo::CVLMCommon_Msg_G2C_HeroInfo() {
  m_wType = 527;
  std::memset(m_byReserved, 0, sizeof m_byReserved);
  std::memset(static_cast<void*>(m_Pairs), 0, sizeof m_Pairs);
}
// Stores each argument in the member of the same number; the eleventh is the entry count and is
// handled last. The four pointers may be null. A non-null one must point to at least as many bytes
// as its member array has, since the parameter type does not carry the size.
void CVLMCommon_Msg_G2C_HeroInfo::Fill(DWORD dwP1, DWORD dwP2, DWORD dwP3, DWORD dwP4, DWORD dwP5, WORD wP6,
                                       DWORD dwP7, DWORD dwP8, BYTE byP9, UINT64 qwP10, BYTE byCount, BYTE byP12,
                                       WORD wP13, DWORD dwP14, const DWORD* pP15, const DWORD* pP16, DWORD dwP17,
                                       BYTE byP18, DWORD dwP19, DWORD dwP20, const BYTE* pP21, const DWORD* pP22,
                                       DWORD dwP23, DWORD dwP24, BYTE byP25, DWORD dwP26, BYTE byP27, BYTE byP28,
                                       BYTE byP29, BYTE byP30, BYTE byP31, BYTE byP32, WORD wP33) {
  m_dwP1 = dwP1;
  m_dwP2 = dwP2;
  m_dwP3 = dwP3;
  m_dwP4 = dwP4;
  m_dwP5 = dwP5;
  m_wP6 = wP6;
  m_dwP7 = dwP7;
  m_dwP8 = dwP8;
  m_byP9 = byP9;
  m_qwP10 = qwP10;
  m_byP12 = byP12;
  m_wP13 = wP13;
  m_dwP14 = dwP14;
  // A null pointer sends zeros. The else branch also matters when an object is filled again,
  // because it removes the values of the earlier call. The three other pointers below work the
  // same way.
  if (pP15)
    std::memcpy(m_dwP15, pP15, sizeof m_dwP15);
  else
    std::memset(m_dwP15, 0, sizeof m_dwP15);
  if (pP16)
    std::memcpy(m_dwP16, pP16, sizeof m_dwP16);
  else
    std::memset(m_dwP16, 0, sizeof m_dwP16);
  m_dwP17 = dwP17;
  m_byP18 = byP18;
  m_dwP19 = dwP19;
  m_dwP20 = dwP20;
  if (pP21)
    std::memcpy(m_byP21, pP21, sizeof m_byP21);
  else
    std::memset(m_byP21, 0, sizeof m_byP21);
  if (pP22)
    std::memcpy(m_dwP22, pP22, sizeof m_dwP22);
  else
    std::memset(m_dwP22, 0, sizeof m_dwP22);
  m_dwP23 = dwP23;
  m_dwP24 = dwP24;
  m_byP25 = byP25;
  m_dwP26 = dwP26;
  m_byP27 = byP27;
  m_byP28 = byP28;
  m_byP29 = byP29;
  m_byP30 = byP30;
  m_byP31 = byP31;
  m_byP32 = byP32;
  m_wP33 = wP33;
  m_byCount = static_cast<BYTE>(InRoom(byCount, msc_dwCountMax));
  // 256 fixed bytes stand before the entries, so an empty list gives a length of 256. The entries
  // are not written here, only counted.
  m_wLength = static_cast<WORD>(256 + sizeof(CEntry) * m_byCount);
}

CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay::CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay() { m_wType = 542; }
void CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay::Fill_P(DWORD dwValue, const wchar_t* pszText) {
  m_dwValue = dwValue;
  const unsigned long units = vlm_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // The fixed 8 bytes are header 4 and value 4; 10 text units give 28.
  m_wLength = static_cast<WORD>(8 + 2 * units);
  Pad();
}
void CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay::Pad() { WPadNT(); }

CVLMCommon_Msg_G2C_LeiTaiResult::CVLMCommon_Msg_G2C_LeiTaiResult() {
  m_wType = 549;
  // All entries get defaults, not only those later counted. An entry within the count that is
  // never filled then travels as value 0, type 0 and quality 0xFFFFFFFF. Count and length are
  // still open until Fill_P.
  for (CEntry& entry : m_Entries) {
    entry.m_wValue = 0;
    entry.m_dwTypeID = 0;
    entry.m_dwQuality = 0xFFFFFFFFu;
  }
}
void CVLMCommon_Msg_G2C_LeiTaiResult::Fill_P(BYTE byCount) {
  m_byCount = static_cast<BYTE>(InRoom(byCount, msc_dwCountMax));
  // Header 4 and count 1 come before the entries, so no entries means 5 bytes.
  m_wLength = static_cast<WORD>(5 + sizeof(CEntry) * m_byCount);
}
// Does nothing; the length set by Fill_P stays as it is.
void CVLMCommon_Msg_G2C_LeiTaiResult::Pad() {}

// m_byValue starts as 1 and Fill_P leaves it alone, so it is sent as 1 unless it is set directly.
CVLMCommon_Msg_G2C_ModifyAttrs::CVLMCommon_Msg_G2C_ModifyAttrs() : m_byValue(1) { m_wType = 693; }
void CVLMCommon_Msg_G2C_ModifyAttrs::Fill_P(DWORD dwA, DWORD dwB, DWORD dwObjID, BYTE byCount) {
  m_dwObjID = dwObjID;
  m_dwA = dwA;
  m_dwB = dwB;
  m_byCount = static_cast<BYTE>(InRoom(byCount, msc_dwCountMax));
  // One byte more than the 17 of CVLMCommon_Msg_G2C_NPCModifyAttrs, for m_byValue: header 4, three
  // DWORDs 12, m_byValue 1 and count 1.
  m_wLength = static_cast<WORD>(18 + sizeof(CAttr) * m_byCount);
}

CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos::CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos() : m_byCount(0) {
  m_wType = 707;
}
void CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos::Fill(DWORD dwCount) {
  // The count byte and the length agree: both come from the count cut to the room.
  m_byCount = static_cast<BYTE>(InRoom(dwCount, msc_dwPosMax));
  // Each position takes one WORD: 40 of them, if the room allows, give 5 + 80 = 85 bytes.
  m_wLength = static_cast<WORD>(5 + sizeof(WORD) * m_byCount);
}

CVLMCommon_Msg_G2C_AttackObjs::CVLMCommon_Msg_G2C_AttackObjs() { m_wType = 714; }
// The count is a full DWORD here, so the fixed part is 13 bytes: header 4, value 1, attacker 4 and
// count 4. The length uses the cut count, so it cannot claim more objects than the array holds.
void CVLMCommon_Msg_G2C_AttackObjs::Fill(BYTE byValue, DWORD dwAttackerObjID, DWORD dwCount) {
  m_byValue = byValue;
  m_dwAttackerObjID = dwAttackerObjID;
  m_dwCount = InRoom(dwCount, msc_dwCountMax);
  m_wLength = static_cast<WORD>(13 + sizeof(CObj) * m_dwCount);
}

CVLMCommon_Msg_G2C_NpcFuncResult265::CVLMCommon_Msg_G2C_NpcFuncResult265() {
  // Zeroes everything behind the 4-byte header, padding included, so a message sent before Fill
  // carries zeros. This works only while the class is plain data: a virtual function or a member
  // with its own constructor would be overwritten. The constructors below that start with the same
  // call depend on this too.
  std::memset(reinterpret_cast<BYTE*>(this) + 4, 0, sizeof(*this) - 4);
  m_wType = 265;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_NpcFuncResult265::Fill(BYTE byResult) { m_byResult = byResult; }

CVLMCommon_Msg_G2C_PlayerRenamed::CVLMCommon_Msg_G2C_PlayerRenamed() {
  std::memset(reinterpret_cast<BYTE*>(this) + 4, 0, sizeof(*this) - 4);
  m_wType = 392;
  // Full size for now; Fill_P shortens it to the name actually stored.
  m_wLength = sizeof(*this);
}
// Stores the name cut to msc_dwNameMax - 1 units and always ends it with a zero. A null pointer
// gives an empty name.
void CVLMCommon_Msg_G2C_PlayerRenamed::Fill_P(DWORD dwPlayerID, const wchar_t* pszName) {
  m_dwPlayerID = dwPlayerID;
  DWORD n = 0;
  if (pszName != nullptr) {
    // The test on n + 1 keeps the last unit free for the terminator. Where wchar_t is wider than
    // WCHAR, the cast keeps only the low bits of each character.
    for (; n + 1 < msc_dwNameMax && pszName[n] != 0; ++n) m_wszName[n] = static_cast<WCHAR>(pszName[n]);
  }
  // Writes the terminator and clears the rest, so a longer name from an earlier call leaves
  // nothing behind.
  for (DWORD i = n; i < msc_dwNameMax; ++i) m_wszName[i] = 0;
  // Counts header 4, id 4 and the name with its terminator: a name of 4 units gives 8 + 2 * 5 =
  // 18, an empty one gives 10.
  m_wLength = static_cast<WORD>(8 + 2 * (n + 1));
}

CVLMCommon_Msg_G2C_SoulSlotIDs::CVLMCommon_Msg_G2C_SoulSlotIDs() {
  std::memset(reinterpret_cast<BYTE*>(this) + 4, 0, sizeof(*this) - 4);
  m_wType = 504;
  m_wLength = sizeof(*this);
}
// The three masks are always sent together, and the length from the constructor needs no change.
void CVLMCommon_Msg_G2C_SoulSlotIDs::Fill(DWORD dwFirstID, WORD wMask0, WORD wMask1, WORD wMask2) {
  m_dwFirstID = dwFirstID;
  m_wMasks[0] = wMask0;
  m_wMasks[1] = wMask1;
  m_wMasks[2] = wMask2;
}

CVLMCommon_Msg_G2C_CashBalance::CVLMCommon_Msg_G2C_CashBalance() {
  std::memset(reinterpret_cast<BYTE*>(this) + 4, 0, sizeof(*this) - 4);
  m_wType = 572;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_G2C_CashBalance::Fill(DWORD dwBalance) { m_dwBalance = dwBalance; }

// Complete once constructed: type and length are set, and the payload is zero unless a member is
// changed afterwards.
CVLMCommon_Msg_G2C_SessionClosed::CVLMCommon_Msg_G2C_SessionClosed() {
  std::memset(reinterpret_cast<BYTE*>(this) + 4, 0, sizeof(*this) - 4);
  m_wType = 633;
  m_wLength = sizeof(*this);
}
