#pragma once
// The client's requests of the common block (types 1-128). Each structure is the exact
// packed image of one message over the 4-byte header: its constructor zeroes every byte and
// sets the type (and, for a header-only message, the length 4); Fill writes the body at its
// offsets and sets the length. A text that ends the message makes the length its offset + 2
// x the units copied (terminator included); a text inside the body always travels in its
// full room. Texts longer than their room are cut to room - 1 characters. The sender builds
// the structure on its stack and hands it to the core's Send, which sends m_wLength bytes.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Msg_Text.h"
#include "VLMCommon_Msg_Layout.h"

#pragma pack(push, 1)

// 1: Equipment appraisal: use a material item of sub-sort 5.
class CVLMCommon_Msg_CG_EquipJianDing1 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipJianDing1();
  void Fill(BYTE byBagSlot);  // length 5

  BYTE m_byBagSlot;  // 4: bag slot of the material
};

// 2: Text-input box (a count input).
class CVLMCommon_Msg_CG_MsgBoxInput2 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MsgBoxInput2();
  void Fill(BYTE byValue, BYTE byCountTyped);  // length 6

  BYTE m_byValue;       // 4: value
  BYTE m_byCountTyped;  // 5: count typed
};

// 3: NPC vendor dialog closed (Esc or close buttons 110 and 140).
class CVLMCommon_Msg_CG_VendorClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_VendorClose() {
    m_wType = 3;
    m_wLength = 4;
  }
};

// 4: NPC shop dialog: buttons 3000 to 3003.
class CVLMCommon_Msg_CG_Shop4 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Shop4();
  void Fill(BYTE byShopRow);  // length 5

  BYTE m_byShopRow;  // 4: shop row (button id - 3000)
};

// 5: Equipment-soul dialog in attach mode, and dragging from the bag: put a bag item into a slot.
class CVLMCommon_Msg_CG_EquipHunAttachPutItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipHunAttachPutItem();
  void Fill(BYTE byBagSlot, BYTE byDialogSlot);  // length 6

  BYTE m_byBagSlot;     // 4: bag slot
  BYTE m_byDialogSlot;  // 5: dialog slot
};

// 6: Equipment-back dialog closed.
class CVLMCommon_Msg_CG_EquipBackClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipBackClose() {
    m_wType = 6;
    m_wLength = 4;
  }
};

// 7: Friend handling and confirm box: add a player by name.
class CVLMCommon_Msg_CG_FriendAddByName : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_CG_FriendAddByName();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(const wchar_t* pszName);

  WCHAR m_wszName[10];  // 4: name
};

// 8: Confirm box type 1: answer a named player's request.
class CVLMCommon_Msg_CG_RequestAnswer : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_CG_RequestAnswer();
  // Length 5 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(BYTE byAnswer, const wchar_t* pszName);

  BYTE m_byAnswer;      // 4: 1 accept, 0 refuse
  WCHAR m_wszName[10];  // 5: name
};

// 11: Fate-star bag command.
class CVLMCommon_Msg_CG_MingGeBag11 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MingGeBag11();
  void Fill(BYTE byIndex);  // length 5

  BYTE m_byIndex;  // 4: index + 1
};

// 12: Text-input box (input type 4, text of 1 to 63 characters that passes the word filter).
class CVLMCommon_Msg_CG_MsgBoxInput12 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 65;

  CVLMCommon_Msg_CG_MsgBoxInput12();
  // Length 8 + 2 x k, k the units copied with the terminator (at most 65).
  void Fill(const wchar_t* pszText);

  DWORD m_dwFixed;      // 4: 0
  WCHAR m_wszText[65];  // 8: text
};

// 13: Confirm box type 39.
class CVLMCommon_Msg_CG_MsgBoxInfo13 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MsgBoxInfo13();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value kept by the box
};

// 14: Equipment-remodel dialog button 200: take the item of a slot (0 to 16) back out.
class CVLMCommon_Msg_CG_EquipGaiZaoTakeItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipGaiZaoTakeItem();
  void Fill(BYTE bySlot);  // length 5

  BYTE m_bySlot;  // 4: slot
};

// 15: Forging base dialog hidden (kinds 0 and 99).
class CVLMCommon_Msg_CG_GaiZaoClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_GaiZaoClose() {
    m_wType = 15;
    m_wLength = 4;
  }
};

// 16: Name board command when within the configured distance.
class CVLMCommon_Msg_CG_Board16 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Board16();
  void Fill(DWORD dwActorID);  // length 8

  DWORD m_dwActorID;  // 4: actor id of the board's owner
};

// 17: Tidy button 3800 of the storage and of the bag.
class CVLMCommon_Msg_CG_SortItems : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_SortItems();
  void Fill(BYTE byContainer);  // length 5

  BYTE m_byContainer;  // 4: container: 2 bag, 3 storage
};

// 18: Equipment-appraisal dialog closed.
class CVLMCommon_Msg_CG_EquipJianDingClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipJianDingClose() {
    m_wType = 18;
    m_wLength = 4;
  }
};

// 20: Trade: answer to a trade request.
class CVLMCommon_Msg_CG_Trade20 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Trade20();
  void Fill(BYTE byAnswer);  // length 5

  BYTE m_byAnswer;  // 4: answer
};

// 21: Guild list window hidden (when asked to notify).
class CVLMCommon_Msg_CG_GuildQuery21 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_GuildQuery21() {
    m_wType = 21;
    m_wLength = 4;
  }
};

// 22: Fate-star feature request.
class CVLMCommon_Msg_CG_MingGe22 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MingGe22();
  void Fill(BYTE byKind, WORD wValue);  // length 7

  BYTE m_byKind;  // 4: kind
  WORD m_wValue;  // 5: value
};

// 23: Team dialog command (hero is the leader).
class CVLMCommon_Msg_CG_Team23 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Team23() {
    m_wType = 23;
    m_wLength = 4;
  }
};

// 24: Find-team dialog: next page.
class CVLMCommon_Msg_CG_FindTeam24 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_FindTeam24();
  void Fill(DWORD dwPageCounter);  // length 8

  DWORD m_dwPageCounter;  // 4: page counter
};

// 29: Text-input box (input type 11, text under 50 characters that passes the word filter).
class CVLMCommon_Msg_CG_MsgBoxInput29 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 51;

  CVLMCommon_Msg_CG_MsgBoxInput29();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 51).
  void Fill(const wchar_t* pszText);

  WCHAR m_wszText[51];  // 4: text
};

// 30: Player trade dialog, and dragging from the bag: put a bag item into a trade slot.
class CVLMCommon_Msg_CG_TradePutItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TradePutItem();
  void Fill(BYTE byBagSlot, BYTE byTradeSlot);  // length 6

  BYTE m_byBagSlot;    // 4: bag slot
  BYTE m_byTradeSlot;  // 5: trade slot (255 any)
};

// 31: Equipment appraisal slot request (kind 0).
class CVLMCommon_Msg_CG_EquipJianDing31 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipJianDing31() {
    m_wType = 31;
    m_wLength = 4;
  }
};

// 32: Equipment-soul dialog closed in attach mode.
class CVLMCommon_Msg_CG_EquipHunAttachClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipHunAttachClose() {
    m_wType = 32;
    m_wLength = 4;
  }
};

// 33: Player trade dialog buttons (Esc sends the cancel).
class CVLMCommon_Msg_CG_TradeAction : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TradeAction();
  void Fill(BYTE byAction);  // length 5

  BYTE m_byAction;  // 4: action (3 cancel)
};

// 35: Money input box (booth type 2).
class CVLMCommon_Msg_CG_MoneyInput35 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MoneyInput35();
  void Fill(BYTE bySlot, BYTE byValue, DWORD dwAmount);  // length 10

  BYTE m_bySlot;     // 4: slot
  BYTE m_byValue;    // 5: value
  DWORD m_dwAmount;  // 6: amount
};

// 37: Equipment-back dialog button 21.
class CVLMCommon_Msg_CG_EquipBack37 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipBack37() {
    m_wType = 37;
    m_wLength = 4;
  }
};

// 38: Confirm box type 30: back to the role screen.
class CVLMCommon_Msg_CG_ReturnToRoles : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ReturnToRoles() {
    m_wType = 38;
    m_wLength = 4;
  }
};

// 39: Equipment-exchange dialog: take an item back out of a slot.
class CVLMCommon_Msg_CG_EquipChangeTakeItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipChangeTakeItem();
  void Fill(BYTE bySlot);  // length 5

  BYTE m_bySlot;  // 4: slot
};

// 40: Confirm box type 34.
class CVLMCommon_Msg_CG_MsgBoxInfo40 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MsgBoxInfo40();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value kept by the box
};

// 42: Storage dialog, and dragging from the bag: deposit a bag item.
class CVLMCommon_Msg_CG_StoragePutItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_StoragePutItem();
  void Fill(BYTE byBagSlot, BYTE byStorageSlot);  // length 6

  BYTE m_byBagSlot;      // 4: bag slot
  BYTE m_byStorageSlot;  // 5: storage slot (255 any)
};

// 45: Equipment appraisal: use a material item of sub-sort 6.
class CVLMCommon_Msg_CG_EquipJianDing45 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipJianDing45();
  void Fill(BYTE byBagSlot);  // length 5

  BYTE m_byBagSlot;  // 4: bag slot of the material
};

// 46: Team: answer to a team invitation.
class CVLMCommon_Msg_CG_TeamInviteAnswer : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_CG_TeamInviteAnswer();
  // Length 9 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(BYTE byAnswer, DWORD dwInviterID, const wchar_t* pszName);

  BYTE m_byAnswer;      // 4: answer
  DWORD m_dwInviterID;  // 5: inviter id
  WCHAR m_wszName[10];  // 9: name
};

// 47: Team application list: answer an applicant.
class CVLMCommon_Msg_CG_TeamApplyAnswer : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_CG_TeamApplyAnswer();
  // Length 5 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(BYTE byAnswer, const wchar_t* pszName);

  BYTE m_byAnswer;      // 4: answer
  WCHAR m_wszName[10];  // 5: name
};

// 48: Equipment-soul dialog in extract mode, and dragging from the bag: put the equipment in.
class CVLMCommon_Msg_CG_EquipHunExtractPutItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipHunExtractPutItem();
  void Fill(BYTE byBagSlot, BYTE byDialogSlot);  // length 6

  BYTE m_byBagSlot;     // 4: bag slot
  BYTE m_byDialogSlot;  // 5: dialog slot
};

// 49: Equipment-soul dialog in attach mode: take an item back out of a slot.
class CVLMCommon_Msg_CG_EquipHunAttachTakeItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipHunAttachTakeItem();
  void Fill(BYTE bySlot);  // length 5

  BYTE m_bySlot;  // 4: slot
};

// 50: Equipment-back dialog and bag.
class CVLMCommon_Msg_CG_EquipBackRequest : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipBackRequest() {
    m_wType = 50;
    m_wLength = 4;
  }
};

// 51: Equipment appraisal slot request (kind 2).
class CVLMCommon_Msg_CG_EquipJianDing51 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipJianDing51() {
    m_wType = 51;
    m_wLength = 4;
  }
};

// 52: Equipment-soul dialog in extract mode: take the item back out.
class CVLMCommon_Msg_CG_EquipHunExtractTakeItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipHunExtractTakeItem();
  void Fill(BYTE bySlot);  // length 5

  BYTE m_bySlot;  // 4: slot
};

// 53: Money input box (type 0).
class CVLMCommon_Msg_CG_MoneyInput53 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MoneyInput53();
  void Fill(DWORD dwAmount);  // length 8

  DWORD m_dwAmount;  // 4: amount
};

// 54: Team dialog command.
class CVLMCommon_Msg_CG_Team54 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Team54() {
    m_wType = 54;
    m_wLength = 4;
  }
};

// 55: Mystery shop dialog closed.
class CVLMCommon_Msg_CG_ShopShenmiClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ShopShenmiClose() {
    m_wType = 55;
    m_wLength = 4;
  }
};

// 56: Text-input box (input type 6, text of 1 to 11 characters that passes the word filter).
class CVLMCommon_Msg_CG_MsgBoxInput56 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 13;

  CVLMCommon_Msg_CG_MsgBoxInput56();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 13).
  void Fill(const wchar_t* pszText);

  WCHAR m_wszText[13];  // 4: text
};

// 58: Trade dialog: take an item back out of a trade slot.
class CVLMCommon_Msg_CG_TradeRemoveItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TradeRemoveItem();
  void Fill(BYTE byTradeSlot);  // length 5

  BYTE m_byTradeSlot;  // 4: trade slot
};

// 60: Storage dialog and bag: take an item out of storage.
class CVLMCommon_Msg_CG_StorageTakeItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_StorageTakeItem();
  void Fill(BYTE byStorageSlot, BYTE byBagSlot);  // length 6

  BYTE m_byStorageSlot;  // 4: storage slot
  BYTE m_byBagSlot;      // 5: bag slot (255 any)
};

// 62: Booth dialog button 120.
class CVLMCommon_Msg_CG_Booth62 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Booth62() {
    m_wType = 62;
    m_wLength = 4;
  }
};

// 63: Storage dialog closed (Esc or button).
class CVLMCommon_Msg_CG_StorageClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_StorageClose() {
    m_wType = 63;
    m_wLength = 4;
  }
};

// 64: Elixir dialog command.
class CVLMCommon_Msg_CG_DanYao64 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_DanYao64();
  void Fill(DWORD dwElixirRecordID);  // length 8

  DWORD m_dwElixirRecordID;  // 4: elixir record id
};

// 65: Hero: pick up a map item.
class CVLMCommon_Msg_C2G_PickUpItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PickUpItem();
  void Fill(DWORD dwMapItemID);  // length 8

  DWORD m_dwMapItemID;  // 4: map item id
};

// 66: Gem synthesis: put a gem into a slot.
class CVLMCommon_Msg_CG_BaoShiHeChengPut : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_BaoShiHeChengPut();
  void Fill(BYTE byBagSlot, BYTE bySynthesisSlot);  // length 6

  BYTE m_byBagSlot;        // 4: bag slot
  BYTE m_bySynthesisSlot;  // 5: synthesis slot
};

// 67: Mount-enhancement dialog hidden.
class CVLMCommon_Msg_CG_ZuoQiQiangHuaClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ZuoQiQiangHuaClose() {
    m_wType = 67;
    m_wLength = 4;
  }
};

// 68: Money input box (type 4).
class CVLMCommon_Msg_CG_MoneyInput68 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MoneyInput68();
  void Fill(DWORD dwAmount);  // length 8

  DWORD m_dwAmount;  // 4: amount
};

// 70: Text-input box (a text that passes the word filter).
class CVLMCommon_Msg_CG_MsgBoxInput70 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 65;

  CVLMCommon_Msg_CG_MsgBoxInput70();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 65).
  void Fill(const wchar_t* pszText);

  WCHAR m_wszText[65];  // 4: text
};

// 72: Hero item use (bag or equipment slot), synthesis dialog, confirm box.
class CVLMCommon_Msg_CG_UseItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_UseItem();
  void Fill(BYTE byContainer, BYTE bySlot);  // length 6

  BYTE m_byContainer;  // 4: container
  BYTE m_bySlot;       // 5: slot
};

// 73: Gem synthesis: take a gem back out.
class CVLMCommon_Msg_CG_BaoShiHeChengTake : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_BaoShiHeChengTake();
  void Fill(BYTE bySynthesisSlot);  // length 5

  BYTE m_bySynthesisSlot;  // 4: synthesis slot
};

// 74: Count input box and bag: split a stack (count 1 to the stack size, else text 1901).
class CVLMCommon_Msg_CG_SplitItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_SplitItem();
  void Fill(BYTE bySlot, BYTE byCount);  // length 6

  BYTE m_bySlot;   // 4: slot
  BYTE m_byCount;  // 5: count
};

// 76: Gem-synthesis dialog closed.
class CVLMCommon_Msg_CG_BaoShiHeChengClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_BaoShiHeChengClose() {
    m_wType = 76;
    m_wLength = 4;
  }
};

// 77: Equipment-remodel dialog, and dragging from the bag: put an item in.
class CVLMCommon_Msg_CG_EquipGaiZaoPutItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipGaiZaoPutItem();
  void Fill(BYTE byKind, BYTE byBagSlot, BYTE byDialogSlot);  // length 7

  BYTE m_byKind;        // 4: kind
  BYTE m_byBagSlot;     // 5: bag slot
  BYTE m_byDialogSlot;  // 6: dialog slot
};

// 78: Equipment-soul dialog closed in extract mode.
class CVLMCommon_Msg_CG_EquipHunExtractClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipHunExtractClose() {
    m_wType = 78;
    m_wLength = 4;
  }
};

// 79: Confirm box types 44 (value 1) and 45 (value 0), then a mystery-shop button is disabled; cash-shop buy dialog.
class CVLMCommon_Msg_CG_ShopShenmiChoice : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ShopShenmiChoice();
  void Fill(BYTE byChoice);  // length 5

  BYTE m_byChoice;  // 4: choice
};

// 81: Received-gifts window: claim a gift.
class CVLMCommon_Msg_CG_ReceiveGift81 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ReceiveGift81();
  void Fill(BYTE byGiftIndex);  // length 5

  BYTE m_byGiftIndex;  // 4: gift index
};

// 82: Guild handling on two guild messages and an input box, only while the item lock is off (else the second-password
// dialog opens).
class CVLMCommon_Msg_CG_GuildLockReply : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_GuildLockReply() {
    m_wType = 82;
    m_wLength = 4;
  }
};

// 83: Equipment-exchange dialog closed.
class CVLMCommon_Msg_CG_EquipChangeClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipChangeClose() {
    m_wType = 83;
    m_wLength = 4;
  }
};

// 84: NPC shop and count input box: sell.
class CVLMCommon_Msg_CG_ShopSell : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ShopSell();
  void Fill(BYTE bySlot, WORD wCount);  // length 7

  BYTE m_bySlot;  // 4: slot
  WORD m_wCount;  // 5: count
};

// 85: Text-input box when the typed text equals the expected text.
class CVLMCommon_Msg_CG_InputCheck85 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_InputCheck85();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value
};

// 86: Text-input box (a count input).
class CVLMCommon_Msg_CG_MsgBoxInput86 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MsgBoxInput86();
  void Fill(BYTE byValue, BYTE byCountTyped);  // length 6

  BYTE m_byValue;       // 4: value
  BYTE m_byCountTyped;  // 5: count typed
};

// 88: Text-input box.
class CVLMCommon_Msg_CG_MsgBoxInput88 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MsgBoxInput88();
  void Fill(DWORD dwValue0, DWORD dwValue1, BYTE byValue2);  // length 13

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
  BYTE m_byValue2;   // 12: value
};

// 89: Mount enhancement: put the mount item in (fewer than 5 items and below the row's limit).
class CVLMCommon_Msg_CG_ZuoQiQiangHua89 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ZuoQiQiangHua89();
  void Fill(BYTE byContainer, BYTE bySlot);  // length 6

  BYTE m_byContainer;  // 4: container
  BYTE m_bySlot;       // 5: slot
};

// 90: Equipment back: dismantle an item.
class CVLMCommon_Msg_CG_EquipBackDismantle : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipBackDismantle();
  void Fill(BYTE byContainer, BYTE bySlot);  // length 6

  BYTE m_byContainer;  // 4: container
  BYTE m_bySlot;       // 5: slot
};

// 91: Money input box (type 1).
class CVLMCommon_Msg_CG_MoneyInput91 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MoneyInput91();
  void Fill(DWORD dwAmount);  // length 8

  DWORD m_dwAmount;  // 4: amount
};

// 92: Team dialog and player menu (only where the map allows teams, else text 1356): ask a player into the team.
class CVLMCommon_Msg_CG_TeamInvite : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TeamInvite();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};

// 94: Player menu and friend handling: add a player to a friend list.
class CVLMCommon_Msg_CG_FriendAdd : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_FriendAdd();
  void Fill(DWORD dwPlayerID, BYTE byListKind);  // length 9

  DWORD m_dwPlayerID;  // 4: player id
  BYTE m_byListKind;   // 8: list kind (0, 1, 2 or 4)
};

// 95: Confirm box type 4.
class CVLMCommon_Msg_CG_MsgBoxInfo95 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MsgBoxInfo95();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value kept by the box
};

// 96: NPC shop dialog closed while a shop is open.
class CVLMCommon_Msg_CG_ShopClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ShopClose() {
    m_wType = 96;
    m_wLength = 4;
  }
};

// 98: Forging base dialog command 102.
class CVLMCommon_Msg_CG_GaiZao98 : public CRXNetwork_Parser_Msg {
public:
  // The body is fixed; length 5.
  CVLMCommon_Msg_CG_GaiZao98();

  BYTE m_byFixed;  // 4: 0
};

// 99: Friend settings.
class CVLMCommon_Msg_CG_FriendSetting99 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 7;

  CVLMCommon_Msg_CG_FriendSetting99();
  // Length 5 + 2 x k, k the units copied with the terminator (at most 7).
  void Fill(BYTE byKind, const wchar_t* pszText);

  BYTE m_byKind;       // 4: kind
  WCHAR m_wszText[7];  // 5: text
};
// The friend state's name of it: rename friend group 0-2 (kind the group, text the name).
using CVLMCommon_Msg_CG_FriendRenameGroup = CVLMCommon_Msg_CG_FriendSetting99;

// 100: Fate-star bag: move a star between two containers.
class CVLMCommon_Msg_CG_MingGeMove : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MingGeMove();
  void Fill(BYTE bySourceContainer, BYTE bySourceSlot, BYTE byTargetContainer, BYTE byTargetSlot);  // length 8

  BYTE m_bySourceContainer;  // 4: source container
  BYTE m_bySourceSlot;       // 5: source slot
  BYTE m_byTargetContainer;  // 6: target container
  BYTE m_byTargetSlot;       // 7: target slot
};

// 102: Team dialog button 12 and player menu: ask to join a listed player's team.
class CVLMCommon_Msg_CG_TeamJoinRequest : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TeamJoinRequest();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};

// 103: Mail window: take the attachments of a mail.
class CVLMCommon_Msg_CG_Mail103 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Mail103();
  void Fill(DWORD dwMailID);  // length 8

  DWORD m_dwMailID;  // 4: mail id
};

// 104: Storage dialog command (button disabled meanwhile).
class CVLMCommon_Msg_CG_Storage104 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Storage104();
  void Fill(BYTE byValue0, BYTE byValue1);  // length 6

  BYTE m_byValue0;  // 4: value
  BYTE m_byValue1;  // 5: value
};

// 106: Equipment panel, bag and confirm box: move or equip an item.
class CVLMCommon_Msg_CG_MoveItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MoveItem();
  void Fill(BYTE bySourceContainer, BYTE bySourceSlot, BYTE byTargetContainer, BYTE byTargetSlot);  // length 8

  BYTE m_bySourceContainer;  // 4: source container
  BYTE m_bySourceSlot;       // 5: source slot
  BYTE m_byTargetContainer;  // 6: target container
  BYTE m_byTargetSlot;       // 7: target slot
};

// 107: Equipment appraisal slot request (kind 1).
class CVLMCommon_Msg_CG_EquipJianDing107 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipJianDing107() {
    m_wType = 107;
    m_wLength = 4;
  }
};

// 108: Mount-enhancement dialog button 200 and bag.
class CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest() {
    m_wType = 108;
    m_wLength = 4;
  }
};

// 110: Text-input box when the typed text equals the expected text.
class CVLMCommon_Msg_CG_InputCheck110 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_InputCheck110();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value
};

// 111: Guild dialog: change another member's rank.
class CVLMCommon_Msg_CG_GuildSetMemberRank : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_GuildSetMemberRank();
  void Fill(DWORD dwMemberID, BYTE byRank);  // length 9

  DWORD m_dwMemberID;  // 4: member id
  BYTE m_byRank;       // 8: rank
};

// 112: Team dialog check buttons 41 and 42.
class CVLMCommon_Msg_CG_TeamSetOption : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TeamSetOption();
  void Fill(BYTE byChecked);  // length 5

  BYTE m_byChecked;  // 4: 1 checked, 0 unchecked
};

// 114: Forging base dialog command 103.
class CVLMCommon_Msg_CG_GaiZao114 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_GaiZao114() {
    m_wType = 114;
    m_wLength = 4;
  }
};

// 115: Confirm box type 46 (then button 5000 of the award-centre list is disabled); cash-shop buy dialog.
class CVLMCommon_Msg_CG_GetAwardsConfirm : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_GetAwardsConfirm() {
    m_wType = 115;
    m_wLength = 4;
  }
};

// 116: Player menu: trade request to a named player.
class CVLMCommon_Msg_CG_TradeRequestByName : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_CG_TradeRequestByName();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(const wchar_t* pszName);

  WCHAR m_wszName[10];  // 4: name
};

// 117: Text-input box (input type 5, text of 1 to 11 characters that passes the word filter).
class CVLMCommon_Msg_CG_MsgBoxInput117 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 13;

  CVLMCommon_Msg_CG_MsgBoxInput117();
  // Length 5 + 2 x k, k the units copied with the terminator (at most 13).
  void Fill(const wchar_t* pszText);

  BYTE m_byFixed;       // 4: 0
  WCHAR m_wszText[13];  // 5: text
};

// 118: Money input box and booth dialog: price a booth item.
class CVLMCommon_Msg_CG_BoothSetPrice : public CRXNetwork_Parser_Msg {
public:
  // Sets the fixed m_byFixed.
  CVLMCommon_Msg_CG_BoothSetPrice();
  void Fill(BYTE bySlot, DWORD dwMoney);  // length 10
  // The stall window's and the money box's form: the stall slot first (in m_byFixed), then
  // the operation (1 a new price, 2 with price 0 off the stall), then the price; length 10.
  void FillChange(BYTE byStallSlot, BYTE byOperation, DWORD dwPrice);

  BYTE m_byFixed;   // 4: 1
  BYTE m_bySlot;    // 5: slot
  DWORD m_dwMoney;  // 6: money
};

// 119: Fate-star feature request.
class CVLMCommon_Msg_CG_MingGe119 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_MingGe119();
  void Fill(BYTE byKind, WORD wID);  // length 7

  BYTE m_byKind;  // 4: kind
  WORD m_wID;     // 5: id
};

// 120: Trade dialog: place an item (button disabled meanwhile).
class CVLMCommon_Msg_CG_TradeSetItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_TradeSetItem();
  void Fill(BYTE byTradeSlot, BYTE byBagSlot);  // length 7

  BYTE m_byTradeSlot;  // 4: trade slot
  BYTE m_byBagSlot;    // 5: bag slot
  BYTE m_byFixed;      // 6: 0
};

// 122: Equipment-remodel dialog closed.
class CVLMCommon_Msg_CG_EquipGaiZaoClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipGaiZaoClose() {
    m_wType = 122;
    m_wLength = 4;
  }
};

// 123: Player menu command with a named player.
class CVLMCommon_Msg_CG_Menu123 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_CG_Menu123();
  // Length 8 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(DWORD dwPlayerID, const wchar_t* pszName);

  DWORD m_dwPlayerID;   // 4: player id
  WCHAR m_wszName[10];  // 8: name
};

// 124: Chat input, chat history, friend chat, player menu, hotkeys, and the game-master window, whose commands travel
// as chat text.
class CVLMCommon_Msg_CG_Chat : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTargetNameMax = 10;
  static constexpr DWORD msc_dwTextMax = 513;

  CVLMCommon_Msg_CG_Chat();
  // Length 30 + 2 x k, k the units copied with the terminator (at most 513).
  void Fill(DWORD dwSenderID, BYTE byChannel, const wchar_t* pszTargetName, const wchar_t* pszText);

  DWORD m_dwSenderID;         // 4: sender id
  BYTE m_byFixed;             // 8: 0
  BYTE m_byChannel;           // 9: channel
  WCHAR m_wszTargetName[10];  // 10: target name
  WCHAR m_wszText[513];       // 30: text
};

// 126: Player menu command for a friend-list entry.
class CVLMCommon_Msg_CG_Menu126 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_Menu126();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};

// 127: Equipment-exchange dialog, and dragging from the bag: put an item into a slot.
class CVLMCommon_Msg_CG_EquipChangePutItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_CG_EquipChangePutItem();
  void Fill(BYTE byBagSlot, BYTE byDialogSlot);  // length 6

  BYTE m_byBagSlot;     // 4: bag slot
  BYTE m_byDialogSlot;  // 5: dialog slot
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipJianDing1, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipJianDing1, m_byBagSlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput2, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput2, m_byValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput2, m_byCountTyped, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_VendorClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Shop4, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Shop4, m_byShopRow, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipHunAttachPutItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipHunAttachPutItem, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipHunAttachPutItem, m_byDialogSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipBackClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_FriendAddByName, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_FriendAddByName, m_wszName, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_RequestAnswer, 25);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_RequestAnswer, m_byAnswer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_RequestAnswer, m_wszName, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MingGeBag11, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGeBag11, m_byIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput12, 138);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput12, m_dwFixed, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput12, m_wszText, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInfo13, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInfo13, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipGaiZaoTakeItem, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipGaiZaoTakeItem, m_bySlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GaiZaoClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Board16, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Board16, m_dwActorID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_SortItems, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_SortItems, m_byContainer, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipJianDingClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Trade20, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Trade20, m_byAnswer, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GuildQuery21, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MingGe22, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGe22, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGe22, m_wValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Team23, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_FindTeam24, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_FindTeam24, m_dwPageCounter, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput29, 106);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput29, m_wszText, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TradePutItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradePutItem, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradePutItem, m_byTradeSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipJianDing31, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipHunAttachClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TradeAction, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradeAction, m_byAction, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MoneyInput35, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoneyInput35, m_bySlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoneyInput35, m_byValue, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoneyInput35, m_dwAmount, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipBack37, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ReturnToRoles, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipChangeTakeItem, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipChangeTakeItem, m_bySlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInfo40, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInfo40, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_StoragePutItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_StoragePutItem, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_StoragePutItem, m_byStorageSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipJianDing45, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipJianDing45, m_byBagSlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TeamInviteAnswer, 29);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamInviteAnswer, m_byAnswer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamInviteAnswer, m_dwInviterID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamInviteAnswer, m_wszName, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TeamApplyAnswer, 25);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamApplyAnswer, m_byAnswer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamApplyAnswer, m_wszName, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipHunExtractPutItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipHunExtractPutItem, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipHunExtractPutItem, m_byDialogSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipHunAttachTakeItem, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipHunAttachTakeItem, m_bySlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipBackRequest, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipJianDing51, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipHunExtractTakeItem, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipHunExtractTakeItem, m_bySlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MoneyInput53, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoneyInput53, m_dwAmount, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Team54, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ShopShenmiClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput56, 30);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput56, m_wszText, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TradeRemoveItem, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradeRemoveItem, m_byTradeSlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_StorageTakeItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_StorageTakeItem, m_byStorageSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_StorageTakeItem, m_byBagSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Booth62, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_StorageClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_DanYao64, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_DanYao64, m_dwElixirRecordID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PickUpItem, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PickUpItem, m_dwMapItemID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_BaoShiHeChengPut, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_BaoShiHeChengPut, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_BaoShiHeChengPut, m_bySynthesisSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ZuoQiQiangHuaClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MoneyInput68, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoneyInput68, m_dwAmount, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput70, 134);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput70, m_wszText, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_UseItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_UseItem, m_byContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_UseItem, m_bySlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_BaoShiHeChengTake, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_BaoShiHeChengTake, m_bySynthesisSlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_SplitItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_SplitItem, m_bySlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_SplitItem, m_byCount, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_BaoShiHeChengClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipGaiZaoPutItem, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipGaiZaoPutItem, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipGaiZaoPutItem, m_byBagSlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipGaiZaoPutItem, m_byDialogSlot, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipHunExtractClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ShopShenmiChoice, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_ShopShenmiChoice, m_byChoice, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ReceiveGift81, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_ReceiveGift81, m_byGiftIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GuildLockReply, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipChangeClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ShopSell, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_ShopSell, m_bySlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_ShopSell, m_wCount, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_InputCheck85, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_InputCheck85, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput86, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput86, m_byValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput86, m_byCountTyped, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput88, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput88, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput88, m_dwValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput88, m_byValue2, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ZuoQiQiangHua89, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_ZuoQiQiangHua89, m_byContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_ZuoQiQiangHua89, m_bySlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipBackDismantle, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipBackDismantle, m_byContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipBackDismantle, m_bySlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MoneyInput91, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoneyInput91, m_dwAmount, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TeamInvite, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamInvite, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_FriendAdd, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_FriendAdd, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_FriendAdd, m_byListKind, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInfo95, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInfo95, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ShopClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GaiZao98, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_GaiZao98, m_byFixed, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_FriendSetting99, 19);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_FriendSetting99, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_FriendSetting99, m_wszText, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MingGeMove, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGeMove, m_bySourceContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGeMove, m_bySourceSlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGeMove, m_byTargetContainer, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGeMove, m_byTargetSlot, 7);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TeamJoinRequest, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamJoinRequest, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Mail103, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Mail103, m_dwMailID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Storage104, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Storage104, m_byValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Storage104, m_byValue1, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MoveItem, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoveItem, m_bySourceContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoveItem, m_bySourceSlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoveItem, m_byTargetContainer, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MoveItem, m_byTargetSlot, 7);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipJianDing107, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_InputCheck110, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_InputCheck110, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GuildSetMemberRank, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_GuildSetMemberRank, m_dwMemberID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_GuildSetMemberRank, m_byRank, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TeamSetOption, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TeamSetOption, m_byChecked, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GaiZao114, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_GetAwardsConfirm, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TradeRequestByName, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradeRequestByName, m_wszName, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MsgBoxInput117, 31);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput117, m_byFixed, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MsgBoxInput117, m_wszText, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_BoothSetPrice, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_BoothSetPrice, m_byFixed, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_BoothSetPrice, m_bySlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_BoothSetPrice, m_dwMoney, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_MingGe119, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGe119, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_MingGe119, m_wID, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_TradeSetItem, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradeSetItem, m_byTradeSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradeSetItem, m_byBagSlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_TradeSetItem, m_byFixed, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipGaiZaoClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Menu123, 28);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Menu123, m_dwPlayerID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Menu123, m_wszName, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Chat, 1056);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Chat, m_dwSenderID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Chat, m_byFixed, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Chat, m_byChannel, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Chat, m_wszTargetName, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Chat, m_wszText, 30);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_Menu126, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_Menu126, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_CG_EquipChangePutItem, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipChangePutItem, m_byBagSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_CG_EquipChangePutItem, m_byDialogSlot, 5);
VLM_MSG_LAYOUT_END
