#pragma once
// The hero's friend list (a member of the hero, built and destroyed with it). The server
// owns the list; this is the copy the friend windows show, kept up to date by the friend
// plug (VLMClient_PlugFriend.h). Besides friends it holds temporary contacts: players who
// sent the hero a private message without being on a list (kind 3), and it keeps the
// private messages since the client started, the recent contacts and the unread senders
// (nothing of it on disk). Window thread only.
#include <windows.h>

#include <list>
#include <map>
#include <string>
#include <utility>

class CVLMClient_Friend {
public:
  static constexpr DWORD msc_dwNameUnits = 10;   // the record's name field
  static constexpr DWORD msc_dwNameKeep = 9;     // characters of a name kept
  static constexpr DWORD msc_dwGroupNames = 3;
  static constexpr DWORD msc_dwGroupNameUnits = 7;
  static constexpr BYTE msc_byContactGroup = 3;
  static constexpr size_t msc_nPrivateLines = 100;  // per player

#pragma pack(push, 1)
  // One friend or contact: the same 32 bytes as in the friend messages.
  struct CFriend {
    DWORD m_dwID;      // object id of the player
    DWORD m_dwTypeID;  // class and sex digits
    WORD m_wLevel;
    BYTE m_byGroup;    // kind: 0-2 the named groups, 3 temporary, 4 blacklist, 5 enemy
    BYTE m_byOnline;   // 1 online, 0 offline
    WCHAR m_wszName[msc_dwNameUnits];  // zero-terminated
    // The name, up to its terminator within the field.
    std::wstring Name() const;
  };
#pragma pack(pop)

  // One stored private message: the read flag (non-zero read) and its markup (one "div").
  struct CMessage {
    DWORD m_dwRead;
    std::wstring m_strMarkup;
  };
  // A private message to store: the other party, its name, the markup and the read flag
  // (non-zero for the hero's own and for those the private chat showed at once).
  struct CPrivateMessage {
    DWORD m_dwID;
    std::wstring m_strName;
    std::wstring m_strMarkup;
    DWORD m_dwRead;
  };
  static constexpr size_t msc_nRecentMax = 20;
  static constexpr BYTE msc_byKindTemporary = 3;
  static constexpr BYTE msc_byKindBlackList = 4;
  static constexpr BYTE msc_byKindEnemy = 5;
  // The HUD's friend button and the effect that makes it flash.
  static constexpr int msc_nFriendButton = 16;
  static constexpr int msc_nFlashEffect = 10;

  // Empty containers; the three default group names.
  CVLMClient_Friend();
  virtual ~CVLMClient_Friend();

  // Stores the record under its object id, replacing an earlier one; the name keeps at
  // most 9 characters.
  void AddFriend(const CFriend& rec);
  // A temporary contact: type id 0, level 0, kind 3, online, the name (at most 9 characters).
  void AddTemporary(DWORD dwID, const std::wstring& strName);
  // Erases the record of the id; nothing when there is none.
  void RemoveFriend(DWORD dwID);
  // The friend's entry of the presence order moves by its online flag: to the front when
  // online, to the back when offline; a non-zero level replaces the record's. An id
  // without a record only loses its entry. Then the friend window is refreshed when it
  // shows its first list.
  void UpdatePresence(DWORD dwID, WORD wLevel);
  // The record of an id, null when none.
  CFriend* GetFriend(DWORD dwID);
  // The first record (by object id) of that name, null when none.
  CFriend* GetFriendByName(const std::wstring& strName);
  // Whether the id's record may be deleted: a record of groups 0-2 that is not the spouse.
  // The spouse shows text 20025, another relation or no record text 3208.
  bool CanDeleteFriend(DWORD dwID);

  // Asks the server to rename group 0-2 (message 99). Nothing is sent for another group, a
  // name equal to the group's, an empty one, one of 7 or more characters, or (for a player
  // who is not a game master) one holding a forbidden word. True when it was sent.
  bool RenameGroup(BYTE byGroup, const std::wstring& strName);
  // The display list anew: every record of the kind in ascending id, the online ones put at
  // the front, the offline ones at the back.
  void BuildKindList(BYTE byKind);
  // The id leaves the unread-senders list.
  void MarkRead(DWORD dwID);
  // The id at the front of the recent contacts (at most 20, no duplicates); the friend
  // window's recent list is refreshed when it is shown. Nothing when it is first already.
  void AddRecent(DWORD dwID);
  // The add-friend request by name: the hero's own name (text 3207) and an existing friend
  // (3205) give 0; a temporary contact or an unknown name sends message 7, a blacklisted or
  // enemy record message 94 with list kind 0; 1 otherwise.
  int AddFriendByName(const std::wstring& strName);
  // Stores a private message (at most 100 per actor, the oldest dropped); an unknown actor
  // becomes a temporary contact; an unread one puts its sender at the front of the unread
  // senders and updates the friend button's flash; the actor becomes the newest recent
  // contact.
  void AddPrivateMessage(const CPrivateMessage& msg);
  // The HUD's friend button flashes while some sender is unread, and stops otherwise.
  void UpdateFriendFlash();
  // The stored messages of an actor (null when none).
  std::list<CMessage>* GetMessages(DWORD dwID);

  std::map<DWORD, CFriend> m_mapFriends;
  // Names received with message 7, oldest first.
  std::list<std::wstring> m_listNotices;
  // The private messages since the client started, by actor, oldest first.
  std::map<DWORD, std::list<CMessage>> m_mapMessages;
  // Recent contacts, newest first.
  std::list<DWORD> m_listRecent;
  // Actors with unread messages, the latest sender first.
  std::list<DWORD> m_listUnread;
  // The list BuildKindList made.
  std::list<DWORD> m_listDisplay;
  std::wstring m_strGroupNames[msc_dwGroupNames];
  // The order the friend window lists friends in: (object id, level), online friends first.
  std::list<std::pair<DWORD, WORD>> m_listPresence;
  // The player found by the last successful search.
  std::wstring m_strSearchedName;
};
static_assert(sizeof(CVLMClient_Friend::CFriend) == 32, "friend record");
