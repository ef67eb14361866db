/*
 * Fills in the client's requests and a few shared messages as ready-to-send packed images. A
 * constructor stamps the type, and Fill then writes the payload and, where the constructor has not
 * fixed it, the length. Because the structures are packed, sizeof is the exact wire length of a
 * fixed message; the two text messages compute theirs from the copied text instead. Types and
 * lengths must agree with the rows in the game link's catalogue, so a changed field means a
 * changed row there.
 */
#include "VLMCommon_Msg_C2G.h"

#include <cstring>

#include "RXKernel_String.h"
#include "VLMCommon_Msg_Local.h"

CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing::CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing() { m_wType = 41; }
void CVLMCommon_Msg_CG_HuoDong_QueRenBaoMing::Fill(BYTE byHuoDongType) {
  m_byHuoDongType = byHuoDongType;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_GC_Jump::CVLMCommon_Msg_GC_Jump() {
  m_wType = 43;
  m_wLength = sizeof(*this);
}
// Leaves the length alone, since the constructor has already set it to 9. The parameter order is
// the reverse of the wire order, where the kind comes first.
void CVLMCommon_Msg_GC_Jump::Fill(DWORD dwObjID, BYTE byKind) {
  m_byKind = byKind;
  m_dwObjID = dwObjID;
}

CVLMCommon_Msg_CG_DeletePlayer::CVLMCommon_Msg_CG_DeletePlayer() { m_wType = 61; }
void CVLMCommon_Msg_CG_DeletePlayer::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  // The short form stops before m_byValue: 4 header bytes plus 4 for the id. sizeof would give 9
  // and send a byte this overload never wrote. The catalogue row for type 61 allows 8 to 9, which
  // covers both forms.
  m_wLength = 8;
}
void CVLMCommon_Msg_CG_DeletePlayer::Fill(DWORD dwPlayerID, BYTE byValue) {
  m_dwPlayerID = dwPlayerID;
  m_byValue = byValue;
  m_wLength = 9;
}

CVLMCommon_Msg_GC_CopyYaBaoResult::CVLMCommon_Msg_GC_CopyYaBaoResult() : m_wValue(0) {
  m_wType = 75;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_GC_CopyYaBaoResult::Fill(int nValue, WORD wValue) {
  m_nValue = nValue;
  m_wValue = wValue;
}

CVLMCommon_Msg_CG_HuoDong_MameGame_Answer::CVLMCommon_Msg_CG_HuoDong_MameGame_Answer() { m_wType = 101; }
void CVLMCommon_Msg_CG_HuoDong_MameGame_Answer::Fill(DWORD dwValue, BYTE byValue) {
  m_dwValue = dwValue;
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_SkillUpgrade::CVLMCommon_Msg_CG_SkillUpgrade() {
  m_wType = 113;
  // Zero marks a message not yet filled; it is below even the 4-byte header, so Fill must run
  // before sending to give the real length, 9.
  m_wLength = 0;
}
void CVLMCommon_Msg_CG_SkillUpgrade::Fill(DWORD dwSkillID, BYTE byMoneyKind) {
  m_dwSkillID = dwSkillID;
  m_byMoneyKind = byMoneyKind;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_BeginAttack::CVLMCommon_Msg_C2G_BeginAttack() { m_wType = 210; }
void CVLMCommon_Msg_C2G_BeginAttack::Fill(BYTE bySerial, DWORD dwSkillID, DWORD dwTargetTypeID, DWORD dwTargetObjID) {
  m_bySerial = bySerial;
  m_dwSkillID = dwSkillID;
  m_dwTargetTypeID = dwTargetTypeID;
  m_dwTargetObjID = dwTargetObjID;
  m_wLength = sizeof(*this);
}
// The argument types choose the overload: two floats land here, two DWORDs in the target form.
// Both write the same bytes 9 to 16 through the unions and both give length 17, so neither the
// length nor a separate field tells the two forms apart.
void CVLMCommon_Msg_C2G_BeginAttack::Fill(BYTE bySerial, DWORD dwSkillID, float fX, float fZ) {
  m_bySerial = bySerial;
  m_dwSkillID = dwSkillID;
  m_fX = fX;
  m_fZ = fZ;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_HuoDong_37_GetAward::CVLMCommon_Msg_C2G_HuoDong_37_GetAward() { m_wType = 292; }
void CVLMCommon_Msg_C2G_HuoDong_37_GetAward::Fill(DWORD dwKind) {
  // Only the low byte travels, so 261 would be sent as 5.
  m_byKind = static_cast<BYTE>(dwKind);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_HuoDong_BaoMing::CVLMCommon_Msg_C2G_HuoDong_BaoMing() { m_wType = 343; }
void CVLMCommon_Msg_C2G_HuoDong_BaoMing::Fill(BYTE byHuoDongType) {
  m_byHuoDongType = byHuoDongType;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_F_BeginAttackNPC::CVLMCommon_Msg_C2G_F_BeginAttackNPC() { m_wType = 344; }
void CVLMCommon_Msg_C2G_F_BeginAttackNPC::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SelectPlayer::CVLMCommon_Msg_C2G_SelectPlayer() {
  m_wType = 365;
  m_wLength = 0;
}
void CVLMCommon_Msg_C2G_SelectPlayer::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_HuoDong_MameGame_Choose::CVLMCommon_Msg_C2G_HuoDong_MameGame_Choose() { m_wType = 367; }
void CVLMCommon_Msg_C2G_HuoDong_MameGame_Choose::Fill(E_CHOICE eChoice) {
  m_byChoice = eChoice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu::CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu() { m_wType = 404; }
void CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu::Fill(DWORD dwGroupID) {
  m_dwGroupID = dwGroupID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_F_BeginAttackPoint::CVLMCommon_Msg_C2G_F_BeginAttackPoint() { m_wType = 406; }
void CVLMCommon_Msg_C2G_F_BeginAttackPoint::Fill(DWORD dwValue, float fX, float fZ) {
  m_dwValue = dwValue;
  m_fX = fX;
  m_fZ = fZ;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_F_BeginAttackPlayer::CVLMCommon_Msg_C2G_F_BeginAttackPlayer() { m_wType = 412; }
void CVLMCommon_Msg_C2G_F_BeginAttackPlayer::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_Login::CVLMCommon_Msg_C2G_Login() { m_wType = 200; }
void CVLMCommon_Msg_C2G_Login::Fill(DWORD dwVersion, const wchar_t* pszAccount, const char* pszDigest) {
  m_dwVersion = dwVersion;
  // The copy is bounded to 17 units, and the returned count includes the terminator, which is why
  // the length below needs no extra unit.
  const unsigned long units = vlm_msg::CopyText(m_wszAccount, pszAccount, msc_dwAccountMax);
  CRXKernel_String::StrCpy(m_szDigest, pszDigest, msc_dwDigestMax);
  // A five-character account copies 6 units and gives 41 + 12 = 53. The full 17 units give 75, the
  // catalogue's maximum, while its minimum of 45 corresponds to a one-character account.
  m_wLength = static_cast<WORD>(41 + 2 * units);  // the account begins at 41
  // Has to follow the length, because WPadNT gets no size of its own and closes the text at the
  // end of the message.
  Pad();
}
void CVLMCommon_Msg_C2G_Login::Pad() {
  m_szDigest[msc_dwDigestMax - 1] = 0;
  WPadNT();
}

CVLMCommon_Msg_C2G_CreatePlayer::CVLMCommon_Msg_C2G_CreatePlayer() { m_wType = 364; }
void CVLMCommon_Msg_C2G_CreatePlayer::Fill_P(DWORD dwTypeID, DWORD dwValue, const wchar_t* pszName, BYTE byValue0,
                                             BYTE byValue1) {
  m_dwTypeID = dwTypeID;
  m_dwValue = dwValue;
  m_byValue0 = byValue0;
  m_byValue1 = byValue1;
  const unsigned long units = vlm_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // A two-character name copies 3 units and gives 20, the catalogue's minimum; six characters with
  // the terminator give 14 + 14 = 28, its maximum.
  m_wLength = static_cast<WORD>(14 + 2 * units);  // the name begins at 14
  Pad();
}
void CVLMCommon_Msg_C2G_CreatePlayer::Pad() { WPadNT(); }

CVLMCommon_Msg_GC_DeletePlayer::CVLMCommon_Msg_GC_DeletePlayer() {
  // Clears the 5 payload bytes after the 4-byte header, so a message sent without Fill carries
  // player id 0 and result 0, which reads as deleted. Call Fill to report a refusal.
  std::memset(reinterpret_cast<BYTE*>(this) + 4, 0, sizeof(*this) - 4);
  m_wType = 61;
  m_wLength = sizeof(*this);
}
void CVLMCommon_Msg_GC_DeletePlayer::Fill(DWORD dwPlayerID, BYTE byResult) {
  m_dwPlayerID = dwPlayerID;
  m_byResult = byResult;
}
