/*
 * Builds the client's request messages, plus two G2C ones, as plain structures ready to be handed
 * on as bytes; nothing here sends them. A constructor clears the whole object and stamps the
 * message's own number into m_wType, then Fill copies the caller's values in and sets m_wLength
 * last. A message with no arguments gets its length in the constructor instead and has no Fill.
 * Most lengths are the full structure size, but messages that end in wide text or a parameter list
 * count only the part in use. The definitions run in ascending order of type number.
 */
#include "VLMClient_Msg_C2G.h"

#include <cstring>

// Zero covers the whole object, so it has to run before the type is written, or the type would be
// wiped with the rest. The length stays unset until Fill runs, which makes an unfilled message
// unfit to send.
CVLMCommon_Msg_C2G_GuaJiMap201::CVLMCommon_Msg_C2G_GuaJiMap201() {
  vlm_client_msg::Zero(this);
  m_wType = 201;
}
// The four IDs go in untouched; only the choice is translated. Traced through: 100 gives 1, 103
// gives 4, 104 gives 5 and then 6, 105 gives 6 and then 12, and 106 gives 7.
void CVLMCommon_Msg_C2G_GuaJiMap201::Fill(DWORD dwID0, DWORD dwID1, DWORD dwID2, DWORD dwID3, DWORD dwChoice) {
  m_dwID0 = dwID0;
  m_dwID1 = dwID1;
  m_dwID2 = dwID2;
  m_dwID3 = dwID3;
  // The subtraction is unsigned and only the low byte is kept, so a choice below 99 wraps round:
  // 98 becomes 255. Callers have to pass values counted from 99 upwards.
  BYTE byChoice = static_cast<BYTE>(dwChoice - 99);
  // The two remappings must stay an else-if chain. As separate tests, a 5 would turn into 6 and
  // then at once into 12, and choices 104 and 105 would send the same value.
  if (byChoice == 5)
    byChoice = 6;
  else if (byChoice == 6)
    byChoice = 12;
  m_byChoice = byChoice;
  // sizeof covers the whole structure, so the length includes the length and type fields
  // themselves. A field added to the structure in the header is counted without a change here, but
  // Fill has to set it or it goes out cleared.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MoneyTreeShake::CVLMCommon_Msg_C2G_MoneyTreeShake() {
  vlm_client_msg::Zero(this);
  m_wType = 206;
}
// Both arguments are BYTE, so swapping count and index compiles without complaint; the count comes
// first.
void CVLMCommon_Msg_C2G_MoneyTreeShake::Fill(BYTE byCount, BYTE byIndex) {
  m_byCount = byCount;
  m_byIndex = byIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_EquipBag208::CVLMCommon_Msg_C2G_EquipBag208() {
  vlm_client_msg::Zero(this);
  m_wType = 208;
}
void CVLMCommon_Msg_C2G_EquipBag208::Fill(BYTE byChecked) {
  m_byChecked = byChecked;
  m_wLength = sizeof(*this);
}

// Three sign-in messages each carry a single byte: this one as type 211, DaySign as 310 and
// DaySign376 as 376. They are separate requests, told apart by type alone, so one can't stand in
// for another.
CVLMCommon_Msg_C2G_DaySign211::CVLMCommon_Msg_C2G_DaySign211() {
  vlm_client_msg::Zero(this);
  m_wType = 211;
}
void CVLMCommon_Msg_C2G_DaySign211::Fill(BYTE byDayIndex) {
  m_byDayIndex = byDayIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FindTeam212::CVLMCommon_Msg_C2G_FindTeam212() {
  vlm_client_msg::Zero(this);
  m_wType = 212;
}
// The counter is stored as passed. The message keeps no running count of its own, so the caller
// has to hold it and advance it.
void CVLMCommon_Msg_C2G_FindTeam212::Fill(DWORD dwCounter, DWORD dwValue0, DWORD dwValue1) {
  m_dwCounter = dwCounter;
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_WorldCupBet::CVLMCommon_Msg_C2G_WorldCupBet() {
  vlm_client_msg::Zero(this);
  m_wType = 219;
  // Set here and left alone by Fill, so it goes out as 1 with every bet. It has to follow Zero,
  // which would otherwise clear it.
  m_byFixed = 1;
}
// The value comes before the choice and both are BYTE, so a swapped pair would still compile and
// send the wrong bet.
void CVLMCommon_Msg_C2G_WorldCupBet::Fill(DWORD dwMatchID, BYTE byValue, BYTE byChoice) {
  m_dwMatchID = dwMatchID;
  m_byValue = byValue;
  m_byChoice = byChoice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_NpcDlg221::CVLMCommon_Msg_C2G_NpcDlg221() {
  vlm_client_msg::Zero(this);
  m_wType = 221;
  // The constant is the whole content of this message. With nothing for a caller to supply, the
  // length is set right below and the object is complete once constructed.
  m_dwFixed = 1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_AnswerTimeout::CVLMCommon_Msg_C2G_AnswerTimeout() {
  vlm_client_msg::Zero(this);
  m_wType = 223;
}
void CVLMCommon_Msg_C2G_AnswerTimeout::Fill(DWORD dwQuestionIndex, DWORD dwID) {
  m_dwQuestionIndex = dwQuestionIndex;
  m_dwID = dwID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_UseFlowerItem::CVLMCommon_Msg_C2G_UseFlowerItem() {
  vlm_client_msg::Zero(this);
  m_wType = 225;
}
void CVLMCommon_Msg_C2G_UseFlowerItem::Fill(DWORD dwItemID) {
  m_dwItemID = dwItemID;
  m_wLength = sizeof(*this);
}

// VLMClient_Msg_BoxNames.h also names this type CVLMCommon_Msg_C2G_FactionSkillUpgrade. An alias
// is the same class, so a change to its fields or to Fill reaches code written under either name.
CVLMCommon_Msg_C2G_MsgBoxInfo226::CVLMCommon_Msg_C2G_MsgBoxInfo226() {
  vlm_client_msg::Zero(this);
  m_wType = 226;
}
void CVLMCommon_Msg_C2G_MsgBoxInfo226::Fill(BYTE byValue0, BYTE byValue1) {
  m_byValue0 = byValue0;
  m_byValue1 = byValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo227::CVLMCommon_Msg_C2G_MsgBoxInfo227() {
  vlm_client_msg::Zero(this);
  m_wType = 227;
}
void CVLMCommon_Msg_C2G_MsgBoxInfo227::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_RookieAwardGet::CVLMCommon_Msg_C2G_RookieAwardGet() {
  vlm_client_msg::Zero(this);
  m_wType = 228;
}
void CVLMCommon_Msg_C2G_RookieAwardGet::Fill(BYTE byAwardIndex) {
  m_byAwardIndex = byAwardIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FiveDayAwardClaim::CVLMCommon_Msg_C2G_FiveDayAwardClaim() {
  vlm_client_msg::Zero(this);
  m_wType = 229;
}
void CVLMCommon_Msg_C2G_FiveDayAwardClaim::Fill(BYTE byDay) {
  m_byDay = byDay;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_EquipQiangHuaMove230::CVLMCommon_Msg_C2G_EquipQiangHuaMove230() {
  vlm_client_msg::Zero(this);
  m_wType = 230;
}
// The arguments are grouped by kind, not by item: both containers first, then both slots. For slot
// 5 of container 1 and slot 7 of container 2 the call is Fill(1, 2, 5, 7). All four are BYTE, so
// the compiler won't catch Fill(1, 5, 2, 7).
void CVLMCommon_Msg_C2G_EquipQiangHuaMove230::Fill(BYTE byFirstContainer, BYTE bySecondContainer, BYTE byFirstSlot,
                                                   BYTE bySecondSlot) {
  m_byFirstContainer = byFirstContainer;
  m_bySecondContainer = bySecondContainer;
  m_byFirstSlot = byFirstSlot;
  m_bySecondSlot = bySecondSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo233::CVLMCommon_Msg_C2G_MsgBoxInfo233() {
  vlm_client_msg::Zero(this);
  m_wType = 233;
}
// The value is a WORD, so a wider number is cut to its low 16 bits on the way in: 65536 would
// arrive as 0. The caller has to keep it within 65535.
void CVLMCommon_Msg_C2G_MsgBoxInfo233::Fill(WORD wValue) {
  m_wValue = wValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo234::CVLMCommon_Msg_C2G_MsgBoxInfo234() {
  vlm_client_msg::Zero(this);
  m_wType = 234;
}
// Type 234 takes two separate bytes, while its neighbour 235 takes one DWORD. The two are both
// called SixAnswer in the box names but can't be exchanged.
void CVLMCommon_Msg_C2G_MsgBoxInfo234::Fill(BYTE byValue0, BYTE byValue1) {
  m_byValue0 = byValue0;
  m_byValue1 = byValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo235::CVLMCommon_Msg_C2G_MsgBoxInfo235() {
  vlm_client_msg::Zero(this);
  m_wType = 235;
}
void CVLMCommon_Msg_C2G_MsgBoxInfo235::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SixEnter::CVLMCommon_Msg_C2G_SixEnter() {
  vlm_client_msg::Zero(this);
  m_wType = 236;
}
void CVLMCommon_Msg_C2G_SixEnter::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ChangeFengLing237::CVLMCommon_Msg_C2G_ChangeFengLing237() {
  vlm_client_msg::Zero(this);
  m_wType = 237;
}
// Takes the same leading WORD and three bytes as FengLingChange (238), then two more bytes and a
// flag. Six BYTE arguments in a row means their order is checked by nobody but the caller.
void CVLMCommon_Msg_C2G_ChangeFengLing237::Fill(WORD wValue0, BYTE byValue1, BYTE byValue2, BYTE byValue3,
                                                BYTE byValue4, BYTE byValue5, BYTE byFlag) {
  m_wValue0 = wValue0;
  m_byValue1 = byValue1;
  m_byValue2 = byValue2;
  m_byValue3 = byValue3;
  m_byValue4 = byValue4;
  m_byValue5 = byValue5;
  m_byFlag = byFlag;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FengLingChange::CVLMCommon_Msg_C2G_FengLingChange() {
  vlm_client_msg::Zero(this);
  m_wType = 238;
}
void CVLMCommon_Msg_C2G_FengLingChange::Fill(WORD wValue0, BYTE byValue1, BYTE byValue2, BYTE byValue3) {
  m_wValue0 = wValue0;
  m_byValue1 = byValue1;
  m_byValue2 = byValue2;
  m_byValue3 = byValue3;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FengLingNotify::CVLMCommon_Msg_C2G_FengLingNotify() {
  vlm_client_msg::Zero(this);
  m_wType = 239;
}
void CVLMCommon_Msg_C2G_FengLingNotify::Fill(WORD wID, BYTE byValue) {
  m_wID = wID;
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FengLingMove240::CVLMCommon_Msg_C2G_FengLingMove240() {
  vlm_client_msg::Zero(this);
  m_wType = 240;
}
// The three FengLingMove messages order their bytes differently: 240 takes two slots, 241 takes a
// value and then two slots, and 242 takes one slot and then a value. Since all of them are BYTE,
// code copied from one to another compiles with its arguments in the wrong places.
void CVLMCommon_Msg_C2G_FengLingMove240::Fill(BYTE bySlot0, BYTE bySlot1) {
  m_bySlot0 = bySlot0;
  m_bySlot1 = bySlot1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FengLingMove241::CVLMCommon_Msg_C2G_FengLingMove241() {
  vlm_client_msg::Zero(this);
  m_wType = 241;
}
void CVLMCommon_Msg_C2G_FengLingMove241::Fill(BYTE byValue, BYTE bySlot0, BYTE bySlot1) {
  m_byValue = byValue;
  m_bySlot0 = bySlot0;
  m_bySlot1 = bySlot1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FengLingMove242::CVLMCommon_Msg_C2G_FengLingMove242() {
  vlm_client_msg::Zero(this);
  m_wType = 242;
}
void CVLMCommon_Msg_C2G_FengLingMove242::Fill(BYTE bySlot, BYTE byValue) {
  m_bySlot = bySlot;
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ReportSend::CVLMCommon_Msg_C2G_ReportSend() {
  vlm_client_msg::Zero(this);
  m_wType = 246;
}
// The text is the last field and varies in length, so the message is cut off after the characters
// in use instead of going out at full size.
void CVLMCommon_Msg_C2G_ReportSend::Fill(DWORD dwTargetID, BYTE byReportKind, const wchar_t* pszText) {
  m_dwTargetID = dwTargetID;
  m_byReportKind = byReportKind;
  // CopyText gets msc_dwTextMax as its limit and returns the count that the length is worked out
  // from. Taking the length of pszText instead could count characters that were not copied.
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // Nine bytes come before the text: two for the length, two for the type, four for the target ID
  // and one for the report kind. Each wide character adds two, so k = 20 gives 9 + 40 = 49. This
  // holds only while the structure is packed, because the text starts at an odd offset; a new
  // field ahead of it means raising the 9.
  m_wLength = static_cast<WORD>(9 + 2 * k);
}

CVLMCommon_Msg_C2G_MsgBoxInput247::CVLMCommon_Msg_C2G_MsgBoxInput247() {
  vlm_client_msg::Zero(this);
  m_wType = 247;
}
// MsgBoxInput380 has the same two DWORD arguments and differs only in its type number. The box
// names call both of them PhoneNumber, with the number as the only distinction, so check which
// request a box needs.
void CVLMCommon_Msg_C2G_MsgBoxInput247::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MSYBSUseItem::CVLMCommon_Msg_C2G_MSYBSUseItem() {
  vlm_client_msg::Zero(this);
  m_wType = 249;
}
void CVLMCommon_Msg_C2G_MSYBSUseItem::Fill(DWORD dwItemID, BYTE byValue0, BYTE byValue1) {
  m_dwItemID = dwItemID;
  m_byValue0 = byValue0;
  m_byValue1 = byValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_NpcDlg250::CVLMCommon_Msg_C2G_NpcDlg250() {
  vlm_client_msg::Zero(this);
  m_wType = 250;
}
// NpcDlg255, NpcDlg256 and NpcDlgRequest322 carry one DWORD in the same way. The type number is
// what separates these requests, so the class picked by the caller decides the meaning.
void CVLMCommon_Msg_C2G_NpcDlg250::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_CoupleRequest252::CVLMCommon_Msg_C2G_CoupleRequest252() {
  vlm_client_msg::Zero(this);
  m_wType = 252;
}
void CVLMCommon_Msg_C2G_CoupleRequest252::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, BYTE byChoice) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_byChoice = byChoice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_DivorceRequest253::CVLMCommon_Msg_C2G_DivorceRequest253() {
  vlm_client_msg::Zero(this);
  m_wType = 253;
}
void CVLMCommon_Msg_C2G_DivorceRequest253::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo254::CVLMCommon_Msg_C2G_MsgBoxInfo254() {
  vlm_client_msg::Zero(this);
  m_wType = 254;
  // There is no payload and so no Fill: the answer is the type number itself. Without the length
  // here nothing else would set it.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_NpcDlg255::CVLMCommon_Msg_C2G_NpcDlg255() {
  vlm_client_msg::Zero(this);
  m_wType = 255;
}
void CVLMCommon_Msg_C2G_NpcDlg255::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_NpcDlg256::CVLMCommon_Msg_C2G_NpcDlg256() {
  vlm_client_msg::Zero(this);
  m_wType = 256;
}
void CVLMCommon_Msg_C2G_NpcDlg256::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_CoupleHoneymoon257::CVLMCommon_Msg_C2G_CoupleHoneymoon257() {
  vlm_client_msg::Zero(this);
  m_wType = 257;
}
void CVLMCommon_Msg_C2G_CoupleHoneymoon257::Fill(BYTE byMode) {
  m_byMode = byMode;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_CoupleWeddingR258::CVLMCommon_Msg_C2G_CoupleWeddingR258() {
  vlm_client_msg::Zero(this);
  m_wType = 258;
}
void CVLMCommon_Msg_C2G_CoupleWeddingR258::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_CoupleWeddingC260::CVLMCommon_Msg_C2G_CoupleWeddingC260() {
  vlm_client_msg::Zero(this);
  m_wType = 260;
}
void CVLMCommon_Msg_C2G_CoupleWeddingC260::Fill(BYTE byMode) {
  m_byMode = byMode;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_CoupleRequest262::CVLMCommon_Msg_C2G_CoupleRequest262() {
  vlm_client_msg::Zero(this);
  m_wType = 262;
}
// Not a longer form of CoupleRequest252, which has three DWORD values and a choice byte. This one
// has five values and a flag under its own type.
void CVLMCommon_Msg_C2G_CoupleRequest262::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, DWORD dwValue3,
                                               DWORD dwValue4, BYTE byFlag) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_dwValue3 = dwValue3;
  m_dwValue4 = dwValue4;
  m_byFlag = byFlag;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_CouplePropose::CVLMCommon_Msg_C2G_CouplePropose() {
  vlm_client_msg::Zero(this);
  m_wType = 263;
}
void CVLMCommon_Msg_C2G_CouplePropose::Fill(DWORD dwTargetValue, DWORD dwRingItemID) {
  m_dwTargetValue = dwTargetValue;
  m_dwRingItemID = dwRingItemID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInput267::CVLMCommon_Msg_C2G_MsgBoxInput267() {
  vlm_client_msg::Zero(this);
  m_wType = 267;
}
// The count is a BYTE, so at most 255 can be asked for; a larger number typed into a box would
// wrap, with 256 becoming 0. The limit has to be applied before the call.
void CVLMCommon_Msg_C2G_MsgBoxInput267::Fill(DWORD dwValue, BYTE byCount) {
  m_dwValue = dwValue;
  m_byCount = byCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo270::CVLMCommon_Msg_C2G_MsgBoxInfo270() {
  vlm_client_msg::Zero(this);
  m_wType = 270;
}
void CVLMCommon_Msg_C2G_MsgBoxInfo270::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_BaoShiHeCheng271::CVLMCommon_Msg_C2G_BaoShiHeCheng271() {
  vlm_client_msg::Zero(this);
  m_wType = 271;
  // Fill has no argument for this field, so it stays at 1 however often the message is filled
  // again.
  m_byFixed = 1;
}
// The arrays are taken by reference to exactly 16 elements, so a shorter array or a bare pointer
// is refused at compile time. The caller has to pass all 16 places, giving the unused ones a
// definite value, because the whole of both arrays is copied and sent.
void CVLMCommon_Msg_C2G_BaoShiHeCheng271::Fill(const BYTE (&byBagSlot)[16], const DWORD (&dwItemID)[16]) {
  // The size comes from the member, not from the argument. The member arrays must therefore stay
  // at 16 elements like the parameters; a larger member would make memcpy read past the caller's
  // array.
  std::memcpy(m_byBagSlot, byBagSlot, sizeof m_byBagSlot);
  std::memcpy(m_dwItemID, dwItemID, sizeof m_dwItemID);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_YuanShenQH::CVLMCommon_Msg_C2G_YuanShenQH() {
  vlm_client_msg::Zero(this);
  m_wType = 272;
}
// The slot and ID arrays are both fixed at five elements by their reference types. Places without
// a material still have to be filled in by the caller, since all five are sent each time.
void CVLMCommon_Msg_C2G_YuanShenQH::Fill(BYTE byValue0, BYTE byValue1, BYTE byValue2, const BYTE (&byMaterialSlot)[5],
                                         const DWORD (&dwMaterialID)[5]) {
  m_byValue0 = byValue0;
  m_byValue1 = byValue1;
  m_byValue2 = byValue2;
  std::memcpy(m_byMaterialSlot, byMaterialSlot, sizeof m_byMaterialSlot);
  std::memcpy(m_dwMaterialID, dwMaterialID, sizeof m_dwMaterialID);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_YuanShen273::CVLMCommon_Msg_C2G_YuanShen273() {
  vlm_client_msg::Zero(this);
  m_wType = 273;
}
// The byte index comes first and the DWORD second. Reversed arguments would convert silently and
// cut the value to its low byte.
void CVLMCommon_Msg_C2G_YuanShen273::Fill(BYTE bySoulIndex, DWORD dwValue) {
  m_bySoulIndex = bySoulIndex;
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_IncomingNpc274::CVLMCommon_Msg_C2G_IncomingNpc274() {
  vlm_client_msg::Zero(this);
  m_wType = 274;
}
void CVLMCommon_Msg_C2G_IncomingNpc274::Fill(DWORD dwNPCID) {
  m_dwNPCID = dwNPCID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_YuanShenSwitch277::CVLMCommon_Msg_C2G_YuanShenSwitch277() {
  vlm_client_msg::Zero(this);
  m_wType = 277;
}
void CVLMCommon_Msg_C2G_YuanShenSwitch277::Fill(BYTE bySoulIndex) {
  m_bySoulIndex = bySoulIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_8In1::CVLMCommon_Msg_C2G_8In1() {
  vlm_client_msg::Zero(this);
  m_wType = 282;
}
// All eight entries are always copied, and the reference type stops a shorter array from being
// passed.
void CVLMCommon_Msg_C2G_8In1::Fill(const BYTE (&byEntry)[8]) {
  std::memcpy(m_byEntry, byEntry, sizeof m_byEntry);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_EquipGaiZao::CVLMCommon_Msg_C2G_EquipGaiZao() {
  vlm_client_msg::Zero(this);
  m_wType = 289;
}
void CVLMCommon_Msg_C2G_EquipGaiZao::Fill(BYTE byOption) {
  m_byOption = byOption;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildApply::CVLMCommon_Msg_C2G_GuildApply() {
  vlm_client_msg::Zero(this);
  m_wType = 290;
}
void CVLMCommon_Msg_C2G_GuildApply::Fill(DWORD dwGuildID) {
  m_dwGuildID = dwGuildID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInput293::CVLMCommon_Msg_C2G_MsgBoxInput293() {
  vlm_client_msg::Zero(this);
  m_wType = 293;
}
// The name is the only content, so the length follows it. GuildRename in the box names is this
// same class.
void CVLMCommon_Msg_C2G_MsgBoxInput293::Fill(const wchar_t* pszName) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // The 4 is the length and type fields, two bytes each, and every wide character adds two more: k
  // = 6 gives 4 + 12 = 16. The cast only narrows the unsigned long result to the WORD field.
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_C2G_NpcDlg294::CVLMCommon_Msg_C2G_NpcDlg294() {
  vlm_client_msg::Zero(this);
  m_wType = 294;
}
// The byte sits between the two DWORD values, in the middle of the argument list. An ID passed
// there by mistake would lose all but its low 8 bits.
void CVLMCommon_Msg_C2G_NpcDlg294::Fill(DWORD dwValue0, BYTE byValue1, DWORD dwValue2) {
  m_dwValue0 = dwValue0;
  m_byValue1 = byValue1;
  m_dwValue2 = dwValue2;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SearchFriendByName::CVLMCommon_Msg_C2G_SearchFriendByName() {
  vlm_client_msg::Zero(this);
  m_wType = 296;
}
// Same layout and length rule as MsgBoxInput293 but a different type, so a name of k = 3 gives 4 +
// 6 = 10 here too.
void CVLMCommon_Msg_C2G_SearchFriendByName::Fill(const wchar_t* pszName) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_C2G_MsgBoxAnswer297::CVLMCommon_Msg_C2G_MsgBoxAnswer297() {
  vlm_client_msg::Zero(this);
  m_wType = 297;
}
void CVLMCommon_Msg_C2G_MsgBoxAnswer297::Fill(BYTE byAnswer) {
  m_byAnswer = byAnswer;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_TeamMateConfirm::CVLMCommon_Msg_C2G_TeamMateConfirm() {
  vlm_client_msg::Zero(this);
  m_wType = 298;
}
void CVLMCommon_Msg_C2G_TeamMateConfirm::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_DanYaoUse::CVLMCommon_Msg_C2G_DanYaoUse() {
  vlm_client_msg::Zero(this);
  m_wType = 300;
}
void CVLMCommon_Msg_C2G_DanYaoUse::Fill(BYTE byElixirKind) {
  m_byElixirKind = byElixirKind;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_HuoDongJoin::CVLMCommon_Msg_C2G_HuoDongJoin() {
  vlm_client_msg::Zero(this);
  m_wType = 303;
}
void CVLMCommon_Msg_C2G_HuoDongJoin::Fill(BYTE byActivityKind, BYTE byID) {
  m_byActivityKind = byActivityKind;
  m_byID = byID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ActiveCode::CVLMCommon_Msg_C2G_ActiveCode() {
  vlm_client_msg::Zero(this);
  m_wType = 306;
}
// The code is narrow text in a fixed field, unlike the wide names that are cut to length.
void CVLMCommon_Msg_C2G_ActiveCode::Fill(BYTE byKind, const char* pszCode) {
  m_byKind = byKind;
  vlm_client_msg::CopyText(m_szCode, pszCode, msc_dwCodeMax);
  // The full array goes out whatever the length of the code, which is why the count returned by
  // CopyText is not used. The clearing done in the constructor provides a definite value for the
  // bytes that no text was written to.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildAnswer::CVLMCommon_Msg_C2G_GuildAnswer() {
  vlm_client_msg::Zero(this);
  m_wType = 308;
}
void CVLMCommon_Msg_C2G_GuildAnswer::Fill(BYTE byAnswer) {
  m_byAnswer = byAnswer;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_DaySign::CVLMCommon_Msg_C2G_DaySign() {
  vlm_client_msg::Zero(this);
  m_wType = 310;
}
void CVLMCommon_Msg_C2G_DaySign::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ChallengeRequest::CVLMCommon_Msg_C2G_ChallengeRequest() {
  vlm_client_msg::Zero(this);
  m_wType = 313;
}
void CVLMCommon_Msg_C2G_ChallengeRequest::Fill(DWORD dwTargetID) {
  m_dwTargetID = dwTargetID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_LieMing318::CVLMCommon_Msg_C2G_LieMing318() {
  vlm_client_msg::Zero(this);
  m_wType = 318;
}
void CVLMCommon_Msg_C2G_LieMing318::Fill(BYTE byIndex) {
  m_byIndex = byIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_BuyRMB320::CVLMCommon_Msg_C2G_BuyRMB320() {
  vlm_client_msg::Zero(this);
  m_wType = 320;
}
// SellRMB433 takes the same two DWORD arguments under type 433. Choosing the wrong class turns a
// buy request into a sell request with no error from the compiler.
void CVLMCommon_Msg_C2G_BuyRMB320::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_NpcDlgRequest322::CVLMCommon_Msg_C2G_NpcDlgRequest322() {
  vlm_client_msg::Zero(this);
  m_wType = 322;
}
void CVLMCommon_Msg_C2G_NpcDlgRequest322::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ShopBuy::CVLMCommon_Msg_C2G_ShopBuy() {
  vlm_client_msg::Zero(this);
  m_wType = 323;
}
// Three DWORD values come before a WORD count, so the count tops out at 65535 and the first three
// arguments can be swapped unnoticed. This is a different message from
// CVLMCommon_Msg_CG_ShopBuyItem, which the box names tie to type 84.
void CVLMCommon_Msg_C2G_ShopBuy::Fill(DWORD dwShopValue0, DWORD dwShopValue1, DWORD dwGoodsEntry, WORD wCount) {
  m_dwShopValue0 = dwShopValue0;
  m_dwShopValue1 = dwShopValue1;
  m_dwGoodsEntry = dwGoodsEntry;
  m_wCount = wCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PortalMapGo325::CVLMCommon_Msg_C2G_PortalMapGo325() {
  vlm_client_msg::Zero(this);
  m_wType = 325;
}
// PortalMapGo372 carries an entry ID in the same way; only the type number differs.
void CVLMCommon_Msg_C2G_PortalMapGo325::Fill(DWORD dwEntryID) {
  m_dwEntryID = dwEntryID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo326::CVLMCommon_Msg_C2G_MsgBoxInfo326() {
  vlm_client_msg::Zero(this);
  m_wType = 326;
}
void CVLMCommon_Msg_C2G_MsgBoxInfo326::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_VIPShopBuy::CVLMCommon_Msg_C2G_VIPShopBuy() {
  vlm_client_msg::Zero(this);
  m_wType = 327;
}
void CVLMCommon_Msg_C2G_VIPShopBuy::Fill(DWORD dwItem, WORD wCount, BYTE byPage) {
  m_dwItem = dwItem;
  m_wCount = wCount;
  m_byPage = byPage;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SetShortcut::CVLMCommon_Msg_C2G_SetShortcut() {
  vlm_client_msg::Zero(this);
  m_wType = 328;
}
void CVLMCommon_Msg_C2G_SetShortcut::Fill(BYTE bySource, BYTE byShortcutSlot) {
  m_bySource = bySource;
  m_byShortcutSlot = byShortcutSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_QueryItemLink::CVLMCommon_Msg_C2G_QueryItemLink() {
  vlm_client_msg::Zero(this);
  m_wType = 329;
}
void CVLMCommon_Msg_C2G_QueryItemLink::Fill(DWORD dwLinkID) {
  m_dwLinkID = dwLinkID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MingGe332::CVLMCommon_Msg_C2G_MingGe332() {
  vlm_client_msg::Zero(this);
  m_wType = 332;
}
// Kind first as a BYTE, then the ID as a WORD, so an ID above 65535 does not fit.
void CVLMCommon_Msg_C2G_MingGe332::Fill(BYTE byKind, WORD wID) {
  m_byKind = byKind;
  m_wID = wID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SetTitle::CVLMCommon_Msg_C2G_SetTitle() {
  vlm_client_msg::Zero(this);
  m_wType = 337;
}
void CVLMCommon_Msg_C2G_SetTitle::Fill(BYTE byTitleIndex) {
  m_byTitleIndex = byTitleIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_Revive::CVLMCommon_Msg_C2G_Revive() {
  vlm_client_msg::Zero(this);
  m_wType = 338;
}
void CVLMCommon_Msg_C2G_Revive::Fill(BYTE byMode) {
  m_byMode = byMode;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_Menu340::CVLMCommon_Msg_C2G_Menu340() {
  vlm_client_msg::Zero(this);
  m_wType = 340;
}
void CVLMCommon_Msg_C2G_Menu340::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ShopShenmiBuy::CVLMCommon_Msg_C2G_ShopShenmiBuy() {
  vlm_client_msg::Zero(this);
  m_wType = 341;
}
void CVLMCommon_Msg_C2G_ShopShenmiBuy::Fill(BYTE bySlot) {
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MailRead342::CVLMCommon_Msg_C2G_MailRead342() {
  vlm_client_msg::Zero(this);
  m_wType = 342;
}
void CVLMCommon_Msg_C2G_MailRead342::Fill(DWORD dwMailID) {
  m_dwMailID = dwMailID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GiftClaim350::CVLMCommon_Msg_C2G_GiftClaim350() {
  vlm_client_msg::Zero(this);
  m_wType = 350;
}
void CVLMCommon_Msg_C2G_GiftClaim350::Fill(DWORD dwGiftID) {
  m_dwGiftID = dwGiftID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_UseShortcut::CVLMCommon_Msg_C2G_UseShortcut() {
  vlm_client_msg::Zero(this);
  m_wType = 351;
}
// Leaves m_byType alone: it is the cleared value after construction, or whatever an earlier
// three-argument call stored. When reusing an object, call the other overload if the type matters.
void CVLMCommon_Msg_C2G_UseShortcut::Fill(DWORD dwID, BYTE bySlot) {
  m_dwID = dwID;
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}
// Adds the type in front of the shorter overload's arguments. The overloads differ in argument
// count, so a call can't fall into the wrong one by conversion.
void CVLMCommon_Msg_C2G_UseShortcut::Fill(BYTE byType, DWORD dwID, BYTE bySlot) {
  m_byType = byType;
  // Delegates the remaining fields and the length, which keeps m_wLength set in one place for both
  // overloads.
  Fill(dwID, bySlot);
}

CVLMCommon_Msg_C2G_NpcTalkChoose::CVLMCommon_Msg_C2G_NpcTalkChoose() {
  vlm_client_msg::Zero(this);
  m_wType = 352;
}
// The choice comes first here, ahead of the ID it belongs to. Swapping them would cut the talk ID
// to one byte.
void CVLMCommon_Msg_C2G_NpcTalkChoose::Fill(BYTE byChoice, DWORD dwTalkID) {
  m_byChoice = byChoice;
  m_dwTalkID = dwTalkID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildProcApply::CVLMCommon_Msg_C2G_GuildProcApply() {
  vlm_client_msg::Zero(this);
  m_wType = 355;
}
void CVLMCommon_Msg_C2G_GuildProcApply::Fill(DWORD dwApplicantID, BYTE byAnswer) {
  m_dwApplicantID = dwApplicantID;
  m_byAnswer = byAnswer;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_Menu356::CVLMCommon_Msg_C2G_Menu356() {
  vlm_client_msg::Zero(this);
  m_wType = 356;
  // Both constants lie ahead of the name and are counted in the fixed part of the length. Fill
  // supplies only the name, so they must be set here, after Zero.
  m_dwFixed0 = 1;
  m_byFixed1 = 1;
}
void CVLMCommon_Msg_C2G_Menu356::Fill(const wchar_t* pszName) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // The fixed part is 9 rather than the 4 of the other name messages: four bytes of length and
  // type, four for m_dwFixed0 and one for m_byFixed1. With k = 5 the message is 9 + 10 = 19 bytes.
  m_wLength = static_cast<WORD>(9 + 2 * k);
}

CVLMCommon_Msg_C2G_KungHeiFatChoiGet::CVLMCommon_Msg_C2G_KungHeiFatChoiGet() {
  vlm_client_msg::Zero(this);
  m_wType = 357;
}
void CVLMCommon_Msg_C2G_KungHeiFatChoiGet::Fill(BYTE byChoice) {
  m_byChoice = byChoice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MasterRequest358::CVLMCommon_Msg_C2G_MasterRequest358() {
  vlm_client_msg::Zero(this);
  m_wType = 358;
}
void CVLMCommon_Msg_C2G_MasterRequest358::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInfo361::CVLMCommon_Msg_C2G_MsgBoxInfo361() {
  vlm_client_msg::Zero(this);
  m_wType = 361;
}
void CVLMCommon_Msg_C2G_MsgBoxInfo361::Fill(DWORD dwID) {
  m_dwID = dwID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SetAppearance::CVLMCommon_Msg_C2G_SetAppearance() {
  vlm_client_msg::Zero(this);
  m_wType = 369;
}
void CVLMCommon_Msg_C2G_SetAppearance::Fill(BYTE byType) {
  m_byType = byType;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PWD2Set::CVLMCommon_Msg_C2G_PWD2Set() {
  vlm_client_msg::Zero(this);
  m_wType = 370;
}
// The string is copied as it comes; no digest is computed here. The caller has to pass the
// finished digest and not the text the player typed. PWD2Unlock works the same way under type 410.
void CVLMCommon_Msg_C2G_PWD2Set::Fill(const char* pszDigest) {
  vlm_client_msg::CopyText(m_szDigest, pszDigest, msc_dwDigestMax);
  // The digest field has a fixed size and is sent whole, so the length doesn't depend on the
  // string passed.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FlowerQuery::CVLMCommon_Msg_C2G_FlowerQuery() {
  vlm_client_msg::Zero(this);
  m_wType = 371;
}
void CVLMCommon_Msg_C2G_FlowerQuery::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PortalMapGo372::CVLMCommon_Msg_C2G_PortalMapGo372() {
  vlm_client_msg::Zero(this);
  m_wType = 372;
}
void CVLMCommon_Msg_C2G_PortalMapGo372::Fill(DWORD dwEntryID) {
  m_dwEntryID = dwEntryID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FlowerGive::CVLMCommon_Msg_C2G_FlowerGive() {
  vlm_client_msg::Zero(this);
  m_wType = 375;
}
void CVLMCommon_Msg_C2G_FlowerGive::Fill(DWORD dwTargetID, BYTE byFlowerKind) {
  m_dwTargetID = dwTargetID;
  m_byFlowerKind = byFlowerKind;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_DaySign376::CVLMCommon_Msg_C2G_DaySign376() {
  vlm_client_msg::Zero(this);
  m_wType = 376;
}
void CVLMCommon_Msg_C2G_DaySign376::Fill(BYTE byIndex) {
  m_byIndex = byIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildChallenge::CVLMCommon_Msg_C2G_GuildChallenge() {
  vlm_client_msg::Zero(this);
  m_wType = 377;
}
void CVLMCommon_Msg_C2G_GuildChallenge::Fill(DWORD dwGuildID) {
  m_dwGuildID = dwGuildID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInput380::CVLMCommon_Msg_C2G_MsgBoxInput380() {
  vlm_client_msg::Zero(this);
  m_wType = 380;
}
void CVLMCommon_Msg_C2G_MsgBoxInput380::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_TeamApplyByName::CVLMCommon_Msg_C2G_TeamApplyByName() {
  vlm_client_msg::Zero(this);
  m_wType = 382;
}
// Applies by name, so the length depends on the text: k = 4 gives 4 + 8 = 12.
void CVLMCommon_Msg_C2G_TeamApplyByName::Fill(const wchar_t* pszName) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_C2G_TaskItem383::CVLMCommon_Msg_C2G_TaskItem383() {
  vlm_client_msg::Zero(this);
  m_wType = 383;
}
void CVLMCommon_Msg_C2G_TaskItem383::Fill(DWORD dwValue0, BYTE byValue1) {
  m_dwValue0 = dwValue0;
  m_byValue1 = byValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PayAwardClaim384::CVLMCommon_Msg_C2G_PayAwardClaim384() {
  vlm_client_msg::Zero(this);
  m_wType = 384;
}
void CVLMCommon_Msg_C2G_PayAwardClaim384::Fill(BYTE byAwardIndex) {
  m_byAwardIndex = byAwardIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_FightAttackState::CVLMCommon_Msg_C2G_FightAttackState() {
  vlm_client_msg::Zero(this);
  m_wType = 386;
}
void CVLMCommon_Msg_C2G_FightAttackState::Fill(BYTE byState) {
  m_byState = byState;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_YuanShen387::CVLMCommon_Msg_C2G_YuanShen387() {
  vlm_client_msg::Zero(this);
  m_wType = 387;
}
void CVLMCommon_Msg_C2G_YuanShen387::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_RepairAll::CVLMCommon_Msg_C2G_RepairAll() {
  vlm_client_msg::Zero(this);
  m_wType = 389;
  // Carries no arguments, so the message is complete here and can go out straight after
  // construction.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GiftSend390::CVLMCommon_Msg_C2G_GiftSend390() {
  vlm_client_msg::Zero(this);
  m_wType = 390;
}
void CVLMCommon_Msg_C2G_GiftSend390::Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, BYTE byValue3) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_dwValue2 = dwValue2;
  m_byValue3 = byValue3;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxAnswer391::CVLMCommon_Msg_C2G_MsgBoxAnswer391() {
  vlm_client_msg::Zero(this);
  m_wType = 391;
}
void CVLMCommon_Msg_C2G_MsgBoxAnswer391::Fill(DWORD dwValue, BYTE byAnswer) {
  m_dwValue = dwValue;
  m_byAnswer = byAnswer;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_AwardsQuery::CVLMCommon_Msg_C2G_AwardsQuery() {
  vlm_client_msg::Zero(this);
  m_wType = 393;
}
void CVLMCommon_Msg_C2G_AwardsQuery::Fill(DWORD dwAwardSession) {
  m_dwAwardSession = dwAwardSession;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PayGiftClaim::CVLMCommon_Msg_C2G_PayGiftClaim() {
  vlm_client_msg::Zero(this);
  m_wType = 400;
}
// The list comes first, then the position in it. The index alone does not identify the award, and
// both being BYTE, a swap goes unnoticed.
void CVLMCommon_Msg_C2G_PayGiftClaim::Fill(BYTE byAwardList, BYTE byAwardIndex) {
  m_byAwardList = byAwardList;
  m_byAwardIndex = byAwardIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_AutoWalkTransfer::CVLMCommon_Msg_C2G_AutoWalkTransfer() {
  vlm_client_msg::Zero(this);
  m_wType = 401;
}
// ChuangGuanUseItem (425) has the same argument types in the same order, a DWORD and two bytes.
// The type number alone tells these requests apart.
void CVLMCommon_Msg_C2G_AutoWalkTransfer::Fill(DWORD dwValue0, BYTE byValue1, BYTE byValue2) {
  m_dwValue0 = dwValue0;
  m_byValue1 = byValue1;
  m_byValue2 = byValue2;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInput405::CVLMCommon_Msg_C2G_MsgBoxInput405() {
  vlm_client_msg::Zero(this);
  m_wType = 405;
}
// The DWORD comes ahead of the name, so this can't share the length rule of the messages that hold
// only a name. RoleRename in the box names is this class.
void CVLMCommon_Msg_C2G_MsgBoxInput405::Fill(DWORD dwValue, const wchar_t* pszName) {
  m_dwValue = dwValue;
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // Eight fixed bytes: four for length and type and four for m_dwValue. A name with k = 5 makes 8
  // + 10 = 18.
  m_wLength = static_cast<WORD>(8 + 2 * k);
}

CVLMCommon_Msg_C2G_BuyRMBShopItem::CVLMCommon_Msg_C2G_BuyRMBShopItem() {
  vlm_client_msg::Zero(this);
  m_wType = 407;
}
// Item and price are both DWORD and next to each other, so their order needs care. The price is
// only stored: nothing here compares it with the item or multiplies it by the count.
void CVLMCommon_Msg_C2G_BuyRMBShopItem::Fill(DWORD dwItem, DWORD dwPrice, WORD wCount) {
  m_dwItem = dwItem;
  m_dwPrice = dwPrice;
  m_wCount = wCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildDissolve::CVLMCommon_Msg_C2G_GuildDissolve() {
  vlm_client_msg::Zero(this);
  m_wType = 409;
  // Constructing the object is all it takes to have a complete dissolve request. There is no later
  // step that could act as a check, so any confirmation has to come before it is sent.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PWD2Unlock::CVLMCommon_Msg_C2G_PWD2Unlock() {
  vlm_client_msg::Zero(this);
  m_wType = 410;
}
void CVLMCommon_Msg_C2G_PWD2Unlock::Fill(const char* pszDigest) {
  vlm_client_msg::CopyText(m_szDigest, pszDigest, msc_dwDigestMax);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_BagOpenSlot::CVLMCommon_Msg_C2G_BagOpenSlot() {
  vlm_client_msg::Zero(this);
  m_wType = 413;
}
void CVLMCommon_Msg_C2G_BagOpenSlot::Fill(BYTE byMode, BYTE bySlotCount) {
  m_byMode = byMode;
  m_bySlotCount = bySlotCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_JingMaiSwap::CVLMCommon_Msg_C2G_JingMaiSwap() {
  vlm_client_msg::Zero(this);
  m_wType = 414;
}
void CVLMCommon_Msg_C2G_JingMaiSwap::Fill(BYTE byEntry0, BYTE byEntry1) {
  m_byEntry0 = byEntry0;
  m_byEntry1 = byEntry1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PWD2Change::CVLMCommon_Msg_C2G_PWD2Change() {
  vlm_client_msg::Zero(this);
  m_wType = 415;
}
// The old digest comes first. Both arguments are plain char pointers, so a reversed call compiles
// and puts the new digest where the old one belongs.
void CVLMCommon_Msg_C2G_PWD2Change::Fill(const char* pszOldDigest, const char* pszNewDigest) {
  vlm_client_msg::CopyText(m_szOldDigest, pszOldDigest, msc_dwOldDigestMax);
  // Each digest has its own limit constant because the two fields are separate arrays. If one
  // field is resized, change its own limit with it.
  vlm_client_msg::CopyText(m_szNewDigest, pszNewDigest, msc_dwNewDigestMax);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_4In1::CVLMCommon_Msg_C2G_4In1() {
  vlm_client_msg::Zero(this);
  m_wType = 417;
}
// Despite the 4 in the class name the array holds six entries, and the reference type insists on
// exactly six.
void CVLMCommon_Msg_C2G_4In1::Fill(BYTE byValue, const BYTE (&byEntry)[6]) {
  m_byValue = byValue;
  std::memcpy(m_byEntry, byEntry, sizeof m_byEntry);
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_WatchEquipAllCommand::CVLMCommon_Msg_C2G_WatchEquipAllCommand() {
  vlm_client_msg::Zero(this);
  m_wType = 418;
}
void CVLMCommon_Msg_C2G_WatchEquipAllCommand::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_EquipTL3TOTL4::CVLMCommon_Msg_C2G_EquipTL3TOTL4() {
  vlm_client_msg::Zero(this);
  m_wType = 419;
}
void CVLMCommon_Msg_C2G_EquipTL3TOTL4::Fill(BYTE byFirstSlot, BYTE bySecondSlot) {
  m_byFirstSlot = byFirstSlot;
  m_bySecondSlot = bySecondSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildQueryPage420::CVLMCommon_Msg_C2G_GuildQueryPage420() {
  vlm_client_msg::Zero(this);
  m_wType = 420;
}
// GuildQueryPage424 has the same single ID; the two differ by type number only.
void CVLMCommon_Msg_C2G_GuildQueryPage420::Fill(DWORD dwID) {
  m_dwID = dwID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_NpcTalkRequest::CVLMCommon_Msg_C2G_NpcTalkRequest() {
  vlm_client_msg::Zero(this);
  m_wType = 422;
}
void CVLMCommon_Msg_C2G_NpcTalkRequest::Fill(DWORD dwObjectID) {
  m_dwObjectID = dwObjectID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_GuildQueryPage424::CVLMCommon_Msg_C2G_GuildQueryPage424() {
  vlm_client_msg::Zero(this);
  m_wType = 424;
}
void CVLMCommon_Msg_C2G_GuildQueryPage424::Fill(DWORD dwID) {
  m_dwID = dwID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_ChuangGuanUseItem::CVLMCommon_Msg_C2G_ChuangGuanUseItem() {
  vlm_client_msg::Zero(this);
  m_wType = 425;
}
void CVLMCommon_Msg_C2G_ChuangGuanUseItem::Fill(DWORD dwValue0, BYTE byValue1, BYTE byValue2) {
  m_dwValue0 = dwValue0;
  m_byValue1 = byValue1;
  m_byValue2 = byValue2;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_MsgBoxInput426::CVLMCommon_Msg_C2G_MsgBoxInput426() {
  vlm_client_msg::Zero(this);
  m_wType = 426;
}
// The box names call this class GuildCreate. It has the same form as GuildRename (293), so only
// the type separates founding a guild from renaming one.
void CVLMCommon_Msg_C2G_MsgBoxInput426::Fill(const wchar_t* pszName) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_C2G_JingMaiXiBian::CVLMCommon_Msg_C2G_JingMaiXiBian() {
  vlm_client_msg::Zero(this);
  m_wType = 427;
}
void CVLMCommon_Msg_C2G_JingMaiXiBian::Fill(BYTE byMeridian, BYTE byChoice) {
  m_byMeridian = byMeridian;
  m_byChoice = byChoice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_BaoShiHeCheng431::CVLMCommon_Msg_C2G_BaoShiHeCheng431() {
  vlm_client_msg::Zero(this);
  m_wType = 431;
}
void CVLMCommon_Msg_C2G_BaoShiHeCheng431::Fill(BYTE bySlot) {
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_SellRMB433::CVLMCommon_Msg_C2G_SellRMB433() {
  vlm_client_msg::Zero(this);
  m_wType = 433;
}
void CVLMCommon_Msg_C2G_SellRMB433::Fill(DWORD dwValue0, DWORD dwValue1) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_G2C_ShowInfo::CVLMCommon_Msg_G2C_ShowInfo() {
  vlm_client_msg::Zero(this);
  m_wType = 568;
}
// Sends a text ID with up to msc_dwParamMax parameters. The count is corrected first, and the
// stored count, the copy loop and the length all use the corrected value, so they always agree. A
// count of 3 with valid parameters gives 22 bytes; the same count with a null pointer gives a
// message with no parameters, 10 bytes long.
void CVLMCommon_Msg_G2C_ShowInfo::Fill(BYTE byKind, DWORD dwTextID, BYTE byCount, const DWORD* pdwParams) {
  // A null list means no parameters, whatever count was passed. Without this the loop below would
  // read through the null pointer.
  if (pdwParams == nullptr) byCount = 0;
  // Extra parameters are dropped without notice. The loop writes m_dwParam from index 0 to byCount
  // - 1, so this limit is what bounds it; msc_dwParamMax must not exceed the size of that array.
  if (byCount > msc_dwParamMax) byCount = msc_dwParamMax;
  m_byKind = byKind;
  m_dwTextID = dwTextID;
  m_byCount = byCount;
  // Entries from byCount upwards are not touched and may still hold values from an earlier Fill.
  // They lie beyond m_wLength, so they are not part of the message.
  for (BYTE i = 0; i < byCount; ++i) m_dwParam[i] = pdwParams[i];
  // Ten fixed bytes: four for length and type, one for the kind, four for the text ID and one for
  // the count. Each parameter adds four, so two parameters give 10 + 8 = 18.
  m_wLength = static_cast<WORD>(10 + 4 * byCount);
}

CVLMCommon_Msg_G2C_TaskState648::CVLMCommon_Msg_G2C_TaskState648() {
  vlm_client_msg::Zero(this);
  m_wType = 648;
  // A constant part of the message that Fill does not set, so it must be written here after the
  // clearing.
  m_byFixed = 1;
}
// Only the quest and its state vary from one message to the next. The length is the full structure
// size, with the constant byte included.
void CVLMCommon_Msg_G2C_TaskState648::Fill(DWORD dwQuestID, BYTE byState) {
  m_dwQuestID = dwQuestID;
  m_byState = byState;
  m_wLength = sizeof(*this);
}
