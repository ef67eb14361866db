#pragma once
// What the boxes of the modal chain (confirm and info box, text input, money input) need of
// the game object, in one place: the send path, the game state, the hero's money and rank,
// the quit request, the browser, and the operations of the features that asked the
// question. The default host works on the game object; the boxes reach features through
// typed seams (VLMClient_GUI_BoxSeams.h), which record every call's name and arguments
// here (Feature), so that a box's answer can be checked, and run the feature once it has
// filled its seam. Tests install a host of their own with SetBoxHost.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VLMClient_GUI_BoxSeams.h"

class CRXNetwork_Parser_Msg;

std::wstring ClientText(DWORD dwTextID);

class CVLMClient_GUI_BoxHost {
public:
  virtual ~CVLMClient_GUI_BoxHost() {}
  // The core's send path.
  virtual void Send(CRXNetwork_Parser_Msg* pMsg);
  virtual int GetState();
  // The hero's money of a kind (0 without a hero).
  virtual uint32_t GetMoney(int nKind);
  // Game masters type without the word filter.
  virtual int IsGM();
  // A call into a feature through its seam: "CVLMClient_Trade::ReplyRequest 1". Recorded
  // in m_Calls (the last 64).
  virtual void Feature(const std::string& strCall);
  // The quit path: WM_DESTROY posted to the game window.
  virtual void PostQuit();
  // Opens a web page in the user's browser; only http:// and https:// addresses.
  virtual bool OpenUrl(const std::wstring& strUrl);
  // The hero's activity and guild countdown values (seconds; the guild value -1 when none):
  // the activity one is the seconds left to answer a sign-up (the activity state's).
  virtual int ActivityCountdown();
  virtual int GuildCountdown() { return m_nGuildCountdown; }
  // A player's name as shown on this server (the cross-server form comes with the server
  // list's cross-server data; until then the name itself).
  virtual std::wstring PlainName(const std::wstring& strName) { return strName; }

  // Values of the hero and the game object that come with their features; the defaults
  // are those of a hero without them.
  virtual int HeroClassIndex();
  virtual int HeroFaction() { return 0; }
  virtual int HeroOfferFlag() { return 0; }
  // The money cost of the next level of a skill in a money kind; -1 without a learn row.
  virtual long long SkillUpgradeCost(int nSkillID, int nKind);
  // The next level of a skill for the hero's class: its name (the skill's row), the next
  // level's type id (0 without one) and that level's learn row cost (-1 without a row).
  virtual void SkillUpgrade(DWORD dwSkillID, std::wstring& strName, DWORD& dwNextTypeID, long long& llCost);
  // The player id of an entry of the hero's challenge list (0 without one).
  virtual DWORD ChallengePlayerID(int nEntry);
  // The cash balance: the seam's answer when a feature filled it, else the game object's.
  virtual long long CashBalance();
  // Whether the item lock lets the request pass (CVLMClient_PWD2::CheckLock).
  virtual bool ItemLockAllows();
  // The microblog binding page of the account web service.
  virtual std::wstring WeiboBindUrl();

  // The hero's plain name.
  virtual std::wstring HeroName();
  // The split source the GUI manager holds: 1 bag, 2 storage, 0 none.
  virtual int SplitSource() { return m_nSplitSource; }
  // The features' answers, through their seams (CVLMClient_BoxSeams): the count of a goods
  // entry of the stall the hero views (-1 without the entry); the open NPC shop's mode
  // byte (255: a shop that sells) with its two ids; the item id of a VIP shop goods entry
  // (-1 without the entry); how many of a cash-shop entry's item the bag has room for.
  virtual long long StallGoodsCount(int nIndex) { return BoxSeams().StallGoodsCount(nIndex); }
  virtual int NpcShop(DWORD& dwID0, DWORD& dwID1) { return BoxSeams().NpcShop(dwID0, dwID1); }
  virtual long long VIPGoodsItem(int nIndex) { return BoxSeams().VIPGoodsItem(nIndex); }
  virtual long long BagRoomFor(int nIndex) { return BoxSeams().BagRoomFor(nIndex); }
  // The first failing check of founding a family (text id), 0 when all pass: in a family
  // already 3403, level 3427, money 3426, items 3474 (configured values).
  virtual DWORD GuildFoundRefusal() { return 0; }
  // A client text filled with the chosen server's and its group's names.
  virtual std::wstring ServerText(DWORD dwTextID) { return ClientText(dwTextID); }

  // The use of the hero's bag item of a slot after the box's OK (recorded as a feature
  // call, then the hero's UseBagItemConfirmed).
  virtual void UseBagItemConfirmed(int nSlot);

  // The name of a player the world knows by object id (an actor in view); empty when none.
  virtual std::wstring KnownPlayerName(DWORD dwID);
  // The 14-byte entry of the hero's spirit bag slot 0-15 (u16 spirit id first, an id of 0
  // for an empty slot, the last byte at 13); null above 15 or without a hero.
  virtual BYTE* SpiritBagEntry(int nSlot);
  // The hero's player attribute 0-2 (1: guild contribution); 0 without a hero.
  virtual uint32_t HeroAttr(int nIndex);
  // The next level of guild skill 0-4 of the active soul: the skill's name, the level and
  // that level's contribution and money costs. False at the top level (100), above index 4
  // or without the skill's resource row.
  virtual bool FactionSkillUpgrade(int nIndex, std::wstring& strName, DWORD& dwNextLevel, DWORD& dwContribution,
                                   DWORD& dwMoney);

  // The price the hero's booth has for a bag slot; -1 without one.
  virtual long long BoothPrice(int nBagSlot) { return BoxSeams().BoothPrice(nBagSlot); }

  // The hero's count of revives so far (the paid revive by count); the hero does not keep
  // it yet: 0.
  virtual DWORD HeroReviveCount() { return 0; }
  // The new-skill popup's placement of a shortcut: the active soul's slot holds (kind, id)
  // and request 351 goes out through this host (the bar's display comes with the shortcut
  // bar's window).
  virtual void PlaceShortcut(DWORD dwID, BYTE bySlot, BYTE byKind);

  std::vector<std::string> m_Calls;
  int m_nSplitSource = 0;
  int m_nActivityCountdown = 0;
  int m_nGuildCountdown = -1;
};

// The host the boxes use (the default one unless a test installed another); SetBoxHost
// returns the host it replaces, null restores the default.
CVLMClient_GUI_BoxHost& BoxHost();
CVLMClient_GUI_BoxHost* SetBoxHost(CVLMClient_GUI_BoxHost* pHost);

// "http://" or "https://" at the start: the only texts a box opens as a page.
bool IsWebPageText(const std::wstring& strText);
// A feature call's text argument (UTF-8).
std::string CallText(const std::wstring& strText);

// The text of a client text table row (its number as text when the row is missing), and
// the row's colour kind (0 without a row).
std::wstring ClientText(DWORD dwTextID);
int ClientTextColor(DWORD dwTextID);
// Text N on the modal chain's rolling notice in its row's colour, copied to chat.
void ShowNotice(DWORD dwTextID);
// A literal text on the rolling notice.
void ShowNoticeText(const std::wstring& strText, int nColor);
