#include "VLMClient_Friend.h"

#include <cstddef>
#include <cstring>

#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "tzp_text.h"

static_assert(offsetof(CVLMClient_Friend::CFriend, m_dwTypeID) == 4, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_wLevel) == 8, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_byGroup) == 10, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_byOnline) == 11, "friend record");
static_assert(offsetof(CVLMClient_Friend::CFriend, m_wszName) == 12, "friend record");

namespace {

// The record's name field as wide text: up to its terminator, never past the field.
std::wstring FieldName(const void* pField) {
  WCHAR units[CVLMClient_Friend::msc_dwNameUnits];
  std::memcpy(units, pField, sizeof units);
  size_t n = 0;
  while (n < CVLMClient_Friend::msc_dwNameUnits && units[n] != 0) ++n;
  return tzp::Utf16ToWide(units, n);
}

// The name into the record's field: at most 9 characters and a terminator.
void SetName(CVLMClient_Friend::CFriend& rec, const std::wstring& strName) {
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
  SetName(copy, rec.Name());
  m_mapFriends[copy.m_dwID] = copy;
}

void CVLMClient_Friend::AddContact(DWORD dwID, const std::wstring& strName) {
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
      break;
    }
  }
  if (CFriend* pRec = GetFriend(dwID)) {
    if (wLevel != 0) pRec->m_wLevel = wLevel;
    if (pRec->m_byOnline != 0)
      m_listPresence.emplace_front(dwID, wLevel);
    else
      m_listPresence.emplace_back(dwID, wLevel);
  }
  CVLMClient_GUI_Friend* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFriend;
  if (pWnd != nullptr && pWnd->IsShow() != 0 && pWnd->IsFirstListShown() != 0) pWnd->RefreshList();
}

CVLMClient_Friend::CFriend* CVLMClient_Friend::GetFriend(DWORD dwID) {
  auto it = m_mapFriends.find(dwID);
  return it != m_mapFriends.end() ? &it->second : nullptr;
}

CVLMClient_Friend::CFriend* CVLMClient_Friend::GetFriendByName(const std::wstring& strName) {
  for (auto& entry : m_mapFriends)
    if (entry.second.Name() == strName) return &entry.second;
  return nullptr;
}
