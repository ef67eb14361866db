// The send-flowers window and the flower ranking link.
#include "VLMClient_GUI_Flower.h"

#include <lua.hpp>

#include <string>
#include <vector>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_String.h"
#include "VLMClient_Flowers.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_BillBoard.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

constexpr wchar_t kFlowerIcon[] =
    L"<control Type = image Left = 796 Right = 816 Top = 556 Bottom = 576 DestWidth = 21 DestHeight = 21 "
    L"Path = \"gui/image/main.tga\" HV = 0/>";
constexpr int kFlowerListArea = 254;

// The markup is stored before the control is looked up, so m_mapMarkup holds the latest text even
// when the control is missing or of another class.
void FlowerSetText(CVLMClient_GUI_Flower& dialog, WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  dialog.m_mapMarkup[wID] = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

// A client text (a markup row) whose values are filled in order, each escaped.
std::wstring FlowerRow(DWORD dwTextID, const std::vector<std::wstring>& values) {
  std::vector<std::wstring> escaped;
  for (const std::wstring& value : values) escaped.push_back(vlm_markup::MarkupText(value));
  return vlm_markup::FillInOrder(vlm_plug_text::QueryText(dwTextID), escaped);
}

}  // namespace

void FlowerOpenRanking() {
  if (CVLMClient_GUI_BillBoard* pBoard = g_Global.m_GUI_Mgr.m_Chain.m_pBillBoard)
    pBoard->OpenBoard(CVLMClient_GUI_Flower::msc_dwFlowerBoard);
}

std::wstring CVLMClient_GUI_Flower::GetFlowerName(BYTE byKind) const {
  auto it = m_mapFlowers.find(byKind);
  return it != m_mapFlowers.end() ? it->second.strName : std::wstring();
}

void CVLMClient_GUI_Flower::SetFlower(BYTE byKind, const std::wstring& strName, DWORD dwWorth) {
  // The entry is created on first use and overwritten after that, so the last definition of a kind
  // wins.
  CKind& kind = m_mapFlowers[byKind];
  kind.strName = strName;
  kind.dwWorth = dwWorth;
}

int CVLMClient_GUI_Flower::Lua_SetFlowers(lua_State* L) {
  // All three arguments are checked before the wide string is built, because a failed check raises
  // a Lua error, which may jump out of the function without running destructors.
  const lua_Integer nKind = luaL_checkinteger(L, 1);
  const char* pszName = luaL_checkstring(L, 2);
  const lua_Integer nWorth = luaL_checkinteger(L, 3);
  CVLMClient_GUI_Flower* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFlower;
  // The range check keeps the later cast to BYTE from folding a larger number onto another kind,
  // as 256 would become 0.
  if (pWnd == nullptr || nKind < 0 || nKind > 255) return 0;
  std::wstring strName;
  CRXKernel_String::Ansi2Unicode(pszName, strName);
  pWnd->SetFlower(static_cast<BYTE>(nKind), strName, static_cast<DWORD>(nWorth));
  return 0;
}

// Draws the name it is given but does not store it; ShowReceiver and SelectReceiver keep
// m_strReceiverName. It does not show the window either. The receiver's text is set even without a
// hero, while the send texts need one.
void CVLMClient_GUI_Flower::Open(const std::wstring& strName, DWORD dwTotal) {
  m_dwReceiverTotal = dwTotal;
  const std::wstring strMarkup = L"<Root><div Algin = Center><char Color = ffff6600>" +
                                 vlm_markup::MarkupText(strName) + L"</char><br Gap = 0/>\t   " + kFlowerIcon +
                                 L"\t   <char> " + std::to_wstring(dwTotal) + L"</char></div></Root>";
  FlowerSetText(*this, C_RECEIVER, strMarkup, 200, 320);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  DWORD dwVIP = pHero->GetVIPLevel();
  if (dwVIP >= CVLMCommon_Table_Config::msc_dwVIPLevelCount) dwVIP = CVLMCommon_Table_Config::msc_dwVIPLevelCount - 1;
  for (BYTE k = 0; k < CVLMClient_Flowers::msc_byKinds; ++k) {
    // The value shown is the gain over VIP level 0, so a hero at level 0 sees 0. The subtraction
    // is unsigned, so a level's entry must not be below that of level 0.
    const DWORD dwValue = config.m_dwFlower75[dwVIP][k] - config.m_dwFlower75[0][k];
    const DWORD dwLimit = pHero->m_Flowers.GetFlowerLimit(k);
    const DWORD dwGiven = pHero->m_byFlowersGiven[k];
    // The limit can change with the day or the VIP level, so the count may exceed it. With a limit
    // of 3 and 5 given, this shows 0 instead of a wrapped huge number.
    const DWORD dwLeft = dwLimit > dwGiven ? dwLimit - dwGiven : 0;
    // Kind 0 fills text 101 from row 7408, and kind 2 fills text 301 from row 7410.
    FlowerSetText(*this, static_cast<WORD>(101 + 100 * k),
                  FlowerRow(7408 + k, {std::to_wstring(dwValue), std::to_wstring(dwLeft)}), 100, 100);
  }
}

void CVLMClient_GUI_Flower::RefreshGifts() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  for (size_t i = 0; i < CVLMClient_Flowers::msc_nRecords; ++i) {
    // Without a hero each row gets a null record and so an empty text, which wipes what the row
    // showed before.
    const CVLMClient_Flowers::CRecord* pRec = pHero != nullptr ? pHero->m_Flowers.GetTargetRecord(i) : nullptr;
    const WORD wID = static_cast<WORD>(C_GIFT_FIRST + 10 * i);
    FlowerSetText(*this, wID, pRec != nullptr ? FlowerRow(7412, {pRec->strName, GetFlowerName(pRec->byKind)}) : L"",
                  200, 120);
  }
}

void CVLMClient_GUI_Flower::RefreshFriends() {
  // The id counter and the map are reset together with the list, so an entry id always refers to
  // the list now on display and not to an earlier one.
  m_wNextEntry = C_ENTRY_FIRST;
  m_mapEntries.clear();
  auto* list = dynamic_cast<CRXGUI_Rich*>(Query(C_PICKER));
  if (list != nullptr) list->SetXML(L"<Root></Root>", 0, 0);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_GUI_Friend* pFriendWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFriend;
  if (pHero == nullptr || pFriendWnd == nullptr) return;
  // Headers up to the open group come first, then its friends, then the remaining headers. With
  // group 1 open the order is header 0, header 1, the entries, header 2.
  for (BYTE group = 0; group <= m_byOpenGroup && group < 3; ++group) pFriendWnd->AddGroupHeader(0, group, list);
  CVLMClient_Friend& friends = pHero->m_Friend;
  friends.BuildKindList(m_byOpenGroup);
  int count = 0;
  for (DWORD id : friends.m_listDisplay) {
    const CVLMClient_Friend::CFriend* rec = friends.GetFriend(id);
    // An id without a friend record is skipped before it takes a control id, so ids stay
    // consecutive and count holds only the rows added.
    if (rec == nullptr) continue;
    pFriendWnd->AddEntry(rec->m_dwID, rec->m_dwTypeID, rec->Name(), rec->m_wLevel, rec->m_byGroup, rec->m_byOnline,
                         m_wNextEntry, list);
    m_mapEntries[m_wNextEntry] = rec->m_dwID;
    ++m_wNextEntry;
    ++count;
  }
  for (BYTE group = static_cast<BYTE>(m_byOpenGroup + 1); group < 3; ++group) {
    // Only the first header after the open group gets a gap, which pushes the closed groups down
    // the list area. With 3 entries it is 254 - 45 * 3 = 119; with seven or more it is 0.
    const int gap = group == m_byOpenGroup + 1 && count < 7 ? kFlowerListArea - 45 * count : 0;
    pFriendWnd->AddGroupHeader(gap, group, list);
  }
}

void CVLMClient_GUI_Flower::SetFixedTexts() {
  FlowerSetText(*this, C_TEXT_4, vlm_plug_text::QueryText(7416), 200, 60);
  FlowerSetText(*this, C_TEXT_5, vlm_plug_text::QueryText(7418), 300, 300);
}

void CVLMClient_GUI_Flower::SelectReceiver(DWORD dwActorID) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // One query runs at a time: while m_dwWaiting is set, even a call with 0 is ignored.
  // ShowReceiver and EndQuery clear it.
  if (m_dwWaiting != 0 || (pHero != nullptr && dwActorID == pHero->m_dwID)) return;
  if (dwActorID != 0) {
    // The window is not shown on this path. The id is kept now because the answer passes
    // ShowReceiver only type, name and total, and SendFlower later needs the id.
    m_dwReceiverID = dwActorID;
    m_dwWaiting = 1;
    vlm_request::Send<CVLMCommon_Msg_C2G_FlowerQuery>(vlm_request::R_NONE, dwActorID);
    return;
  }
  m_dwReceiverID = 0;
  m_strReceiverName.clear();
  m_dwReceiverTotal = 0;
  m_dwWaiting = 0;
  if (auto* portrait = dynamic_cast<CRXGUI_Image*>(Query(C_PORTRAIT))) portrait->Release();
  SetFixedTexts();
  RefreshGifts();
  Open(std::wstring(), 0);
  RefreshFriends();
  Show(1);
}

void CVLMClient_GUI_Flower::ShowReceiver(DWORD dwTypeID, const std::wstring& strName, DWORD dwTotal) {
  // Name and total are kept because a later gift redraws the receiver's text from them. The hero's
  // target records must already hold the new list, since RefreshGifts reads them.
  m_strReceiverName = strName;
  m_dwReceiverTotal = dwTotal;
  m_dwWaiting = 0;
  CVLMClient_GUI_Head::SetHeadImage(dwTypeID, dynamic_cast<CRXGUI_Image*>(Query(C_PORTRAIT)), 50);
  SetFixedTexts();
  RefreshGifts();
  Open(strName, dwTotal);
  RefreshFriends();
  Show(1);
}

void CVLMClient_GUI_Flower::OpenForFirstOnlineFriend() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  CVLMClient_Friend& friends = pHero->m_Friend;
  // The display list is rebuilt first so that the search follows the open group as it is now. Only
  // when nobody in it is online is the receiver emptied.
  friends.BuildKindList(m_byOpenGroup);
  for (DWORD id : friends.m_listDisplay) {
    const CVLMClient_Friend::CFriend* rec = friends.GetFriend(id);
    if (rec != nullptr && rec->m_byOnline != 0) {
      SelectReceiver(rec->m_dwID);
      return;
    }
  }
  SelectReceiver(0);
}

bool CVLMClient_GUI_Flower::SendFlower(BYTE byKind) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || !pHero->m_Flowers.CanSend(byKind)) return false;
  // Neither the count nor the gift rows change here; both wait for message 552. The return value
  // tells only whether the request went out.
  return vlm_request::Send<CVLMCommon_Msg_C2G_FlowerGive>(vlm_request::R_NONE, m_dwReceiverID, byKind);
}

int CVLMClient_GUI_Flower::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Flower::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  // The control id is the high word of wParam and the event is the high word of lParam: a wParam
  // of 0x00C80000 is control 200.
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == CRXGUI_Control::EVENT_LINK) {
    FlowerOpenRanking();
    return 1;
  }
  const bool bClick = event == CRXGUI_Control::EVENT_BUTTON_CLICK;
  if (bClick && id == C_CLOSE) {
    Show(0);
    return 1;
  }
  if (bClick && (id == 100 || id == 200 || id == 300)) {
    // Button 100 gives kind 0, 200 gives kind 1 and 300 gives kind 2.
    SendFlower(static_cast<BYTE>(id / 100 - 1));
    return 1;
  }
  // This test must stay ahead of the entry test, because the header ids 2000 to 2002 are also
  // above C_ENTRY_FIRST.
  if (bClick && id >= C_GROUP_HEADER && id <= C_GROUP_HEADER + 2) {
    m_byOpenGroup = static_cast<BYTE>(id - C_GROUP_HEADER);
    RefreshFriends();
    return 1;
  }
  if ((bClick || event == CRXGUI_Control::EVENT_DBUTTON_RCLICK) && id >= C_ENTRY_FIRST) {
    auto it = m_mapEntries.find(id);
    CVLMClient_Hero* pHero = g_Global.m_pHero;
    // The friend may have gone since the list was built, so the id is looked up again before it is
    // selected. A stale entry still counts as handled.
    if (it != m_mapEntries.end() && pHero != nullptr && pHero->m_Friend.GetFriend(it->second) != nullptr)
      SelectReceiver(it->second);
    return 1;
  }
  return 0;
}
