// The chat window: panes, tabs, lines of every channel, system lines, the header strip and
// the input side (channels, commands, recall, sending).
#include "VLMClient_GUI_Chat.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <typeinfo>
#include <utility>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Player.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMCommon_User.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChatHistroy.h"
#include "VLMClient_GUI_FaceBox.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_Horn.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_Request.h"

namespace {

constexpr DWORD kSystemText = 1205;  // client text of system kind 0; kinds 0-6 follow
constexpr int kSystemKinds = 7;
constexpr DWORD kHeaderWidth = 341;
constexpr DWORD kHeaderHeight = 18;
// The header strip lies this far above the dialog's own top edge. Init places it there and SetSize
// puts it back after every resize.
constexpr int kHeaderAbove = 28;
// Init raises the panes by this much and also makes the background this much taller and higher, so
// the background's bottom edge stays where it was.
constexpr int kPaneLift = 16;
constexpr double kBubbleSeconds = 5.0;
constexpr DWORD kTextOffset = 30;  // the text field of message 124

// Separates the parts of a horn line, which is put together from pieces in OnChatMessage rather
// than filled into a template.
const wchar_t kTab4[] = L"\t\t\t\t";

// The room of a system line filled before the last one, which the next system line is
// filled into (window thread only; a system line within a system line fills its own).
std::wstring g_strSystemRoom;

// The line templates by channel: first %s the name, second the text.
const wchar_t kPrivateSent[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ffe741ff><char>[私聊]你对</char>\t\t\t\t%s\t\t\t\t<char>悄悄的说：</char>\t\t\t\t<char>%s</char></div>";
const wchar_t kPrivateReceived[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ffe741ff><char>[私聊]</char>\t\t\t\t%s\t\t\t\t<char>悄悄的对你说：</char>\t\t\t\t<char>%s</char></div>";
const wchar_t kNear[] =
    L"<div Algin = Left Stroke = ff221f0d><char>[附近]</char>\t\t\t\t%s\t\t\t\t<char>：</char>\t\t\t\t<char>%s</char></div>";
const wchar_t kWorld[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ffe7db89><char>[世界]</char>\t\t\t\t%s<char>：</char>\t\t\t\t<char>%s</char></div>";
const wchar_t kTeam[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ff00e300><char>[队伍]</char>\t\t\t\t%s<char>：</char>\t\t\t\t<char>%s</char></div>";
// Unlike the other channel templates this one carries no channel tag. The name stands on a row of
// its own and the break puts the text below it.
const wchar_t kFriend[] = L"<div Algin = Left Stroke = ff221f0d>%s<br Gap = 0/><char>%s</char></div>";
const wchar_t kFamily[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ff36f5f6><char>[家族]</char>\t\t\t\t%s<char>：</char>\t\t\t\t<char>%s</char></div>";
const wchar_t kAlliance[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ffaeec18><char>[联盟]</char>\t\t\t   %s<char>：</char>\t\t\t   <char>%s</char></div>";
const wchar_t kMaster[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ff377abe><char>[师徒]</char>\t\t\t   %s<char>：</char>\t\t\t   <char>%s</char></div>";
// An opening without placeholders: the div begun here is closed by the tail that OnChatMessage
// appends, so neither half is valid markup alone.
const wchar_t kHornHead[] =
    L"<div Algin = Left Stroke = ff221f0d Color = ffffba10><control Type = Image Path = \"gui/image/main.tga\" "
    L"Left = 648 Top = 625 Right = 667 Bottom = 645 Width = 20 Height = 21/>";
// Head and tail enclose a refusal text in AddRefusal. The text goes between them unescaped, so it
// has to be valid markup already.
const wchar_t kRedHead[] = L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000>";
const wchar_t kRedTail[] = L"</char></div>";

// The way to the other windows of the client. Callers test each window pointer taken from it for
// null before use.
CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

bool IsGM() { return CVLMCommon_User::IsGM(g_Global.m_dwAccountRights); }

// The chat state belongs to the hero, so there is none while no hero exists. Callers have to
// handle null; without it nothing is blocked, remembered or sent.
CVLMClient_Chat* ChatState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Chat : nullptr; }

// Without a hero the line is dropped here silently, while the panes may still show it.
void History(BYTE byChannel, const std::wstring& strLine) {
  if (CVLMClient_Chat* chat = ChatState()) chat->AddHistory(byChannel, strLine);
}

// The words of a text split at a separator, empty words dropped.
std::vector<std::wstring> Split(const std::wstring& strText, wchar_t sep) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t c : strText) {
    if (c == sep) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The words of link data split at "x", keeping empty words (token positions count).
std::vector<std::wstring> Tokens(const std::wstring& strData) {
  std::vector<std::wstring> words;
  size_t start = 0;
  for (;;) {
    const size_t x = strData.find(L'x', start);
    words.push_back(strData.substr(start, x == std::wstring::npos ? std::wstring::npos : x - start));
    if (x == std::wstring::npos) break;
    start = x + 1;
  }
  return words;
}

// Reading stops at the first character that is no digit, and text without a leading number gives
// 0. Negative coordinates are read with wcstol in SetInputMarkup instead.
unsigned long Number(const std::wstring& s) { return std::wcstoul(s.c_str(), nullptr, 10); }

// Searching backwards from position 0 can match nowhere but at the start, so the rest of a long
// string is never scanned.
bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// A spirit entry from link words: word 1 the id, word 2k the k-th attribute kind and 2k + 1
// its value (k = 1-3).
struct CChatSpirit {
  BYTE byEntry[CVLMClient_FengLing::msc_dwEntryBytes] = {};
};
// Bytes 0-1 take the id, low byte first, the kinds follow from byte 2 and the two-byte values from
// byte 6. "FengLingx300x2x500" gives 2C 01 for the id, 2 at byte 2 and F4 01 at bytes 6-7. Byte 5
// stays zero.
CChatSpirit SpiritFromTokens(const std::vector<std::wstring>& words) {
  CChatSpirit rec;
  const WORD wID = words.size() > 1 ? static_cast<WORD>(Number(words[1])) : 0;
  rec.byEntry[0] = static_cast<BYTE>(wID & 0xff);
  rec.byEntry[1] = static_cast<BYTE>(wID >> 8);
  for (size_t k = 1; k <= CVLMClient_FengLing::msc_dwAttrs; ++k) {
    if (2 * k < words.size()) rec.byEntry[1 + k] = static_cast<BYTE>(Number(words[2 * k]));
    if (2 * k + 1 < words.size()) {
      const WORD wValue = static_cast<WORD>(Number(words[2 * k + 1]));
      rec.byEntry[4 + 2 * k] = static_cast<BYTE>(wValue & 0xff);
      rec.byEntry[5 + 2 * k] = static_cast<BYTE>(wValue >> 8);
    }
  }
  return rec;
}

// The tip gets its text before it is placed and shown, so it never appears with the text of an
// earlier link.
void ShowTipAtMouse(const std::wstring& strMarkup) {
  CVLMClient_GUI_ToolTip* tip = Chain().m_pToolTip;
  if (tip == nullptr) return;
  tip->SetText(strMarkup, 150);
  tip->SetPos(g_Global.m_MousePoint.x, g_Global.m_MousePoint.y);
  tip->Show(1);
}

}  // namespace

// Follows the data of a clicked link. The beginning of the data chooses the target: "x" a player
// name, then the three named kinds, and whatever is left is read as an item number. A new kind has
// to be tested before that last step, or its data would be sent as a number.
void VLMClient_ChatLink(const std::wstring& strData) {
  if (strData.empty()) return;
  CVLMClient_GUI_Chain& chain = Chain();
  // OnChatMessage writes the sender's name behind this "x". The test stands first, so a player
  // whose name begins with "Map" or "MingGe" is still taken as a player.
  if (strData[0] == L'x') {
    const std::wstring name = strData.substr(1);
    CVLMClient_Hero* hero = g_Global.m_pHero;
    // A click on the hero's own name opens no menu.
    if (hero != nullptr && name == hero->m_strName) return;
    if (chain.m_pMenu != nullptr) chain.m_pMenu->ShowForName(name, 2);
    return;
  }
  if (StartsWith(strData, L"MingGe")) {
    const std::vector<std::wstring> words = Tokens(strData);
    // Both numbers must be there: an empty word would otherwise be read as 0 and ask for the tip
    // of a wrong entry.
    if (words.size() < 3 || words[1].empty() || words[2].empty()) return;
    if (chain.m_pMingGeBag != nullptr)
      ShowTipAtMouse(chain.m_pMingGeBag->GetMingGeTipText(static_cast<WORD>(Number(words[1])),
                                                          static_cast<DWORD>(Number(words[2]))));
    return;
  }
  if (StartsWith(strData, L"FengLing")) {
    ShowTipAtMouse(CVLMClient_GUI_FengLing::TipXML(SpiritFromTokens(Tokens(strData)).byEntry));
    return;
  }
  if (StartsWith(strData, L"Map")) {
    if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoWalk.DoLink(strData);
    return;
  }
  // Nothing is shown at this point, since the item's data is not in the link: the number is sent
  // to the server as a query.
  vlm_request::Send<CVLMCommon_Msg_C2G_QueryItemLink>(vlm_request::R_NONE, static_cast<DWORD>(Number(strData)));
}

CVLMClient_GUI_Chat::CVLMClient_GUI_Chat()
    : m_dwChannel(0), m_dwTab(0), m_byWidthStep(0), m_byHeightStep(0), m_byInputPos(0), m_pHeader(nullptr) {}

CVLMClient_GUI_Chat::~CVLMClient_GUI_Chat() {}

// Finds the pane without laying out its waiting lines. AddLine needs this to stay cheap, and
// LayOut needs it because Pane calls LayOut and the two would call each other without end. Null
// for an id out of range or a control of another class.
CRXGUI_Rich* CVLMClient_GUI_Chat::PaneControl(WORD wPane) {
  if (wPane < C_PANE_FIRST || wPane > C_PANE_LAST) return nullptr;
  CRXGUI_Control* control = Query(wPane);
  // A pane is a rich text itself as a rule: that needs no walk of the class tree.
  if (control != nullptr && typeid(*control) == typeid(CRXGUI_Rich)) return static_cast<CRXGUI_Rich*>(control);
  return dynamic_cast<CRXGUI_Rich*>(control);
}

// Hands out the pane with its waiting lines laid out, so heights, scroll range and click data read
// from it are up to date. Code that needs no more than the control's own state can use
// PaneControl.
CRXGUI_Rich* CVLMClient_GUI_Chat::Pane(WORD wPane) {
  CRXGUI_Rich* pane = PaneControl(wPane);
  if (pane != nullptr) LayOut(wPane);
  return pane;
}

// Runs before each input handler. It costs little when nothing has changed, as LayOut returns at
// once for a pane with no waiting and no dropped lines.
void CVLMClient_GUI_Chat::LayOutPanes() {
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id) LayOut(id);
}

// The control is looked up on every call and not kept, and it may be null. Callers check it.
CRXGUI_Edit* CVLMClient_GUI_Chat::Input() { return dynamic_cast<CRXGUI_Edit*>(Query(C_INPUT)); }

// The text is escaped because it goes straight between tags; a "<" in the bulletin would otherwise
// break the header's markup.
std::wstring CVLMClient_GUI_Chat::HeaderXML(const std::wstring& strText) {
  return L"<Root><div Algin = Center><char>" + vlm_markup::MarkupText(strText) + L"</char></div></Root>";
}

// Sets up the controls in their unresized state. The tabs share m_dwTab as their pin, so the
// selected tab can be read from one field. The channel and the tab are set before the menu is
// built, and the panes are raised last, relative to the places they already have.
void CVLMClient_GUI_Chat::Init() {
  for (WORD id = C_TAB_FIRST; id <= C_TAB_LAST; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwTab);
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id)
    if (CRXGUI_Rich* pane = Pane(id)) {
      pane->m_Cooking.SetCanClick(1);
      pane->m_Cooking.m_dwMaxLines = 0xFFFFFFFF;  // the window bounds its panes itself
    }
  SetChannel(2, L"");
  SelectTab(C_TAB_FIRST);
  m_dwTab = C_TAB_FIRST;
  BuildChannelMenu();
  if (CRXGUI_Edit* input = Input()) {
    input->SetLimit(msc_dwInputLimit, 0);
    input->Accept(0);
  }
  // Following new lines is on at the start; PlacePanes reads this box whenever a pane has changed.
  if (auto* check = dynamic_cast<CRXGUI_CheckBox*>(Query(C_AUTOSCROLL))) check->Check(1);

  // The header is made once: a later call finds it and merely sets its colour, place and width
  // again.
  if (m_pHeader == nullptr) {
    CRXGUI_Cooking* header = CRXGUI_Cooking::NewCooking();
    header->Create(C_HEADER, m_dwWnd);
    // The second key is tried when the first is refused. Once pushed, the control belongs to the
    // dialog; if both are refused it is deleted here, m_pHeader stays null and SetHeaderWidth does
    // nothing.
    if (Push(msc_dwHeaderKey, header) || Push(msc_dwHeaderKey + 0x10000, header)) {
      m_pHeader = header;
    } else {
      RX_DELETE(header);
    }
  }
  if (m_pHeader != nullptr) {
    m_pHeader->SetBKColor(0xff800080);
    m_pHeader->SetPos(0, -kHeaderAbove);
    SetHeaderWidth(kHeaderWidth);
  }

  // Everything moves up by 16 while the background also grows by 16. A background at y 100 with
  // height 50 ends at 150 before and, at y 84 with height 66, still ends at 150.
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id)
    if (CRXGUI_Rich* pane = Pane(id)) pane->SetPos(pane->m_nX, pane->m_nY - kPaneLift);
  if (auto* background = dynamic_cast<CRXGUI_Merge*>(Query(C_BACKGROUND))) {
    background->ChangeMergeImage(kHeaderWidth, background->Height() + kPaneLift, 1);
    background->SetPos(background->m_nX, background->m_nY - kPaneLift);
  }
  m_byWidthStep = 0;
  m_byHeightStep = 0;
}

// Lays out the current bulletin again for the given width, so it is centred in a strip as wide as
// the background. The clip cuts whatever is taller than one strip.
void CVLMClient_GUI_Chat::SetHeaderWidth(DWORD dwWidth) {
  if (m_pHeader == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  m_pHeader->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(0), 0xffffffff, dwWidth);
  m_pHeader->SetXML(HeaderXML(g_Global.m_strChatBulletin).c_str(), 0, 1, 0);
  m_pHeader->SetClip(0, 0, dwWidth, kHeaderHeight);
}

// ---- lines ----

void CVLMClient_GUI_Chat::AddLine(WORD wPane, const std::wstring& strMarkup) {
  // The line is merely stored here. Laying it out is left to the next call that needs the pane, so
  // a burst of lines stays cheap and a line pushed out before then is never laid out.
  CRXGUI_Rich* pane = PaneControl(wPane);
  if (pane == nullptr) return;
  // The index is in range because PaneControl has already returned null for any id outside the
  // panes.
  CPane& state = m_Panes[wPane - C_PANE_FIRST];
  if (state.lines.size() >= msc_nPaneLines) {
    // The oldest line goes below: the new one is copied into its room.
    std::wstring line = std::move(state.lines.front());
    // Reuses the memory of the oldest string. Its emptied entry stays at the front until the loop
    // below removes it, so the counts are still kept in one place.
    line.assign(strMarkup);
    state.lines.push_back(std::move(line));
  } else {
    state.lines.push_back(strMarkup);
  }
  // The waiting lines are the last ones in the list. Together with LayOut this keeps one rule: the
  // number of lines equals the entries in layout plus waiting. Both branches of the loop below
  // preserve it.
  ++state.waiting;
  // The oldest lines go, so the pane never holds more: a laid-out line with its laid-out
  // lines, a waiting one before it ever costs a layout.
  while (state.lines.size() > msc_nPaneLines) {
    // The front of layout belongs to the front of lines and tells how many laid-out rows that line
    // made. With layout 2, 1, 3 the oldest line takes two rows off the top and leaves 1, 3.
    if (!state.layout.empty()) {
      CRXGUI_Cooking& text = pane->m_Cooking;
      for (DWORD n = state.layout.front(); n > 0; --n) {
        CRXGUI_Cooking_Line* top = text.m_Lines.Head();
        if (top == nullptr) break;
        text.m_Lines.Remove(top);
        RX_DELETE(top);
      }
      state.layout.pop_front();
      // The rows are gone but the text's total height still counts them. The flag makes LayOut
      // correct it even if no new line is waiting.
      state.dropped = true;
    } else {
      // With nothing laid out, the oldest line is itself a waiting one, so the count goes down
      // instead of a layout entry.
      --state.waiting;
    }
    state.lines.pop_front();
  }
  // Tells PlacePanes that the scroll range no longer fits; it clears the flag when it handles the
  // pane.
  state.dirty = true;
}

// Brings the laid-out text up to the stored lines: it appends the waiting ones, notes how many
// rows each made, and corrects the height after dropped ones. AddLine can remove a line's rows
// later because of those notes.
void CVLMClient_GUI_Chat::LayOut(WORD wPane) {
  if (wPane < C_PANE_FIRST || wPane > C_PANE_LAST) return;
  CPane& state = m_Panes[wPane - C_PANE_FIRST];
  if (state.waiting == 0 && !state.dropped) return;
  CRXGUI_Rich* pane = PaneControl(wPane);
  if (pane == nullptr) return;
  CRXGUI_Cooking& text = pane->m_Cooking;
  // A line that lays out sums the heights of all lines again; when none did, the heights
  // are summed here for the lines that went.
  bool summed = false;
  std::wstring markup;
  // Starts at the first waiting line: with 50 lines and 3 waiting, indices 47 to 49 are laid out.
  // The older ones already have their rows.
  for (size_t i = state.lines.size() - state.waiting; i < state.lines.size(); ++i) {
    const DWORD before = text.m_Lines.Count();
    // Each line gets a root of its own and its own SetXML call, so the difference in row count
    // belongs to that one line. Stored lines carry no root for this reason. The buffer outside the
    // loop is reused.
    markup.assign(L"<Root>");
    markup += state.lines[i];
    markup += L"</Root>";
    text.SetXML(markup.c_str(), 1, 0, 0);
    const DWORD after = text.m_Lines.Count();
    if (after > before) summed = true;
    // An entry is noted even for a line that made no rows, as 0; without it the following counts
    // would belong to the wrong lines.
    state.layout.push_back(after > before ? after - before : 0);
  }
  state.waiting = 0;
  if (state.dropped && !summed) {
    // Row heights are signed, so the sum is too; a negative total becomes 0 rather than a huge
    // unsigned height.
    long long height = 0;
    for (CRXGUI_Cooking_Line* l = text.m_Lines.Head(); l != nullptr; l = l->m_pNext) height += l->SignedHeight();
    text.m_dwHeight = height > 0 ? static_cast<DWORD>(height) : 0;
  }
  state.dropped = false;
}

// On the first tab the line goes to the first pane by id, without a search. On another tab it goes
// to the visible pane, and it is dropped when none is visible.
void CVLMClient_GUI_Chat::AddLineToShownPane(const std::wstring& strMarkup) {
  if (m_dwTab == C_TAB_FIRST) {
    AddLine(C_PANE_FIRST, strMarkup);
    return;
  }
  const WORD pane = GetShownPane();
  if (pane != 0) AddLine(pane, strMarkup);
}

// Returns the stored markup, including lines that still wait for their layout. It is a reference,
// hence the static empty list for a bad id; a later AddLine changes the list behind it.
const std::deque<std::wstring>& CVLMClient_GUI_Chat::PaneLines(WORD wPane) const {
  static const std::deque<std::wstring> none;
  if (wPane < C_PANE_FIRST || wPane > C_PANE_LAST) return none;
  return m_Panes[wPane - C_PANE_FIRST].lines;
}

// Searches the markup and not the visible text, so tag names, colours and link data match as well.
bool CVLMClient_GUI_Chat::PanesHold(const std::wstring& strText) const {
  for (const CPane& pane : m_Panes)
    for (const std::wstring& line : pane.lines)
      if (line.find(strText) != std::wstring::npos) return true;
  return false;
}

// Does the work AddLine put off, once for each changed pane however many lines came in. Process
// and Draw both call it; the second call finds the flags cleared unless new lines arrived in
// between.
void CVLMClient_GUI_Chat::PlacePanes() {
  auto* check = dynamic_cast<CRXGUI_CheckBox*>(Query(C_AUTOSCROLL));
  const bool follow = check != nullptr && check->IsCheck() != 0;
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id) {
    CPane& state = m_Panes[id - C_PANE_FIRST];
    if (!state.dirty) continue;
    state.dirty = false;
    CRXGUI_Rich* pane = Pane(id);
    if (pane == nullptr) continue;
    CRXGUI_Slider& slider = pane->m_ScrollBar.m_Slider;
    // The size is set again with the same track so that the slider's end is read after the new
    // text has been taken into account.
    pane->SetSize(pane->m_Cooking.m_dwWidth, slider.m_dwPixels);
    // Without the check mark the slider is left alone, so new lines do not pull a reader away from
    // older ones.
    if (follow && slider.Value() != slider.m_nMax) {
      slider.SetValue(slider.m_nMax);
      pane->SetSize(pane->m_Cooking.m_dwWidth, slider.m_dwPixels);
    }
  }
}

// The kind chooses the template row and the extra panes, while pane 17 collects every kind. A kind
// out of range or without a row shows nothing.
void CVLMClient_GUI_Chat::AddSystemMessage(const std::wstring& strText, int nKind) {
  if (nKind < 0 || nKind >= kSystemKinds) return;
  // The rows follow each other by kind: kind 3 reads row 1205 + 3 = 1208.
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(kSystemText + nKind));
  if (row == nullptr) return;
  // Filled into the room the last system line but one left, which the line before the last
  // takes at the end.
  std::wstring line = std::move(g_strSystemRoom);
  CVLMClient_TextFormat::FillInto(line, row->m_wstrText, strText);
  // These panes get the line before the test for repeats below, so a repeated message still
  // appears in them and is held back from pane 17 alone.
  switch (nKind) {
    case 3:
      for (WORD pane : {12, 13, 14, 15, 16, 18}) AddLine(pane, line);
      break;
    case 5:
      AddLine(12, line);
      AddLine(14, line);
      break;
    case 6:
      AddLine(12, line);
      break;
    default:
      break;
  }
  // For kinds 2, 3, 5 and 6 a line equal to the last system line is not added to pane 17 or the
  // history again. Kinds 0, 1 and 4 are added every time. The unused string goes back to be filled
  // next time.
  if (nKind != 0 && nKind != 1 && nKind != 4 && line == m_strLastSystem) {
    g_strSystemRoom = std::move(line);
    return;
  }
  AddLine(17, line);
  // Has to come before the string is moved into m_strLastSystem below, as the line is empty or
  // unspecified after that.
  History(CVLMClient_Chat::msc_byHistorySystem, line);
  // The last line's room is kept for the next.
  std::wstring room = std::move(m_strLastSystem);
  m_strLastSystem = std::move(line);
  g_strSystemRoom = std::move(room);
}

// Replaces "#" plus a row's number by that row's markup. Returns false as soon as a smiley needs a
// higher VIP level than given; the text may then be partly replaced, and OnChatMessage throws the
// message away.
bool CVLMClient_GUI_Chat::ExpandSmileys(std::wstring& strText, BYTE byVIPLevel) {
  for (const auto& entry : g_Global.m_TableSmilesMgr.Rows()) {
    const CVLMClient_Table_Smiles* row = entry.second;
    if (row == nullptr) continue;
    const std::wstring code = L"#" + std::to_wstring(entry.first);
    if (strText.find(code) == std::wstring::npos) continue;
    if (byVIPLevel < row->m_byGroup) return false;
    std::wstring out;
    size_t start = 0;
    // The search goes on behind the replaced code in the old text, and the markup just put in goes
    // to a separate string. Markup containing its own code therefore cannot make the loop run
    // forever.
    for (size_t at = strText.find(code); at != std::wstring::npos; at = strText.find(code, start)) {
      out.append(strText, start, at - start);
      out += row->m_wstrMarkup;
      start = at + code.size();
    }
    out.append(strText, start, std::wstring::npos);
    strText.swap(out);
  }
  return true;
}

// Takes a message from the server to its places on screen: read the fields, drop what is not
// wanted, clean the text, add smileys, build the name link, then choose panes, history and bubble
// by channel. The raw text is kept beside the cleaned one, as some targets take no chat markup.
void CVLMClient_GUI_Chat::OnChatMessage(const CVLMCommon_Msg_CG_Chat* pMsg) {
  if (pMsg == nullptr) return;
  const BYTE channel = pMsg->m_byChannel;
  const BYTE vip = pMsg->m_byFixed;
  const DWORD senderID = pMsg->m_dwSenderID;
  // The structure is packed: its texts are copied out unit by unit, up to their terminators.
  auto field = [pMsg](DWORD offset, DWORD units) {
    std::u16string out;
    // Bounded by the field's size, so a text that fills its field without a terminator does not
    // read into the next one.
    for (DWORD i = 0; i < units; ++i) {
      WCHAR w;
      std::memcpy(&w, reinterpret_cast<const BYTE*>(pMsg) + offset + i * 2, 2);
      if (w == 0) break;
      out.push_back(w);
    }
    return tzp::Utf16ToWide(out);
  };
  const std::wstring sender = field(10, CVLMCommon_Msg_CG_Chat::msc_dwTargetNameMax);
  const std::wstring raw = field(kTextOffset, CVLMCommon_Msg_CG_Chat::msc_dwTextMax);
  CVLMClient_Chat* state = ChatState();

  // Channel 0 is the player's own private line coming back, and its name field holds the person
  // spoken to. It is therefore neither blocked nor noted as a speaker.
  if (channel != 0 && state != nullptr && state->IsBlocked(sender)) return;
  // Value 255 in the VIP field marks a special message. Accounts without GM rights see it on
  // channels 1 and 5 and on no other.
  if (vip == 255 && !IsGM() && channel != 1 && channel != 5) return;
  // What another player typed keeps only what a chat line may carry; smileys come after.
  std::wstring text = CRXGUI_Cooking::FilterReceived(raw);
  // A smiley above the sender's level discards the whole message, not just the smiley. Expanding
  // before the filter would let the filter act on the smiley markup itself.
  if (!ExpandSmileys(text, vip)) return;
  // Noted after the checks above, so a blocked or discarded message leaves no entry. A later
  // message from the same name replaces the id.
  if (channel != 0 && state != nullptr) state->m_mapSpeakers[sender] = senderID;

  std::wstring colour = channel == 5 ? std::wstring(L"ff377abe") : m_strNameColor;
  // The displayed name is a separate copy, because the link data below must keep the name as
  // received: VLMClient_ChatLink compares it with the hero's name and hands it to the menu.
  std::wstring shown = sender;
  if (g_Global.IsCurServerRestricted() != 0) {
    // The id is looked up with a copy, so sender stays unchanged whatever the call does to its
    // argument.
    std::wstring probe = sender;
    if (CVLMCommon_Player::KuaFu_GSIDByKuaFuName(probe) != 0) g_Global.MakeKuaFuName(&shown);
  }
  const std::wstring c = vlm_markup::MarkupText(colour);
  // The opening tag is kept as a string of its own because CDataText needs it to reopen the
  // element if the name ends a CDATA section early.
  const std::wstring linkTag = L"<char FoucsColor = " + c + L" DownColor = " + c + L" UnderLine = " + c +
                            L" Color = " + c + L" ClickID = 1 Data = \"x" + vlm_markup::MarkupText(sender) +
                            L"\">";
  // The name in CDATA sections of such elements: a "]]>" in it goes on in a second one.
  const std::wstring link = linkTag + L"<![CDATA[" + vlm_markup::CDataText(shown, linkTag.c_str()) + L"]]></char>";
  const std::wstring name = channel == 0 ? link : GetVIPIconXML(vip) + link;
  const std::wstring bracketed =
      L"<char Color = " + c + L">【</char>" + name + L"<char Color = " + c + L">】</char>";

  // The bubble gets the raw text with the colour as a separate argument. A sender whom GetPlayer
  // does not find has no board, so there is no bubble.
  auto bubble = [&](const wchar_t* pszColour) {
    if (CVLMClient_Player* player = g_Global.GetPlayer(senderID))
      player->m_Board.SetChatBubble(raw, pszColour, kBubbleSeconds);
  };
  // Each line goes into two histories: the one of its channel, by the given number, and the common
  // one for the panes.
  auto spread = [this](const std::wstring& line, std::initializer_list<WORD> panes, BYTE history) {
    for (WORD pane : panes) AddLine(pane, line);
    History(history, line);
    History(CVLMClient_Chat::msc_byHistoryPane, line);
  };
  CVLMClient_GUI_Chain& chain = Chain();
  switch (channel) {
    case 0:
      spread(vlm_markup::FillInOrder(kPrivateSent, {name, text}), {13, 16, 15, 14, 18, 12}, 0);
      break;
    case 1: {
      const std::wstring warning = L"warning ";
      // A private message with value 255 that contains this word opens a message box instead of a
      // chat line, and leaves no history.
      if (vip == 255 && raw.find(warning) != std::wstring::npos) {
        std::wstring rest = raw;
        // The search goes on at the place of the removal, not behind it, because the next
        // occurrence may have moved there: "warning warning stop" becomes "stop".
        for (size_t at = rest.find(warning); at != std::wstring::npos; at = rest.find(warning, at)) rest.erase(at, warning.size());
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_markup::MarkupText(rest), 2);
        break;
      }
      spread(vlm_markup::FillInOrder(kPrivateReceived, {name, text}), {13, 16, 15, 14, 18, 12}, 0);
      break;
    }
    case 2:
      spread(vlm_markup::FillInOrder(kNear, {bracketed, text}), {12}, 1);
      bubble(L"ffffffff");
      break;
    case 3: spread(vlm_markup::FillInOrder(kWorld, {bracketed, text}), {16, 12}, 2); break;
    case 4:
      spread(vlm_markup::FillInOrder(kTeam, {bracketed, text}), {14, 12}, 3);
      bubble(L"ff00e300");
      break;
    case 5: {
      const std::wstring line = vlm_markup::FillInOrder(kFriend, {bracketed, text});
      // Tells the friend list whether the line was already seen: 1 if the window is open on this
      // very partner, otherwise 0. The message is stored in both cases.
      int shownThere = 0;
      if (CVLMClient_GUI_FriendChat* friendChat = chain.m_pFriendChat) {
        if (friendChat->IsShow() != 0 && friendChat->Partner() == senderID) {
          friendChat->AddMessage(line);
          shownThere = 1;
        }
      }
      if (g_Global.m_pHero != nullptr) 
        g_Global.m_pHero->m_Friend.AddPrivateMessage({senderID, sender, line, static_cast<DWORD>(shownThere)});
      break;
    }
    case 6:
      // Goes to a revolving tip as raw text and enters neither panes nor histories; channel 10
      // does the same with the second tip.
      if (chain.m_pRevolvingTip != nullptr) chain.m_pRevolvingTip->AddText(raw, 0);
      break;
    case 10:
      if (chain.m_pRevolvingTip2 != nullptr) chain.m_pRevolvingTip2->AddText(raw, 0);
      break;
    case 7: {
      // Built from the raw text inside CDATA, so smiley codes stay as typed. The pane copies go
      // without a root, which LayOut adds, while the horn window gets one here.
      const std::wstring line = std::wstring(kHornHead) + kTab4 + bracketed + kTab4 + L"<char><![CDATA[说：" +
                                vlm_markup::CDataText(raw) + L"]]></char>" + kTab4 + L"<br Gap = 0/></div>";
      AddLine(12, line);
      AddLine(16, line);
      History(7, line);
      if (chain.m_pHorn != nullptr) chain.m_pHorn->AddHorn(senderID, L"<Root>" + line + L"</Root>");
      break;
    }
    case 8: spread(vlm_markup::FillInOrder(kFamily, {bracketed, text}), {15, 12}, 4); break;
    case 9: spread(vlm_markup::FillInOrder(kAlliance, {bracketed, text}), {15, 12}, 5); break;
    case 11: spread(vlm_markup::FillInOrder(kMaster, {bracketed, text}), {18, 12}, 6); break;
    default: break;
  }
}

// ---- panes and tabs ----

WORD CVLMClient_GUI_Chat::GetShownPane() {
  // Goes by the visibility of the controls, not by m_dwTab, and lays nothing out. 0 means that no
  // pane is visible; callers test for it.
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id)
    if (CRXGUI_Rich* pane = PaneControl(id))
      if (pane->m_bShow != 0) return id;
  return 0;
}

int CVLMClient_GUI_Chat::GetPaneTop() {
  CRXGUI_Rich* pane = PaneControl(C_PANE_FIRST);
  // A pane's place is relative to the dialog, so the dialog's own y is added. Without the pane the
  // dialog's top is returned.
  return m_nY + (pane != nullptr ? pane->m_nY : 0);
}

// Hides every pane before showing the chosen one, which keeps at most one visible; GetShownPane
// returns the first visible one and depends on that.
void CVLMClient_GUI_Chat::SelectTab(WORD wTab) {
  if (wTab < C_TAB_FIRST || wTab > C_TAB_LAST) return;
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id)
    if (CRXGUI_Rich* pane = Pane(id)) pane->Show(0);
  m_dwTab = wTab;
  // Tab and pane ids run in parallel, 288 apart: tab id 300 gives pane 12. OnLinkClick uses the
  // same distance.
  CRXGUI_Rich* pane = Pane(static_cast<WORD>(wTab - 288));
  if (pane == nullptr) return;
  pane->Show(1);
  PlacePanes();
  // The slider goes to the end even if the box for following is off. PlacePanes cannot be relied
  // on for this, as it skips panes without new lines.
  CRXGUI_Slider& slider = pane->m_ScrollBar.m_Slider;
  pane->SetSize(pane->m_Cooking.m_dwWidth, slider.m_dwPixels);
  slider.SetValue(slider.m_nMax);
  pane->SetSize(pane->m_Cooking.m_dwWidth, slider.m_dwPixels);
}

// Each button steps through four sizes, 0 to 3, and starts again. Height step 2 gives height 146 +
// 80 = 226 at y -80 - 139 = -219. The bottom edge is at 7 for every step, so the window grows
// upwards.
void CVLMClient_GUI_Chat::Resize(WORD wButton) {
  if (wButton == C_WIDER) m_byWidthStep = static_cast<BYTE>(m_byWidthStep + 1 > 3 ? 0 : m_byWidthStep + 1);
  if (wButton == C_TALLER) m_byHeightStep = static_cast<BYTE>(m_byHeightStep + 1 > 3 ? 0 : m_byHeightStep + 1);
  const DWORD width = kHeaderWidth + 40u * m_byWidthStep;
  const DWORD height = 146u + 40u * m_byHeightStep;
  const int y = -40 * m_byHeightStep - 139;
  if (auto* background = dynamic_cast<CRXGUI_Merge*>(Query(C_BACKGROUND))) {
    background->ChangeMergeImage(width, height, 1);
    background->SetPos(background->m_nX, y);
  }
  const DWORD bgWidth = width, bgHeight = height;
  SetHeaderWidth(width);
  // The pane is smaller than the background by a fixed border: 341 by 146 leaves 323 by 75. The
  // comparisons keep the unsigned difference from wrapping.
  const DWORD paneWidth = bgWidth > 18 ? bgWidth - 18 : 0;
  const DWORD paneHeight = bgHeight > 71 ? bgHeight - 71 : 0;
  for (WORD id = C_PANE_FIRST; id <= C_PANE_LAST; ++id) {
    CRXGUI_Rich* pane = Pane(id);
    if (pane == nullptr) continue;
    // The track is what the scroll buttons leave of the pane's height.
    const DWORD buttons = pane->m_ScrollBar.m_Button[0].Height() + pane->m_ScrollBar.m_Button[1].Height();
    pane->SetSize(paneWidth, paneHeight > buttons ? paneHeight - buttons : 0);
    pane->SetPos(pane->m_nX, y);
  }
  // Comes last, when the background and the panes have their new places.
  if (Chain().m_pHorn != nullptr) Chain().m_pHorn->Arrange();
}

// ---- input, channels and commands ----

const wchar_t* CVLMClient_GUI_Chat::ChannelName(DWORD dwChannel) {
  // Names exist for the channels PickChannel can select. Any other number gives an empty caption.
  switch (dwChannel) {
    case 0: return L"私聊";
    case 2: return L"附近";
    case 3: return L"世界";
    case 4: return L"队伍";
    case 8: return L"家族";
    case 9: return L"联盟";
    case 11: return L"师徒";
    default: return L"";
  }
}

// For channel 0 the form of the name decides. Empty starts a new "/" in the input and keeps the
// old target; "Bob" sets the target and writes "/Bob " into the input; "/Bob" sets the target but
// leaves the input alone, which ParseCommand needs while the player is typing. Other channels
// ignore the name.
void CVLMClient_GUI_Chat::SetChannel(DWORD dwChannel, const std::wstring& strName) {
  CRXGUI_Edit* input = Input();
  // Leaving private chat removes the "/name " prefix. The same step clears a typed command such as
  // "/s " once it has switched the channel.
  if (dwChannel != 0 && input != nullptr && StartsWith(input->GetString(), L"/")) input->Clear();
  if (dwChannel == 0) {
    if (strName.empty()) {
      if (input != nullptr) input->SetString(L"/");
    } else if (strName[0] != L'/') {
      m_strTarget = strName;
      if (input != nullptr) input->SetString((L"/" + strName + L" ").c_str());
    } else {
      m_strTarget = strName.substr(1);
    }
  }
  m_dwChannel = dwChannel;
  if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(C_CHANNEL))) {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    button->SetText(ChannelName(dwChannel), 0, 0xffffffff, gui.m_strFont, gui.GetClientFontSize(1), button->Width());
    // The name one pixel lower than the caption's place.
    button->m_Text.SetPos(button->m_Text.m_nX, button->m_Text.m_nY + 1);
    button->m_Text.ChangeCharStyle(2, 0xff1c1c1c, -1);
  }
}

// Writes the whole menu anew, since team, family, alliance, master relation and recent partners
// may have changed. Entries the hero cannot use are left out, but each keeps its fixed id, so
// PickChannel does not depend on which are present.
void CVLMClient_GUI_Chat::BuildChannelMenu() {
  auto* menu = dynamic_cast<CRXGUI_Cooking*>(Query(C_MENU));
  if (menu == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  const std::wstring size = std::to_wstring(gui.GetClientFontSize(1));
  const std::wstring font = vlm_markup::MarkupText(tzp::Utf8ToWide(gui.m_strFont));
  auto entry = [&](int id, const std::wstring& label, const wchar_t* colour) {
    std::wstring e = L"<control Type = Button ID = " + std::to_wstring(id) +
                     L" Path = \"gui/image/main.tga\" Left = 925 Top = 403 Right = 1023 Bottom = 470 HV = 0 Algin = 0 "
                     L"Font = \"" + font + L"\" Size = " + size;
    if (colour != nullptr) e += std::wstring(L" Color = ") + colour;
    e += L"><![CDATA[" + label + L"]]></control><br Gap = 0/>";  // a fixed label
    return e;
  };
  // A team without members counts as none, and the null test must come first.
  const bool team = CVLMClient_Team::OfHero() != nullptr && !CVLMClient_Team::OfHero()->m_mapMembers.empty();
  const CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero();
  const bool family = pGuild != nullptr && pGuild->GetGuildID() != 0;
  const bool master = g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Master.HasRelation();
  std::wstring xml =
      L"<Root><div Algin = Left><br Gap = 0 /><control Type = Image Path = \"gui/image/main.tga\" Left = 895 Top = 386 "
      L"Right = 994 Bottom = 395 Width = 100 Height = 10 HV = 1/>";
  xml += entry(50, L"附近(/f)", L"ffffffff");
  if (team) xml += entry(51, L"队伍(/d)", L"ff00e300");
  if (family) xml += entry(53, L"家族(/j)", L"ff36f5f6");
  if (family && pGuild->HasAlliance()) xml += entry(55, L"联盟(/l)", L"ffaeec18");
  if (master) xml += entry(49, L"师徒(/t)", L"ff377abe");
  xml += entry(54, L"世界(/s)", L"ffe7db89");
  xml += entry(56, L"私聊(/人名)", L"ffe741ff");
  if (!m_Partners.empty()) {
    xml += L"<br Gap = 2 />";
    int id = 57;
    // Partners are stored oldest first and listed newest first. With A, B, C stored, 57 is C, 58
    // is B and 59 is A; PickChannel counts back in the same way, so both must change together.
    for (auto it = m_Partners.rbegin(); it != m_Partners.rend() && id <= 60; ++it, ++id) xml += entry(id, *it, nullptr);
  }
  xml += L"<control Type = Image Path = \"gui/image/main.tga\" Left = 895 Top = 395 Right = 994 Bottom = 403 Width = 100 "
         L"Height = 9/></div></Root>";
  menu->SetXML(xml.c_str(), 0, 0, 0);
  // The height is known after the markup has been laid out. The bottom edge is held at 13, so a
  // longer menu reaches further up: a height of 120 puts it at y -107.
  const DWORD height = menu->GetXMLHeight();
  menu->SetPos(6, 13 - static_cast<int>(height));
  menu->SetClip(0, 0, 99, height);
  // Setting the markup creates the buttons again, so their captions have to be placed after every
  // build. Ids without an entry are not found and are skipped.
  for (WORD id = 49; id <= 60; ++id)
    if (auto* button = dynamic_cast<CRXGUI_Button*>(menu->Query(id))) {
      button->m_Text.SetPos(6, button->m_nY - 1);
    }
}

// Maps menu ids to channels; 57 to 60 are recent partners. An unknown id returns before the menu
// is touched, while a valid choice toggles it and builds it again.
void CVLMClient_GUI_Chat::PickChannel(WORD wButton) {
  switch (wButton) {
    case 49: SetChannel(11, L""); break;
    case 50: SetChannel(2, L""); break;
    case 51: SetChannel(4, L""); break;
    case 53: SetChannel(8, L""); break;
    case 54: SetChannel(3, L""); break;
    case 55: SetChannel(9, L""); break;
    case 56:
      // SetChannel does not write the input when the name starts with "/", so the slash is put
      // there first. Its target becomes empty until a name is typed.
      if (CRXGUI_Edit* input = Input()) input->SetString(L"/");
      m_strTarget.clear();
      SetChannel(0, L"/");
      break;
    default:
      if (wButton >= 57 && wButton <= 60) {
        // The distance from the newest partner: with three stored, id 58 gives 1 and thus index 3
        // - 1 - 1 = 1. The test below stops an id beyond the list.
        const size_t back = static_cast<size_t>(wButton - 57);
        if (back >= m_Partners.size()) return;
        const std::wstring name = m_Partners[m_Partners.size() - 1 - back];
        SetChannel(0, L"/" + name);
        if (CRXGUI_Edit* input = Input()) input->SetString((L"/" + name + L" ").c_str());
        break;
      }
      return;
  }
  for (WORD id : {C_MENU_FRAME, C_MENU})
    if (CRXGUI_Control* control = Query(id)) control->Show(control->m_bShow != 0 ? 0 : 1);
  BuildChannelMenu();
}

// Reads a leading "/" word and switches the channel. "/Bob hi" sets target Bob and leaves "hi" in
// the text, and "/Bob " leaves it empty. A bare "/Bob" returns false because the name may still be
// unfinished. For a channel command the text is not changed.
bool CVLMClient_GUI_Chat::ParseCommand(std::wstring& strText) {
  const std::vector<std::wstring> words = Split(strText, L' ');
  if (words.empty()) return false;
  std::wstring first = words[0];
  std::wstring lower = first;
  // Channel commands match in either case. The name branches use the first word as typed, since
  // lowering it would change the target.
  for (wchar_t& ch : lower) ch = static_cast<wchar_t>(std::towlower(ch));
  static const std::pair<const wchar_t*, DWORD> kCommands[] = {
      {L"/f", 2}, {L"/s", 3}, {L"/d", 4}, {L"/j", 8}, {L"/l", 9}};
  for (const auto& command : kCommands)
    if (lower == command.first) {
      SetChannel(command.second, L"");
      return true;
    }
  // Text without a slash, or a slash alone, is no command and the caller deals with it.
  if (first[0] != L'/' || first == L"/") return false;
  if (words.size() >= 2) {
    SetChannel(0, first);
    strText = words[1];
    return true;
  }
  // The blank at the end is what marks the name as complete. Split drops it, so it has to be
  // looked for in the text itself.
  if (!strText.empty() && strText.back() == L' ') {
    SetChannel(0, first);
    strText.clear();
    return true;
  }
  return false;
}

// Shows a red line for a refused message. With 0 as first pane it goes to the visible one,
// otherwise to both panes given. It is not recorded in any history.
void CVLMClient_GUI_Chat::AddRefusal(const std::wstring& strText, WORD wPane1, WORD wPane2) {
  const std::wstring line = kRedHead + strText + kRedTail;
  if (wPane1 == 0) {
    const WORD pane = GetShownPane();
    if (pane != 0) AddLine(pane, line);
    return;
  }
  AddLine(wPane1, line);
  AddLine(wPane2, line);
}

// Sends through the chat state, then brings the partners, the recall position and the input line
// up to date. The result decides on a refusal line; the input is emptied and left whatever the
// result.
void CVLMClient_GUI_Chat::SendInput(const std::wstring& strMarkup, const std::wstring& strText) {
  CRXGUI_Edit* input = Input();
  CVLMClient_Chat* state = ChatState();
  std::wstring markup = strMarkup;
  if (m_dwChannel == 0) {
    const size_t space = markup.find(L' ');
    // In private chat the markup still begins with "/name ". Cutting up to the first blank also
    // removes the CDATA opening in front of it, so that is written again. With no blank there is
    // no message and the markup is empty.
    markup = space == std::wstring::npos ? std::wstring() : L"<![CDATA[" + markup.substr(space + 1);
  }
  const DWORD result =
      state != nullptr ? state->Send(m_dwChannel, m_dwChannel == 0 ? m_strTarget : std::wstring(), markup, strText)
                       : static_cast<DWORD>(CVLMClient_Chat::SEND_EMPTY);
  if (m_dwChannel == 0 && result == CVLMClient_Chat::SEND_OK) {
    // The partner is taken out first and added at the end, so A, B, C becomes B, C, A after a line
    // to A. Removing it before the size test keeps a repeated partner from pushing out another.
    for (auto it = m_Partners.begin(); it != m_Partners.end(); ++it)
      if (*it == m_strTarget) {
        m_Partners.erase(it);
        break;
      }
    if (m_Partners.size() >= msc_nPartners) m_Partners.pop_front();
    m_Partners.push_back(m_strTarget);
    BuildChannelMenu();
  }
  switch (result) {
    case CVLMClient_Chat::SEND_OK:
      // Set before the input is recorded below, hence the + 1: with 3 lines recorded the position
      // becomes 4, just behind the new line at index 3, and the Up key then recalls that one.
      m_byInputPos = static_cast<BYTE>((state != nullptr ? state->HistorySize(CVLMClient_Chat::msc_byHistoryInput) : 0) + 1);
      break;
    case CVLMClient_Chat::SEND_SELF: AddRefusal(L"私聊对象不能是自己", 12, 13); break;
    case CVLMClient_Chat::SEND_NO_TEAM: AddRefusal(L"不在队伍中不能使用该频道", 12, 14); break;
    case CVLMClient_Chat::SEND_NO_FAMILY: AddRefusal(L"没有任何家族不能使用该频道", 0, 0); break;
    case CVLMClient_Chat::SEND_FORBIDDEN: AddRefusal(L"发送的聊天信息中包含敏感字符", 0, 0); break;
    case CVLMClient_Chat::SEND_LEVEL: {
      // The channel is checked against the size of the level table before it is used as an index.
      const DWORD level = m_dwChannel < 12 ? CVLMCommon::m_TableConfig.m_dwChatValue[m_dwChannel] : 0;
      AddRefusal(L"等级达到" + std::to_wstring(level) + L"才能在此频道中发言", 0, 0);
      break;
    }
    case CVLMClient_Chat::SEND_VIP_SMILEY: AddRefusal(L"VIP等级不足不能使用此表情", 0, 0); break;
    case CVLMClient_Chat::SEND_NO_MASTER: AddRefusal(L"没有师徒关系不能使用此频道", 0, 0); break;
    default: break;  // 7 and 9 say nothing
  }
  // Must come before the input is cleared. It is recorded for refused messages too, so they can be
  // recalled and corrected.
  if (state != nullptr && input != nullptr) state->AddHistory(CVLMClient_Chat::msc_byHistoryInput, input->GetXML(0));
  if (input != nullptr) {
    // Private chat keeps "/name " in the line, ready for the next message to the same partner.
    if (m_dwChannel != 0)
      input->Clear();
    else
      input->SetString((L"/" + m_strTarget + L" ").c_str());
    input->Accept(0);
  }
}

// Rebuilds the input from recorded markup. Plain stretches are added as strings, while each link
// is inserted again by the window it belongs to, from the ids in its data. The loop cuts off
// everything up to the end of each link, so it gets shorter on every round and ends.
void CVLMClient_GUI_Chat::SetInputMarkup(const std::wstring& strMarkup) {
  CRXGUI_Edit* input = Input();
  if (input == nullptr) return;
  input->Clear();
  static const std::wstring kLink = L"</char><char";
  static const std::wstring kClose = L"</char><char>";
  std::wstring rest = strMarkup;
  CVLMClient_GUI_Chain& chain = Chain();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (size_t at = rest.find(kLink); at != std::wstring::npos; at = rest.find(kLink)) {
    if (at > 0) input->AddString(rest.substr(0, at).c_str());
    const size_t data = rest.find(L"Data = ", at);
    const size_t end = data == std::wstring::npos ? std::wstring::npos : rest.find(L'>', data);
    // Markup without link data or its end cannot be followed further; what was inserted before it
    // stays in the input.
    if (end == std::wstring::npos) return;
    // 7 is the length of "Data = ", so the value begins right behind it.
    std::wstring value = rest.substr(data + 7, end - data - 7);
    const size_t blank = value.find(L' ');
    if (blank != std::wstring::npos) value.resize(blank);  // an item link has another attribute
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') value = value.substr(1, value.size() - 2);
    const std::vector<std::wstring> words = Tokens(value);
    if (StartsWith(value, L"Map")) {
      // A position link needs five words: the map is word 1 and the coordinates are words 3 and 4,
      // read as signed numbers.
      if (chain.m_pMiniMap != nullptr && words.size() > 4)
        chain.m_pMiniMap->InsertPosLink(static_cast<DWORD>(Number(words[1])), static_cast<int>(std::wcstol(words[3].c_str(), nullptr, 10)),
                                        static_cast<int>(std::wcstol(words[4].c_str(), nullptr, 10)));
    } else if (StartsWith(value, L"MingGe")) {
      if (chain.m_pMingGeBag != nullptr && words.size() > 2)
        chain.m_pMingGeBag->InsertMingGeLink(static_cast<WORD>(Number(words[1])), static_cast<DWORD>(Number(words[2])));
    } else if (StartsWith(value, L"FengLing")) {
      CVLMClient_GUI_FengLing::LinkToChat(SpiritFromTokens(words).byEntry);
    } else if (hero != nullptr) {
      const DWORD id = static_cast<DWORD>(Number(value));
      // The item is looked for in the bag first and then among the worn ones. If the hero no
      // longer has it, the link is left out and the text around it is kept.
      CVLMClient_Item* item = hero->m_Bag.FindItemByID(id);
      if (item == nullptr) item = hero->m_Equip.FindItemByID(id);
      if (item != nullptr) CVLMClient_GUI_ItemLink::InsertItemLink(item);
    }
    const size_t close = rest.find(kClose, end);
    if (close == std::wstring::npos) return;
    rest.erase(0, close + kClose.size());
  }
  if (!rest.empty()) input->AddString(rest.c_str());
}

// An empty input is simply left. Outside private chat the text is either a command or a message.
// In private chat it must parse as "/name text", which also takes over a name the player has
// edited since the last line.
void CVLMClient_GUI_Chat::OnEnter() {
  CRXGUI_Edit* input = Input();
  if (input == nullptr) return;
  if (input->GetString().empty()) {
    input->Accept(0);
    return;
  }
  std::wstring text = input->GetString();
  if (m_dwChannel != 0) {
    if (!ParseCommand(text)) SendInput(input->GetXML(1), text);
    return;
  }
  if (!ParseCommand(text)) {
    // Without a complete name there is nobody to send to, so the input starts again with the
    // slash.
    input->SetString(L"/");
    return;
  }
  // A name without text has set the target and nothing is left to send.
  if (text.empty()) {
    input->Accept(0);
    return;
  }
  SendInput(input->GetXML(1), text);
}

void CVLMClient_GUI_Chat::OnInputCommand(DWORD dwEvent) {
  CRXGUI_Edit* input = Input();
  if (input == nullptr) return;
  switch (dwEvent) {
    case EVENT_EDIT_ENTER: OnEnter(); break;
    case 1603: {
      const std::wstring text = input->GetString();
      // Commands are tried as soon as the text ends in a blank, so "/s " switches the channel
      // without Enter. A copy is parsed because the channel change is all that is wanted here.
      if (!text.empty() && text.back() == L' ') {
        std::wstring copy = text;
        ParseCommand(copy);
      }
      break;
    }
    case 1604: g_Global.m_GUI_Mgr.EnableIME(input, 1); break;
    case 1605: g_Global.m_GUI_Mgr.EnableIME(input, 0); break;
    default: break;
  }
}

// ---- dialog operations ----

void CVLMClient_GUI_Chat::OnLinkClick() {
  CRXGUI_Rich* pane = Pane(static_cast<WORD>(m_dwTab - 288));
  if (pane == nullptr || pane->m_Cooking.m_listClickData.empty()) return;
  // Copied before the entry is removed, since removing it destroys the string. Each click is taken
  // from the list once and not handled again.
  const std::wstring data = pane->m_Cooking.m_listClickData.front();
  pane->m_Cooking.m_listClickData.pop_front();
  VLMClient_ChatLink(data);
}

// The base dialog gets the command first, and what it takes goes no further. The control id is the
// high word of wParam and the event the high word of lParam. 1 means handled, and 0 leaves the
// command to the caller.
int CVLMClient_GUI_Chat::OnCommand(DWORD wParam, long lParam) {
  LayOutPanes();
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = Chain();
  switch (event) {
    case 1101:
      if (id == C_CHANNEL) {
        if (CRXGUI_Control* menu = Query(C_MENU)) menu->Show(menu->m_bShow != 0 ? 0 : 1);
        BuildChannelMenu();
      } else if (id >= 49 && id <= 60) {
        PickChannel(id);
      } else if (id == C_FACE) {
        if (chain.m_pFaceBox != nullptr) chain.m_pFaceBox->Toggle(0);
      } else if (id == C_WIDER || id == C_TALLER) {
        Resize(id);
      } else if (id == C_HISTORY) {
        // The follow box reaches the end of this chain and counts as handled without further work,
        // because PlacePanes reads its state from the control.
        if (chain.m_pChatHistroy != nullptr) chain.m_pChatHistroy->Toggle();
      } else if (id != C_AUTOSCROLL) {
        return 0;
      }
      return 1;
    case 1301:
      if (id < C_TAB_FIRST || id > C_TAB_LAST) return 0;
      SelectTab(id);
      return 1;
    case 1501:
      OnLinkClick();
      return 1;
    case EVENT_EDIT_ENTER:
    case 1603:
    case 1604:
    case 1605:
      if (id != C_INPUT) return 0;
      OnInputCommand(event);
      return 1;
    case EVENT_DIALOG_OUTSIDE:
      // A press outside the dialog takes the focus from the input but keeps its text.
      if (CRXGUI_Edit* input = Input()) input->Accept(0);
      return 1;
    default: return 0;
  }
}

// Input reaches the panes' lines: they are laid out first.
int CVLMClient_GUI_Chat::OnMouseMove(DWORD keys, long position) {
  LayOutPanes();
  return CRXGUI_Dialog::OnMouseMove(keys, position);
}

int CVLMClient_GUI_Chat::OnLButtonDBClick(DWORD keys, long position) {
  LayOutPanes();
  return CRXGUI_Dialog::OnLButtonDBClick(keys, position);
}

int CVLMClient_GUI_Chat::OnRButtonDown(DWORD keys, long position) {
  LayOutPanes();
  return CRXGUI_Dialog::OnRButtonDown(keys, position);
}

int CVLMClient_GUI_Chat::OnRButtonUp(DWORD keys, long position) {
  LayOutPanes();
  return CRXGUI_Dialog::OnRButtonUp(keys, position);
}

int CVLMClient_GUI_Chat::OnKeyUp(DWORD key, long data) {
  LayOutPanes();
  return CRXGUI_Dialog::OnKeyUp(key, data);
}

int CVLMClient_GUI_Chat::OnLButtonDown(DWORD keys, long position) {
  LayOutPanes();
  // The controls get the press before the menu is closed below, so a menu entry still receives it.
  const int taken = CRXGUI_Dialog::OnLButtonDown(keys, position);
  CRXGUI_Control* menu = Query(C_MENU);
  if (menu != nullptr && menu->m_bShow != 0) {
    // Control places are relative to the dialog, so the dialog's own place is taken off first.
    const int x = PosX(position) - m_nX, y = PosY(position) - m_nY;
    CRXGUI_Control* button = Query(C_CHANNEL);
    const bool onButton = button != nullptr && button->HitTest(x, y);
    const bool onMenu = x >= menu->m_nX && y >= menu->m_nY && x < menu->m_nX + static_cast<int>(menu->Width()) &&
                        y < menu->m_nY + static_cast<int>(menu->Height());
    // The channel button is excepted because its own click toggles the menu: closing it here would
    // make that click open it again.
    if (!onButton && !onMenu) {
      menu->Show(0);
      if (CRXGUI_Control* frame = Query(C_MENU_FRAME)) frame->Show(0);
    }
  }
  return taken;
}

int CVLMClient_GUI_Chat::OnLButtonUp(DWORD keys, long position) {
  LayOutPanes();
  return CRXGUI_Dialog::OnLButtonUp(keys, position);
}

void CVLMClient_GUI_Chat::OnChar(DWORD character, long data) {
  LayOutPanes();
  CRXGUI_Edit* input = Input();
  const bool on = input != nullptr && input->m_bAccept != 0;
  // With the input active, Shift and Z insert a link to the hero's position instead of the letter.
  // Shift itself is tested, so a capital Z typed with Caps Lock alone is still entered as text.
  if (on && character == 'Z' && (CVLMClient_GUI_Mgr::ms_pfnKeyState(VK_SHIFT) & 0x8000) != 0) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    if (hero != nullptr && Chain().m_pMiniMap != nullptr) {
      const D3DXVECTOR3 pos = hero->GetPos();
      Chain().m_pMiniMap->InsertPosLink(g_Global.m_Map.m_dwMapID, static_cast<int>(pos.x), static_cast<int>(pos.z));
    }
    return;
  }
  CRXGUI_Dialog::OnChar(character, data);
  // Tested again after the base call, which may have changed the input's state. GM accounts skip
  // the word filter.
  if (input == nullptr || input->m_bAccept == 0 || IsGM()) return;
  std::wstring text = input->GetString();
  if (text.empty()) return;
  // The input is written back when something was replaced and not for each character, so ordinary
  // typing is left undisturbed.
  if (CVLMCommon::m_TableInvalidStringMgr.ReplaceInvalidString(text, 7)) input->SetString(text.c_str());
}

int CVLMClient_GUI_Chat::OnKeyDown(DWORD key, long data) {
  LayOutPanes();
  const int result = CRXGUI_Dialog::OnKeyDown(key, data);
  CRXGUI_Edit* input = Input();
  // Return activates an input that is not active once the base dialog has dealt with the key.
  if (key == VK_RETURN && input != nullptr && input->m_bAccept == 0) input->Accept(1);
  if (key == VK_UP || key == VK_DOWN) {
    CVLMClient_Chat* state = ChatState();
    const size_t n = state != nullptr ? state->HistorySize(CVLMClient_Chat::msc_byHistoryInput) : 0;
    // Also keeps n - 1 below from wrapping round when no line has been recorded.
    if (n > 0) {
      // The position goes round in a ring. With 3 lines, Up from 0 goes to 2 and Down from 2 to 0.
      // A position just behind the last line, as left by sending, goes to the newest with Up and
      // to the oldest with Down.
      if (key == VK_UP)
        m_byInputPos = m_byInputPos == 0 ? static_cast<BYTE>(n - 1) : static_cast<BYTE>(m_byInputPos - 1);
      else
        m_byInputPos = m_byInputPos >= n - 1 ? 0 : static_cast<BYTE>(m_byInputPos + 1);
      SetInputMarkup(state->GetHistoryLine(CVLMClient_Chat::msc_byHistoryInput, m_byInputPos));
    }
    return 1;
  }
  return result;
}

void CVLMClient_GUI_Chat::Process(double frameSeconds) {
  // Panes are brought up to date before the base dialog processes them. This also happens while
  // the window is hidden, unlike in Draw.
  PlacePanes();
  CRXGUI_Dialog::Process(frameSeconds);
}

void CVLMClient_GUI_Chat::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow == 0) return;
  // Catches lines that arrived after Process in the same frame, so they are drawn at once and at
  // the right scroll position.
  PlacePanes();
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // Drawn after the dialog, so the effect lies on top of it.
  m_UIEffect.Draw(frameSeconds);
}

void CVLMClient_GUI_Chat::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  LayOutPanes();
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  // The base resize works on the dialog's controls, so the header is put back to its fixed place
  // above the window afterwards.
  if (m_pHeader != nullptr) m_pHeader->SetPos(0, -kHeaderAbove);
}
