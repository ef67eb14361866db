/*
 * Keeps the hero's friend records in one map by object id, while the recent, unread, display and
 * presence lists hold ids rather than pointers. Readers look an id up again with GetFriend, so an
 * id may stay in a list after its record is gone. AddPrivateMessage ties the parts together: it
 * stores the line, makes a contact for an unknown sender, updates the unread list and the button,
 * then the recent list. Requests to add a friend or rename a group are sent to the server and
 * leave the local records and names as they were.
 */
#include "VLMClient_Friend.h"

#include <cstddef>
#include <cstring>

#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMCommon_User.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Friend.h"

// The offsets are pinned because the record shares its byte layout with the friend messages: 4 + 4
// + 2 + 1 + 1 bytes put the name at 12, and its 20 bytes end the record at 32.
static_assert(offsetof(CVLMClient_Friend::CFriend, m_dwTypeID) == 4, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_wLevel) == 8, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_byGroup) == 10, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_byOnline) == 11, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_wszName) == 12, "friend record");

namespace {

// The record's name field as wide text: up to its terminator, never past the field.
std::wstring FieldName(const void* pField) {
  WCHAR units[CVLMClient_Friend::msc_dwNameUnits];
  // The record is packed to one byte, so its name may lie at an odd address; copying it out avoids
  // reading WCHARs unaligned.
  std::memcpy(units, pField, sizeof units);
  size_t n = 0;
  while (n < CVLMClient_Friend::msc_dwNameUnits && units[n] != 0) ++n;
  return tzp::Utf16ToWide(units, n);
}

// The name into the record's field: at most 9 characters and a terminator.
void SetName(CVLMClient_Friend::CFriend& rec, const std::wstring& strName) {
  // Zeroed first, since the whole field is overwritten below and the units after the terminator
  // must have a defined value.
  WCHAR units[CVLMClient_Friend::msc_dwNameUnits] = {};
  CRXKernel_String::StrCpy(units, strName.c_str(), CVLMClient_Friend::msc_dwNameKeep + 1);
  std::memcpy(static_cast<void*>(&rec.m_wszName), units, sizeof units);
}

}  // namespace

std::wstring CVLMClient_Friend::CFriend::Name() const { return FieldName(&m_wszName); }

CVLMClient_Friend::CVLMClient_Friend() {
  m_strGroupNames[0] = L"好友I";
  m_strGroupNames[1] = L"好友II";
  m_strGroupNames[2] = L"好友III";
}

CVLMClient_Friend::~CVLMClient_Friend() {}

void CVLMClient_Friend::AddFriend(const CFriend& rec) {
  CFriend copy = rec;
  // Rewriting the name guarantees a terminator: a field with all ten units in use is stored as
  // nine characters and a zero.
  SetName(copy, rec.Name());
  m_mapFriends[copy.m_dwID] = copy;
}

// Replaces whatever record the id has, including a real friend's, so check with GetFriend first,
// as AddPrivateMessage does.
void CVLMClient_Friend::AddTemporary(DWORD dwID, const std::wstring& strName) {
  CFriend rec;
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
  rec.m_dwID = dwID;
  rec.m_byGroup = msc_byContactGroup;
  rec.m_byOnline = 1;
  SetName(rec, strName);
  m_mapFriends[dwID] = rec;
}

void CVLMClient_Friend::RemoveFriend(DWORD dwID) { m_mapFriends.erase(dwID); }

void CVLMClient_Friend::UpdatePresence(DWORD dwID, WORD wLevel) {
  for (auto it = m_listPresence.begin(); it != m_listPresence.end(); ++it) {
    if (it->first == dwID) {
      m_listPresence.erase(it);
      // The erased iterator must not be advanced; one removal is enough because an id is taken out
      // here before it is put in again.
      break;
    }
  }
  if (CFriend* pRec = GetFriend(dwID)) {
    if (wLevel != 0) pRec->m_wLevel = wLevel;
    // The flag is read from the record, so the caller must have set m_byOnline before this call
    // for the entry to land at the right end.
    if (pRec->m_byOnline != 0)
      m_listPresence.emplace_front(dwID, wLevel);
    else
      m_listPresence.emplace_back(dwID, wLevel);
  }
  CVLMClient_GUI_Friend* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFriend;
  if (pWnd != nullptr && pWnd->IsShow() != 0 && pWnd->IsControlVisible(CVLMClient_GUI_Friend::C_LIST_FRIENDS)) pWnd->RefreshList();
}

CVLMClient_Friend::CFriend* CVLMClient_Friend::GetFriend(DWORD dwID) {
  auto it = m_mapFriends.find(dwID);
  // The pointer leads into the map and stays valid while other records come and go, until this one
  // is erased.
  return it != m_mapFriends.end() ? &it->second : nullptr;
}

CVLMClient_Friend::CFriend* CVLMClient_Friend::GetFriendByName(const std::wstring& strName) {
  for (auto& entry : m_mapFriends)
    if (entry.second.Name() == strName) return &entry.second;
  return nullptr;
}

bool CVLMClient_Friend::CanDeleteFriend(DWORD dwID) {
  const CFriend* rec = GetFriend(dwID);
  if (rec != nullptr && rec->m_byGroup < msc_dwGroupNames) {
    const CVLMClient_Hero* hero = g_Global.m_pHero;
    // A spouse id of 0 counts as no spouse, so it is tested before the comparison.
    if (hero == nullptr || hero->m_Couple.m_dwSpouseID == 0 || hero->m_Couple.m_dwSpouseID != dwID) return true;
    g_Global.ShowRollingText(20025);
    return false;
  }
  g_Global.ShowRollingText(3208);
  return false;
}

bool CVLMClient_Friend::RenameGroup(BYTE byGroup, const std::wstring& strName) {
  if (byGroup >= msc_dwGroupNames) return false;
  if (strName == m_strGroupNames[byGroup] || strName.empty()) return false;
  // Six units pass, seven are refused.
  if (tzp::Utf16Length(strName.c_str(), strName.size()) >= msc_dwGroupNameUnits) return false;
  if (!CVLMCommon_User::IsGM(g_Global.m_dwAccountRights) &&
      !CVLMCommon::m_TableInvalidStringMgr.CheckString(strName, 7))
    return false;
  CVLMCommon_Msg_CG_FriendRenameGroup msg;
  msg.Fill(byGroup, strName.c_str());
  g_Global.Send(&msg);
  // The local group name is still the old one here; true tells only that the request went out.
  return true;
}

void CVLMClient_Friend::BuildKindList(BYTE byKind) {
  m_listDisplay.clear();
  for (const auto& entry : m_mapFriends) {
    const CFriend& rec = entry.second;
    if (rec.m_byGroup != byKind) continue;
    // Pushing to the front reverses the online ids: with 5 and 9 online, 2 and 7 offline, the
    // result is 9, 5, 2, 7.
    if (rec.m_byOnline != 0)
      m_listDisplay.push_front(rec.m_dwID);
    else
      m_listDisplay.push_back(rec.m_dwID);
  }
}

// Leaves the button as it is; UpdateFriendFlash has to follow for the flash to match the list.
void CVLMClient_Friend::MarkRead(DWORD dwID) { m_listUnread.remove(dwID); }

void CVLMClient_Friend::AddRecent(DWORD dwID) {
  if (!m_listRecent.empty() && m_listRecent.front() == dwID) return;
  m_listRecent.remove(dwID);
  m_listRecent.push_front(dwID);
  while (m_listRecent.size() > msc_nRecentMax) m_listRecent.pop_back();
  CVLMClient_GUI_Friend* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFriend;
  if (pWnd != nullptr && pWnd->IsControlVisible(CVLMClient_GUI_Friend::C_LIST_RECENT)) pWnd->RefreshList();
}

int CVLMClient_Friend::AddFriendByName(const std::wstring& strName) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero != nullptr && strName == pHero->m_strName) {
    vlm_plug_text::ShowNotice(3207);
    return 0;
  }
  if (const CFriend* pRec = GetFriendByName(strName)) {
    switch (pRec->m_byGroup) {
      case 0:
      case 1:
      case 2: vlm_plug_text::ShowNotice(3205); return 0;
      // A temporary contact leaves the switch and goes on to the request by name below.
      case msc_byKindTemporary: break;
      case msc_byKindBlackList:
      case msc_byKindEnemy: {
        CVLMCommon_Msg_CG_FriendAdd msg;
        msg.Fill(pRec->m_dwID, 0);
        g_Global.Send(&msg);
        return 1;
      }
      default: return 1;
    }
  }
  CVLMCommon_Msg_CG_FriendAddByName msg;
  msg.Fill(strName.c_str());
  g_Global.Send(&msg);
  return 1;
}

void CVLMClient_Friend::AddPrivateMessage(const CPrivateMessage& msg) {
  std::list<CMessage>& messages = m_mapMessages[msg.m_dwID];
  // Dropping before the push keeps the limit: 100 lines become 99, then 100 again.
  if (messages.size() >= msc_nPrivateLines) messages.pop_front();
  // The contact must exist before AddRecent runs, because the refresh it may start skips ids
  // without a record.
  if (GetFriend(msg.m_dwID) == nullptr) AddTemporary(msg.m_dwID, msg.m_strName);
  messages.push_back({msg.m_dwRead, msg.m_strMarkup});
  if (msg.m_dwRead == 0) {
    m_listUnread.remove(msg.m_dwID);
    m_listUnread.push_front(msg.m_dwID);
    UpdateFriendFlash();
  }
  AddRecent(msg.m_dwID);
}

void CVLMClient_Friend::UpdateFriendFlash() {
  // The friend button flashes without end while messages wait.
  if (CVLMClient_GUI_Base* pBase = g_Global.m_GUI_Mgr.m_Chain.m_pBase) pBase->FlashButton(msc_nFriendButton, m_listUnread.empty() ? -1 : 0);
}

std::list<CVLMClient_Friend::CMessage>* CVLMClient_Friend::GetMessages(DWORD dwID) {
  auto it = m_mapMessages.find(dwID);
  return it != m_mapMessages.end() ? &it->second : nullptr;
}
