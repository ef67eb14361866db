#include "VLMClient_PlugFriend.h"

#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_SearchFriend.h"

using vlm_plug_text::FixedText;
using vlm_plug_text::ShowNotice;
using vlm_plug_text::ShowNoticeName;
using vlm_plug_text::TailText;

namespace {

constexpr DWORD kRecordSize = sizeof(CVLMClient_Friend::CFriend);
constexpr DWORD kListHead = 48;           // message 581: the first record
constexpr DWORD kBulletinUnits = 101;     // message 605: the text's room
constexpr DWORD kSearchNameUnits = 10;    // message 427

CVLMClient_Friend* Friends() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Friend : nullptr; }
CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

void Refresh() {
  if (CVLMClient_GUI_Friend* pWnd = Chain().m_pFriend) pWnd->RefreshList();
}

// One friend record: 32 bytes, the name read within its field. False (the cursor failed)
// when the record is not all in the message.
bool ReadRecord(CVLMClient_MsgCursor& cur, CVLMClient_Friend::CFriend& rec) {
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
  DWORD dwID = 0, dwTypeID = 0;
  WORD wLevel = 0;
  BYTE byGroup = 0, byOnline = 0;
  std::wstring strName;
  cur.U32(dwID);
  cur.U32(dwTypeID);
  cur.U16(wLevel);
  cur.U8(byGroup);
  cur.U8(byOnline);
  FixedText(cur, CVLMClient_Friend::msc_dwNameUnits, strName, CVLMClient_Friend::msc_dwNameKeep);
  if (!cur.Ok()) return false;
  rec.m_dwID = dwID;
  rec.m_dwTypeID = dwTypeID;
  rec.m_wLevel = wLevel;
  rec.m_byGroup = byGroup;
  rec.m_byOnline = byOnline;
  WCHAR units[CVLMClient_Friend::msc_dwNameUnits] = {};
  CRXKernel_String::StrCpy(units, strName.c_str(), CVLMClient_Friend::msc_dwNameKeep + 1);
  std::memcpy(static_cast<void*>(&rec.m_wszName), units, sizeof units);
  return true;
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugFriend::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  switch (pMsg->m_wType) {
    case 7: OnNotice(pMsg); break;
    case 94: OnGroupSet(pMsg); break;
    case 99: OnGroupName(pMsg); break;
    case 126: OnRemoved(pMsg); break;
    case 427: OnSearch(pMsg); break;
    case 479: OnResult479(pMsg); break;
    case 576: OnAdded(pMsg); break;
    case 581: OnList(pMsg); break;
    case 601: OnLevel(pMsg); break;
    case 605: OnBulletin(pMsg); break;
    case 621: OnPresence(pMsg, false); break;
    case 634: OnPresence(pMsg, true); break;
    default: return PROCESS_MSG_NOT_MINE;
  }
  return PROCESS_MSG_HANDLED;
}

// 7: a player added the hero; the name at 4 (the layout of the client's add-by-name request).
void CVLMClient_PlugFriend::OnNotice(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Friend* pFriends = Friends();
  CVLMClient_MsgCursor cur(pMsg, 4);
  if (pFriends == nullptr || cur.Left() == 0) return;
  const std::wstring strName = TailText(cur, CVLMClient_Friend::msc_dwNameUnits, CVLMClient_Friend::msc_dwNameKeep);
  pFriends->m_listNotices.push_back(strName);
  if (CVLMClient_GUI_Tip* pTip = Chain().m_pTip) pTip->UpdateFriendTip();
}

// 94: u32 object id at 4, u8 group at 8.
void CVLMClient_PlugFriend::OnGroupSet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byGroup = 0;
  cur.U32(dwID);
  cur.U8(byGroup);
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.Ok() || pFriends == nullptr) return;
  CVLMClient_Friend::CFriend* pRec = pFriends->GetFriend(dwID);
  if (pRec == nullptr) return;
  pRec->m_byGroup = byGroup;
  Refresh();
}

// 99: u8 group index at 4, the name at 5 (7 units of room).
void CVLMClient_PlugFriend::OnGroupName(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byIndex = 0;
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.U8(byIndex) || pFriends == nullptr || byIndex >= CVLMClient_Friend::msc_dwGroupNames) return;
  pFriends->m_strGroupNames[byIndex] =
      TailText(cur, CVLMClient_Friend::msc_dwGroupNameUnits, CVLMClient_Friend::msc_dwGroupNameUnits);
  Refresh();
}

// 126: u32 object id at 4; the server removed the friend.
void CVLMClient_PlugFriend::OnRemoved(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.U32(dwID) || pFriends == nullptr) return;
  if (const CVLMClient_Friend::CFriend* pRec = pFriends->GetFriend(dwID)) {
    ShowNoticeName(3209, pRec->Name());
    pFriends->RemoveFriend(dwID);
  }
  Refresh();
}

// 427: u8 result at 4; for result 0 u32 type id at 9, u16 level at 13, the name at 17.
void CVLMClient_PlugFriend::OnSearch(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byResult = 0;
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.U8(byResult) || pFriends == nullptr) return;
  CVLMClient_GUI_SearchFriend* pWnd = Chain().m_pSearchFriend;
  if (byResult == 1) {
    if (pWnd != nullptr) pWnd->ShowResult(0, 0, std::wstring());
    return;
  }
  if (byResult != 0) return;
  DWORD dwTypeID = 0;
  WORD wLevel = 0;
  cur.Seek(9);
  cur.U32(dwTypeID);
  cur.U16(wLevel);
  // The name starts at 17, two bytes after the level.
  if (!cur.Ok() || !cur.Seek(17)) return;
  const std::wstring strName = TailText(cur, kSearchNameUnits, CVLMClient_Friend::msc_dwNameKeep);
  pFriends->m_strSearchedName = strName;
  if (pWnd != nullptr) pWnd->ShowResult(dwTypeID, wLevel, strName);
}

// 479: u8 result at 8.
void CVLMClient_PlugFriend::OnResult479(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 8);
  BYTE byResult = 0;
  if (!cur.U8(byResult)) return;
  switch (byResult) {
    case 0: ShowNotice(3212); break;
    case 1: ShowNotice(3213); break;
    case 2: ShowNotice(3214); break;
    default: break;
  }
}

// 576: u8 result at 4; for result 0 a friend record at 5.
void CVLMClient_PlugFriend::OnAdded(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byResult = 0;
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.U8(byResult) || pFriends == nullptr) return;
  switch (byResult) {
    case 0: {
      CVLMClient_Friend::CFriend rec;
      if (!ReadRecord(cur, rec)) return;  // a record cut short adds nothing
      ShowNotice(3203);
      pFriends->AddFriend(rec);
      CVLMClient_GUI_Friend* pWnd = Chain().m_pFriend;
      if (pWnd != nullptr && pWnd->IsTabKind(rec.m_byGroup)) pWnd->RefreshList();
      break;
    }
    case 1: ShowNotice(3204); break;
    case 2: ShowNotice(3205); break;
    case 3: ShowNotice(3206); break;
    default: break;
  }
}

// 581: three group names of 7 units at 4, 18 and 32; u16 count at 46; the records from 48.
// A count beyond the records that arrived takes those that did.
void CVLMClient_PlugFriend::OnList(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  std::wstring strNames[CVLMClient_Friend::msc_dwGroupNames];
  for (std::wstring& strName : strNames)
    FixedText(cur, CVLMClient_Friend::msc_dwGroupNameUnits, strName, CVLMClient_Friend::msc_dwGroupNameUnits);
  WORD wCount = 0;
  cur.U16(wCount);
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.Ok() || pFriends == nullptr) return;
  static_assert(4 + 3 * 2 * CVLMClient_Friend::msc_dwGroupNameUnits + 2 == kListHead, "friend list head");
  for (DWORD i = 0; i < CVLMClient_Friend::msc_dwGroupNames; ++i) pFriends->m_strGroupNames[i] = strNames[i];
  const DWORD dwArrived = cur.Left() / kRecordSize;
  const DWORD dwCount = wCount < dwArrived ? wCount : dwArrived;
  for (DWORD i = 0; i < dwCount; ++i) {
    CVLMClient_Friend::CFriend rec;
    if (!ReadRecord(cur, rec)) break;
    pFriends->AddFriend(rec);
  }
  Refresh();
}

// 601: u32 object id at 4, u16 level at 8.
void CVLMClient_PlugFriend::OnLevel(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  WORD wLevel = 0;
  cur.U32(dwID);
  cur.U16(wLevel);
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.Ok() || pFriends == nullptr) return;
  CVLMClient_Friend::CFriend* pRec = pFriends->GetFriend(dwID);
  if (pRec == nullptr) return;
  pRec->m_wLevel = wLevel;
  Refresh();
}

// 605: the text at 4.
void CVLMClient_PlugFriend::OnBulletin(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  SetFriendChatBulletin(TailText(cur, kBulletinUnits, kBulletinUnits));
}

void CVLMClient_PlugFriend::SetFriendChatBulletin(const std::wstring& strText) {
  g_Global.m_strFriendChatBulletin = strText;
  if (g_Global.GetState() != F_GAME) return;
  CVLMClient_GUI_FriendChat* pWnd = Chain().m_pFriendChat;
  if (pWnd == nullptr) return;
  // The text is a player's: escaped before it enters the markup. A "%s" it carried (the
  // escaping leaves it as it was) becomes the special VIP mark.
  std::wstring strMarkup =
      vlm_markup::Fill(L"<Root><div Algin = Center><char>%s</char></div></Root>", vlm_markup::MarkupText(strText));
  const size_t nMark = strMarkup.find(L"%s");
  if (nMark != std::wstring::npos) strMarkup.replace(nMark, 2, GetVIPIconXML(255));
  pWnd->SetBulletinXML(strMarkup, 0, 1, 0);
  pWnd->SetBulletinClip(0, 0, 512, 512);
  pWnd->PlayBulletinEffect(120, 1, 1);
  pWnd->SetBulletinEffectOffset(0.0f, -16.0f);
}

// 621 (offline) and 634 (online): u32 object id at 4.
void CVLMClient_PlugFriend::OnPresence(CRXNetwork_Parser_Msg* pMsg, bool bOnline) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  CVLMClient_Friend* pFriends = Friends();
  if (!cur.U32(dwID) || pFriends == nullptr) return;
  CVLMClient_Friend::CFriend* pRec = pFriends->GetFriend(dwID);
  if (pRec == nullptr) return;
  pRec->m_byOnline = bOnline ? 1 : 0;
  ShowNoticeName(bOnline ? 3210 : 3211, pRec->Name());
  pFriends->UpdatePresence(dwID, 0);
}
