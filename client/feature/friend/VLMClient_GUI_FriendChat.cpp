// The private chat window.
#include "VLMClient_GUI_FriendChat.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMCommon_User.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_FaceBox.h"
#include "VLMClient_GUI_FriendHistroy.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

// Runs a chat dialog with one contact at a time, whose id and name are held in m_dwID and
// m_strName. Open takes the contact's unread messages from the hero's friend state; Send checks
// the input, sends it and stores a copy there. Both put text on screen through AddMessage, which
// also feeds an open history window. Hiding through SetVisible empties the input and view but
// keeps m_dwID. The notice band is separate: InitNotice has to make its text block before markup
// or a clip can reach it.
constexpr int kFCNoticeX = 22;
constexpr int kFCNoticeY = 176;
constexpr DWORD kFCNoticeWidth = 320;
constexpr int kFCViewShrink = 16;

CVLMClient_GUI_Chain& FCChain() { return g_Global.m_GUI_Mgr.m_Chain; }
// Null while there is no hero, so callers test the result before use.
CVLMClient_Friend* FCFriends() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Friend : nullptr; }
bool FCIsGM() { return CVLMCommon_User::IsGM(g_Global.m_dwAccountRights); }

// The notice's markup over a notice text: escaped, a "%s" it carried becomes the VIP mark.
std::wstring FCNoticeXML(const std::wstring& strText) {
  // The text is escaped before it is filled in, so a "<" in the notice shows as a character. The
  // icon goes in afterwards, because escaping would turn its markup into plain text. Only the
  // first "%s" is replaced: with two in the notice, the second stays as typed.
  std::wstring markup =
      vlm_markup::Fill(L"<Root><div Algin = Center><char>%s</char></div></Root>", vlm_markup::MarkupText(strText));
  const size_t mark = markup.find(L"%s");
  if (mark != std::wstring::npos) markup.replace(mark, 2, GetVIPIconXML(255));
  return markup;
}

}  // namespace

CVLMClient_GUI_FriendChat::CVLMClient_GUI_FriendChat() : m_dwID(0), m_pNotice(nullptr) {}

CVLMClient_GUI_FriendChat::~CVLMClient_GUI_FriendChat() {}

CRXGUI_Edit* CVLMClient_GUI_FriendChat::Input() { return dynamic_cast<CRXGUI_Edit*>(Query(C_INPUT)); }
CRXGUI_Rich* CVLMClient_GUI_FriendChat::View() { return dynamic_cast<CRXGUI_Rich*>(Query(C_VIEW)); }

// strText goes in as markup, unescaped. The callers here pass fixed sentences; text from a player
// would have to be escaped first.
std::wstring CVLMClient_GUI_FriendChat::RedLine(const std::wstring& strText) {
  return L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000>" + strText + L"</char><br Gap = 0/></div>";
}

// The name is plain text and goes through CDataText; strMarkup is inserted as it stands and must
// already be well-formed markup, as it is when Send passes the expanded input.
std::wstring CVLMClient_GUI_FriendChat::OwnMessage(const std::wstring& strHeroName, const std::wstring& strMarkup) {
  return L"<div Algin = Left Stroke = ff221f0d><char Color = ff00d200>" +
         vlm_markup::CDataText(L"【" + strHeroName + L"】", L"<char Color = ff00d200>") + L"</char><br Gap = 0/><char>" +
         strMarkup + L"</char><br Gap = 0/></div>";
}

void CVLMClient_GUI_FriendChat::InitNotice() {
  if (m_pNotice == nullptr) {
    CRXGUI_Cooking* notice = CRXGUI_Cooking::NewCooking();
    notice->Create(C_NOTICE, m_dwWnd);
    // The second key is tried only when the first is refused; 1000 + 0x10000 keeps 1000 in its low
    // word. If both are refused the block is still owned here and is deleted, m_pNotice stays null
    // and the steps below skip the notice.
    if (Push(msc_dwNoticeKey, notice) || Push(msc_dwNoticeKey + 0x10000, notice))
      m_pNotice = notice;
    else
      RX_DELETE(notice);
  }
  if (m_pNotice != nullptr) {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    m_pNotice->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(0), 0xffffffff, kFCNoticeWidth);
    m_pNotice->SetPos(kFCNoticeX, kFCNoticeY);
    m_pNotice->Show(1);
    m_strBulletin = FCNoticeXML(g_Global.m_strFriendChatBulletin);
    m_pNotice->SetXML(m_strBulletin.c_str(), 0, 1, 0);
    m_pNotice->SetClip(0, 0, 512, 512);
  }
  if (CRXGUI_Rich* view = View()) {
    view->m_Cooking.SetCanClick(1);
    CRXGUI_Slider& slider = view->m_ScrollBar.m_Slider;
    // The height is unsigned, so the test comes before the subtraction: 200 gives 184, but 10
    // would wrap to a huge value and gives 0 instead. The reduction is taken from the slider's
    // current height, not from a fixed one.
    const DWORD pixels = slider.m_dwPixels > static_cast<DWORD>(kFCViewShrink) ? slider.m_dwPixels - kFCViewShrink : 0;
    view->SetSize(view->m_Cooking.m_dwWidth, pixels);
  }
}

void CVLMClient_GUI_FriendChat::SetBulletinXML(const std::wstring& strMarkup, int bAppend, int bClip,
                                               int nClickBase) {
  // Kept even when bAppend is set, so m_strBulletin holds the last piece passed in and not the
  // accumulated text.
  m_strBulletin = strMarkup;
  if (m_pNotice != nullptr) m_pNotice->SetXML(strMarkup.c_str(), bAppend, bClip, static_cast<DWORD>(nClickBase));
}

void CVLMClient_GUI_FriendChat::SetBulletinClip(int x, int y, int w, int h) {
  // The casts expect sizes of 0 or more: -1 would become 4294967295.
  if (m_pNotice != nullptr) m_pNotice->SetClip(x, y, static_cast<DWORD>(w), static_cast<DWORD>(h));
}

void CVLMClient_GUI_FriendChat::PlayBulletinEffect(int nID, int nLoadFlag, int nLoops) {
  m_NoticeEffect.Play(nID, m_pNotice, nLoadFlag, nLoops);
}

void CVLMClient_GUI_FriendChat::SetBulletinEffectOffset(float x, float y) { m_NoticeEffect.SetOffset(x, y); }

// Both refusals come before any change, so a failed call leaves the window with its previous
// contact and text.
int CVLMClient_GUI_FriendChat::Open(DWORD dwID) {
  CVLMClient_Friend* friends = FCFriends();
  if (friends == nullptr) return 0;
  const CVLMClient_Friend::CFriend* rec = friends->GetFriend(dwID);
  if (rec == nullptr) return 0;
  const BYTE kind = rec->m_byGroup;
  // The order matters: RefreshTitle does nothing while the window is hidden, and both it and
  // AddMessage read m_dwID. The view is emptied before the new contact's messages go in.
  SetVisible(1);
  ClearView();
  m_dwID = dwID;
  RefreshTitle();
  // A contact in group 2 is already a friend and gets no add button from here; one of kind 3 does.
  if (kind > 2)
    if (CRXGUI_Control* add = Query(C_ADD)) add->Show(1);
  int shown = 0;
  if (std::list<CVLMClient_Friend::CMessage>* messages = friends->GetMessages(dwID))
    for (CVLMClient_Friend::CMessage& message : *messages) {
      // Messages read earlier are skipped and can be seen in the history window. The flag is set
      // on the stored message itself (the loop runs by reference), so the next Open does not show
      // it again.
      if (message.m_dwRead != 0) continue;
      message.m_dwRead = 1;
      AddMessage(message.m_strMarkup);
      ++shown;
    }
  // With nothing new shown, the friend state is left alone. MarkRead comes first so that the flash
  // update works on the new state.
  if (shown > 0) {
    friends->MarkRead(dwID);
    friends->UpdateFriendFlash();
  }
  return 1;
}

void CVLMClient_GUI_FriendChat::SetVisible(int bOn) {
  Show(bOn != 0 ? 1 : 0);
  CRXGUI_Edit* input = Input();
  if (bOn != 0) {
    if (input != nullptr) input->Accept(1);
    return;
  }
  CVLMClient_GUI_Chain& chain = FCChain();
  // The emoticon box serves other targets too, so it is closed only when it was opened for this
  // window.
  if (chain.m_pFaceBox != nullptr && chain.m_pFaceBox->m_byTarget == CVLMClient_GUI_FaceBox::msc_byTargetFriendChat)
    chain.m_pFaceBox->Show(0);
  if (input != nullptr) {
    input->Clear();
    input->Accept(0);
  }
  ClearView();
  if (CRXGUI_Control* add = Query(C_ADD)) add->Show(0);
  if (chain.m_pFriendHistroy != nullptr) chain.m_pFriendHistroy->Show(0);
}

// Also refreshes m_strName, which Send stores with the message and the add button uses for its
// request. If the record is gone, the old name and title stay.
void CVLMClient_GUI_FriendChat::RefreshTitle() {
  if (m_bShow == 0) return;
  CVLMClient_Friend* friends = FCFriends();
  const CVLMClient_Friend::CFriend* rec = friends != nullptr ? friends->GetFriend(m_dwID) : nullptr;
  if (rec == nullptr) return;
  m_strName = rec->Name();
  if (auto* title = dynamic_cast<CRXGUI_Cooking*>(Query(C_TITLE))) {
    // The tag handed to CDataText repeats the one opened just before it; change both together.
    const std::wstring markup = L"<Root><div Algin = Center><char Stroke = ff221f0d>" +
                                vlm_markup::CDataText(m_strName, L"<char Stroke = ff221f0d>") +
                                L"</char></div></Root>";
    title->SetXML(markup.c_str(), 0, 1, 0);
    title->SetClip(0, 0, 154, 20);
  }
}

// The view and m_vecShown are emptied together so that the list keeps matching what is on screen.
void CVLMClient_GUI_FriendChat::ClearView() {
  if (CRXGUI_Rich* view = View()) view->SetXML(L"<Root></Root>", 0, 0);
  m_vecShown.clear();
}

// The message is recorded in m_vecShown even when the script made no view.
void CVLMClient_GUI_FriendChat::AddMessage(const std::wstring& strMarkup) {
  m_vecShown.push_back(strMarkup);
  if (CRXGUI_Rich* view = View()) {
    view->SetXML((L"<Root>" + strMarkup + L"</Root>").c_str(), 1, 0);
    CRXGUI_Slider& slider = view->m_ScrollBar.m_Slider;
    // The size passed is the current one, so these calls serve the scroll state and not a resize:
    // one before m_nMax is read, one after the value is set. Keep this order, or the view may not
    // end at the new message.
    view->SetSize(view->m_Cooking.m_dwWidth, slider.m_dwPixels);
    slider.SetValue(slider.m_nMax);
    view->SetSize(view->m_Cooking.m_dwWidth, slider.m_dwPixels);
  }
  CVLMClient_GUI_FriendHistroy* history = FCChain().m_pFriendHistroy;
  // Red lines come this way too, but they are not stored with the friend messages, so they vanish
  // from the history at its next Open.
  if (history != nullptr && history->m_bShow != 0 && history->m_dwID == m_dwID) history->AddLine(strMarkup);
}

void CVLMClient_GUI_FriendChat::Send() {
  CRXGUI_Edit* input = Input();
  // An empty input is ignored without a red line.
  if (input == nullptr || input->GetString().empty()) return;
  CVLMClient_Friend* friends = FCFriends();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const CVLMClient_Friend::CFriend* rec = friends != nullptr ? friends->GetFriend(m_dwID) : nullptr;
  if (rec == nullptr || rec->m_byOnline == 0 || hero == nullptr) {
    AddMessage(RedLine(L"该好友不在线，信息无法发送"));
    input->Clear();
    return;
  }
  // The input as markup: its plain text in CDATA sections, a "]]>" split across two.
  std::wstring markup = input->GetXML(1);
  // Cleared only after the markup was taken. Each refusal below therefore loses the typed text.
  input->Clear();
  // Runs on the markup before the smileys are expanded, so the word check does not see the markup
  // they add. GM accounts skip it.
  if (!FCIsGM() && !CVLMCommon::m_TableInvalidStringMgr.CheckString(markup, 7)) {
    AddMessage(RedLine(L"发送的聊天信息中包含敏感字符"));
    return;
  }
  // Expands the markup in place, which is why the length is measured after it.
  if (!CVLMClient_GUI_Chat::ExpandSmileys(markup, hero->GetVIPLevel())) {
    AddMessage(RedLine(L"VIP等级不够无法使用次表情"));
    return;
  }
  // The expanded markup must fit the message whole: a cut one would no longer close.
  if (tzp::Utf16Length(markup.c_str(), markup.size()) >= CVLMCommon_Msg_CG_Chat::msc_dwTextMax) {
    // A text of exactly msc_dwTextMax units is refused as well.
    AddMessage(RedLine(L"发送的信息过长，无法发送"));
    return;
  }
  CVLMCommon_Msg_CG_Chat msg;
  // The message carries the bare markup; the name line is added only to the local copy. 5 is the
  // private chat channel.
  msg.Fill(m_dwID, 5, hero->m_strName.c_str(), markup.c_str());
  g_Global.Send(&msg);
  const std::wstring own = OwnMessage(hero->m_strName, markup);
  AddMessage(own);
  // Stored under the other party's id and name, already read, so Open does not show it as unread.
  // friends cannot be null here, since rec was found through it.
  friends->AddPrivateMessage({m_dwID, m_strName, own, 1});
  friends->AddRecent(m_dwID);
}

void CVLMClient_GUI_FriendChat::OnChar(DWORD character, long data) {
  // The base runs first so that the typed character is already in the edit when the text is
  // filtered. SetString follows only if something was replaced, which leaves ordinary typing
  // untouched.
  CRXGUI_Dialog::OnChar(character, data);
  CRXGUI_Edit* input = Input();
  if (input == nullptr || input->m_bAccept == 0 || FCIsGM()) return;
  std::wstring text = input->GetString();
  if (text.empty()) return;
  if (CVLMCommon::m_TableInvalidStringMgr.ReplaceInvalidString(text, 7)) input->SetString(text.c_str());
}

int CVLMClient_GUI_FriendChat::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE) {
    // The base gets Escape first; if something inside the dialog uses it, the window stays open.
    // While hidden the result is 0, so the key is not claimed.
    if (CRXGUI_Dialog::OnKeyDown(key, data) != 0) return 1;
    if (m_bShow != 0) {
      SetVisible(0);
      return 1;
    }
    return 0;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_FriendChat::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  // The control id is in the high word of wParam, the event in the high word of lParam and its
  // detail in the low word: a wParam of 0x00010000 means control 1, the send button.
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  const WORD detail = LOWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = FCChain();
  switch (event) {
    case EVENT_BUTTON_CLICK:
      switch (id) {
        case C_CLOSE:
        case C_CLOSE2: SetVisible(0); return 1;
        case C_SEND: Send(); return 1;
        case C_HISTORY:
          if (CVLMClient_GUI_FriendHistroy* history = chain.m_pFriendHistroy) {
            if (history->m_bShow != 0)
              history->Show(0);
            else
              history->Open(m_dwID);
          }
          return 1;
        case C_ADD:
          // Asks by the name cached by RefreshTitle. The button goes away only when the request
          // was accepted, so a refused one can be repeated.
          if (!m_strName.empty() && FCFriends() != nullptr && FCFriends()->AddFriendByName(m_strName) != 0)
            if (CRXGUI_Control* add = Query(C_ADD)) add->Show(0);
          return 1;
        case C_FACE:
          if (chain.m_pFaceBox != nullptr) chain.m_pFaceBox->Toggle(CVLMClient_GUI_FaceBox::msc_byTargetFriendChat);
          return 1;
        default: return 0;
      }
    case EVENT_EDIT_ENTER:
      if (id == C_INPUT) {
        Send();
        return 1;
      }
      return 0;
    case EVENT_EDIT_ACCEPT:
    case EVENT_EDIT_UNACCEPT:
      if (id == C_INPUT) {
        g_Global.m_GUI_Mgr.EnableIME(Query(C_INPUT), event == EVENT_EDIT_ACCEPT ? 1 : 0);
        return 1;
      }
      return 0;
    case EVENT_DIALOG_OUTSIDE:
      // Detail 2 leaves the input on; the event counts as handled either way.
      if (detail != 2)
        if (CRXGUI_Edit* input = Input()) input->Accept(0);
      return 1;
    case EVENT_LINK: {
      CRXGUI_Rich* view = View();
      if (id != C_VIEW || view == nullptr || view->m_Cooking.m_listClickData.empty()) return 1;
      // Copied before pop_front, which destroys the queued element. One entry is taken per link
      // event.
      const std::wstring data = view->m_Cooking.m_listClickData.front();
      view->m_Cooking.m_listClickData.pop_front();
      VLMClient_ChatLink(data);
      return 1;
    }
    default: return 0;
  }
}

void CVLMClient_GUI_FriendChat::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // Drawn after the dialog so that the effect lies on top of it.
  if (m_bShow != 0) m_NoticeEffect.Draw(frameSeconds);
}
