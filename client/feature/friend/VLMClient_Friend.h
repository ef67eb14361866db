#pragma once
// The hero's friend list (a member of the hero, built and destroyed with it). The server
// owns the list; this is the copy the friend windows show, kept up to date by the friend
// plug (VLMClient_PlugFriend.h). Besides friends it holds contacts: players who sent the
// hero a private message without being friends (group 3). Window thread only.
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
  static constexpr DWORD msc_dwLists = 5;

#pragma pack(push, 1)
  // One friend or contact: the same 32 bytes as in the friend messages.
  struct CFriend {
    DWORD m_dwID;      // object id of the player
    DWORD m_dwTypeID;  // class and sex digits
    WORD m_wLevel;
    BYTE m_byGroup;    // 0-2 the named groups, 3 a contact, more the friend window's lists
    BYTE m_byOnline;   // 1 online, 0 offline
    WCHAR m_wszName[msc_dwNameUnits];  // zero-terminated
    // The name, up to its terminator within the field.
    std::wstring Name() const;
  };
#pragma pack(pop)

  // Empty containers; the three default group names.
  CVLMClient_Friend();
  virtual ~CVLMClient_Friend();

  // Stores the record under its object id, replacing an earlier one; the name keeps at
  // most 9 characters.
  void AddFriend(const CFriend& rec);
  // A contact: type id 0, level 0, group 3, online, the name (at most 9 characters).
  void AddContact(DWORD dwID, const std::wstring& strName);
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

  // A friend-chat line of a player kept for the private chat (at most msc_nPrivateLines per
  // player, the oldest dropped); shown: 1 when the private chat window showed it already.
  void AddPrivateMessage(DWORD dwID, const std::wstring& strName, const std::wstring& strLine, int bShown) {
    (void)strName;
    (void)bShown;
    std::list<std::wstring>& lines = m_mapPrivateLines[dwID];
    lines.push_back(strLine);
    while (lines.size() > msc_nPrivateLines) lines.pop_front();
  }

  std::map<DWORD, CFriend> m_mapFriends;
  // Names received with message 7, oldest first.
  std::list<std::wstring> m_listNotices;
  // The private chat's lines by player (it keeps at most msc_nPrivateLines per player).
  std::map<DWORD, std::list<std::wstring>> m_mapPrivateLines;
  // The friend windows' lists; the fourth (index 3) is the order of recent private-message
  // senders, newest first.
  std::list<DWORD> m_Lists[msc_dwLists];
  std::wstring m_strGroupNames[msc_dwGroupNames];
  // The order the friend window lists friends in: (object id, level), online friends first.
  std::list<std::pair<DWORD, WORD>> m_listPresence;
  // The player found by the last successful search.
  std::wstring m_strSearchedName;
};
static_assert(sizeof(CVLMClient_Friend::CFriend) == 32, "friend record");
