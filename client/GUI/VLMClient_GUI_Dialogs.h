#pragma once
// Stand-ins of the dialog classes that the dialog factory, the in-game chain and the
// hotkeys name before their own features exist: each is a plain dialog (built by a script
// or in code) with only the operations that are called today. A stand-in's operations
// record what was asked of them (m_strLast, m_nCalls) so that the callers can be checked;
// the dialogs' own behaviour comes with their features.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_PassWordKeyBoard.h"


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
  // Starts (any mode but -1) or stops the attention effect of a HUD button (22 the gift
  // button).
  void FlashButton(int nButton, int nMode) {
    Note("FlashButton " + std::to_string(nButton) + " " + std::to_string(nMode));
  }
  // Shows the received-gift control (and, the first time, its guide arrow).
  void ShowGiftHint() { Note("ShowGiftHint"); }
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
  void ReleaseSlot(BYTE bySlot) { Note("ReleaseSlot " + std::to_string(bySlot)); }
  void RefreshSlots() { Note("RefreshSlots"); }
  void ReleaseLockedButton() { Note("ReleaseLockedButton"); }
  DWORD m_dwSlotType[147] = {};
  // Waiting for the server's sorting; the slot unlocking by time: flag, seconds and elapsed
  // time, and the timer control of that slot (total and current time).
  int m_bSortWaiting = 0;
  int m_bUnlocking = 0;
  DWORD m_dwUnlockTime = 0;
  double m_dUnlockElapsed = 0.0;
  double m_dTimerTotal = 0.0;
  double m_dTimerCurrent = 0.0;
  // A click on the world drops the item held on the cursor: 1 when one was held (no item is
  // ever held yet).
  int DropHeldItem() {
    Note("DropHeldItem");
    return 0;
  }
};

class CVLMClient_GUI_Target : public CVLMClient_GUI_StandIn {
public:
  int SetTarget(DWORD dwTypeID, DWORD dwID) {
    Note("SetTarget " + std::to_string(dwTypeID) + " " + std::to_string(dwID));
    return 1;
  }
  // The portrait is drawn anew when it shows that actor.
  void UpdateIfTarget() { Note("UpdateIfTarget"); }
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

// The chat dialog: its input line is the edit box of control 2.
class CVLMClient_GUI_Chat : public CVLMClient_GUI_StandIn {
public:
  // A system message of a kind (1 notices, 3 marquee texts): kept with its kind.
  void AddSystemMessage(const std::wstring& strText, int nKind) {
    m_SystemMessages.push_back({strText, nKind});
    if (m_SystemMessages.size() > 64) m_SystemMessages.erase(m_SystemMessages.begin());
    Note("AddSystemMessage " + std::to_string(nKind));
  }
  std::vector<std::pair<std::wstring, int>> m_SystemMessages;
};

// The web-page dialog and the vote dialog keep the addresses their scripts set.
class CVLMClient_GUI_Browse : public CVLMClient_GUI_StandIn {
public:
  std::string m_strWebsite[4];
};
class CVLMClient_GUI_Vote : public CVLMClient_GUI_StandIn {
public:
  std::string m_strWebsite;
};
class CVLMClient_GUI_BuyRMBShopItem : public CVLMClient_GUI_StandIn {
public:
  DWORD m_dwShopIndex[8] = {0};
};
class CVLMClient_GUI_ModelView : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Skill : public CVLMClient_GUI_StandIn {};

// Dialogs whose callers use no more than showing, hiding and Toggle.
class CVLMClient_GUI_EquipBag : public CVLMClient_GUI_StandIn {
public:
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
};
// The durability warning.
class CVLMClient_GUI_EquipDurable : public CVLMClient_GUI_StandIn {
public:
  void Refresh() { Note("Refresh"); }
};
class CVLMClient_GUI_WatchOther : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_WatchEquipAll : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Trade : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Progress : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Booth : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Vendor : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Menu : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Task : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PortalMap : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Storage : public CVLMClient_GUI_StandIn {
public:
  // Waiting for the server's sorting.
  int m_bSortWaiting = 0;
};
class CVLMClient_GUI_Shop : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ShopShenmi : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ToolTip : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_EquipTip : public CVLMClient_GUI_StandIn {};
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
};
class CVLMClient_GUI_ChengJiu : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_WorldCup : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_21Award : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_QiLing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_LevelUpAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ActiveCodeWnd : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Lottery : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Answer : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FengLingAttr : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_RookieAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FiveDayAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_BuyFengLing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ChangeFengLing : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_FengLing : public CVLMClient_GUI_StandIn {};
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
class CVLMClient_GUI_WatchSoul : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_AvatarAddAttrs : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ActivationSoul : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_AvatarSouls : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PK2V2 : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PayGift : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_XiBian : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_JingMai : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ItemGetBack : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_MingGeChange : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_EquipTL3TOTL4 : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_EquipQiangHuaMove : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ChuangGuan : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ZhenQiAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_PayAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_VIPShop : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_GuaJiMap : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_8In1 : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_KungHeiFatChoi : public CVLMClient_GUI_StandIn {};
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
class CVLMClient_GUI_MingGeBag : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ChallengeAward : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_ChatHistroy : public CVLMClient_GUI_StandIn {};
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
class CVLMClient_GUI_4In1 : public CVLMClient_GUI_StandIn {};

// Dialogs of the hotkeys and the modal chain that the factory does not make.
class CVLMClient_GUI_Guild : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_Help : public CVLMClient_GUI_StandIn {};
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
class CVLMClient_GUI_SkillHelper : public CVLMClient_GUI_StandIn {
public:
  void StartCooldown(DWORD dwSkillID) { Note("StartCooldown " + std::to_string(dwSkillID)); }
};
class CVLMClient_GUI_GaiZaoDlg : public CVLMClient_GUI_StandIn {};
class CVLMClient_GUI_AddNewSkill : public CVLMClient_GUI_StandIn {};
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
class CVLMClient_GUI_PoPoDlg : public CVLMClient_GUI_StandIn {
public:
  // Hides the bubble when it shows the type.
  void HideIfType(int nType) {
    Note("HideIfType " + std::to_string(nType));
    if (m_nType == nType) Show(0);
  }
  int m_nType = 0;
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
