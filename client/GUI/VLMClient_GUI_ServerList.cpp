/*
 * Turns the loaded server list into rich-text radio markup and the player's choice back into a
 * connection. Refresh picks a group and has BuildList number its servers, fill the entry maps and
 * bind the radios to m_dwSelectedEntry. Enter, the connect button and a double click on an entry
 * then pass through Connect, which either asks for a line or goes on to ConnectLine and the game
 * object. The marks are separate images placed by summed positions, so they are drawn by hand and
 * placed anew when the dialog's size changes.
 */
#include "VLMClient_GUI_ServerList.h"

#include <cwchar>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Login.h"

namespace {

constexpr WORD kClick = 1101;
constexpr WORD kCheckDown = 1301;
constexpr WORD kCheckDouble = 1302;
constexpr WORD kMarkID = 999;
constexpr const char* kMarkPicture = "gui/image/ServerList.tga";

// Each fragment closes the char element it is put into and opens a new one after the coloured
// word, so it only balances inside an open char element. It must hold no double quote, because
// MakeEntryMarkup puts it into a quoted attribute. An unknown state adds nothing.
const wchar_t* StatePart(int nState) {
  switch (nState) {
    case 0: return L"</char><char Color = ffffffff>维护</char><char>";
    case 1: return L"</char><char Color = ff00ff00>良好</char><char>";
    case 2: return L"</char><char Color = ffffffff>正常</char><char>";
    case 3: return L"</char><char Color = ffff9600>繁忙</char><char>";
    case 4: return L"</char><char Color = ffff0000>爆满</char><char>";
    default: return L"";
  }
}

}  // namespace

// Before C++17 this definition outside the class is needed, since OnCommand indexes the array with
// a runtime value.
constexpr int CVLMClient_GUI_ServerList::msc_nTabGroup[7];

CRXGUI_CheckBox* CVLMClient_GUI_ServerList::Box(WORD wID) { return dynamic_cast<CRXGUI_CheckBox*>(Query(wID)); }
CRXGUI_Cooking* CVLMClient_GUI_ServerList::Text(WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(Query(wID)); }

std::vector<std::pair<DWORD, int>> CVLMClient_GUI_ServerList::Marks() const {
  std::vector<std::pair<DWORD, int>> marks;
  for (size_t i = 0; i < msc_nMarks; ++i)
    if (m_dwMarkEntry[i] != 0) marks.emplace_back(m_dwMarkEntry[i], m_nMark[i]);
  return marks;
}

// A server of type 3 passes for groups 0, 1, 3 and 6, one of type 4 only for groups 4 and 6.
bool CVLMClient_GUI_ServerList::IsListed(int nGroup, BYTE byType) {
  if (nGroup == 0 || nGroup == 1) return byType == nGroup || byType == 3;
  if (nGroup >= 2 && nGroup <= 5) return byType == nGroup;
  return nGroup == 6;
}

// The ID written here is the one BuildList later queries in the rich text, so both must use the
// same entry number.
std::wstring CVLMClient_GUI_ServerList::MakeEntryMarkup(DWORD dwEntryID, const CVLMClient_Login::CServer& server,
                                                        int nFontSize, const std::wstring& strFont) {
  // The name comes from sl.dat: it is escaped before it becomes the attribute's value. The
  // state part is markup of our own and stays as it is.
  const std::wstring caption = vlm_markup::MarkupText(server.Name) + L"  -  " + StatePart(server.State);
  std::wstring out = L"<control Type = radio Left = 722 Top = 283 Right = 865 Bottom = 426 \t\tID = ";
  out += std::to_wstring(dwEntryID);
  out += L" Path = \"gui/image/ServerList.tga\" OffsetX = 17 Text = \"";
  out += caption;
  out += L"\" Size = " + std::to_wstring(nFontSize) + L" Font = " + vlm_markup::MarkupText(strFont);
  out += L" Algin = 2 HV = 0/>";
  out += L"<char><![CDATA[\u3000 ]]></char>";
  return out;
}

// Entry id 0 marks a free slot, so only used images are released, and zeroing the ids lets
// PlaceMark fill from slot 0 again.
void CVLMClient_GUI_ServerList::ReleaseMarks() {
  for (size_t i = 0; i < msc_nMarks; ++i) {
    if (m_dwMarkEntry[i] != 0) m_MarkImage[i].Release();
    m_dwMarkEntry[i] = 0;
    m_nMark[i] = 0;
  }
}

void CVLMClient_GUI_ServerList::BuildList(int nGroup, const std::vector<CVLMClient_Login::CServer*>& order) {
  ReleaseMarks();
  m_EntryMap.clear();
  m_EntryShowType.clear();
  // Without a font in the GUI manager the size and font already held in the members stay in use.
  if (!g_Global.m_GUI_Mgr.m_strFontW.empty()) {
    m_nFontSize = g_Global.m_GUI_Mgr.GetClientFontSize(1);
    m_strFont = g_Global.m_GUI_Mgr.m_strFontW;
  }
  std::wstring list;
  DWORD entry = msc_dwFirstEntry;
  int count = 0;
  for (const CVLMClient_Login::CServer* server : order) {
    // Skipped servers use up no id, so the entry ids run without gaps from 100.
    if (server == nullptr || !IsListed(nGroup, server->Type)) continue;
    m_EntryMap[entry] = server->ID;
    m_EntryShowType[entry] = server->ShowType;
    list += MakeEntryMarkup(entry, *server, m_nFontSize, m_strFont);
    // Two entries form a row: the break follows entries 101, 103 and so on.
    if (++count % 2 == 0) list += L"<br Gap = 5 />";
    ++entry;
  }
  m_strListXML = L"<Root><div Algin = Left>" + list + L"</div></Root>";
  CRXGUI_Cooking* text = Text(C_LIST);
  if (text != nullptr) {
    text->Release();
    text->SetXML(m_strListXML.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 507, 275);
  }
  // The ids are reused for every group, so an old selection of 100 would now mean another server.
  m_dwSelectedEntry = 0;
  for (const auto& e : m_EntryMap) {
    const WORD id = static_cast<WORD>(e.first);
    // The entry radios come from the markup just set, so they can be looked up and bound only
    // after SetXML.
    CRXGUI_RadioButton* radio = text != nullptr ? dynamic_cast<CRXGUI_RadioButton*>(text->Query(id)) : nullptr;
    if (radio != nullptr) {
      radio->SetPin(&m_dwSelectedEntry);
      radio->m_Text.ChangeCharStyle(2, 0xff000000, -1);
      radio->m_Text.SetClip(0, 0, 128, 64);
    }
    PlaceMark(id);
  }
}

void CVLMClient_GUI_ServerList::PlaceMark(WORD wEntryID) {
  const auto it = m_EntryShowType.find(wEntryID);
  const int mark = it != m_EntryShowType.end() ? it->second : 0;
  // This also keeps the index into kLeft in range; its element 0 is only a filler.
  if (mark < 1 || mark > 3) return;
  size_t slot = 0;
  while (slot < msc_nMarks && m_dwMarkEntry[slot] != 0) ++slot;
  if (slot == msc_nMarks) return;  // thirty marks at most
  static const LONG kLeft[4] = {0, 730, 766, 802};
  // Mark 2, for example, cuts the picture from x 766 to 801 and y 255 to 282.
  RECT cut = {kLeft[mark], 255, kLeft[mark] + 35, 282};
  CRXGUI_Image& image = m_MarkImage[slot];
  image.Create(kMarkPicture, 36, 28, kMarkID, m_dwWnd);
  image.SetSub(&cut, 1);
  // Positions are nested: the radio's is relative to the rich text and that one's to the dialog.
  // With the dialog at x 200, the text at 20 and the radio at 0, the mark lands at 200 + 20 + 0 +
  // 130 = 350. The sum is taken once, so a later move of the dialog does not carry the mark along.
  int x = m_nX;
  int y = m_nY;
  if (CRXGUI_Cooking* text = Text(C_LIST)) {
    x += text->m_nX;
    y += text->m_nY;
    if (CRXGUI_Control* radio = text->Query(wEntryID)) {
      x += radio->m_nX;
      y += radio->m_nY;
    }
  }
  image.SetPos(x + 130, y + 2);
  image.Show(1);
  m_dwMarkEntry[slot] = wEntryID;
  m_nMark[slot] = mark;
}

// Without a configured last server, 1986 falls through to the map like any other id.
DWORD CVLMClient_GUI_ServerList::ServerOfEntry(DWORD dwEntryID, int nLoginServerID) const {
  if (dwEntryID == msc_dwLastServerEntry && nLoginServerID != 0) return static_cast<DWORD>(nLoginServerID);
  const auto it = m_EntryMap.find(dwEntryID);
  return it != m_EntryMap.end() ? static_cast<DWORD>(it->second) : 0;
}

// The plain form is used for the last server's name, which is data; the tab captions are fixed
// words and take the other form.
void CVLMClient_GUI_ServerList::Caption(CRXGUI_CheckBox& box, const std::wstring& strText, bool bPlain) {
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(1);
  const std::string& font = g_Global.m_GUI_Mgr.m_strFont;
  if (bPlain)
    box.SetPlainText(strText, 2, 0xffffffff, font, size, 128);
  else
    box.SetText(strText, 2, 0xffffffff, font, size, 128);
  box.m_Text.ChangeCharStyle(2, 0xff000000, -1);
  box.m_Text.SetClip(0, 0, 128, 64);
}

void CVLMClient_GUI_ServerList::Refresh(const CVLMClient_Login& login, int nLoginServerID) {
  // Index 0 stands for tab 15 and type 5, index 1 for tab 16 and type 4, matching the last two
  // elements of msc_nTabGroup.
  const bool tabShown[2] = {login.HasServerType(5), login.HasServerType(4)};
  BuildList(tabShown[0] ? 5 : 4, login.m_ServerOrder);
  int place = 0;
  const wchar_t* const captions[2] = {L"公测区", L"内测区"};
  for (int i = 0; i < 2; ++i) {
    CRXGUI_CheckBox* tab = Box(static_cast<WORD>(C_TAB_PUBLIC + i));
    if (tab == nullptr) continue;
    tab->Show(tabShown[i] ? 1 : 0);
    if (!tabShown[i]) continue;
    Caption(*tab, captions[i], false);
    if (CRXGUI_RadioButton* radio = dynamic_cast<CRXGUI_RadioButton*>(tab)) radio->SetPin(&m_dwSelectedGroup);
    // Only shown tabs advance the place, so a single tab sits at 119 whichever it is, and the
    // second of two goes to 151.
    tab->SetPos(tab->m_nX, place++ == 0 ? 119 : 151);
  }
  std::wstring name;
  if (nLoginServerID != 0) {
    const auto it = login.m_Servers.find(nLoginServerID);
    if (it != login.m_Servers.end()) name = it->second.Name;
  }
  if (CRXGUI_CheckBox* last = Box(static_cast<WORD>(msc_dwLastServerEntry)))
    Caption(*last, name.empty() ? std::wstring(L"无") : name, true);
  // This has to follow BuildList, which clears the selection. The last server wins even when its
  // name was not found; with no last server and an empty list the selection stays 0.
  if (nLoginServerID != 0) {
    m_dwSelectedEntry = msc_dwLastServerEntry;
  } else if (m_EntryMap.count(msc_dwFirstEntry) != 0) {
    m_dwSelectedEntry = msc_dwFirstEntry;
  }
}

bool CVLMClient_GUI_ServerList::AsksForLine(const CVLMClient_Login::CServer& server) {
  return server.Address[1].Port != 0 || server.Address[2].Port != 0;
}

void CVLMClient_GUI_ServerList::Open() {
  CVLMClient_Login& login = g_Global.m_Login;
  Refresh(login, g_Global.m_Config.LoginServerID);
  CRXGUI_CheckBox* publicTab = Box(C_TAB_PUBLIC);
  // Reads the visibility that Refresh has just set, so the two cannot change places.
  const bool publicShown = publicTab != nullptr && publicTab->m_bShow != 0;
  m_dwSelectedGroup = publicShown ? C_TAB_PUBLIC : C_TAB_CLOSED;
  if (CRXGUI_CheckBox* tab = Box(static_cast<WORD>(m_dwSelectedGroup))) tab->Check(1);
  // Sharing the pin with the list's radios makes the last server and the entries one common
  // choice.
  if (CRXGUI_RadioButton* last = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(msc_dwLastServerEntry))))
    last->SetPin(&m_dwSelectedEntry);
  if (CRXGUI_Cooking* text = Text(C_TEXT)) {
    const std::wstring markup = L"<Root><div Algin = Left><char>" + ClientText(2161) + L"</char></div></Root>";
    text->SetXML(markup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 128, 64);
  }
  if (!login.m_LoginTip.empty()) {
    if (CRXGUI_Cooking* tip = Text(C_TIP)) {
      // The tip comes from sl.dat: it is shown as text, never as markup.
      const std::wstring markup =
          L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(login.m_LoginTip) + L"</char></div></Root>";
      tip->SetXML(markup.c_str(), 0, 1, 0);
      tip->SetClip(0, 0, 512, 512);
      tip->Show(1);
    }
  }
}

// Returns 0 when the question is asked, because no connection exists yet; the server id waits in
// m_dwLineQuestion.
int CVLMClient_GUI_ServerList::Connect(DWORD dwServerID) {
  CVLMClient_Login::CServer* server = g_Global.m_Login.FindServer(static_cast<int>(dwServerID));
  if (server == nullptr) return 0;
  if (AsksForLine(*server)) {
    // The box's choice buttons answer with ConnectLine (lines 1 and 2).
    m_dwLineQuestion = dwServerID;
    g_Global.ShowLoginText(2139, 61);
    return 0;
  }
  return ConnectLine(dwServerID, 0);
}

int CVLMClient_GUI_ServerList::ConnectLine(DWORD dwServerID, DWORD dwLine) {
  // The line is unsigned, so a negative value converted to DWORD is refused too. A refused answer
  // leaves the pending question's id in place.
  if (dwLine > 2 || g_Global.m_Login.FindServer(static_cast<int>(dwServerID)) == nullptr) return 0;
  m_dwLineQuestion = 0;
  // The connection, text 2103 until its result, the reconnection state and the web host.
  return g_Global.ChooseServer(static_cast<int>(dwServerID), static_cast<int>(dwLine));
}

int CVLMClient_GUI_ServerList::ConnectSelected() {
  if (m_dwSelectedEntry == 0) return 0;
  return Connect(ServerOfEntry(m_dwSelectedEntry, g_Global.m_Config.LoginServerID));
}

void CVLMClient_GUI_ServerList::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  // Only the textures go; the slots keep their entry ids, so Draw still handles these marks once
  // the dialog is shown again.
  if (bShow == 0)
    for (size_t i = 0; i < msc_nMarks; ++i)
      if (m_dwMarkEntry[i] != 0) m_MarkImage[i].ReleaseTexture();
}

int CVLMClient_GUI_ServerList::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  // Enter counts as handled even when nothing is selected.
  if (key == VK_RETURN) {
    ConnectSelected();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ServerList::OnCommand(DWORD wParam, long lParam) {
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  if (code == kClick) {
    switch (id) {
      case C_CONNECT: ConnectSelected(); break;
      case C_REGISTER: g_Global.m_GUI_Mgr.m_LoginChain.Login().OpenPage(CVLMClient_GUI_Login::PAGE_REGISTER); break;
      case C_RECHARGE: g_Global.m_GUI_Mgr.m_LoginChain.Login().OpenPage(CVLMClient_GUI_Login::PAGE_RECHARGE); break;
      case C_EXIT: g_Global.ConfirmExit(wParam, lParam, 1); break;
      default: break;
    }
  } else if (code == kCheckDown && id >= C_TAB_FIRST && id <= C_TAB_CLOSED) {
    // Tab 15 gives index 5 and so group 5, tab 12 gives index 2 and group 1. The rebuild clears
    // the selection, so Enter does nothing until an entry is chosen.
    BuildList(msc_nTabGroup[id - C_TAB_FIRST], g_Global.m_Login.m_ServerOrder);
  } else if (code == kCheckDouble && m_EntryMap.count(id) != 0) {
    Connect(ServerOfEntry(id, g_Global.m_Config.LoginServerID));
  }
  return 1;
}

void CVLMClient_GUI_ServerList::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog so that the marks lie on top of the entries.
  for (size_t i = 0; i < msc_nMarks; ++i) {
    if (m_dwMarkEntry[i] == 0) continue;
    m_MarkImage[i].Process(frameSeconds);
    m_MarkImage[i].Draw(frameSeconds, debug, pCache);
  }
}

void CVLMClient_GUI_ServerList::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  // The old position must be read before the base call, which may move the dialog.
  const int oldX = m_nX;
  const int oldY = m_nY;
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  Refresh(g_Global.m_Login, g_Global.m_Config.LoginServerID);
  // The exit button keeps its distance to the screen's bottom right corner.
  if (CRXGUI_Control* exit = Query(C_EXIT)) {
    // The button's position is relative to the dialog, so the dialog's own move is taken off. From
    // width 1024 to 1280 with the dialog moved by 128, the button moves 256 - 128 = 128. The casts
    // come first because an unsigned difference would wrap when the screen shrinks.
    const int dx = static_cast<int>(newWidth) - static_cast<int>(oldWidth) - (m_nX - oldX);
    const int dy = static_cast<int>(newHeight) - static_cast<int>(oldHeight) - (m_nY - oldY);
    exit->SetPos(exit->m_nX + dx, exit->m_nY + dy);
  }
}
