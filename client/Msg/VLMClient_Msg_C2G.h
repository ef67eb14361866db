#pragma once
// The client's requests of the client-to-server block (types 200-435), built as the common
// block's are (VLMClient_Msg_CG.h), and two server layouts that the client builds for its own
// handlers without sending them: the text-table notice 568 and the quest state 648. The
// digest bodies of 370, 410 and 415 are scrambled by the item lock before they are sent.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Msg_Text.h"
#include "VLMCommon_Msg_Layout.h"

#pragma pack(push, 1)

// 201: Automatic-fighting map settings.
class CVLMCommon_Msg_C2G_GuaJiMap201 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuaJiMap201();
  // The four ids in order; the choice byte is dwChoice - 99, with 5 sent as 6 and 6 as
  // 12. Length 21.
  void Fill(DWORD dwID0, DWORD dwID1, DWORD dwID2, DWORD dwID3, DWORD dwChoice);

  DWORD m_dwID0;    // 4: four ids taken in order from the dialog's list of chosen entries
  DWORD m_dwID1;    // 8: four ids taken in order from the dialog's list of chosen entries
  DWORD m_dwID2;    // 12: four ids taken in order from the dialog's list of chosen entries
  DWORD m_dwID3;    // 16: four ids taken in order from the dialog's list of chosen entries
  BYTE m_byChoice;  // 20: the dialog's choice value minus 99, where 5 is sent as 6 and 6 as 12
};
// The idle map's start request under the name its window knows it by.
typedef CVLMCommon_Msg_C2G_GuaJiMap201 CVLMCommon_Msg_C2G_GuaJiStart;

// 204: Character equipment panel command (enough of the required value).
class CVLMCommon_Msg_C2G_EquipBag204 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipBag204() {
    m_wType = 204;
    m_wLength = 4;
  }
};
// The character window's name of it.
using CVLMCommon_Msg_C2G_LevelUp = CVLMCommon_Msg_C2G_EquipBag204;

// 206: Money-tree dialog: use the money tree.
class CVLMCommon_Msg_C2G_MoneyTreeShake : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MoneyTreeShake();
  void Fill(BYTE byCount, BYTE byIndex);  // length 6

  BYTE m_byCount;  // 4: count
  BYTE m_byIndex;  // 5: index
};

// 208: Character equipment panel check box.
class CVLMCommon_Msg_C2G_EquipBag208 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipBag208();
  void Fill(BYTE byChecked);  // length 5

  BYTE m_byChecked;  // 4: 1 checked, 0 unchecked
};
// The character window's name of it.
using CVLMCommon_Msg_C2G_SetSoulLook = CVLMCommon_Msg_C2G_EquipBag208;

// 209: Cash-to-game-money exchange dialog.
class CVLMCommon_Msg_C2G_RMB2YXBQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_RMB2YXBQuery() {
    m_wType = 209;
    m_wLength = 4;
  }
};

// 211: Daily sign-in: claim.
class CVLMCommon_Msg_C2G_DaySign211 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DaySign211();
  void Fill(BYTE byDayIndex);  // length 5

  BYTE m_byDayIndex;  // 4: day index
};

// 212: Find-team dialog: page request.
class CVLMCommon_Msg_C2G_FindTeam212 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FindTeam212();
  void Fill(DWORD dwCounter, DWORD dwValue0, DWORD dwValue1);  // length 16

  DWORD m_dwCounter;  // 4: counter
  DWORD m_dwValue0;   // 8: value
  DWORD m_dwValue1;   // 12: value
};

// 214: NPC dialog entry 143.
class CVLMCommon_Msg_C2G_NpcDlg214 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg214() {
    m_wType = 214;
    m_wLength = 4;
  }
};

// 216: NPC dialog entry 216 and confirm box.
class CVLMCommon_Msg_C2G_NpcFuncRequest216 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcFuncRequest216() {
    m_wType = 216;
    m_wLength = 4;
  }
};

// 217: Game-master window button 9 (the window hides).
class CVLMCommon_Msg_C2G_GMWnd217 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GMWnd217() {
    m_wType = 217;
    m_wLength = 4;
  }
};

// 218: World-cup dialog button 1.
class CVLMCommon_Msg_C2G_Request218 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_Request218() {
    m_wType = 218;
    m_wLength = 4;
  }
};

// 219: World-cup dialog and input box: place a guess.
class CVLMCommon_Msg_C2G_WorldCupBet : public CRXNetwork_Parser_Msg {
public:
  // Sets the fixed m_byFixed.
  CVLMCommon_Msg_C2G_WorldCupBet();
  void Fill(DWORD dwMatchID, BYTE byValue, BYTE byChoice);  // length 11

  DWORD m_dwMatchID;  // 4: match id
  BYTE m_byValue;     // 8: value
  BYTE m_byChoice;    // 9: choice
  BYTE m_byFixed;     // 10: 1
};

// 220: Award bar: open the world-cup window (asks the server when the window is hidden).
class CVLMCommon_Msg_C2G_WorldCupOpen : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_WorldCupOpen() {
    m_wType = 220;
    m_wLength = 4;
  }
};

// 221: NPC dialog command.
class CVLMCommon_Msg_C2G_NpcDlg221 : public CRXNetwork_Parser_Msg {
public:
  // The body is fixed; length 8.
  CVLMCommon_Msg_C2G_NpcDlg221();

  DWORD m_dwFixed;  // 4: 1
};

// 223: Answer (quiz) window: the answer time ran out.
class CVLMCommon_Msg_C2G_AnswerTimeout : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_AnswerTimeout();
  void Fill(DWORD dwQuestionIndex, DWORD dwID);  // length 12

  DWORD m_dwQuestionIndex;  // 4: question index (current - 1)
  DWORD m_dwID;             // 8: id kept by the window
};

// 224: NPC dialog command (when the recharge-gift state allows).
class CVLMCommon_Msg_C2G_NpcDlg224 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg224() {
    m_wType = 224;
    m_wLength = 4;
  }
};

// 225: Flowers: use a flower item.
class CVLMCommon_Msg_C2G_UseFlowerItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_UseFlowerItem();
  void Fill(DWORD dwItemID);  // length 8

  DWORD m_dwItemID;  // 4: item id
};

// 226: Confirm box type 92.
class CVLMCommon_Msg_C2G_MsgBoxInfo226 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo226();
  void Fill(BYTE byValue0, BYTE byValue1);  // length 6

  BYTE m_byValue0;  // 4: value kept by the box
  BYTE m_byValue1;  // 5: value of the hero's feature state
};

// 227: Confirm box type 91.
class CVLMCommon_Msg_C2G_MsgBoxInfo227 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo227();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value kept by the box
};

// 228: Novice-award window: buttons 200-299.
class CVLMCommon_Msg_C2G_RookieAwardGet : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_RookieAwardGet();
  void Fill(BYTE byAwardIndex);  // length 5

  BYTE m_byAwardIndex;  // 4: award index (button id - 200)
};

// 229: Five-day award: claim a day.
class CVLMCommon_Msg_C2G_FiveDayAwardClaim : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FiveDayAwardClaim();
  void Fill(BYTE byDay);  // length 5

  BYTE m_byDay;  // 4: day
};

// 230: Equipment-enhancement transfer: start. The two locations come first, then the two
// indexes (the transfer's source in slot 0, its target in slot 1); the currency the player
// chose is not sent.
class CVLMCommon_Msg_C2G_EquipQiangHuaMove230 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipQiangHuaMove230();
  void Fill(BYTE byFirstContainer, BYTE bySecondContainer, BYTE byFirstSlot, BYTE bySecondSlot);  // length 8

  BYTE m_byFirstContainer;   // 4: slot 0's location (1 worn, 2 bag)
  BYTE m_bySecondContainer;  // 5: slot 1's location
  BYTE m_byFirstSlot;        // 6: slot 0's index
  BYTE m_bySecondSlot;       // 7: slot 1's index
};

// 231: Award bar: open the activity window (asks the server when not yet open).
class CVLMCommon_Msg_C2G_JueZhanOpen231 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_JueZhanOpen231() {
    m_wType = 231;
    m_wLength = 4;
  }
};

// 233: Confirm box type 89.
class CVLMCommon_Msg_C2G_MsgBoxInfo233 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo233();
  void Fill(WORD wValue);  // length 6

  WORD m_wValue;  // 4: value kept by the box
};

// 234: Confirm box type 85.
class CVLMCommon_Msg_C2G_MsgBoxInfo234 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo234();
  void Fill(BYTE byValue0, BYTE byValue1);  // length 6

  BYTE m_byValue0;  // 4: value
  BYTE m_byValue1;  // 5: value (two bytes of the hero's feature state)
};

// 235: Confirm box type 86.
class CVLMCommon_Msg_C2G_MsgBoxInfo235 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo235();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value from the shared configuration table
};

// 236: NPC dialog entry 190 and the six-floor event dialog.
class CVLMCommon_Msg_C2G_SixEnter : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_SixEnter();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value
};

// 237: FengLing re-roll.
class CVLMCommon_Msg_C2G_ChangeFengLing237 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChangeFengLing237();
  void Fill(WORD wValue0, BYTE byValue1, BYTE byValue2, BYTE byValue3, BYTE byValue4, BYTE byValue5,
            BYTE byFlag);  // length 12

  WORD m_wValue0;   // 4: value
  BYTE m_byValue1;  // 6: value
  BYTE m_byValue2;  // 7: value
  BYTE m_byValue3;  // 8: one value each
  BYTE m_byValue4;  // 9: one value each
  BYTE m_byValue5;  // 10: one value each
  BYTE m_byFlag;    // 11: flag
};

// 238: FengLing re-roll dialog and cash-shop buy dialog.
class CVLMCommon_Msg_C2G_FengLingChange : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FengLingChange();
  void Fill(WORD wValue0, BYTE byValue1, BYTE byValue2, BYTE byValue3);  // length 9

  WORD m_wValue0;   // 4: value
  BYTE m_byValue1;  // 6: value
  BYTE m_byValue2;  // 7: value
  BYTE m_byValue3;  // 8: value
};

// 239: FengLing state: one message for each of the 16 slots whose record has kind 2.
class CVLMCommon_Msg_C2G_FengLingNotify : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FengLingNotify();
  void Fill(WORD wID, BYTE byValue);  // length 7

  WORD m_wID;      // 4: id
  BYTE m_byValue;  // 6: value
};

// 240: FengLing: move between two slots (neither kind 2).
class CVLMCommon_Msg_C2G_FengLingMove240 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FengLingMove240();
  void Fill(BYTE bySlot0, BYTE bySlot1);  // length 6

  BYTE m_bySlot0;  // 4: slot
  BYTE m_bySlot1;  // 5: slot
};

// 241: FengLing: move with a value (kind 2 target).
class CVLMCommon_Msg_C2G_FengLingMove241 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FengLingMove241();
  void Fill(BYTE byValue, BYTE bySlot0, BYTE bySlot1);  // length 7

  BYTE m_byValue;  // 4: value
  BYTE m_bySlot0;  // 5: slot
  BYTE m_bySlot1;  // 6: slot
};

// 242: FengLing: move from a kind-2 slot.
class CVLMCommon_Msg_C2G_FengLingMove242 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FengLingMove242();
  void Fill(BYTE bySlot, BYTE byValue);  // length 6

  BYTE m_bySlot;   // 4: slot
  BYTE m_byValue;  // 5: value
};

// 246: Report dialog: send a report.
class CVLMCommon_Msg_C2G_ReportSend : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwTextMax = 51;

  CVLMCommon_Msg_C2G_ReportSend();
  // Length 9 + 2 x k, k the units copied with the terminator (at most 51).
  void Fill(DWORD dwTargetID, BYTE byReportKind, const wchar_t* pszText);

  DWORD m_dwTargetID;   // 4: target id
  BYTE m_byReportKind;  // 8: report kind (category - 1)
  WCHAR m_wszText[51];  // 9: text
};

// 247: Text-input box (two values; in the world only).
class CVLMCommon_Msg_C2G_MsgBoxInput247 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInput247();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // length 12

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
};

// 248: Activity request.
class CVLMCommon_Msg_C2G_MSYBS248 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MSYBS248() {
    m_wType = 248;
    m_wLength = 4;
  }
};

// 249: Activity: use an item.
class CVLMCommon_Msg_C2G_MSYBSUseItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MSYBSUseItem();
  void Fill(DWORD dwItemID, BYTE byValue0, BYTE byValue1);  // length 10

  DWORD m_dwItemID;  // 4: item id
  BYTE m_byValue0;   // 8: value
  BYTE m_byValue1;   // 9: value
};

// 250: NPC dialog entries 176 and 177.
class CVLMCommon_Msg_C2G_NpcDlg250 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg250();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value of the dialog
};

// 251: Divorce dialog button 500.
class CVLMCommon_Msg_C2G_DivorceRequest251 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DivorceRequest251() {
    m_wType = 251;
    m_wLength = 4;
  }
};

// 252: Marriage feature request.
class CVLMCommon_Msg_C2G_CoupleRequest252 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleRequest252();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, BYTE byChoice);  // length 17

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
  DWORD m_dwValue2;  // 12: value
  BYTE m_byChoice;   // 16: choice
};

// 253: Divorce dialog button 400 (kind 1 or 2).
class CVLMCommon_Msg_C2G_DivorceRequest253 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DivorceRequest253();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: 2 when the dialog's mode is set, else 1
};

// 254: Confirm box (sends zero values).
class CVLMCommon_Msg_C2G_MsgBoxInfo254 : public CRXNetwork_Parser_Msg {
public:
  // The body is fixed; length 16.
  CVLMCommon_Msg_C2G_MsgBoxInfo254();

  DWORD m_dwFixed0;  // 4: 0
  DWORD m_dwFixed1;  // 8: 0
  DWORD m_dwFixed2;  // 12: 0
};

// 255: NPC dialog entry 169.
class CVLMCommon_Msg_C2G_NpcDlg255 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg255();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value of the dialog
};

// 256: NPC dialog entry 168.
class CVLMCommon_Msg_C2G_NpcDlg256 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg256();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value of the hero
};

// 257: Honeymoon dialog button 3.
class CVLMCommon_Msg_C2G_CoupleHoneymoon257 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleHoneymoon257();
  void Fill(BYTE byMode);  // length 5

  BYTE m_byMode;  // 4: mode of the dialog
};

// 258: Wedding dialog: answer.
class CVLMCommon_Msg_C2G_CoupleWeddingR258 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleWeddingR258();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value
};

// 259: Marriage dialog command.
class CVLMCommon_Msg_C2G_CoupleRequest259 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleRequest259() {
    m_wType = 259;
    m_wLength = 4;
  }
};

// 260: Wedding dialog button 3.
class CVLMCommon_Msg_C2G_CoupleWeddingC260 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleWeddingC260();
  void Fill(BYTE byMode);  // length 5

  BYTE m_byMode;  // 4: mode of the dialog
};

// 261: Marriage feature command (only where the server allows it).
class CVLMCommon_Msg_C2G_CoupleRequest261 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleRequest261() {
    m_wType = 261;
    m_wLength = 4;
  }
};

// 262: Marriage feature request with its values.
class CVLMCommon_Msg_C2G_CoupleRequest262 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CoupleRequest262();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4, BYTE byFlag);  // length 25

  DWORD m_dwValue0;  // 4: values
  DWORD m_dwValue1;  // 8: values
  DWORD m_dwValue2;  // 12: values
  DWORD m_dwValue3;  // 16: values
  DWORD m_dwValue4;  // 20: values
  BYTE m_byFlag;     // 24: flag (1 or 0)
};

// 263: Marriage: propose with a ring item.
class CVLMCommon_Msg_C2G_CouplePropose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CouplePropose();
  void Fill(DWORD dwTargetValue, DWORD dwRingItemID);  // length 12

  DWORD m_dwTargetValue;  // 4: target value
  DWORD m_dwRingItemID;   // 8: ring item id
};

// 264: NPC dialog entry 163.
class CVLMCommon_Msg_C2G_NpcDlg264 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg264() {
    m_wType = 264;
    m_wLength = 4;
  }
};

// 265: NPC dialog entry 162.
class CVLMCommon_Msg_C2G_NpcFuncRequest265 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcFuncRequest265() {
    m_wType = 265;
    m_wLength = 4;
  }
};

// 266: NPC dialog entry 161.
class CVLMCommon_Msg_C2G_NpcDlg266 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg266() {
    m_wType = 266;
    m_wLength = 4;
  }
};

// 267: Text-input box (a count for an item).
class CVLMCommon_Msg_C2G_MsgBoxInput267 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInput267();
  void Fill(DWORD dwValue, BYTE byCount);  // length 9

  DWORD m_dwValue;  // 4: value
  BYTE m_byCount;   // 8: count
};

// 270: Confirm box type 81.
class CVLMCommon_Msg_C2G_MsgBoxInfo270 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo270();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value kept by the box
};

// 271: Gem synthesis: start (kind 12).
class CVLMCommon_Msg_C2G_BaoShiHeCheng271 : public CRXNetwork_Parser_Msg {
public:
  // Sets the fixed m_byFixed.
  CVLMCommon_Msg_C2G_BaoShiHeCheng271();
  void Fill(const BYTE (&byBagSlot)[16], const DWORD (&dwItemID)[16]);  // length 85

  BYTE m_byFixed;        // 4: 1
  BYTE m_byBagSlot[16];  // 5: bag slot, one per synthesis slot
  DWORD m_dwItemID[16];  // 21: item id, one per synthesis slot
};

// 272: Avatar-soul enhancement: enhance (when the hero holds enough of the required amount).
class CVLMCommon_Msg_C2G_YuanShenQH : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_YuanShenQH();
  void Fill(BYTE byValue0, BYTE byValue1, BYTE byValue2, const BYTE (&byMaterialSlot)[5],
            const DWORD (&dwMaterialID)[5]);  // length 32

  BYTE m_byValue0;           // 4: the three values of the enhancement command
  BYTE m_byValue1;           // 5: the three values of the enhancement command
  BYTE m_byValue2;           // 6: the three values of the enhancement command
  BYTE m_byMaterialSlot[5];  // 7: slot of each material item (255 when there is none)
  DWORD m_dwMaterialID[5];   // 12: id of each material item (0 when there is none)
};

// 273: Soul feature request.
class CVLMCommon_Msg_C2G_YuanShen273 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_YuanShen273();
  void Fill(BYTE bySoulIndex, DWORD dwValue);  // length 9

  BYTE m_bySoulIndex;  // 4: soul index
  DWORD m_dwValue;     // 5: value
};

// 274: An NPC that enters view with a pending state: ask for its data.
class CVLMCommon_Msg_C2G_IncomingNpc274 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_IncomingNpc274();
  void Fill(DWORD dwNPCID);  // length 8

  DWORD m_dwNPCID;  // 4: NPC id
};

// 275: Item recovery: open (when the recovery state allows).
class CVLMCommon_Msg_C2G_ItemGetBack275 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ItemGetBack275() {
    m_wType = 275;
    m_wLength = 4;
  }
};

// 277: Soul switch (automatic fighting is stopped first).
class CVLMCommon_Msg_C2G_YuanShenSwitch277 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_YuanShenSwitch277();
  void Fill(BYTE bySoulIndex);  // length 5

  BYTE m_bySoulIndex;  // 4: soul index
};

// 279: Fate-star request (when the hero's value reaches the configured threshold).
class CVLMCommon_Msg_C2G_MingGe279 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MingGe279() {
    m_wType = 279;
    m_wLength = 4;
  }
};

// 280: Equipment-soul dialog button 200: attach (directly, or after the confirm box when the result becomes bound).
class CVLMCommon_Msg_C2G_EquipHunAttach : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipHunAttach() {
    m_wType = 280;
    m_wLength = 4;
  }
};

// 281: Guild window: ask for the guild data when the window is hidden.
class CVLMCommon_Msg_C2G_GuildOpen281 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildOpen281() {
    m_wType = 281;
    m_wLength = 4;
  }
};

// 282: Eight-in-one combine: combine.
class CVLMCommon_Msg_C2G_8In1 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_8In1();
  void Fill(const BYTE (&byEntry)[8]);  // length 12

  BYTE m_byEntry[8];  // 4: the combine state's slot entries 1 to 8
};

// 284: Cancel-second-password dialog command 5.
class CVLMCommon_Msg_C2G_PWD2CancelRequest : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PWD2CancelRequest() {
    m_wType = 284;
    m_wLength = 4;
  }
};

// 287: Event window opened the first time: ask for its data.
class CVLMCommon_Msg_C2G_KungHeiFatChoiOpen : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_KungHeiFatChoiOpen() {
    m_wType = 287;
    m_wLength = 4;
  }
};

// 288: Equipment-appraisal dialog button 3700.
class CVLMCommon_Msg_C2G_EquipJianDing288 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipJianDing288() {
    m_wType = 288;
    m_wLength = 4;
  }
};

// 289: Equipment-remodel dialog and its confirm box: remodel.
class CVLMCommon_Msg_C2G_EquipGaiZao : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipGaiZao();
  void Fill(BYTE byOption);  // length 5

  BYTE m_byOption;  // 4: option
};

// 290: Guild query dialog and player menu: apply to a guild.
class CVLMCommon_Msg_C2G_GuildApply : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildApply();
  void Fill(DWORD dwGuildID);  // length 8

  DWORD m_dwGuildID;  // 4: guild id
};

// 291: Cash-to-game-money exchange command (when an exchange is pending).
class CVLMCommon_Msg_C2G_RMB2YXB291 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_RMB2YXB291() {
    m_wType = 291;
    m_wLength = 4;
  }
};

// 293: Text-input box (a name of 2 to 8 characters that is not in the invalid-name table).
class CVLMCommon_Msg_C2G_MsgBoxInput293 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 9;

  CVLMCommon_Msg_C2G_MsgBoxInput293();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 9).
  void Fill(const wchar_t* pszName);

  WCHAR m_wszName[9];  // 4: name
};

// 294: NPC dialog command.
class CVLMCommon_Msg_C2G_NpcDlg294 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlg294();
  void Fill(DWORD dwValue0, BYTE byValue1, DWORD dwValue2);  // length 13

  DWORD m_dwValue0;  // 4: value
  BYTE m_byValue1;   // 8: value
  DWORD m_dwValue2;  // 9: value
};

// 296: Friend search dialog: search a name.
class CVLMCommon_Msg_C2G_SearchFriendByName : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_C2G_SearchFriendByName();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(const wchar_t* pszName);

  WCHAR m_wszName[10];  // 4: name
};
using CVLMCommon_Msg_C2G_FriendSearch = CVLMCommon_Msg_C2G_SearchFriendByName;

// 297: Confirm box type 77.
class CVLMCommon_Msg_C2G_MsgBoxAnswer297 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxAnswer297();
  void Fill(BYTE byAnswer);  // length 5

  BYTE m_byAnswer;  // 4: 1 accept, 0 refuse
};

// 298: Confirm box type 43 (then a team-mate panel button is disabled); cash-shop buy dialog.
class CVLMCommon_Msg_C2G_TeamMateConfirm : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_TeamMateConfirm();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value
};

// 300: Elixir dialog: use an elixir.
class CVLMCommon_Msg_C2G_DanYaoUse : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DanYaoUse();
  void Fill(BYTE byElixirKind);  // length 5

  BYTE m_byElixirKind;  // 4: elixir kind
};

// 301: Confirm box type 74.
class CVLMCommon_Msg_C2G_MsgBoxInfo301 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo301() {
    m_wType = 301;
    m_wLength = 4;
  }
};

// 302: Before a server transfer and from the confirm boxes of types 9 and 16.
class CVLMCommon_Msg_C2G_LeaveServer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_LeaveServer() {
    m_wType = 302;
    m_wLength = 4;
  }
};

// 303: NPC dialog entries, activity dialog and confirm box: join an activity.
class CVLMCommon_Msg_C2G_HuoDongJoin : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDongJoin();
  void Fill(BYTE byActivityKind, BYTE byID);  // length 6

  BYTE m_byActivityKind;  // 4: activity kind
  BYTE m_byID;            // 5: id
};

// 306: Gift-code window (code of 9 characters) and the code input box.
class CVLMCommon_Msg_C2G_ActiveCode : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwCodeMax = 10;

  CVLMCommon_Msg_C2G_ActiveCode();
  void Fill(BYTE byKind, const char* pszCode);  // length 15

  BYTE m_byKind;      // 4: kind
  char m_szCode[10];  // 5: code
};

// 307: Item recovery: request (when the bag is not full).
class CVLMCommon_Msg_C2G_ItemGetBack307 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ItemGetBack307() {
    m_wType = 307;
    m_wLength = 4;
  }
};

// 308: Confirm box type 54, then the guild state is updated.
class CVLMCommon_Msg_C2G_GuildAnswer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildAnswer();
  void Fill(BYTE byAnswer);  // length 5

  BYTE m_byAnswer;  // 4: 1 accept, 0 refuse
};

// 310: Daily sign-in command and NPC dialog.
class CVLMCommon_Msg_C2G_DaySign : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DaySign();
  void Fill(BYTE byValue);  // length 5

  BYTE m_byValue;  // 4: value
};

// 311: Forging base dialog command 100.
class CVLMCommon_Msg_C2G_GaiZao311 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GaiZao311() {
    m_wType = 311;
    m_wLength = 4;
  }
};

// 313: Player menu and challenge dialog: challenge a player.
class CVLMCommon_Msg_C2G_ChallengeRequest : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChallengeRequest();
  void Fill(DWORD dwTargetID);  // length 9

  DWORD m_dwTargetID;  // 4: target id
  BYTE m_byFixed;      // 8: 0
};

// 314: Mount-enhancement dialog button 1, cash-shop buy dialog, confirm box.
class CVLMCommon_Msg_C2G_ZuoQiQiangHuaConfirm : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ZuoQiQiangHuaConfirm() {
    m_wType = 314;
    m_wLength = 4;
  }
};

// 315: Confirm box type 47 (then button 100 of the challenge dialog is disabled); cash-shop buy dialog.
class CVLMCommon_Msg_C2G_ChallengeConfirm : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChallengeConfirm() {
    m_wType = 315;
    m_wLength = 4;
  }
};

// 316: Award centre button 4.
class CVLMCommon_Msg_C2G_Request316 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_Request316() {
    m_wType = 316;
    m_wLength = 4;
  }
};

// 317: Challenge-award window: ask for the data once.
class CVLMCommon_Msg_C2G_ChallengeProgressQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChallengeProgressQuery() {
    m_wType = 317;
    m_wLength = 4;
  }
};

// 318: Fate-star hunt: choose (when the hunt state is 5).
class CVLMCommon_Msg_C2G_LieMing318 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_LieMing318();
  void Fill(BYTE byIndex);  // length 5

  BYTE m_byIndex;  // 4: index
};

// 320: Cash purchase confirmation.
class CVLMCommon_Msg_C2G_BuyRMB320 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BuyRMB320();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // length 12

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
};

// 322: NPC dialog.
class CVLMCommon_Msg_C2G_NpcDlgRequest322 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcDlgRequest322();
  void Fill(DWORD dwValue);  // length 9

  DWORD m_dwValue;  // 4: value
  BYTE m_byFixed;   // 8: 0
};

// 323: NPC shop (count 1) and count input box: buy.
class CVLMCommon_Msg_C2G_ShopBuy : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ShopBuy();
  void Fill(DWORD dwShopValue0, DWORD dwShopValue1, DWORD dwGoodsEntry, WORD wCount);  // length 18

  DWORD m_dwShopValue0;  // 4: the two values that identify the open NPC shop, kept with the hero's shop state
  DWORD m_dwShopValue1;  // 8: the two values that identify the open NPC shop, kept with the hero's shop state
  DWORD m_dwGoodsEntry;  // 12: goods entry
  WORD m_wCount;         // 16: count
};

// 324: NPC dialog: master feature request.
class CVLMCommon_Msg_C2G_MasterRequest324 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MasterRequest324() {
    m_wType = 324;
    m_wLength = 4;
  }
};

// 325: Portal map: travel to a portal entry.
class CVLMCommon_Msg_C2G_PortalMapGo325 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PortalMapGo325();
  void Fill(DWORD dwEntryID);  // length 8

  DWORD m_dwEntryID;  // 4: entry id
};

// 326: Confirm box type 28.
class CVLMCommon_Msg_C2G_MsgBoxInfo326 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo326();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value kept by the box
};

// 327: VIP shop and count input box: buy.
class CVLMCommon_Msg_C2G_VIPShopBuy : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_VIPShopBuy();
  void Fill(DWORD dwItem, WORD wCount, BYTE byPage);  // length 11

  DWORD m_dwItem;  // 4: item
  WORD m_wCount;   // 8: count
  BYTE m_byPage;   // 10: page
};

// 328: Shortcut bar: place or move an entry.
class CVLMCommon_Msg_C2G_SetShortcut : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_SetShortcut();
  void Fill(BYTE bySource, BYTE byShortcutSlot);  // length 6

  BYTE m_bySource;        // 4: source
  BYTE m_byShortcutSlot;  // 5: shortcut slot
};

// 329: A click on an item link (chat, chat history, friend chat, horn, booth).
class CVLMCommon_Msg_C2G_QueryItemLink : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_QueryItemLink();
  void Fill(DWORD dwLinkID);  // length 8

  DWORD m_dwLinkID;  // 4: link id
};

// 330: Confirm box type 32.
class CVLMCommon_Msg_C2G_MsgBoxInfo330 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo330() {
    m_wType = 330;
    m_wLength = 4;
  }
};

// 331: Master feature: request (then the friend entry is updated).
class CVLMCommon_Msg_C2G_MasterRequest331 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MasterRequest331() {
    m_wType = 331;
    m_wLength = 4;
  }
};

// 332: Fate-star request.
class CVLMCommon_Msg_C2G_MingGe332 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MingGe332();
  void Fill(BYTE byKind, WORD wID);  // length 7

  BYTE m_byKind;  // 4: kind
  WORD m_wID;     // 5: id
};

// 335: Confirm box type 49.
class CVLMCommon_Msg_C2G_MsgBoxInfo335 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo335() {
    m_wType = 335;
    m_wLength = 4;
  }
};

// 336: Challenge-award window button 2 (when claimable).
class CVLMCommon_Msg_C2G_ChallengeAwardClaim : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChallengeAwardClaim() {
    m_wType = 336;
    m_wLength = 4;
  }
};

// 337: Title dialog button 1 and achievement dialog.
class CVLMCommon_Msg_C2G_SetTitle : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_SetTitle();
  void Fill(BYTE byTitleIndex);  // length 5

  BYTE m_byTitleIndex;  // 4: title index
};

// 338: Death box and confirm boxes (also mode 0 when their countdown runs out).
class CVLMCommon_Msg_C2G_Revive : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_Revive();
  void Fill(BYTE byMode);  // length 5

  BYTE m_byMode;  // 4: mode
};

// 340: Player menu command for a listed player.
class CVLMCommon_Msg_C2G_Menu340 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_Menu340();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};

// 341: Mystery shop dialog: buy a slot.
class CVLMCommon_Msg_C2G_ShopShenmiBuy : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ShopShenmiBuy();
  void Fill(BYTE bySlot);  // length 5

  BYTE m_bySlot;  // 4: slot
};

// 342: Mail: mark a mail read (first opening).
class CVLMCommon_Msg_C2G_MailRead342 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MailRead342();
  void Fill(DWORD dwMailID);  // length 8

  DWORD m_dwMailID;  // 4: mail id
};

// 346: Fate-star hunt window: ask for the data once.
class CVLMCommon_Msg_C2G_LieMingOpen : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_LieMingOpen() {
    m_wType = 346;
    m_wLength = 4;
  }
};

// 349: Stage challenge: per-frame query while its window waits.
class CVLMCommon_Msg_C2G_ChuangGuanQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChuangGuanQuery() {
    m_wType = 349;
    m_wLength = 4;
  }
};

// 350: Gift window: claim a gift.
class CVLMCommon_Msg_C2G_GiftClaim350 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GiftClaim350();
  void Fill(DWORD dwGiftID);  // length 8

  DWORD m_dwGiftID;  // 4: gift id
};

// 351: Hero: use a shortcut-bar entry.
class CVLMCommon_Msg_C2G_UseShortcut : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_UseShortcut();
  void Fill(DWORD dwID, BYTE bySlot);  // length 10, kind 0
  // The entry's kind (0 removes the entry, 1 item, 2 skill, 3 and 4 other kinds).
  void Fill(BYTE byType, DWORD dwID, BYTE bySlot);  // length 10

  BYTE m_byType;  // 4: kind
  DWORD m_dwID;   // 5: item or skill id
  BYTE m_bySlot;  // 9: slot
};

// 352: NPC talk dialog, NPC dialog and confirm box: answer a talk.
class CVLMCommon_Msg_C2G_NpcTalkChoose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcTalkChoose();
  void Fill(BYTE byChoice, DWORD dwTalkID);  // length 9

  BYTE m_byChoice;   // 4: choice
  DWORD m_dwTalkID;  // 5: talk id
};

// 353: Cash-to-game-money window: ask for the data when opening.
class CVLMCommon_Msg_C2G_RMB2YXBOpen : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_RMB2YXBOpen() {
    m_wType = 353;
    m_wLength = 4;
  }
};

// 355: Guild dialog button 9: accept or refuse an application.
class CVLMCommon_Msg_C2G_GuildProcApply : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildProcApply();
  void Fill(DWORD dwApplicantID, BYTE byAnswer);  // length 9

  DWORD m_dwApplicantID;  // 4: applicant id
  BYTE m_byAnswer;        // 8: 1 accept, 0 refuse
};

// 356: Player menu command with a named player.
class CVLMCommon_Msg_C2G_Menu356 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  // Sets the fixed m_dwFixed0 and m_byFixed1.
  CVLMCommon_Msg_C2G_Menu356();
  // Length 9 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(const wchar_t* pszName);

  DWORD m_dwFixed0;     // 4: 1
  BYTE m_byFixed1;      // 8: 1
  WCHAR m_wszName[10];  // 9: name
};

// 357: Event window: choose.
class CVLMCommon_Msg_C2G_KungHeiFatChoiGet : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_KungHeiFatChoiGet();
  void Fill(BYTE byChoice);  // length 5

  BYTE m_byChoice;  // 4: choice
};

// 358: Master feature request for a player.
class CVLMCommon_Msg_C2G_MasterRequest358 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MasterRequest358();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};

// 359: Flower window: ask for the data (when not yet received).
class CVLMCommon_Msg_C2G_MyFlowersOpen : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MyFlowersOpen() {
    m_wType = 359;
    m_wLength = 4;
  }
};

// 360: Card draw: start.
class CVLMCommon_Msg_C2G_DrawCardStart : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DrawCardStart() {
    m_wType = 360;
    m_wLength = 4;
  }
};

// 361: Confirm box type 36.
class CVLMCommon_Msg_C2G_MsgBoxInfo361 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInfo361();
  void Fill(DWORD dwID);  // length 8

  DWORD m_dwID;  // 4: id looked up from the box's value
};

// 363: NPC dialog: master feature request.
class CVLMCommon_Msg_C2G_MasterRequest363 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MasterRequest363() {
    m_wType = 363;
    m_wLength = 4;
  }
};

// 368: Card draw: close (result cleared).
class CVLMCommon_Msg_C2G_DrawCardEnd : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DrawCardEnd() {
    m_wType = 368;
    m_wLength = 4;
  }
};

// 369: Character equipment panel: switch the shown appearance.
class CVLMCommon_Msg_C2G_SetAppearance : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_SetAppearance();
  void Fill(BYTE byType);  // length 5

  BYTE m_byType;  // 4: type
};

// 370: Second-password set dialog.
class CVLMCommon_Msg_C2G_PWD2Set : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwDigestMax = 33;

  CVLMCommon_Msg_C2G_PWD2Set();
  void Fill(const char* pszDigest);  // length 37

  char m_szDigest[33];  // 4: digest of the new second password
};

// 371: Flower feature: ask about a player.
class CVLMCommon_Msg_C2G_FlowerQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FlowerQuery();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};

// 372: Portal map: travel (when the hero may move).
class CVLMCommon_Msg_C2G_PortalMapGo372 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PortalMapGo372();
  void Fill(DWORD dwEntryID);  // length 8

  DWORD m_dwEntryID;  // 4: entry id
};

// 373: Equipment-exchange dialog button 3600 (directly when both items have the same bind state, else after the confirm
// box).
class CVLMCommon_Msg_C2G_EquipChange : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipChange() {
    m_wType = 373;
    m_wLength = 4;
  }
};

// 374: Equipment-soul dialog button 100: extract (directly, or after the confirm box when the soul becomes bound).
class CVLMCommon_Msg_C2G_EquipHunExtract : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipHunExtract() {
    m_wType = 374;
    m_wLength = 4;
  }
};

// 375: Flower window: give flowers.
class CVLMCommon_Msg_C2G_FlowerGive : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FlowerGive();
  void Fill(DWORD dwTargetID, BYTE byFlowerKind);  // length 9

  DWORD m_dwTargetID;   // 4: target id
  BYTE m_byFlowerKind;  // 8: flower kind
};

// 376: Daily sign-in command.
class CVLMCommon_Msg_C2G_DaySign376 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DaySign376();
  void Fill(BYTE byIndex);  // length 5

  BYTE m_byIndex;  // 4: index
};

// 377: Guild-challenge dialog and player menu: challenge a guild.
class CVLMCommon_Msg_C2G_GuildChallenge : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildChallenge();
  void Fill(DWORD dwGuildID);  // length 8

  DWORD m_dwGuildID;  // 4: guild id
};

// 379: Matchmaking dialog button 2.
class CVLMCommon_Msg_C2G_CuoHe379 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_CuoHe379() {
    m_wType = 379;
    m_wLength = 4;
  }
};
using CVLMCommon_Msg_C2G_CuoHeSearch = CVLMCommon_Msg_C2G_CuoHe379;

// 380: Text-input box (two values; outside the world).
class CVLMCommon_Msg_C2G_MsgBoxInput380 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxInput380();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // length 12

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
};

// 382: Find-team dialog and player menu: ask to join a named player's team.
class CVLMCommon_Msg_C2G_TeamApplyByName : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 10;

  CVLMCommon_Msg_C2G_TeamApplyByName();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 10).
  void Fill(const wchar_t* pszName);

  WCHAR m_wszName[10];  // 4: name
};

// 383: Quest item command (when the quest state allows).
class CVLMCommon_Msg_C2G_TaskItem383 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_TaskItem383();
  void Fill(DWORD dwValue0, BYTE byValue1);  // length 9

  DWORD m_dwValue0;  // 4: value
  BYTE m_byValue1;   // 8: value
};

// 384: Pay-award command (when claimable).
class CVLMCommon_Msg_C2G_PayAwardClaim384 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PayAwardClaim384();
  void Fill(BYTE byAwardIndex);  // length 5

  BYTE m_byAwardIndex;  // 4: award index
};

// 386: Hero: set the fight-attack state (when the level allows it).
class CVLMCommon_Msg_C2G_FightAttackState : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_FightAttackState();
  void Fill(BYTE byState);  // length 5

  BYTE m_byState;  // 4: state
};

// 387: Soul feature request.
class CVLMCommon_Msg_C2G_YuanShen387 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_YuanShen387();
  void Fill(DWORD dwValue);  // length 8

  DWORD m_dwValue;  // 4: value
};

// 388: HUD base command 62.
class CVLMCommon_Msg_C2G_BaseCommand388 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BaseCommand388() {
    m_wType = 388;
    m_wLength = 4;
  }
};

// 389: VIP shop button 24, NPC shop and confirm box: repair all.
class CVLMCommon_Msg_C2G_RepairAll : public CRXNetwork_Parser_Msg {
public:
  // The body is fixed; length 6.
  CVLMCommon_Msg_C2G_RepairAll();

  BYTE m_byFixed0;  // 4: 0
  BYTE m_byFixed1;  // 5: 0
};

// 390: Gift window: send a gift.
class CVLMCommon_Msg_C2G_GiftSend390 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GiftSend390();
  void Fill(DWORD dwValue0, DWORD dwValue1, DWORD dwValue2, BYTE byValue3);  // length 17

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
  DWORD m_dwValue2;  // 12: value
  BYTE m_byValue3;   // 16: value
};

// 391: Confirm box type 73.
class CVLMCommon_Msg_C2G_MsgBoxAnswer391 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_MsgBoxAnswer391();
  void Fill(DWORD dwValue, BYTE byAnswer);  // length 9

  DWORD m_dwValue;  // 4: value
  BYTE m_byAnswer;  // 8: 1 accept, 0 refuse
};

// 393: Award centre button 20 and guild-challenge dialog.
class CVLMCommon_Msg_C2G_AwardsQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_AwardsQuery();
  void Fill(DWORD dwAwardSession);  // length 12

  DWORD m_dwFixed;         // 4: 0
  DWORD m_dwAwardSession;  // 8: award session (the login session's m_AwardSession)
};

// 395: Card draw: ask for the state (when no draw is pending).
class CVLMCommon_Msg_C2G_DrawCardQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DrawCardQuery() {
    m_wType = 395;
    m_wLength = 4;
  }
};

// 396: Forging base dialog command 2.
class CVLMCommon_Msg_C2G_GaiZao396 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GaiZao396() {
    m_wType = 396;
    m_wLength = 4;
  }
};

// 398: Equipment appraisal: sent once when more than 1.5 s have accumulated in its waiting state, which then ends.
class CVLMCommon_Msg_C2G_EquipJianDingTick : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipJianDingTick() {
    m_wType = 398;
    m_wLength = 4;
  }
};

// 399: Escort token dialog: use (when the bag is not full).
class CVLMCommon_Msg_C2G_EscortTokenClaim : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EscortTokenClaim() {
    m_wType = 399;
    m_wLength = 4;
  }
};

// 400: Recharge-gift claim.
class CVLMCommon_Msg_C2G_PayGiftClaim : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PayGiftClaim();
  void Fill(BYTE byAwardList, BYTE byAwardIndex);  // length 6

  BYTE m_byAwardList;   // 4: award list (1 first list, 0 second list)
  BYTE m_byAwardIndex;  // 5: award index
};

// 401: Automatic-walk transfer links, confirm box, cash-shop buy dialog.
class CVLMCommon_Msg_C2G_AutoWalkTransfer : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_AutoWalkTransfer();
  void Fill(DWORD dwValue0, BYTE byValue1, BYTE byValue2);  // length 10

  DWORD m_dwValue0;  // 4: value
  BYTE m_byValue1;   // 8: value
  BYTE m_byValue2;   // 9: value
};

// 402: Sign-in command (once).
class CVLMCommon_Msg_C2G_DaySign402 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_DaySign402() {
    m_wType = 402;
    m_wLength = 4;
  }
};

// 403: Microblog binding state: ask the server.
class CVLMCommon_Msg_C2G_WeiboQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_WeiboQuery() {
    m_wType = 403;
    m_wLength = 4;
  }
};

// 405: Text-input box (a name that passes the word filter).
class CVLMCommon_Msg_C2G_MsgBoxInput405 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 7;

  CVLMCommon_Msg_C2G_MsgBoxInput405();
  // Length 8 + 2 x k, k the units copied with the terminator (at most 7).
  void Fill(DWORD dwValue, const wchar_t* pszName);

  DWORD m_dwValue;     // 4: value of the box
  WCHAR m_wszName[7];  // 8: name
};

// 407: Cash-shop buy dialog and count input box.
class CVLMCommon_Msg_C2G_BuyRMBShopItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BuyRMBShopItem();
  void Fill(DWORD dwItem, DWORD dwPrice, WORD wCount);  // length 14

  DWORD m_dwItem;   // 4: item
  DWORD m_dwPrice;  // 8: price
  WORD m_wCount;    // 12: count
};

// 408: Award centre button 100.
class CVLMCommon_Msg_C2G_Request408 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_Request408() {
    m_wType = 408;
    m_wLength = 4;
  }
};

// 409: Guild dissolution dialog button 300 and confirm box.
class CVLMCommon_Msg_C2G_GuildDissolve : public CRXNetwork_Parser_Msg {
public:
  // The body is fixed; length 5.
  CVLMCommon_Msg_C2G_GuildDissolve();

  BYTE m_byFixed;  // 4: 0
};

// 410: Second-password prompt: unlock.
class CVLMCommon_Msg_C2G_PWD2Unlock : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwDigestMax = 33;

  CVLMCommon_Msg_C2G_PWD2Unlock();
  void Fill(const char* pszDigest);  // length 37

  char m_szDigest[33];  // 4: digest of the entered second password
};

// 413: Bag dialog and its confirm box: buy bag slots.
class CVLMCommon_Msg_C2G_BagOpenSlot : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BagOpenSlot();
  void Fill(BYTE byMode, BYTE bySlotCount);  // length 6

  BYTE m_byMode;       // 4: mode (0 bag click, 1 confirm box)
  BYTE m_bySlotCount;  // 5: slot count
};

// 414: Meridian dialog: swap two entries.
class CVLMCommon_Msg_C2G_JingMaiSwap : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_JingMaiSwap();
  void Fill(BYTE byEntry0, BYTE byEntry1);  // length 6

  BYTE m_byEntry0;  // 4: entry
  BYTE m_byEntry1;  // 5: entry
};

// 415: Second-password change dialog.
class CVLMCommon_Msg_C2G_PWD2Change : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwOldDigestMax = 33;
  static constexpr DWORD msc_dwNewDigestMax = 33;

  CVLMCommon_Msg_C2G_PWD2Change();
  void Fill(const char* pszOldDigest, const char* pszNewDigest);  // length 70

  char m_szOldDigest[33];  // 4: digest of the old second password
  char m_szNewDigest[33];  // 37: digest of the new one
};

// 416: Leaderboard window (kind 13) opened: ask for the data.
class CVLMCommon_Msg_C2G_BillBoardOpen : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BillBoardOpen() {
    m_wType = 416;
    m_wLength = 4;
  }
};

// 417: Four-in-one combine and its confirm box.
class CVLMCommon_Msg_C2G_4In1 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_4In1();
  void Fill(BYTE byValue, const BYTE (&byEntry)[6]);  // length 11

  BYTE m_byValue;     // 4: value
  BYTE m_byEntry[6];  // 5: the combine state's six slot entries
};

// 418: Equipment view of another player: command 61.
class CVLMCommon_Msg_C2G_WatchEquipAllCommand : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_WatchEquipAllCommand();
  void Fill(DWORD dwPlayerID);  // length 8

  DWORD m_dwPlayerID;  // 4: player id
};
// The character window's name of it.
using CVLMCommon_Msg_C2G_WatchDanYao = CVLMCommon_Msg_C2G_WatchEquipAllCommand;

// 419: Equipment upgrade (grade 3 to 4): start.
class CVLMCommon_Msg_C2G_EquipTL3TOTL4 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_EquipTL3TOTL4();
  void Fill(BYTE byFirstSlot, BYTE bySecondSlot);  // length 6

  // Both items are in the bag: the grade-3 item of slot 0 and the grade-4 item of slot 1.
  BYTE m_byFirstSlot;   // 4: slot 0's bag index
  BYTE m_bySecondSlot;  // 5: slot 1's bag index
};

// 420: Guild list: next page.
class CVLMCommon_Msg_C2G_GuildQueryPage420 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildQueryPage420();
  void Fill(DWORD dwID);  // length 8

  DWORD m_dwID;  // 4: id of the last listed guild
};

// 421: Cancel-second-password dialog command 4.
class CVLMCommon_Msg_C2G_PWD2CancelConfirm : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_PWD2CancelConfirm() {
    m_wType = 421;
    m_wLength = 4;
  }
};

// 422: Hero: on reaching a followed NPC of sub-sort 2 without a follow skill, ask to talk to it.
class CVLMCommon_Msg_C2G_NpcTalkRequest : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_NpcTalkRequest();
  void Fill(DWORD dwObjectID);  // length 8

  DWORD m_dwObjectID;  // 4: object id of that NPC
};

// 423: Activity-time tip dialog buttons 250 and up, dungeon info dialog.
class CVLMCommon_Msg_C2G_HuoDongTimeQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_HuoDongTimeQuery() {
    m_wType = 423;
    m_wLength = 4;
  }
};

// 424: Guild list: page.
class CVLMCommon_Msg_C2G_GuildQueryPage424 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_GuildQueryPage424();
  void Fill(DWORD dwID);  // length 8

  DWORD m_dwID;  // 4: id of the chosen guild
};

// 425: Stage-challenge commands and cash-shop buy dialog.
class CVLMCommon_Msg_C2G_ChuangGuanUseItem : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChuangGuanUseItem();
  void Fill(DWORD dwValue0, BYTE byValue1, BYTE byValue2);  // length 10

  DWORD m_dwValue0;  // 4: value
  BYTE m_byValue1;   // 8: value
  BYTE m_byValue2;   // 9: value
};

// 426: Text-input box (a name).
class CVLMCommon_Msg_C2G_MsgBoxInput426 : public CRXNetwork_Parser_Msg {
public:
  static constexpr DWORD msc_dwNameMax = 9;

  CVLMCommon_Msg_C2G_MsgBoxInput426();
  // Length 4 + 2 x k, k the units copied with the terminator (at most 9).
  void Fill(const wchar_t* pszName);

  WCHAR m_wszName[9];  // 4: name
};

// 427: Meridian commands and cash-shop buy dialog.
class CVLMCommon_Msg_C2G_JingMaiXiBian : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_JingMaiXiBian();
  void Fill(BYTE byMeridian, BYTE byChoice);  // length 6

  BYTE m_byMeridian;  // 4: meridian
  BYTE m_byChoice;    // 5: choice
};

// 428: Item recovery: ask for the list (state 1).
class CVLMCommon_Msg_C2G_ItemGetBackQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ItemGetBackQuery() {
    m_wType = 428;
    m_wLength = 4;
  }
};

// 429: Challenge feature reset and challenge dialog: ask for the challenge state.
class CVLMCommon_Msg_C2G_ChallengeQuery : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_ChallengeQuery() {
    m_wType = 429;
    m_wLength = 4;
  }
};

// 431: Gem synthesis: take a gem out (kind 1).
class CVLMCommon_Msg_C2G_BaoShiHeCheng431 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_BaoShiHeCheng431();
  void Fill(BYTE bySlot);  // length 5

  BYTE m_bySlot;  // 4: slot
};

// 433: Cash sale confirmation.
class CVLMCommon_Msg_C2G_SellRMB433 : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_SellRMB433();
  void Fill(DWORD dwValue0, DWORD dwValue1);  // length 12

  DWORD m_dwValue0;  // 4: value
  DWORD m_dwValue1;  // 8: value
};

// 434: Cash-to-game-money window closed.
class CVLMCommon_Msg_C2G_RMB2YXBClose : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_C2G_RMB2YXBClose() {
    m_wType = 434;
    m_wLength = 4;
  }
};

// 568: Built by the NPC dialog and the confirm boxes and handed to CVLMClient_Global::ShowInfoMessage; not sent.
class CVLMCommon_Msg_G2C_ShowInfo : public CRXNetwork_Parser_Msg {
public:
  CVLMCommon_Msg_G2C_ShowInfo();
  static constexpr DWORD msc_dwParamMax = 5;
  // byCount parameters from pdwParams (at most msc_dwParamMax; none when pdwParams is
  // null); length 10 + 4 x the count.
  void Fill(BYTE byKind, DWORD dwTextID, BYTE byCount = 0, const DWORD* pdwParams = nullptr);

  BYTE m_byKind;       // 4: kind (6)
  DWORD m_dwTextID;    // 5: text id
  BYTE m_byCount;      // 9: parameter count n (0)
  DWORD m_dwParam[5];  // 10: parameters
};
// The NPC dialog's and the message boxes' name for it: an info text by id (kind 6, no
// values) shown through CVLMClient_Global::ShowInfoMessage.
using CVLMCommon_Msg_C2G_NpcDlgRequest568 = CVLMCommon_Msg_G2C_ShowInfo;

// 648: Built by the quest handling and handed to the quest plug's handler of type 648 as if received; not sent.
class CVLMCommon_Msg_G2C_TaskState648 : public CRXNetwork_Parser_Msg {
public:
  // Sets the fixed m_byFixed.
  CVLMCommon_Msg_G2C_TaskState648();
  void Fill(DWORD dwQuestID, BYTE byState);  // length 10

  DWORD m_dwQuestID;  // 4: quest id
  BYTE m_byFixed;     // 8: 1
  BYTE m_byState;     // 9: state (2)
};

#pragma pack(pop)

VLM_MSG_LAYOUT_BEGIN
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuaJiMap201, 21);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuaJiMap201, m_dwID0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuaJiMap201, m_dwID1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuaJiMap201, m_dwID2, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuaJiMap201, m_dwID3, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuaJiMap201, m_byChoice, 20);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipBag204, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MoneyTreeShake, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MoneyTreeShake, m_byCount, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MoneyTreeShake, m_byIndex, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipBag208, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipBag208, m_byChecked, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_RMB2YXBQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DaySign211, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_DaySign211, m_byDayIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FindTeam212, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FindTeam212, m_dwCounter, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FindTeam212, m_dwValue0, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FindTeam212, m_dwValue1, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg214, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcFuncRequest216, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GMWnd217, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Request218, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_WorldCupBet, 11);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_WorldCupBet, m_dwMatchID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_WorldCupBet, m_byValue, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_WorldCupBet, m_byChoice, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_WorldCupBet, m_byFixed, 10);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_WorldCupOpen, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg221, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg221, m_dwFixed, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_AnswerTimeout, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AnswerTimeout, m_dwQuestionIndex, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AnswerTimeout, m_dwID, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg224, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_UseFlowerItem, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_UseFlowerItem, m_dwItemID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo226, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo226, m_byValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo226, m_byValue1, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo227, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo227, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_RookieAwardGet, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_RookieAwardGet, m_byAwardIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FiveDayAwardClaim, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FiveDayAwardClaim, m_byDay, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipQiangHuaMove230, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipQiangHuaMove230, m_byFirstContainer, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipQiangHuaMove230, m_bySecondContainer, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipQiangHuaMove230, m_byFirstSlot, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipQiangHuaMove230, m_bySecondSlot, 7);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_JueZhanOpen231, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo233, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo233, m_wValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo234, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo234, m_byValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo234, m_byValue1, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo235, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo235, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SixEnter, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SixEnter, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChangeFengLing237, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_wValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_byValue1, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_byValue2, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_byValue3, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_byValue4, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_byValue5, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChangeFengLing237, m_byFlag, 11);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FengLingChange, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingChange, m_wValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingChange, m_byValue1, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingChange, m_byValue2, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingChange, m_byValue3, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FengLingNotify, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingNotify, m_wID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingNotify, m_byValue, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FengLingMove240, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove240, m_bySlot0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove240, m_bySlot1, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FengLingMove241, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove241, m_byValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove241, m_bySlot0, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove241, m_bySlot1, 6);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FengLingMove242, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove242, m_bySlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FengLingMove242, m_byValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ReportSend, 111);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ReportSend, m_dwTargetID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ReportSend, m_byReportKind, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ReportSend, m_wszText, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInput247, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput247, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput247, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MSYBS248, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MSYBSUseItem, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MSYBSUseItem, m_dwItemID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MSYBSUseItem, m_byValue0, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MSYBSUseItem, m_byValue1, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg250, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg250, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DivorceRequest251, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleRequest252, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest252, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest252, m_dwValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest252, m_dwValue2, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest252, m_byChoice, 16);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DivorceRequest253, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_DivorceRequest253, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo254, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo254, m_dwFixed0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo254, m_dwFixed1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo254, m_dwFixed2, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg255, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg255, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg256, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg256, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleHoneymoon257, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleHoneymoon257, m_byMode, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleWeddingR258, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleWeddingR258, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleRequest259, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleWeddingC260, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleWeddingC260, m_byMode, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleRequest261, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CoupleRequest262, 25);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest262, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest262, m_dwValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest262, m_dwValue2, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest262, m_dwValue3, 16);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest262, m_dwValue4, 20);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CoupleRequest262, m_byFlag, 24);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CouplePropose, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CouplePropose, m_dwTargetValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_CouplePropose, m_dwRingItemID, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg264, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcFuncRequest265, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg266, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInput267, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput267, m_dwValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput267, m_byCount, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo270, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo270, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BaoShiHeCheng271, 85);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BaoShiHeCheng271, m_byFixed, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BaoShiHeCheng271, m_byBagSlot, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BaoShiHeCheng271, m_dwItemID, 21);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_YuanShenQH, 32);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShenQH, m_byValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShenQH, m_byValue1, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShenQH, m_byValue2, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShenQH, m_byMaterialSlot, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShenQH, m_dwMaterialID, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_YuanShen273, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShen273, m_bySoulIndex, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShen273, m_dwValue, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_IncomingNpc274, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_IncomingNpc274, m_dwNPCID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ItemGetBack275, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_YuanShenSwitch277, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShenSwitch277, m_bySoulIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MingGe279, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipHunAttach, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildOpen281, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_8In1, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_8In1, m_byEntry, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PWD2CancelRequest, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_KungHeiFatChoiOpen, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipJianDing288, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipGaiZao, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipGaiZao, m_byOption, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildApply, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildApply, m_dwGuildID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_RMB2YXB291, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInput293, 22);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput293, m_wszName, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlg294, 13);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg294, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg294, m_byValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlg294, m_dwValue2, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SearchFriendByName, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SearchFriendByName, m_wszName, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxAnswer297, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxAnswer297, m_byAnswer, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_TeamMateConfirm, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_TeamMateConfirm, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DanYaoUse, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_DanYaoUse, m_byElixirKind, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo301, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_LeaveServer, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDongJoin, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_HuoDongJoin, m_byActivityKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_HuoDongJoin, m_byID, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ActiveCode, 15);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ActiveCode, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ActiveCode, m_szCode, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ItemGetBack307, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildAnswer, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildAnswer, m_byAnswer, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DaySign, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_DaySign, m_byValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GaiZao311, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChallengeRequest, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChallengeRequest, m_dwTargetID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChallengeRequest, m_byFixed, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ZuoQiQiangHuaConfirm, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChallengeConfirm, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Request316, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChallengeProgressQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_LieMing318, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_LieMing318, m_byIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BuyRMB320, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BuyRMB320, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BuyRMB320, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcDlgRequest322, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlgRequest322, m_dwValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcDlgRequest322, m_byFixed, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ShopBuy, 18);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ShopBuy, m_dwShopValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ShopBuy, m_dwShopValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ShopBuy, m_dwGoodsEntry, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ShopBuy, m_wCount, 16);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MasterRequest324, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PortalMapGo325, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PortalMapGo325, m_dwEntryID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo326, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo326, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_VIPShopBuy, 11);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_VIPShopBuy, m_dwItem, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_VIPShopBuy, m_wCount, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_VIPShopBuy, m_byPage, 10);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SetShortcut, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SetShortcut, m_bySource, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SetShortcut, m_byShortcutSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_QueryItemLink, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_QueryItemLink, m_dwLinkID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo330, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MasterRequest331, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MingGe332, 7);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MingGe332, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MingGe332, m_wID, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo335, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChallengeAwardClaim, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SetTitle, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SetTitle, m_byTitleIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Revive, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Revive, m_byMode, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Menu340, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Menu340, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ShopShenmiBuy, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ShopShenmiBuy, m_bySlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MailRead342, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MailRead342, m_dwMailID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_LieMingOpen, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChuangGuanQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GiftClaim350, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GiftClaim350, m_dwGiftID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_UseShortcut, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_UseShortcut, m_byType, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_UseShortcut, m_dwID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_UseShortcut, m_bySlot, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcTalkChoose, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcTalkChoose, m_byChoice, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcTalkChoose, m_dwTalkID, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_RMB2YXBOpen, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildProcApply, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildProcApply, m_dwApplicantID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildProcApply, m_byAnswer, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Menu356, 29);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Menu356, m_dwFixed0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Menu356, m_byFixed1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_Menu356, m_wszName, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_KungHeiFatChoiGet, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_KungHeiFatChoiGet, m_byChoice, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MasterRequest358, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MasterRequest358, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MyFlowersOpen, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DrawCardStart, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInfo361, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInfo361, m_dwID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MasterRequest363, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DrawCardEnd, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SetAppearance, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SetAppearance, m_byType, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PWD2Set, 37);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PWD2Set, m_szDigest, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FlowerQuery, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FlowerQuery, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PortalMapGo372, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PortalMapGo372, m_dwEntryID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipChange, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipHunExtract, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FlowerGive, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FlowerGive, m_dwTargetID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FlowerGive, m_byFlowerKind, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DaySign376, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_DaySign376, m_byIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildChallenge, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildChallenge, m_dwGuildID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_CuoHe379, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInput380, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput380, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput380, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_TeamApplyByName, 24);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_TeamApplyByName, m_wszName, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_TaskItem383, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_TaskItem383, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_TaskItem383, m_byValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PayAwardClaim384, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PayAwardClaim384, m_byAwardIndex, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_FightAttackState, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_FightAttackState, m_byState, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_YuanShen387, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_YuanShen387, m_dwValue, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BaseCommand388, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_RepairAll, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_RepairAll, m_byFixed0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_RepairAll, m_byFixed1, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GiftSend390, 17);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GiftSend390, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GiftSend390, m_dwValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GiftSend390, m_dwValue2, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GiftSend390, m_byValue3, 16);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxAnswer391, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxAnswer391, m_dwValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxAnswer391, m_byAnswer, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_AwardsQuery, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AwardsQuery, m_dwFixed, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AwardsQuery, m_dwAwardSession, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DrawCardQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GaiZao396, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipJianDingTick, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EscortTokenClaim, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PayGiftClaim, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PayGiftClaim, m_byAwardList, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PayGiftClaim, m_byAwardIndex, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_AutoWalkTransfer, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AutoWalkTransfer, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AutoWalkTransfer, m_byValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_AutoWalkTransfer, m_byValue2, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_DaySign402, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_WeiboQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInput405, 22);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput405, m_dwValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput405, m_wszName, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BuyRMBShopItem, 14);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BuyRMBShopItem, m_dwItem, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BuyRMBShopItem, m_dwPrice, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BuyRMBShopItem, m_wCount, 12);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_Request408, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildDissolve, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildDissolve, m_byFixed, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PWD2Unlock, 37);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PWD2Unlock, m_szDigest, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BagOpenSlot, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BagOpenSlot, m_byMode, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BagOpenSlot, m_bySlotCount, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_JingMaiSwap, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_JingMaiSwap, m_byEntry0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_JingMaiSwap, m_byEntry1, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PWD2Change, 70);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PWD2Change, m_szOldDigest, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_PWD2Change, m_szNewDigest, 37);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BillBoardOpen, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_4In1, 11);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_4In1, m_byValue, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_4In1, m_byEntry, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_WatchEquipAllCommand, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_WatchEquipAllCommand, m_dwPlayerID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_EquipTL3TOTL4, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipTL3TOTL4, m_byFirstSlot, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_EquipTL3TOTL4, m_bySecondSlot, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildQueryPage420, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildQueryPage420, m_dwID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_PWD2CancelConfirm, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_NpcTalkRequest, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_NpcTalkRequest, m_dwObjectID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_HuoDongTimeQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_GuildQueryPage424, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_GuildQueryPage424, m_dwID, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChuangGuanUseItem, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChuangGuanUseItem, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChuangGuanUseItem, m_byValue1, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_ChuangGuanUseItem, m_byValue2, 9);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_MsgBoxInput426, 22);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_MsgBoxInput426, m_wszName, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_JingMaiXiBian, 6);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_JingMaiXiBian, m_byMeridian, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_JingMaiXiBian, m_byChoice, 5);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ItemGetBackQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_ChallengeQuery, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_BaoShiHeCheng431, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_BaoShiHeCheng431, m_bySlot, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_SellRMB433, 12);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SellRMB433, m_dwValue0, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_C2G_SellRMB433, m_dwValue1, 8);
VLM_MSG_SIZE(CVLMCommon_Msg_C2G_RMB2YXBClose, 4);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_ShowInfo, 30);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfo, m_byKind, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfo, m_dwTextID, 5);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfo, m_byCount, 9);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_ShowInfo, m_dwParam, 10);
VLM_MSG_SIZE(CVLMCommon_Msg_G2C_TaskState648, 10);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_TaskState648, m_dwQuestID, 4);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_TaskState648, m_byFixed, 8);
VLM_MSG_OFFSET(CVLMCommon_Msg_G2C_TaskState648, m_byState, 9);
VLM_MSG_LAYOUT_END
