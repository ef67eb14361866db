// The friend window: tabs, lists, group headers and entries.
#include "VLMClient_GUI_Friend.h"

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Animal.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CuoHe.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_FriendSetting.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SearchFriend.h"

namespace {

constexpr char kFWFriendPicture[] = "gui/image/Friend.tga";
constexpr DWORD kFWEntryWidth = 171;
constexpr DWORD kFWEntryHeight = 45;
// Height shared by the open group's entries and the gap below them; RefreshList takes 45 from it
// per entry.
constexpr int kFWListArea = 290;

CVLMClient_GUI_Chain& FWChain() { return g_Global.m_GUI_Mgr.m_Chain; }
// The friend data lives inside the hero, so it is null while there is no hero and callers must
// test it.
CVLMClient_Friend* FWFriends() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Friend : nullptr; }

// An image of the friend picture's cell at a place, pushed into the container.
void FWPushIcon(CRXGUI_Container* box, DWORD wnd, WORD id, DWORD w, DWORD h, RECT cell, int x, int y) {
  CRXGUI_Image* image = CRXGUI_Image::NewImage();
  image->Create(kFWFriendPicture, w, h, id, wnd);
  image->SetSub(&cell, 0);
  image->SetPos(x, y);
  image->Show(1);
  // An image the container did not take still belongs to this function and is deleted here.
  if (!box->Push(image)) RX_DELETE(image);
}

}  // namespace

// Tab 0 means none chosen: until InitTabs runs, GetTabList gives null and GetTabKind gives
// msc_byNoKind.
CVLMClient_GUI_Friend::CVLMClient_GUI_Friend() : m_dwTab(0), m_wNextEntry(C_ENTRY_FIRST), m_byOpenGroup(2), m_dwRefreshes(0) {}

void CVLMClient_GUI_Friend::InitTabs() {
  for (WORD id = C_TAB_FRIENDS; id <= C_TAB_BLACKLIST; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwTab);
  m_dwTab = C_TAB_FRIENDS;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(C_TAB_FRIENDS))) radio->Check(1);
}

CRXGUI_Rich* CVLMClient_GUI_Friend::GetTabList() {
  // Tested before the subtraction, because tab 0 would wrap around to a huge unsigned number. A
  // tab id of 3 leads to list control 200.
  if (m_dwTab < C_TAB_FRIENDS || m_dwTab > C_TAB_BLACKLIST) return nullptr;
  return dynamic_cast<CRXGUI_Rich*>(Query(static_cast<WORD>((m_dwTab - 1) * 100)));
}

BYTE CVLMClient_GUI_Friend::GetTabKind() const {
  switch (m_dwTab) {
    case C_TAB_FRIENDS: return m_byOpenGroup;
    // The recent tab reports the temporary kind, though RefreshList fills it from m_listRecent,
    // whose ids can have records of other kinds.
    case C_TAB_RECENT: return CVLMClient_Friend::msc_byKindTemporary;
    case C_TAB_ENEMIES: return CVLMClient_Friend::msc_byKindEnemy;
    case C_TAB_BLACKLIST: return CVLMClient_Friend::msc_byKindBlackList;
    default: return msc_byNoKind;
  }
}

bool CVLMClient_GUI_Friend::IsTabKind(BYTE byKind) const {
  const BYTE kind = GetTabKind();
  // Without this test, asking for msc_byNoKind while no tab is chosen would answer true.
  if (kind == msc_byNoKind) return false;
  return kind == byKind;
}

bool CVLMClient_GUI_Friend::IsControlVisible(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  // Reads the control's own flag only; whether the window itself is shown is a separate question,
  // which UpdatePresence asks with IsShow.
  return control != nullptr && control->m_bShow != 0;
}

DWORD CVLMClient_GUI_Friend::EntryActor(WORD wEntryID) const {
  auto it = m_mapEntries.find(wEntryID);
  // 0 stands for no actor, and OnCommand treats it as such.
  return it != m_mapEntries.end() ? it->second : 0;
}

void CVLMClient_GUI_Friend::AddGroupHeader(int nGap, BYTE byGroup, CRXGUI_Rich* pList) {
  // A hidden list gets no header, so RefreshList has to show the current tab's list before it
  // calls this.
  if (pList == nullptr || pList->m_bShow == 0) return;
  m_vecHeaders.emplace_back(byGroup, nGap);
  CVLMClient_Friend* friends = FWFriends();
  if (nGap != 0)
    pList->SetXML((L"<Root><div Algin = Left><br Gap = " + std::to_wstring(nGap) + L" /></div></Root>").c_str(), 1, 0);
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The bound guards the array of three names; without a hero the header is still made, with an
  // empty text.
  const std::wstring name = friends != nullptr && byGroup < CVLMClient_Friend::msc_dwGroupNames
                                ? friends->m_strGroupNames[byGroup]
                                : std::wstring();
  // The group name is the server's: escaped inside the attribute's quotes.
  // The font in quotes, as the chat's menu writes it: a name with a blank stays one value.
  const std::wstring markup = L"<Root><div Algin = Left><control Type = button Font = \"" +
                              vlm_markup::MarkupText(tzp::Utf8ToWide(gui.m_strFont)) + L"\" Size = " +
                              std::to_wstring(gui.GetClientFontSize(1)) +
                              L" Left = 225 Right = 402 Top = 408 Bottom = 495 ID = " +
                              std::to_wstring(C_GROUP_HEADER + byGroup) +
                              L" Path = \"gui/image/friend.tga\" HV = 0 Text = \"" + vlm_markup::MarkupText(name) +
                              L"\" Algin = 4 /><br Gap = 0 /></div></Root>";
  // The button's id carries the group as an offset from C_GROUP_HEADER, which OnCommand subtracts
  // again to learn which group was clicked.
  pList->SetXML(markup.c_str(), 1, 0);
}

// Works in two steps: markup makes the list create an empty container, which is then found by its
// id and filled with button, label and icon. The button shares the container's id, so a click on
// it leads through m_mapEntries to the actor; the label uses that id + 1500 and the icon that id +
// 3000.
void CVLMClient_GUI_Friend::AddEntry(DWORD dwID, DWORD dwTypeID, const std::wstring& strName, DWORD dwLevel,
                                     WORD wKind, int bOnline, WORD wEntryID, CRXGUI_Rich* pList) {
  if (pList == nullptr) return;
  pList->SetXML((L"<Root><div Algin = Left><control Type = container DestWidth = 171 DestHeight = 45 ID = " +
                 std::to_wstring(wEntryID) + L"/><br Gap = 0 /></div>")
                    .c_str(),
                1, 0);
  // The text block's markup is kept whether or not the list made the container.
  std::wstring text;
  // A temporary contact made by AddTemporary has level 0 and type id 0, so only its name is shown;
  // other kinds get a second line with level and faction.
  if (wKind == CVLMClient_Friend::msc_byKindTemporary)
    text = L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::CDataText(strName) +
           L"</char><br Gap = 0/></Root>";
  else
    text = L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::CDataText(strName) +
           L"</char><br Gap = 0/><char>" + std::to_wstring(dwLevel) + L"级  " +
           vlm_markup::MarkupText(GetFactionName(CVLMCommon_Animal::SubSort(dwTypeID))) + L"</char></Root>";
  m_mapEntryText[wEntryID] = text;
  auto* box = dynamic_cast<CRXGUI_Container*>(pList->m_Cooking.Query(wEntryID));
  if (box == nullptr) return;
  box->Show(1);
  // The children are placed from the container's own position, not from 0, 0.
  const int x = box->m_nX, y = box->m_nY;
  CRXGUI_DButton* button = CRXGUI_DButton::NewDButton();
  button->Create(kFWFriendPicture, wEntryID, m_dwWnd);
  RECT frames{225, 0, 395, 179};
  button->SetSub(&frames, 0);
  button->SetPos(x, y);
  button->Show(1);
  if (!box->Push(button)) RX_DELETE(button);
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  CRXGUI_Cooking* label = CRXGUI_Cooking::NewCooking();
  label->Create(static_cast<WORD>(wEntryID + 1500), m_dwWnd);
  // Online names are white, offline ones grey; the width of 120 matches the clip set below.
  label->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(0), bOnline != 0 ? 0xffffffff : 0xff7c7c7c, 120);
  label->SetXML(text.c_str(), 0, 0, 0);
  label->SetClip(0, 0, 120, 40);
  label->SetPos(x + 45, y);
  label->Show(1);
  if (!box->Push(label)) RX_DELETE(label);
  // The relationship icon: the master, else an apprentice of the hero.
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const WORD icon = static_cast<WORD>(wEntryID + 3000);
  // The master is tested first and returns, so an entry gets at most one icon. At x + 144 its 27
  // pixels end at 171, the container's right edge, and 9 pixels above and below centre it in the
  // height of 45.
  if (hero->m_Master.IsMaster(dwID)) {
    FWPushIcon(box, m_dwWnd, icon, 27, 27, RECT{82, 483, 108, 509}, x + 144, y + 9);
    return;
  }
  // An id of 0 never counts as an apprentice, even if the list holds a 0.
  for (DWORD apprentice : hero->m_Master.m_vecApprentices)
    if (apprentice == dwID && dwID != 0) {
      FWPushIcon(box, m_dwWnd, icon, 27, 27, RECT{109, 483, 135, 509}, x + 144, y + 9);
      return;
    }
}

// Rebuilds the current tab from nothing: empties the lists, restarts the entry ids, then adds
// headers and entries from top to bottom. Entry ids are therefore valid only until the next
// refresh and must not be kept.
void CVLMClient_GUI_Friend::RefreshList() {
  ++m_dwRefreshes;
  for (WORD tab = C_TAB_FRIENDS; tab <= C_TAB_BLACKLIST; ++tab) {
    auto* list = dynamic_cast<CRXGUI_Rich*>(Query(static_cast<WORD>((tab - 1) * 100)));
    if (list == nullptr) continue;
    list->SetXML(L"<Root></Root>", 0, 0);
    list->Show(tab == m_dwTab ? 1 : 0);
  }
  // The ids start over, so the maps keyed by them are cleared along with the counter; an old pair
  // would otherwise tie a reused id to the wrong actor.
  m_wNextEntry = C_ENTRY_FIRST;
  m_mapEntries.clear();
  m_mapEntryText.clear();
  m_vecHeaders.clear();
  CRXGUI_Rich* list = GetTabList();
  const bool friendsTab = m_dwTab == C_TAB_FRIENDS;
  // Headers up to the open group stand above its entries, the remaining ones below. With group 1
  // open the order is header 0, header 1, entries, header 2.
  if (friendsTab)
    for (BYTE group = 0; group <= m_byOpenGroup && group < 3; ++group) AddGroupHeader(0, group, list);
  CVLMClient_Friend* friends = FWFriends();
  int count = 0;
  if (friends != nullptr && m_dwTab >= C_TAB_FRIENDS && m_dwTab <= C_TAB_BLACKLIST) {
    // Has to run before the walk, which reads the m_listDisplay made here.
    friends->BuildKindList(GetTabKind());
    const std::list<DWORD> walk = m_dwTab == C_TAB_RECENT ? friends->m_listRecent : friends->m_listDisplay;
    for (DWORD id : walk) {
      const CVLMClient_Friend::CFriend* rec = friends->GetFriend(id);
      // A recent contact may have lost its record through RemoveFriend; it is passed over without
      // using up an entry id or adding to the count.
      if (rec == nullptr) continue;
      const DWORD recID = rec->m_dwID, type = rec->m_dwTypeID;
      const WORD level = rec->m_wLevel;
      AddEntry(recID, type, rec->Name(), level, rec->m_byGroup, rec->m_byOnline, m_wNextEntry, list);
      m_mapEntries[m_wNextEntry] = recID;
      ++m_wNextEntry;
      ++count;
    }
  }
  if (friendsTab)
    for (BYTE group = static_cast<BYTE>(m_byOpenGroup + 1); group < 3; ++group) {
      // Only the first header below the entries gets a gap, which pushes the closed groups to the
      // bottom. Three entries leave 290 - 135 = 155, six leave 20; seven would need 315 and make
      // it negative, so from there on the gap is 0.
      const int gap = group == m_byOpenGroup + 1 && count < 7 ? kFWListArea - 45 * count : 0;
      AddGroupHeader(gap, group, list);
    }
  if (list != nullptr) {
    CRXGUI_Slider& slider = list->m_ScrollBar.m_Slider;
    list->SetSize(list->m_Cooking.m_dwWidth, slider.m_dwPixels);
  }
}

int CVLMClient_GUI_Friend::Toggle() {
  if (!g_Global.CheckServerFeature(1)) return 0;
  CVLMClient_Friend* friends = FWFriends();
  // Waiting messages come first: the chat opens on the latest unread sender, and the friend window
  // stays as it was.
  if (friends != nullptr && !friends->m_listUnread.empty()) {
    if (CVLMClient_GUI_FriendChat* chat = FWChain().m_pFriendChat) chat->Open(friends->m_listUnread.front());
    return 1;
  }
  Show(m_bShow != 0 ? 0 : 1);
  // m_bShow is read again after Show, so the list is rebuilt on opening and not on closing.
  if (m_bShow != 0) RefreshList();
  return 1;
}

int CVLMClient_GUI_Friend::OnKeyDown(DWORD key, long data) {
  // A hidden window leaves Escape to the base dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Friend::OnCommand(DWORD wParam, long lParam) {
  // The base dialog goes first, and what it has handled is not looked at again.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  // The control's id sits in the high word of wParam, the event in the high word of lParam.
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = FWChain();
  switch (event) {
    case EVENT_BUTTON_CLICK:
      if (id >= C_GROUP_HEADER && id <= C_GROUP_HEADER + 2) {
        m_byOpenGroup = static_cast<BYTE>(id - C_GROUP_HEADER);
        RefreshList();
        return 1;
      }
      switch (id) {
        case C_CLOSE: Show(0); return 1;
        case C_SEARCH:
          if (chain.m_pSearchFriend != nullptr) chain.m_pSearchFriend->Show(1);
          return 1;
        case C_CUOHE:
          if (chain.m_pCuoHe != nullptr) chain.m_pCuoHe->Show(chain.m_pCuoHe->m_bShow != 0 ? 0 : 1);
          return 1;
        case C_GROUP_NAMES:
          if (chain.m_pFriendSetting != nullptr) chain.m_pFriendSetting->Open();
          return 1;
        default: return 0;
      }
    case EVENT_DBUTTON_RCLICK:
    case EVENT_DBUTTON_DBCLICK: {
      const DWORD actor = EntryActor(id);
      CVLMClient_Friend* friends = FWFriends();
      // An id that belongs to no entry is reported as not handled, whereas an entry whose record
      // has gone since the last refresh is taken with 1 and does nothing.
      if (actor == 0 || friends == nullptr) return 0;
      const CVLMClient_Friend::CFriend* rec = friends->GetFriend(actor);
      if (rec == nullptr) return 1;
      if (event == EVENT_DBUTTON_RCLICK) {
        if (chain.m_pMenu != nullptr) chain.m_pMenu->ShowForName(rec->Name(), 1);
      } else if (chain.m_pFriendChat != nullptr) {
        chain.m_pFriendChat->Open(actor);
      }
      return 1;
    }
    case EVENT_CHECK_LDOWN:
      if (id >= C_TAB_FRIENDS && id <= C_TAB_BLACKLIST) {
        // The tab is set before the test because RefreshList shows the list of m_dwTab. Clicking
        // the tab whose list is already visible rebuilds nothing.
        m_dwTab = id;
        if (!IsControlVisible(static_cast<WORD>((id - 1) * 100))) RefreshList();
        return 1;
      }
      return 0;
    default: return 0;
  }
}
