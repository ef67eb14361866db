/*
 * Builds client messages as plain objects whose fields are the message contents. Each constructor
 * clears the object and then stamps the number that tells its message type from the others. A Fill
 * call copies in the payload and sets m_wLength last. Fixed-layout messages take their length from
 * sizeof, while those ending in text add two bytes per unit of the count CopyText returns to a
 * fixed part. Type and length are therefore set at different times, and a message that has a Fill
 * is complete only after it has run. Values are stored as given, without range checks.
 */
#include "VLMClient_Msg_CG.h"

#include <cstring>

CVLMCommon_Msg_CG_EquipJianDing1::CVLMCommon_Msg_CG_EquipJianDing1() {
  // The clear has to come before the type is set, since the other way round it would wipe the
  // number just stored. It also gives a known zero to fields that Fill does not write, and leaves
  // the length at 0 until Fill runs.
  vlm_client_msg::Zero(this);
  // Type numbers are unique among these classes and the definitions run in ascending order with
  // gaps. A new message needs a number not yet taken, and keeping the order makes a clash easy to
  // spot.
  m_wType = 1;
}
void CVLMCommon_Msg_CG_EquipJianDing1::Fill(BYTE byBagSlot) {
  m_byBagSlot = byBagSlot;
  // sizeof covers the whole object, including the type and length fields and any padding. A field
  // added to the class changes the length by itself, but so would a virtual function, so these
  // classes have to stay plain data.
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput2::CVLMCommon_Msg_CG_MsgBoxInput2() {
  vlm_client_msg::Zero(this);
  m_wType = 2;
}
// Takes the same two bytes as MsgBoxInput86. The type number alone separates them, so picking the
// wrong class compiles and fills without complaint.
void CVLMCommon_Msg_CG_MsgBoxInput2::Fill(BYTE byValue, BYTE byCountTyped) {
  m_byValue = byValue;
  m_byCountTyped = byCountTyped;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_Shop4::CVLMCommon_Msg_CG_Shop4() {
  vlm_client_msg::Zero(this);
  m_wType = 4;
}
void CVLMCommon_Msg_CG_Shop4::Fill(BYTE byShopRow) {
  m_byShopRow = byShopRow;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipHunAttachPutItem::CVLMCommon_Msg_CG_EquipHunAttachPutItem() {
  vlm_client_msg::Zero(this);
  m_wType = 5;
}
// Both arguments are BYTE, so the compiler cannot catch a swap. The bag slot comes before the
// dialog slot here, as it does in the messages of type 48, 77 and 127.
void CVLMCommon_Msg_CG_EquipHunAttachPutItem::Fill(BYTE byBagSlot, BYTE byDialogSlot) {
  m_byBagSlot = byBagSlot;
  m_byDialogSlot = byDialogSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_FriendAddByName::CVLMCommon_Msg_CG_FriendAddByName() {
  vlm_client_msg::Zero(this);
  m_wType = 7;
}
void CVLMCommon_Msg_CG_FriendAddByName::Fill(const wchar_t* pszName) {
  // The length below is worked out from the count returned here, not from the length of the
  // caller's string, so it stays in step with what was copied under the msc_dwNameMax limit.
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // The name comes last, so the length can stop where the name stops: k = 5 gives 4 + 10 = 14, and
  // k = 0 leaves just the 4 fixed bytes. sizeof would count the full name buffer however short the
  // name is.
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_CG_RequestAnswer::CVLMCommon_Msg_CG_RequestAnswer() {
  vlm_client_msg::Zero(this);
  m_wType = 8;
}
void CVLMCommon_Msg_CG_RequestAnswer::Fill(BYTE byAnswer, const wchar_t* pszName) {
  m_byAnswer = byAnswer;
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // The fixed part is 5 rather than 4 because the answer byte is counted as well; k = 3 gives 5 +
  // 6 = 11. Adding a fixed field means raising this constant by hand, as sizeof plays no part
  // here.
  m_wLength = static_cast<WORD>(5 + 2 * k);
}

CVLMCommon_Msg_CG_MingGeBag11::CVLMCommon_Msg_CG_MingGeBag11() {
  vlm_client_msg::Zero(this);
  m_wType = 11;
}
void CVLMCommon_Msg_CG_MingGeBag11::Fill(BYTE byIndex) {
  m_byIndex = byIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput12::CVLMCommon_Msg_CG_MsgBoxInput12() {
  vlm_client_msg::Zero(this);
  m_wType = 12;
}
void CVLMCommon_Msg_CG_MsgBoxInput12::Fill(const wchar_t* pszText) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // The fixed part is 8 here, against 4 in the text messages of type 29, 56 and 70, so k = 3 gives
  // 14 instead of 10. Fill writes only the text and the length, so other payload bytes keep the
  // value the constructor left.
  m_wLength = static_cast<WORD>(8 + 2 * k);
}

CVLMCommon_Msg_CG_MsgBoxInfo13::CVLMCommon_Msg_CG_MsgBoxInfo13() {
  vlm_client_msg::Zero(this);
  m_wType = 13;
}
void CVLMCommon_Msg_CG_MsgBoxInfo13::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipGaiZaoTakeItem::CVLMCommon_Msg_CG_EquipGaiZaoTakeItem() {
  vlm_client_msg::Zero(this);
  m_wType = 14;
}
// Taking an item out needs only the slot it sits in, whereas the matching put message, type 77,
// carries a kind, a bag slot and a dialog slot.
void CVLMCommon_Msg_CG_EquipGaiZaoTakeItem::Fill(BYTE bySlot) {
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_Board16::CVLMCommon_Msg_CG_Board16() {
  vlm_client_msg::Zero(this);
  m_wType = 16;
}
void CVLMCommon_Msg_CG_Board16::Fill(DWORD dwActorID) {
  m_dwActorID = dwActorID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_SortItems::CVLMCommon_Msg_CG_SortItems() {
  vlm_client_msg::Zero(this);
  m_wType = 17;
}
void CVLMCommon_Msg_CG_SortItems::Fill(BYTE byContainer) {
  m_byContainer = byContainer;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_Trade20::CVLMCommon_Msg_CG_Trade20() {
  vlm_client_msg::Zero(this);
  m_wType = 20;
}
void CVLMCommon_Msg_CG_Trade20::Fill(BYTE byAnswer) {
  m_byAnswer = byAnswer;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MingGe22::CVLMCommon_Msg_CG_MingGe22() {
  vlm_client_msg::Zero(this);
  m_wType = 22;
}
// The kind is one byte and the value two, so a larger integer passed as wValue is cut to its low
// 16 bits: 65537 would arrive as 1.
void CVLMCommon_Msg_CG_MingGe22::Fill(BYTE byKind, WORD wValue) {
  m_byKind = byKind;
  m_wValue = wValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_FindTeam24::CVLMCommon_Msg_CG_FindTeam24() {
  vlm_client_msg::Zero(this);
  m_wType = 24;
}
void CVLMCommon_Msg_CG_FindTeam24::Fill(DWORD dwPageCounter) {
  m_dwPageCounter = dwPageCounter;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput29::CVLMCommon_Msg_CG_MsgBoxInput29() {
  vlm_client_msg::Zero(this);
  m_wType = 29;
}
void CVLMCommon_Msg_CG_MsgBoxInput29::Fill(const wchar_t* pszText) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // The sum is an unsigned long and the cast keeps its low 16 bits. It is exact up to k = 32765,
  // which gives 65534; one more would wrap to 0, so msc_dwTextMax has to stay below that.
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_CG_TradePutItem::CVLMCommon_Msg_CG_TradePutItem() {
  vlm_client_msg::Zero(this);
  m_wType = 30;
}
// Bag slot first, trade slot second. TradeSetItem takes the same pair in the opposite order, so a
// call cannot be moved from one to the other without swapping the arguments.
void CVLMCommon_Msg_CG_TradePutItem::Fill(BYTE byBagSlot, BYTE byTradeSlot) {
  m_byBagSlot = byBagSlot;
  m_byTradeSlot = byTradeSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TradeAction::CVLMCommon_Msg_CG_TradeAction() {
  vlm_client_msg::Zero(this);
  m_wType = 33;
}
void CVLMCommon_Msg_CG_TradeAction::Fill(BYTE byAction) {
  m_byAction = byAction;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MoneyInput35::CVLMCommon_Msg_CG_MoneyInput35() {
  vlm_client_msg::Zero(this);
  m_wType = 35;
}
// Unlike the other MoneyInput messages, which carry an amount alone, this one puts two bytes ahead
// of it. Both are BYTE and can be swapped unnoticed.
void CVLMCommon_Msg_CG_MoneyInput35::Fill(BYTE bySlot, BYTE byValue, DWORD dwAmount) {
  m_bySlot = bySlot;
  m_byValue = byValue;
  m_dwAmount = dwAmount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipChangeTakeItem::CVLMCommon_Msg_CG_EquipChangeTakeItem() {
  vlm_client_msg::Zero(this);
  m_wType = 39;
}
void CVLMCommon_Msg_CG_EquipChangeTakeItem::Fill(BYTE bySlot) {
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInfo40::CVLMCommon_Msg_CG_MsgBoxInfo40() {
  vlm_client_msg::Zero(this);
  m_wType = 40;
}
void CVLMCommon_Msg_CG_MsgBoxInfo40::Fill(DWORD dwValue) {
  m_dwValue = dwValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_StoragePutItem::CVLMCommon_Msg_CG_StoragePutItem() {
  vlm_client_msg::Zero(this);
  m_wType = 42;
}
// The source comes first: bag slot, then storage slot. StorageTakeItem moves the other way and
// reverses the order to match.
void CVLMCommon_Msg_CG_StoragePutItem::Fill(BYTE byBagSlot, BYTE byStorageSlot) {
  m_byBagSlot = byBagSlot;
  m_byStorageSlot = byStorageSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipJianDing45::CVLMCommon_Msg_CG_EquipJianDing45() {
  vlm_client_msg::Zero(this);
  m_wType = 45;
}
void CVLMCommon_Msg_CG_EquipJianDing45::Fill(BYTE byBagSlot) {
  m_byBagSlot = byBagSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TeamInviteAnswer::CVLMCommon_Msg_CG_TeamInviteAnswer() {
  vlm_client_msg::Zero(this);
  m_wType = 46;
}
void CVLMCommon_Msg_CG_TeamInviteAnswer::Fill(BYTE byAnswer, DWORD dwInviterID, const wchar_t* pszName) {
  m_byAnswer = byAnswer;
  m_dwInviterID = dwInviterID;
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // The 9 is the base 4 plus 1 for the answer and 4 for the inviter ID, which leaves no room for
  // padding between them. With k = 4 the length is 17. Changing the packing of the class would put
  // this constant out of step with the layout.
  m_wLength = static_cast<WORD>(9 + 2 * k);
}

CVLMCommon_Msg_CG_TeamApplyAnswer::CVLMCommon_Msg_CG_TeamApplyAnswer() {
  vlm_client_msg::Zero(this);
  m_wType = 47;
}
// Similar to the invite answer but without an ID, so the name is the only thing here that
// identifies the other player, and the fixed part drops from 9 to 5.
void CVLMCommon_Msg_CG_TeamApplyAnswer::Fill(BYTE byAnswer, const wchar_t* pszName) {
  m_byAnswer = byAnswer;
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  m_wLength = static_cast<WORD>(5 + 2 * k);
}

CVLMCommon_Msg_CG_EquipHunExtractPutItem::CVLMCommon_Msg_CG_EquipHunExtractPutItem() {
  vlm_client_msg::Zero(this);
  m_wType = 48;
}
void CVLMCommon_Msg_CG_EquipHunExtractPutItem::Fill(BYTE byBagSlot, BYTE byDialogSlot) {
  m_byBagSlot = byBagSlot;
  m_byDialogSlot = byDialogSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipHunAttachTakeItem::CVLMCommon_Msg_CG_EquipHunAttachTakeItem() {
  vlm_client_msg::Zero(this);
  m_wType = 49;
}
void CVLMCommon_Msg_CG_EquipHunAttachTakeItem::Fill(BYTE bySlot) {
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipHunExtractTakeItem::CVLMCommon_Msg_CG_EquipHunExtractTakeItem() {
  vlm_client_msg::Zero(this);
  m_wType = 52;
}
void CVLMCommon_Msg_CG_EquipHunExtractTakeItem::Fill(BYTE bySlot) {
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MoneyInput53::CVLMCommon_Msg_CG_MoneyInput53() {
  vlm_client_msg::Zero(this);
  m_wType = 53;
}
// Types 53, 68 and 91 have the same single-amount payload, so the class chosen by the caller is
// the only thing that tells them apart.
void CVLMCommon_Msg_CG_MoneyInput53::Fill(DWORD dwAmount) {
  m_dwAmount = dwAmount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput56::CVLMCommon_Msg_CG_MsgBoxInput56() {
  vlm_client_msg::Zero(this);
  m_wType = 56;
}
void CVLMCommon_Msg_CG_MsgBoxInput56::Fill(const wchar_t* pszText) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_CG_TradeRemoveItem::CVLMCommon_Msg_CG_TradeRemoveItem() {
  vlm_client_msg::Zero(this);
  m_wType = 58;
}
void CVLMCommon_Msg_CG_TradeRemoveItem::Fill(BYTE byTradeSlot) {
  m_byTradeSlot = byTradeSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_StorageTakeItem::CVLMCommon_Msg_CG_StorageTakeItem() {
  vlm_client_msg::Zero(this);
  m_wType = 60;
}
// Storage slot first, then bag slot, the reverse of StoragePutItem. Both are bytes, so a mix-up
// compiles.
void CVLMCommon_Msg_CG_StorageTakeItem::Fill(BYTE byStorageSlot, BYTE byBagSlot) {
  m_byStorageSlot = byStorageSlot;
  m_byBagSlot = byBagSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_DanYao64::CVLMCommon_Msg_CG_DanYao64() {
  vlm_client_msg::Zero(this);
  m_wType = 64;
}
void CVLMCommon_Msg_CG_DanYao64::Fill(DWORD dwElixirRecordID) {
  m_dwElixirRecordID = dwElixirRecordID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_C2G_PickUpItem::CVLMCommon_Msg_C2G_PickUpItem() {
  vlm_client_msg::Zero(this);
  m_wType = 65;
}
void CVLMCommon_Msg_C2G_PickUpItem::Fill(DWORD dwMapItemID) {
  m_dwMapItemID = dwMapItemID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_BaoShiHeChengPut::CVLMCommon_Msg_CG_BaoShiHeChengPut() {
  vlm_client_msg::Zero(this);
  m_wType = 66;
}
void CVLMCommon_Msg_CG_BaoShiHeChengPut::Fill(BYTE byBagSlot, BYTE bySynthesisSlot) {
  m_byBagSlot = byBagSlot;
  m_bySynthesisSlot = bySynthesisSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MoneyInput68::CVLMCommon_Msg_CG_MoneyInput68() {
  vlm_client_msg::Zero(this);
  m_wType = 68;
}
void CVLMCommon_Msg_CG_MoneyInput68::Fill(DWORD dwAmount) {
  m_dwAmount = dwAmount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput70::CVLMCommon_Msg_CG_MsgBoxInput70() {
  vlm_client_msg::Zero(this);
  m_wType = 70;
}
void CVLMCommon_Msg_CG_MsgBoxInput70::Fill(const wchar_t* pszText) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_CG_UseItem::CVLMCommon_Msg_CG_UseItem() {
  vlm_client_msg::Zero(this);
  m_wType = 72;
}
// A slot number means something only together with its container, so the two travel as a pair.
// Types 89 and 90 use the same pair in the same order.
void CVLMCommon_Msg_CG_UseItem::Fill(BYTE byContainer, BYTE bySlot) {
  m_byContainer = byContainer;
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_BaoShiHeChengTake::CVLMCommon_Msg_CG_BaoShiHeChengTake() {
  vlm_client_msg::Zero(this);
  m_wType = 73;
}
void CVLMCommon_Msg_CG_BaoShiHeChengTake::Fill(BYTE bySynthesisSlot) {
  m_bySynthesisSlot = bySynthesisSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_SplitItem::CVLMCommon_Msg_CG_SplitItem() {
  vlm_client_msg::Zero(this);
  m_wType = 74;
}
// The count is a single byte, so 255 is the most one split can carry; 300 would be cut to 44.
// ShopSell uses a WORD for its count and does not have this limit.
void CVLMCommon_Msg_CG_SplitItem::Fill(BYTE bySlot, BYTE byCount) {
  m_bySlot = bySlot;
  m_byCount = byCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipGaiZaoPutItem::CVLMCommon_Msg_CG_EquipGaiZaoPutItem() {
  vlm_client_msg::Zero(this);
  m_wType = 77;
}
// The kind comes before the usual bag slot and dialog slot pair. With three BYTE arguments in a
// row, the order at the call site needs care.
void CVLMCommon_Msg_CG_EquipGaiZaoPutItem::Fill(BYTE byKind, BYTE byBagSlot, BYTE byDialogSlot) {
  m_byKind = byKind;
  m_byBagSlot = byBagSlot;
  m_byDialogSlot = byDialogSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_ShopShenmiChoice::CVLMCommon_Msg_CG_ShopShenmiChoice() {
  vlm_client_msg::Zero(this);
  m_wType = 79;
}
void CVLMCommon_Msg_CG_ShopShenmiChoice::Fill(BYTE byChoice) {
  m_byChoice = byChoice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_ReceiveGift81::CVLMCommon_Msg_CG_ReceiveGift81() {
  vlm_client_msg::Zero(this);
  m_wType = 81;
}
void CVLMCommon_Msg_CG_ReceiveGift81::Fill(BYTE byGiftIndex) {
  m_byGiftIndex = byGiftIndex;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_ShopSell::CVLMCommon_Msg_CG_ShopSell() {
  vlm_client_msg::Zero(this);
  m_wType = 84;
}
// The WORD count allows up to 65535 in one sale, while the slot remains a byte.
void CVLMCommon_Msg_CG_ShopSell::Fill(BYTE bySlot, WORD wCount) {
  m_bySlot = bySlot;
  m_wCount = wCount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_InputCheck85::CVLMCommon_Msg_CG_InputCheck85() {
  vlm_client_msg::Zero(this);
  m_wType = 85;
}
void CVLMCommon_Msg_CG_InputCheck85::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput86::CVLMCommon_Msg_CG_MsgBoxInput86() {
  vlm_client_msg::Zero(this);
  m_wType = 86;
}
void CVLMCommon_Msg_CG_MsgBoxInput86::Fill(BYTE byValue, BYTE byCountTyped) {
  m_byValue = byValue;
  m_byCountTyped = byCountTyped;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInput88::CVLMCommon_Msg_CG_MsgBoxInput88() {
  vlm_client_msg::Zero(this);
  m_wType = 88;
}
// The two DWORD values are interchangeable to the compiler, so their order matters at the call
// site. Only the third value is limited to 255.
void CVLMCommon_Msg_CG_MsgBoxInput88::Fill(DWORD dwValue0, DWORD dwValue1, BYTE byValue2) {
  m_dwValue0 = dwValue0;
  m_dwValue1 = dwValue1;
  m_byValue2 = byValue2;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_ZuoQiQiangHua89::CVLMCommon_Msg_CG_ZuoQiQiangHua89() {
  vlm_client_msg::Zero(this);
  m_wType = 89;
}
void CVLMCommon_Msg_CG_ZuoQiQiangHua89::Fill(BYTE byContainer, BYTE bySlot) {
  m_byContainer = byContainer;
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipBackDismantle::CVLMCommon_Msg_CG_EquipBackDismantle() {
  vlm_client_msg::Zero(this);
  m_wType = 90;
}
void CVLMCommon_Msg_CG_EquipBackDismantle::Fill(BYTE byContainer, BYTE bySlot) {
  m_byContainer = byContainer;
  m_bySlot = bySlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MoneyInput91::CVLMCommon_Msg_CG_MoneyInput91() {
  vlm_client_msg::Zero(this);
  m_wType = 91;
}
void CVLMCommon_Msg_CG_MoneyInput91::Fill(DWORD dwAmount) {
  m_dwAmount = dwAmount;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TeamInvite::CVLMCommon_Msg_CG_TeamInvite() {
  vlm_client_msg::Zero(this);
  m_wType = 92;
}
void CVLMCommon_Msg_CG_TeamInvite::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_FriendAdd::CVLMCommon_Msg_CG_FriendAdd() {
  vlm_client_msg::Zero(this);
  m_wType = 94;
}
// Here the player is named by ID, with a list kind beside it; FriendAddByName is the separate
// message, type 7, for when only a name is at hand.
void CVLMCommon_Msg_CG_FriendAdd::Fill(DWORD dwPlayerID, BYTE byListKind) {
  m_dwPlayerID = dwPlayerID;
  m_byListKind = byListKind;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MsgBoxInfo95::CVLMCommon_Msg_CG_MsgBoxInfo95() {
  vlm_client_msg::Zero(this);
  m_wType = 95;
}
// Takes a BYTE, where MsgBoxInfo13 and MsgBoxInfo40 take a DWORD. A value above 255 would lose its
// upper bits here: 256 becomes 0.
void CVLMCommon_Msg_CG_MsgBoxInfo95::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

// This message has no payload to fill, so the constructor sets the length too and the object is
// complete as soon as it exists.
CVLMCommon_Msg_CG_GaiZao98::CVLMCommon_Msg_CG_GaiZao98() {
  vlm_client_msg::Zero(this);
  m_wType = 98;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_FriendSetting99::CVLMCommon_Msg_CG_FriendSetting99() {
  vlm_client_msg::Zero(this);
  m_wType = 99;
}
void CVLMCommon_Msg_CG_FriendSetting99::Fill(BYTE byKind, const wchar_t* pszText) {
  m_byKind = byKind;
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // The kind byte brings the fixed part to 5, so an empty text with k = 0 still gives a length of
  // 5 and carries the kind.
  m_wLength = static_cast<WORD>(5 + 2 * k);
}

CVLMCommon_Msg_CG_MingGeMove::CVLMCommon_Msg_CG_MingGeMove() {
  vlm_client_msg::Zero(this);
  m_wType = 100;
}
// Source pair first, then target pair, each as container and slot. MoveItem has the same signature
// under type 106, so only the class name shows which kind of move is requested.
void CVLMCommon_Msg_CG_MingGeMove::Fill(BYTE bySourceContainer, BYTE bySourceSlot, BYTE byTargetContainer,
                                        BYTE byTargetSlot) {
  m_bySourceContainer = bySourceContainer;
  m_bySourceSlot = bySourceSlot;
  m_byTargetContainer = byTargetContainer;
  m_byTargetSlot = byTargetSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TeamJoinRequest::CVLMCommon_Msg_CG_TeamJoinRequest() {
  vlm_client_msg::Zero(this);
  m_wType = 102;
}
void CVLMCommon_Msg_CG_TeamJoinRequest::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_Mail103::CVLMCommon_Msg_CG_Mail103() {
  vlm_client_msg::Zero(this);
  m_wType = 103;
}
void CVLMCommon_Msg_CG_Mail103::Fill(DWORD dwMailID) {
  m_dwMailID = dwMailID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_Storage104::CVLMCommon_Msg_CG_Storage104() {
  vlm_client_msg::Zero(this);
  m_wType = 104;
}
void CVLMCommon_Msg_CG_Storage104::Fill(BYTE byValue0, BYTE byValue1) {
  m_byValue0 = byValue0;
  m_byValue1 = byValue1;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MoveItem::CVLMCommon_Msg_CG_MoveItem() {
  vlm_client_msg::Zero(this);
  m_wType = 106;
}
void CVLMCommon_Msg_CG_MoveItem::Fill(BYTE bySourceContainer, BYTE bySourceSlot, BYTE byTargetContainer,
                                      BYTE byTargetSlot) {
  m_bySourceContainer = bySourceContainer;
  m_bySourceSlot = bySourceSlot;
  m_byTargetContainer = byTargetContainer;
  m_byTargetSlot = byTargetSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_InputCheck110::CVLMCommon_Msg_CG_InputCheck110() {
  vlm_client_msg::Zero(this);
  m_wType = 110;
}
void CVLMCommon_Msg_CG_InputCheck110::Fill(BYTE byValue) {
  m_byValue = byValue;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_GuildSetMemberRank::CVLMCommon_Msg_CG_GuildSetMemberRank() {
  vlm_client_msg::Zero(this);
  m_wType = 111;
}
void CVLMCommon_Msg_CG_GuildSetMemberRank::Fill(DWORD dwMemberID, BYTE byRank) {
  m_dwMemberID = dwMemberID;
  m_byRank = byRank;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TeamSetOption::CVLMCommon_Msg_CG_TeamSetOption() {
  vlm_client_msg::Zero(this);
  m_wType = 112;
}
// The byte is stored as passed and not reduced to 0 or 1, so the caller decides which values go
// out.
void CVLMCommon_Msg_CG_TeamSetOption::Fill(BYTE byChecked) {
  m_byChecked = byChecked;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TradeRequestByName::CVLMCommon_Msg_CG_TradeRequestByName() {
  vlm_client_msg::Zero(this);
  m_wType = 116;
}
void CVLMCommon_Msg_CG_TradeRequestByName::Fill(const wchar_t* pszName) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  m_wLength = static_cast<WORD>(4 + 2 * k);
}

CVLMCommon_Msg_CG_MsgBoxInput117::CVLMCommon_Msg_CG_MsgBoxInput117() {
  vlm_client_msg::Zero(this);
  m_wType = 117;
}
void CVLMCommon_Msg_CG_MsgBoxInput117::Fill(const wchar_t* pszText) {
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // The fixed part is 5 although Fill takes only text, so one byte more is counted than in types
  // 29, 56 and 70. Fill does not set that byte; k = 3 gives 11.
  m_wLength = static_cast<WORD>(5 + 2 * k);
}

CVLMCommon_Msg_CG_BoothSetPrice::CVLMCommon_Msg_CG_BoothSetPrice() {
  vlm_client_msg::Zero(this);
  m_wType = 118;
  // Set after the clear so that it survives. Fill relies on this 1 and never writes the field
  // itself; only FillChange replaces it.
  m_byFixed = 1;
}
// Leaves m_byFixed alone, so it should be called on a newly constructed object. After FillChange
// on the same object, the field would still hold the stall slot instead of 1.
void CVLMCommon_Msg_CG_BoothSetPrice::Fill(BYTE bySlot, DWORD dwMoney) {
  m_bySlot = bySlot;
  m_dwMoney = dwMoney;
  m_wLength = sizeof(*this);
}
// Reuses the same layout with other meanings: the stall slot goes into m_byFixed, the operation
// into m_bySlot and the price into m_dwMoney. For stall slot 3 and operation 2, m_byFixed is 3 and
// m_bySlot is 2. The field names therefore fit Fill, not this method.
void CVLMCommon_Msg_CG_BoothSetPrice::FillChange(BYTE byStallSlot, BYTE byOperation, DWORD dwPrice) {
  m_byFixed = byStallSlot;
  m_bySlot = byOperation;
  m_dwMoney = dwPrice;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_MingGe119::CVLMCommon_Msg_CG_MingGe119() {
  vlm_client_msg::Zero(this);
  m_wType = 119;
}
void CVLMCommon_Msg_CG_MingGe119::Fill(BYTE byKind, WORD wID) {
  m_byKind = byKind;
  m_wID = wID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_TradeSetItem::CVLMCommon_Msg_CG_TradeSetItem() {
  vlm_client_msg::Zero(this);
  m_wType = 120;
}
// Trade slot first, the opposite of TradePutItem, which also has its own type number, 30.
void CVLMCommon_Msg_CG_TradeSetItem::Fill(BYTE byTradeSlot, BYTE byBagSlot) {
  m_byTradeSlot = byTradeSlot;
  m_byBagSlot = byBagSlot;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_Menu123::CVLMCommon_Msg_CG_Menu123() {
  vlm_client_msg::Zero(this);
  m_wType = 123;
}
void CVLMCommon_Msg_CG_Menu123::Fill(DWORD dwPlayerID, const wchar_t* pszName) {
  m_dwPlayerID = dwPlayerID;
  const unsigned long k = vlm_client_msg::CopyText(m_wszName, pszName, msc_dwNameMax);
  // The 8 is the base 4 plus the 4-byte player ID; k = 6 gives 8 + 12 = 20.
  m_wLength = static_cast<WORD>(8 + 2 * k);
}

CVLMCommon_Msg_CG_Chat::CVLMCommon_Msg_CG_Chat() {
  vlm_client_msg::Zero(this);
  m_wType = 124;
}
void CVLMCommon_Msg_CG_Chat::Fill(DWORD dwSenderID, BYTE byChannel, const wchar_t* pszTargetName,
                                  const wchar_t* pszText) {
  m_dwSenderID = dwSenderID;
  m_byChannel = byChannel;
  // The returned count is dropped on purpose of the layout: the target name sits ahead of the text
  // in a part of constant size, so its length does not affect the message length.
  vlm_client_msg::CopyText(m_wszTargetName, pszTargetName, msc_dwTargetNameMax);
  const unsigned long k = vlm_client_msg::CopyText(m_wszText, pszText, msc_dwTextMax);
  // Only the chat text varies the length. The 30 covers everything ahead of it, including the
  // space for the target name, so k = 10 gives 50 whether the target name is long or empty.
  // Resizing the target name field would mean changing this constant too.
  m_wLength = static_cast<WORD>(30 + 2 * k);
}

CVLMCommon_Msg_CG_Menu126::CVLMCommon_Msg_CG_Menu126() {
  vlm_client_msg::Zero(this);
  m_wType = 126;
}
// Carries the ID alone, so the length is constant, while Menu123 sends the name along with the ID
// and has to compute its length.
void CVLMCommon_Msg_CG_Menu126::Fill(DWORD dwPlayerID) {
  m_dwPlayerID = dwPlayerID;
  m_wLength = sizeof(*this);
}

CVLMCommon_Msg_CG_EquipChangePutItem::CVLMCommon_Msg_CG_EquipChangePutItem() {
  vlm_client_msg::Zero(this);
  m_wType = 127;
}
void CVLMCommon_Msg_CG_EquipChangePutItem::Fill(BYTE byBagSlot, BYTE byDialogSlot) {
  m_byBagSlot = byBagSlot;
  m_byDialogSlot = byDialogSlot;
  m_wLength = sizeof(*this);
}
