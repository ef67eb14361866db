#pragma once
// Stand-ins of the dialog classes that the dialog factory, the in-game chain and the
// hotkeys name before their own features exist: each is a plain dialog (built by a script
// or in code) with only the operations that are called today. A stand-in's operations
// record what was asked of them (m_strLast, m_nCalls) so that the callers can be checked;
// the dialogs' own behaviour comes with their features.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_AddNewSkill.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_ChatHistroy.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_ModelView.h"
#include "VLMClient_GUI_Help.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_PassWordKeyBoard.h"
#include "VLMClient_GUI_PoPoDlg.h"
#include "VLMClient_GUI_ShowText.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_Vote.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_GUIEffect;
class CVLMClient_Item;

class CVLMCommon_Msg_CG_Chat;

// The image list of the dialog's control id (null for a missing control, another kind of
// control or an id past the 16-bit range), and its button; the slot lookups of the windows
// that take part in drag and pick.
CRXGUI_ImageList* StandInIcon(CRXGUI_Dialog* pDialog, long lID);
CRXGUI_Button* StandInButton(CRXGUI_Dialog* pDialog, long lID);


// The main HUD with the shortcut bar.
class CVLMClient_GUI_Base : public CVLMClient_GUI_StandIn {
public:
  void UseSlot(int nSlot) { Note("UseSlot " + std::to_string(nSlot)); }
  // The bar switch (40 or 44): does nothing.
  void SwitchBar(int nBar) { Note("SwitchBar " + std::to_string(nBar)); }
  void StartSlotCooldown(DWORD dwID) { Note("StartSlotCooldown " + std::to_string(dwID)); }
  // Every shortcut slot that holds the old skill holds the new one.
  void ReplaceShortcutSkill(DWORD dwOld, DWORD dwNew) {
    Note("ReplaceShortcutSkill " + std::to_string(dwOld) + " " + std::to_string(dwNew));
  }
  // Every ready slot of a skill with common-cooldown groups shows a one-second cooldown.
  void StartCommonCooldown() { Note("StartCommonCooldown"); }
  void UpdateExpBar() { Note("UpdateExpBar"); }
  // The shortcut slot's button, icon and cooldown timer (0-19; null for another slot or
  // while the HUD's script has not made them): the controls of ids msc_wSlotButton + slot,
  // msc_wSlotIcon + slot and msc_wSlotTimer + slot.
  static constexpr WORD msc_wSlotButton = 101;
  static constexpr WORD msc_wSlotIcon = 1001;
  static constexpr WORD msc_wSlotTimer = 3001;
  CRXGUI_Button* QuerySlotButton(BYTE bySlot);
  CRXGUI_Control* QuerySlotIcon(BYTE bySlot) { return bySlot < 20 ? Query(static_cast<WORD>(msc_wSlotIcon + bySlot)) : nullptr; }
  CRXGUI_Control* QuerySlotTimer(BYTE bySlot) { return bySlot < 20 ? Query(static_cast<WORD>(msc_wSlotTimer + bySlot)) : nullptr; }
  // Starts (any mode but -1) or stops the attention effect of a HUD button (22 the gift
  // button).
  void FlashButton(int nButton, int nMode) {
    Note("FlashButton " + std::to_string(nButton) + " " + std::to_string(nMode));
  }
  // Shows the received-gift control (and, the first time, its guide arrow).
  void ShowGiftHint() { Note("ShowGiftHint"); }
  // The vote button pair shown or hidden.
  void ShowVoteButton(int bShow) {
    m_bVoteButton = bShow;
    Note("ShowVoteButton " + std::to_string(bShow));
  }
  int m_bVoteButton = 0;
  // The use prompt of an item type over the hero (the arrival of a walk that offers it).
  void ShowItemPrompt(DWORD dwTypeID) {
    m_dwPromptItem = dwTypeID;
    Note("ShowItemPrompt " + std::to_string(dwTypeID));
  }
  DWORD m_dwPromptItem = 0;
  // A shortcut slot shows an entry (icon and kind; kind 0 clears it), its cooldown as the
  // elapsed seconds, and a count (shown only for items).
  void SetSlot(BYTE bySlot, DWORD dwID, int nType) {
    if (bySlot < 20) {
      m_dwSlotID[bySlot] = dwID;
      m_nSlotType[bySlot] = nType;
    }
    Note("SetSlot " + std::to_string(bySlot) + " " + std::to_string(dwID) + " " + std::to_string(nType));
  }
  void SetSlotCooldown(BYTE bySlot, double dElapsed) {
    if (bySlot < 20) m_dSlotElapsed[bySlot] = dElapsed;
    Note("SetSlotCooldown " + std::to_string(bySlot));
  }
  void SetSlotCount(BYTE bySlot, DWORD dwCount, int bShown) {
    if (bySlot < 20) m_nSlotCount[bySlot] = bShown != 0 ? static_cast<int>(dwCount) : -1;
    Note("SetSlotCount " + std::to_string(bySlot) + " " + std::to_string(bShown != 0 ? static_cast<long long>(dwCount) : -1));
  }
  void ClearSlot(BYTE bySlot) { SetSlot(bySlot, 0, 0); }
  DWORD m_dwSlotID[20] = {};
  int m_nSlotType[20] = {};
  double m_dSlotElapsed[20] = {};
  int m_nSlotCount[20] = {};
};

class CVLMClient_GUI_Bag : public CVLMClient_GUI_StandIn {
public:
  void ResetCooldownOfType(DWORD dwTypeID) { Note("ResetCooldownOfType " + std::to_string(dwTypeID)); }
  void RefreshStatus() { Note("RefreshStatus"); }
  // The item results: a slot shows an item (type 0: cleared) with its cooldown or a new
  // count; a waiting slot is released (button enabled, frame 0); the slots are redrawn; the
  // locked (slot-buying) button is released.
  void SetItem(BYTE bySlot, DWORD dwTypeID, double dCooldown) {
    (void)dCooldown;
    if (bySlot < 147) m_dwSlotType[bySlot] = dwTypeID;
    Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID));
  }
  void SetItemCount(BYTE bySlot, BYTE byCount) {
    Note("SetItemCount " + std::to_string(bySlot) + " " + std::to_string(byCount));
  }
  void ReleaseSlot(BYTE bySlot) {
    if (bySlot < 147) m_bSlotDisabled[bySlot] = 0, m_nSlotFrame[bySlot] = 0;
    Note("ReleaseSlot " + std::to_string(bySlot));
  }
  void RefreshSlots() { Note("RefreshSlots"); }
  void ReleaseLockedButton() { Note("ReleaseLockedButton"); }
  // A slot's button enabled or disabled, and its icon frame (0 normal, 1 greyed).
  void EnableSlot(BYTE bySlot, int bEnable) {
    if (bySlot < 147) m_bSlotDisabled[bySlot] = bEnable != 0 ? 0 : 1;
    Note("EnableSlot " + std::to_string(bySlot) + " " + std::to_string(bEnable));
  }
  void SetSlotFrame(BYTE bySlot, int nFrame) {
    if (bySlot < 147) m_nSlotFrame[bySlot] = nFrame;
    Note("SetSlotFrame " + std::to_string(bySlot) + " " + std::to_string(nFrame));
  }
  DWORD m_dwSlotType[147] = {};
  int m_bSlotDisabled[147] = {};
  int m_nSlotFrame[147] = {};
  // Waiting for the server's sorting; the slot unlocking by time: flag, seconds and elapsed
  // time, and the timer control of that slot (total and current time).
  int m_bSortWaiting = 0;
  int m_bUnlocking = 0;
  DWORD m_dwUnlockTime = 0;
  double m_dUnlockElapsed = 0.0;
  double m_dTimerTotal = 0.0;
  double m_dTimerCurrent = 0.0;
  // Drag and pick: the slot's icon (1001 + slot) and button (1 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 1L + bySlot); }
  // The slot buttons the window shows (slots 0 to 19).
  static constexpr BYTE msc_bySlotButtons = 20;
  // A right click on a slot's button that holds an item uses it (the hero's bag use, which
  // asks the server with 72) when the button is released; the press over a slot is the
  // window's (no camera turn). Elsewhere the dialog's own handling.
  int OnRButtonDown(DWORD keys, long position) override;
  int OnRButtonUp(DWORD keys, long position) override;
  // The slot whose shown button holds the point, or msc_bySlotButtons.
  BYTE SlotAt(long position);
  // A click or release over the world with an item dragged: 0 when none is dragged; 1 while
  // the item lock refuses (the drag stays). Otherwise a worn or stored item goes back to its
  // slot (icon frame 0, text 1503), a bag item that may be dropped is offered for
  // destruction (its button disabled, box type 4) and one that may not shows text 1511;
  // the drag ends and the result is 1.
  int DropHeldItem();
};

class CVLMClient_GUI_Target : public CVLMClient_GUI_StandIn {
public:
  int SetTarget(DWORD dwTypeID, DWORD dwID) {
    Note("SetTarget " + std::to_string(dwTypeID) + " " + std::to_string(dwID));
    return 1;
  }
  // The portrait is drawn anew when it shows that actor.
  void UpdateIfTarget() { Note("UpdateIfTarget"); }
  void UpdateIfTarget(DWORD dwTypeID, DWORD dwID) {
    Note("UpdateIfTarget " + std::to_string(dwTypeID) + " " + std::to_string(dwID));
  }
};

// The buff HUD: the hero's buffs by slot (0, 1, 2 ... the first list, 5, 6 ... the second).
class CVLMClient_GUI_Buffer : public CVLMClient_GUI_StandIn {
public:
  // The buff's icon in the slot, its frame shown; 1.
  int SetBuff(DWORD dwBuffID, BYTE bySlot) {
    Note("SetBuff " + std::to_string(dwBuffID) + " " + std::to_string(bySlot));
    return 1;
  }
  void RemoveBuff(BYTE bySlot) { Note("RemoveBuff " + std::to_string(bySlot)); }
  // Takes the slot's remaining time (whole seconds in the record).
  void UpdateBuffTime(double dTime, BYTE bySlot) {
    Note("UpdateBuffTime " + std::to_string(static_cast<long long>(dTime)) + " " + std::to_string(bySlot));
  }
  void PlayBuffEffect(BYTE bySlot) { Note("PlayBuffEffect " + std::to_string(bySlot)); }
};

class CVLMClient_GUI_MiniMap : public CVLMClient_GUI_StandIn {
public:
  void InsertPosLink(DWORD dwMapID, int x, int z) {
    Note("InsertPosLink " + std::to_string(dwMapID) + " " + std::to_string(x) + " " + std::to_string(z));
  }
};

// The remote sign-up dialog.
class CVLMClient_GUI_YCBM : public CVLMClient_GUI_StandIn {
public:
  void ShowPage(int nPage) {
    Note("ShowPage " + std::to_string(nPage));
    Show(1);
  }
};

// The portrait dialog.
class CVLMClient_GUI_Head : public CVLMClient_GUI_StandIn {
public:
  void OpenPKMode() { Note("OpenPKMode"); }
  void Refresh() { Note("Refresh"); }
};

class CVLMClient_GUI_BuyRMBShopItem : public CVLMClient_GUI_StandIn {
public:
  DWORD m_dwShopIndex[8] = {0};
  // The quick purchase of the item a kind of request needs (kind 1: a path-link teleport
  // for the quest).
  void Open(int nKind, DWORD dwValue, DWORD dwValue2) {
    Note("Open " + std::to_string(nKind) + " " + std::to_string(dwValue) + " " + std::to_string(dwValue2));
    Show(1);
  }
};
class CVLMClient_GUI_Skill : public CVLMClient_GUI_StandIn {};

// Dialogs whose callers use no more than showing, hiding and Toggle.
class CVLMClient_GUI_EquipBag : public CVLMClient_GUI_StandIn {
public:
  // Binds the page tabs and fills the elixir labels (also on the equipment viewer).
  void InitPages() { Note("InitPages"); }
  // The character attributes page is filled anew.
  void RefreshAttributes() { Note("RefreshAttributes"); }
  // An equipment slot shows an item (type 0: cleared); a waiting slot is released.
  void SetItem(BYTE bySlot, DWORD dwTypeID) {
    if (bySlot < 15) m_dwSlotType[bySlot] = dwTypeID;
    Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID));
  }
  void ReleaseSlot(BYTE bySlot) { Note("ReleaseSlot " + std::to_string(bySlot)); }
  // The five elixir bonus values of the character window are shown anew.
  void RefreshElixirBonuses() { Note("RefreshElixirBonuses"); }
  DWORD m_dwSlotType[15] = {};
  // Drag and pick: the slot's icon (1000 + slot) and button (100 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1000L + bySlot); }
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 100L + bySlot); }
};
// The durability warning.
class CVLMClient_GUI_EquipDurable : public CVLMClient_GUI_StandIn {
public:
  void Refresh() { Note("Refresh"); }
};
class CVLMClient_GUI_WatchOther : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_WatchEquipAll : public CVLMClient_GUI_EquipBag {};
// The trade window: an own offer slot shows an item (type 0: cleared); a side's lock.
class CVLMClient_GUI_Trade : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
  void SetLock(int nSide, int bLocked) { Note("SetLock " + std::to_string(nSide) + " " + std::to_string(bLocked)); }
  // Drag and pick: the own slot's button (1 + slot); the removal of the own slot's item
  // when it holds one: the button disabled and request 58 with the slot.
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 1L + bySlot); }
  void RequestRemoveItem(BYTE bySlot);
};
// The progress bar of timed actions: runs for the seconds, filling (1) or emptying (0), of
// a kind (the hero's state it belongs to).
class CVLMClient_GUI_Progress : public CVLMClient_GUI_StandIn {
public:
  void Start(double dSeconds, int nFill, int nKind) {
    m_dSeconds = dSeconds;
    m_nKind = nKind;
    Note("Start " + std::to_string(nFill) + " " + std::to_string(nKind));
  }
  void Stop() { Note("Stop"); }
  double m_dSeconds = 0.0;
  int m_nKind = 0;
};
// The hero's own booth window: a booth slot shows a bag item (type 0: cleared), the totals.
class CVLMClient_GUI_Booth : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
  void ClearSlot(BYTE bySlot) { Note("ClearSlot " + std::to_string(bySlot)); }
  void RefreshTotals() { Note("RefreshTotals"); }
};
// The stall view's window: a slot shows an item.
class CVLMClient_GUI_Vendor : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
};
class CVLMClient_GUI_Menu : public CVLMClient_GUI_StandIn {
public:
  // The player menu for a name (kind 2: a name clicked in a chat line).
  void ShowForName(const std::wstring& strName, int nKind) {
    m_strName = strName;
    Note("ShowForName " + std::to_string(nKind));
  }
  std::wstring m_strName;
};
class CVLMClient_GUI_Task : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PortalMap : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Storage : public CVLMClient_GUI_StandIn {
public:
  // A warehouse slot shows an item.
  void SetItem(BYTE bySlot, DWORD dwTypeID, int bPlaySound) {
    (void)bPlaySound;
    Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID));
  }
  void InitPageTabs() { Note("InitPageTabs"); }
  // Waiting for the server's sorting.
  int m_bSortWaiting = 0;
  // Drag and pick: the slot's icon (1001 + slot) and button (1 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return StandInButton(this, 1L + bySlot); }
};
class CVLMClient_GUI_Shop : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ShopShenmi : public CVLMClient_GUI_StandIn {};
// The item tip window with the builders the item-link popup fills its controls with: the
// title is the item's link name in the title colour, the icon is shown; requirements,
// description and the gem and star effects come with the item descriptions.
class CVLMClient_GUI_EquipTip : public CVLMClient_GUI_StandIn {
public:
  void InitLayout() { Note("InitLayout"); }
  void SetSubject(const CVLMClient_Item* pItem, DWORD dwTypeID, int nMode, int nFlag) {
    Note("SetSubject " + std::to_string(dwTypeID) + " " + std::to_string(nMode) + " " + std::to_string(nFlag));
    m_pSubject = pItem;
  }
  void FillIcon(CRXGUI_ImageList* pIcon);
  void FillTitle(CRXGUI_Cooking* pText, int nMode);
  void FillRequirements(CRXGUI_Cooking* pText) {
    (void)pText;
    Note("FillRequirements");
  }
  void BuildDescription(CRXGUI_Cooking* pText, CRXGUI_Cooking* pExtra, int nFlag) {
    (void)pText;
    (void)pExtra;
    Note("BuildDescription " + std::to_string(nFlag));
  }
  void PlaceEffects(CRXGUI_Cooking* pExtra, CVLMClient_GUIEffect* pStars, CVLMClient_GUIEffect* pGems, int a, int b) {
    (void)pExtra;
    (void)pStars;
    (void)pGems;
    Note("PlaceEffects " + std::to_string(a) + " " + std::to_string(b));
  }
  const CVLMClient_Item* m_pSubject = nullptr;
  DWORD m_dwBackgroundHeight = 0;
};
class CVLMClient_GUI_NpcSearch : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Team : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_TeamApply : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FindTeam : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_TeamRaid : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_TaskPanes : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GuildChallenge : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_TaskNeedItem : public CVLMClient_GUI_StandIn {};
// The elixir window: its attribute tabs are the radio buttons 400-404, bound to the
// selected-type field.
class CVLMClient_GUI_DanYao : public CVLMClient_GUI_StandIn {
public:
  // Tabs 400-404 and their attributes 0-4 ("力量", "智力", "敏捷", "精神", "体质", the names
  // used in texts); other ids give 255 and an empty name.
  static BYTE TabToType(DWORD dwTab) { return dwTab >= 400 && dwTab <= 404 ? static_cast<BYTE>(dwTab - 400) : 255; }
  static std::wstring GetDanYaoAttrName(DWORD dwTab) {
    static const wchar_t* const s_pszNames[] = {L"力量", L"智力", L"敏捷", L"精神", L"体质"};
    const BYTE type = TabToType(dwTab);
    return type < 5 ? s_pszNames[type] : std::wstring();
  }
  void InitTabs() { Note("InitTabs"); }
  void SelectTab(WORD wTabID) {
    Note("SelectTab " + std::to_string(wTabID));
    m_dwSelected = wTabID;
  }
  // The window for its selected attribute.
  void Refresh() { Note("Refresh"); }
  // The window's part of merging an attribute's grades (the levels are the hero's,
  // CVLMClient_Hero::MergeAddAttrGrades): the attribute's tab is selected and the window
  // refreshed.
  void MergeGrades(BYTE byAttr) {
    Note("MergeGrades " + std::to_string(byAttr));
    m_dwSelected = 400u + byAttr;
    Refresh();
  }
  // UI effect 60 on the icon of the elixir just taken (grade 1-6, at the old level) when
  // the attribute is the selected one.
  void PlayTakenEffect(BYTE byAttr, BYTE byGrade, BYTE byOldLevel) {
    Note("PlayTakenEffect " + std::to_string(byAttr) + " " + std::to_string(byGrade) + " " + std::to_string(byOldLevel));
  }
  DWORD m_dwSelected = 400;
  // The usable marks of the bag's pills.
  void RefreshUsable() { Note("RefreshUsable"); }
};
class CVLMClient_GUI_ChengJiu : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_WorldCup : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_21Award : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_QiLing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_LevelUpAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ActiveCodeWnd : public CVLMClient_GUI_StandIn {
public:
  int m_nTab = 0;  // the award hall's selected tab
};
// The lottery window; its script builds the lottery award window of the award hall from it
// too.
class CVLMClient_GUI_Lottery : public CVLMClient_GUI_StandIn {
public:
  int m_nTab = 0;
};
class CVLMClient_GUI_Answer : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FengLingAttr : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_RookieAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FiveDayAward : public CVLMClient_GUI_StandIn {
public:
  int m_nTab = 0;
};
class CVLMClient_GUI_BuyFengLing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ChangeFengLing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FengLing : public CVLMClient_GUI_StandIn {
public:
  // A spirit as a chat link carries it: id, four byte values, four 16-bit values.
  struct CSpirit {
    WORD wID = 0;
    BYTE byValue[4] = {};
    WORD wValue[4] = {};
  };
  // The tip text of a spirit (empty until the window's tips exist) and the link of one
  // inserted into the chat input.
  std::wstring GetFengLingTipText(const CSpirit& spirit) {
    Note("GetFengLingTipText " + std::to_string(spirit.wID));
    return std::wstring();
  }
  void InsertFengLingLink(const CSpirit& spirit) { Note("InsertFengLingLink " + std::to_string(spirit.wID)); }
  // Drag and pick: a slot given back: icon id + 100 to frame 0, button id enabled.
  void EnableSlot(WORD wID);
};
class CVLMClient_GUI_Six : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Report : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GuildDissolution : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MSYBS : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Divorce : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CoupleHoneymoon : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CoupleInfo : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CoupleWeddingR : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CoupleWeddingC : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CoupleRequest : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CouplePropose : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GuildHouse : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_AvatarAddAttrs : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ActivationSoul : public CVLMClient_GUI_StandIn {};
// The souls window: the soul it shows (-1 none) and that soul's worn slots.
class CVLMClient_GUI_AvatarSouls : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
  // The active soul's nine attributes are shown anew.
  void RefreshAttributes() { Note("RefreshAttributes"); }
  int m_nShownSoul = -1;
};
// The souls window of another player.
class CVLMClient_GUI_WatchSoul : public CVLMClient_GUI_AvatarSouls {};
class CVLMClient_GUI_PK2V2 : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PayGift : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_XiBian : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_JingMai : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ItemGetBack : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MingGeChange : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_EquipTL3TOTL4 : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the icon of a slot button (100 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 100L + wButton); }
};
class CVLMClient_GUI_EquipQiangHuaMove : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the icon of a slot button (100 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 100L + wButton); }
};
// The board-game activity window; Open counts the requests to open it.
class CVLMClient_GUI_ChuangGuan : public CVLMClient_GUI_StandIn {
public:
  static void Open() { ++ms_nOpens; }
  static inline int ms_nOpens = 0;
};
class CVLMClient_GUI_ZhenQiAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PayAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_VIPShop : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GuaJiMap : public CVLMClient_GUI_StandIn {
public:
  double m_dWaitTime = 0.0;  // g_GuaJiMapWaitTime
};
// The automatic-fight settings window: its script's table of novice quests, by quest id,
// with the NPC to report to and its map.
class CVLMClient_GUI_AutoFight : public CVLMClient_GUI_StandIn {
public:
  void SetAutoRookieTask(DWORD dwQuest, DWORD dwNpcType, DWORD dwMap) { m_mapRookieTasks[dwQuest] = {dwNpcType, dwMap}; }
  std::map<DWORD, std::pair<DWORD, DWORD>> m_mapRookieTasks;
};
class CVLMClient_GUI_8In1 : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the icon of a slot button (1000 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 1000L + wButton); }
};
// The festival window: its first three fields are the festival's start, end and third value.
class CVLMClient_GUI_KungHeiFatChoi : public CVLMClient_GUI_StandIn {
public:
  DWORD m_dwFestival[3] = {};
};
class CVLMClient_GUI_GetZhenQi : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MyFlowers : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Flower : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_RemoveAssets : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_BuyRMB : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_SellRMB : public CVLMClient_GUI_StandIn {};
// The received-gifts window: five gifts a page.
class CVLMClient_GUI_ReceiveGift : public CVLMClient_GUI_StandIn {
public:
  void RefreshPage() { Note("RefreshPage"); }
};
// The gift window: the chosen receiver's name (empty: the choose button instead).
class CVLMClient_GUI_Gift : public CVLMClient_GUI_StandIn {
public:
  void SetTargetName(const std::wstring& strName) {
    Note("SetTargetName");
    m_strTargetName = strName;
  }
  std::wstring m_strTargetName;
};
class CVLMClient_GUI_LieMing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MingGeBag : public CVLMClient_GUI_StandIn {
public:
  // The tip text of a fate star (empty until the window's tips exist) and the link of one
  // inserted into the chat input.
  std::wstring GetMingGeTipText(WORD wID, DWORD dwExp) {
    Note("GetMingGeTipText " + std::to_string(wID) + " " + std::to_string(dwExp));
    return std::wstring();
  }
  void InsertMingGeLink(WORD wID, DWORD dwExp) {
    Note("InsertMingGeLink " + std::to_string(wID) + " " + std::to_string(dwExp));
  }
  void RefreshAll() { Note("RefreshAll"); }
  // Drag and pick: the star at a position (0-19 bag, 20-27 worn) redrawn with its button
  // enabled (recorded; the stars come with the window); a position past 27 is ignored.
  void RefreshSlot(BYTE byPos);
  // A picked star pressed outside the windows: the slot redrawn and, when the item lock
  // lets it pass, the text-input box asks whether to discard it (text 6900; input 21 with
  // the bag position, 22 with the worn position less 20).
  void DropOutside(BYTE byPos);
};
class CVLMClient_GUI_ChallengeAward : public CVLMClient_GUI_StandIn {};
// The exchange window of ingots and game money: the buy list (control 4), the sell list
// (control 5), the balances and the own order.
class CVLMClient_GUI_RMB2YXB : public CVLMClient_GUI_StandIn {
public:
  void RefreshQuotes() { Note("RefreshQuotes"); }
  void RefreshPlayerData() { Note("RefreshPlayerData"); }
};
class CVLMClient_GUI_YunBiaoLing : public CVLMClient_GUI_StandIn {};
// The newcomer-join window: the rows of the hero's newcomer rooms.
class CVLMClient_GUI_RookieJoin : public CVLMClient_GUI_StandIn {
public:
  void Refresh() { Note("Refresh"); }
};
// The 4-in-1 window: opened from the bag for a blueprint with its hint text.
class CVLMClient_GUI_4In1 : public CVLMClient_GUI_StandIn {
public:
  void SetHint(DWORD dwTextID) { Note("SetHint " + std::to_string(dwTextID)); }
  // Drag and pick: the icon of a slot button (1000 + button id).
  CRXGUI_ImageList* GetSlotIcon(WORD wButton) { return StandInIcon(this, 1000L + wButton); }
};
// The synthesis window, opened with a bag item.
class CVLMClient_GUI_HeCheng : public CVLMClient_GUI_StandIn {
public:
  void OpenWithItem(DWORD dwItemID) {
    Note("OpenWithItem " + std::to_string(dwItemID));
    Show(1);
  }
};
// The scene-effect window: the walking indicator and the collecting notice.
class CVLMClient_GUI_SceneEffect : public CVLMClient_GUI_StandIn {
public:
  // The flag set; GUI effect 80 on control 0 when it is not running.
  void ShowWalkIndicator() {
    m_bWalkIndicator = 1;
    Note("ShowWalkIndicator");
  }
  void HideWalkIndicator() {
    m_bWalkIndicator = 0;
    Note("HideWalkIndicator");
  }
  // The automatic walk's stop clears the indicator.
  void HideWalkNotice() { HideWalkIndicator(); }
  void ShowCollectNotice() {
    m_bCollectNotice = 1;
    Note("ShowCollectNotice");
  }
  void HideCollectNotice() {
    m_bCollectNotice = 0;
    Note("HideCollectNotice");
  }
  int m_bWalkIndicator = 0;
  int m_bCollectNotice = 0;
};

// Dialogs of the hotkeys and the modal chain that the factory does not make.
class CVLMClient_GUI_Guild : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Exit : public CVLMClient_GUI_StandIn {};
// The friend window: the list of its selected tab (list controls 100, 200, 300, 400).
class CVLMClient_GUI_Friend : public CVLMClient_GUI_StandIn {
public:
  void RefreshList() { Note("RefreshList"); }
  // 1 when the current tab lists friends of that group.
  int ShowsGroup(BYTE byGroup) {
    Note("ShowsGroup " + std::to_string(byGroup));
    return static_cast<int>(byGroup) == m_nTabGroup ? 1 : 0;
  }
  // 1 when the first list (control 100) is visible.
  int IsFirstListShown() const { return m_bFirstListShown; }
  int m_nTabGroup = 0;
  int m_bFirstListShown = 1;
};
// The friend search window.
class CVLMClient_GUI_SearchFriend : public CVLMClient_GUI_StandIn {
public:
  // Name, class and level of the found player; type id 0 shows text 3202 (no such player).
  void ShowResult(DWORD dwTypeID, WORD wLevel, const std::wstring& strName) {
    Note("ShowResult " + std::to_string(dwTypeID) + " " + std::to_string(wLevel));
    m_strName = strName;
  }
  std::wstring m_strName;
};
// The friend chat window: its bulletin rich-text control and the UI effect on it.
class CVLMClient_GUI_FriendChat : public CVLMClient_GUI_StandIn {
public:
  // The player the window talks with, and a friend-chat line added to its text.
  const std::wstring& Partner() const { return m_strPartner; }
  void AddMessage(const std::wstring& strLine) {
    m_strLastMessage = strLine;
    Note("AddMessage");
  }
  std::wstring m_strPartner;
  std::wstring m_strLastMessage;
  // CRXGUI_Cooking::SetXML of the bulletin control (markup, append, clip, click base).
  void SetBulletinXML(const std::wstring& strMarkup, int bAppend, int bClip, int nClickBase) {
    Note("SetBulletinXML " + std::to_string(bAppend) + " " + std::to_string(bClip) + " " + std::to_string(nClickBase));
    m_strBulletin = strMarkup;
  }
  void SetBulletinClip(int x, int y, int w, int h) {
    Note("SetBulletinClip " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
         std::to_string(h));
  }
  // CVLMClient_GUIEffect::Play of the window's UI effect on the bulletin control.
  void PlayBulletinEffect(int nID, int nLoadFlag, int nLoops) {
    Note("PlayBulletinEffect " + std::to_string(nID) + " " + std::to_string(nLoadFlag) + " " + std::to_string(nLoops));
  }
  void SetBulletinEffectOffset(float x, float y) {
    Note("SetBulletinEffectOffset " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
  std::wstring m_strBulletin;
};
// The holder of the skill window: its only field is the window.
class CVLMClient_GUI_SkillHelper {
public:
  void Toggle() {
    if (m_pSkill != nullptr) m_pSkill->Toggle();
  }
  void StartCooldown(DWORD dwSkillID) {
    if (m_pSkill != nullptr) m_pSkill->Note("StartCooldown " + std::to_string(dwSkillID));
  }
  CVLMClient_GUI_Skill* m_pSkill = nullptr;
  // The hero's skill of a skill-window column (0 for none or a column past the window).
  DWORD GetColumnSkillId(int nColumn) const {
    return nColumn >= 0 && nColumn < msc_nColumns ? m_dwColumnSkill[nColumn] : 0;
  }
  static constexpr int msc_nColumns = 8;
  DWORD m_dwColumnSkill[msc_nColumns] = {};
  // Drag and pick: the skill window's icon of a column (control 100 + column).
  CRXGUI_ImageList* GetSkillIcon(BYTE byColumn) { return StandInIcon(m_pSkill, 100L + byColumn); }
};
// The equipment-modification hub.
class CVLMClient_GUI_GaiZaoDlg : public CVLMClient_GUI_StandIn {
public:
  void ShowPage(int nPage) {
    Note("ShowPage " + std::to_string(nPage));
    Show(1);
  }
};
class CVLMClient_GUI_NPCTalk : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GMWnd : public CVLMClient_GUI_StandIn {
public:
  void Close() {
    Note("Close");
    Show(0);
  }
  // The teleport to a clicked ground point: 1 when the console's teleport mode took it
  // (the mode does not exist yet).
  int GoPoint(int x, int z) {
    Note("GoPoint " + std::to_string(x) + " " + std::to_string(z));
    return 0;
  }
};
class CVLMClient_GUI_LeiTaiResult : public CVLMClient_GUI_StandIn {
public:
  struct CEntry {
    std::wstring strName;
    int nScore;
  };
  void ShowResult(const CEntry* pEntries, int nCount) {
    m_Entries.assign(pEntries, pEntries + nCount);
    Note("ShowResult");
    Show(1);
  }
  // The arena result message whole (its bytes kept as they came; read by the window).
  void ShowResultList(const CRXNetwork_Parser_Msg* pMsg) {
    const BYTE* p = reinterpret_cast<const BYTE*>(pMsg);
    m_ResultList.assign(p, p + (pMsg->m_wLength >= 4 ? pMsg->m_wLength : 4));
    Note("ShowResultList");
  }
  std::vector<CEntry> m_Entries;
  std::vector<BYTE> m_ResultList;
};

// ---- The dialogs the in-game chain creates from its scripts (only the chain's calls) ----
// The dungeon window: its five colour texts (title, first, second, third, others).
class CVLMClient_GUI_CopyInfo : public CVLMClient_GUI_StandIn {
public:
  std::wstring m_strColor[5];
};
class CVLMClient_GUI_BaoShiHeCheng : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the work slot's icon (1001 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
};
class CVLMClient_GUI_EquipGaiZao : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the work slot's icon (1001 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1001L + bySlot); }
};
class CVLMClient_GUI_FriendHistroy : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_YaBao : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Horn : public CVLMClient_GUI_StandIn {
public:
  // A horn line (its kind and its markup) stacked above the chat panes; the lines placed anew.
  void AddHorn(DWORD dwKind, const std::wstring& strMarkup) {
    m_strLine = strMarkup;
    Note("AddHorn " + std::to_string(dwKind));
  }
  void Arrange() { Note("Arrange"); }
  std::wstring m_strLine;
};
class CVLMClient_GUI_HuoDongTip : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_HuoDongTipTime : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GuildQuery : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_SettingWnd : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FaceBox : public CVLMClient_GUI_StandIn {
public:
  using CVLMClient_GUI_StandIn::Toggle;
  // Opened or closed for a target (0 the chat input).
  void Toggle(int nTarget) {
    Note("Toggle " + std::to_string(nTarget));
    Show(m_bShow != 0 ? 0 : 1);
  }
};
class CVLMClient_GUI_BillBoard : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Avatar : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MailMenu : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Mail : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_YYSG : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CuoHe : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_CopyTip : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Challenge : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_NewTitle : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_DrawCard : public CVLMClient_GUI_StandIn {};
// The award bar: the activity count and titles its script sets.
class CVLMClient_GUI_GetAwards : public CVLMClient_GUI_StandIn {
public:
  void SetHuoDongCount(int nCount) { m_nHuoDongCount = nCount; }
  void SetHuoDongTitle(int nIndex, const char* pszTitle) {
    Note("SetHuoDongTitle " + std::to_string(nIndex) + " " + (pszTitle != nullptr ? pszTitle : ""));
  }
  int m_nHuoDongCount = 0;
};
class CVLMClient_GUI_GuildWarShow : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_EquipJianDing : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the work slot's icon (1000 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 1000L + bySlot); }
};
class CVLMClient_GUI_EquipBack : public CVLMClient_GUI_StandIn {
public:
  // Drag and pick: the work slot's icon (100 + slot).
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return StandInIcon(this, 100L + bySlot); }
};
class CVLMClient_GUI_ZuoQiQiangHua : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FriendSetting : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MoneyTree : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_RMBShop : public CVLMClient_GUI_StandIn {};

// Binds radio buttons 10-16 of an award-hall window to its selection field.
inline void BindAwardHallTabs(CVLMClient_GUI_StandIn* pDialog, int* pTab) {
  if (pDialog == nullptr || pTab == nullptr) return;
  *pTab = 10;
  pDialog->Note("BindAwardHallTabs");
}
// A soul's resource record as the souls script registered it (SetYuanShenRes).
struct CVLMClient_YuanShenRes {
  std::wstring m_strName;
  std::wstring m_strDesc;
  std::string m_strIcon;
  DWORD m_dwIconIndex = 0;
  double m_dCastTime = 0.0;
};
// The record of a soul id, or null when the script registered none.
const CVLMClient_YuanShenRes* GetYuanShenRes(BYTE bySoulID);
// The colour of a fate star's grade.
DWORD GetMingGeGradeColor(DWORD dwGrade);
// The frame of a meridian state bar (kind 0-3) for a state value.
void SetJingMaiFrame(CRXGUI_ImageList* pBar, BYTE byKind, BYTE byFrame);
