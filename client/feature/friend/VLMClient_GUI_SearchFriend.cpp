// The friend search window.
#include "VLMClient_GUI_SearchFriend.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Animal.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

// Finds a player by name and offers to add them as a friend. Search checks the length and sends
// the request; ShowResult displays an answer in one of two text blocks and empties the other. The
// add button uses the name kept in the hero's friend state, not the text in the edit. Hiding the
// window clears the edit and both blocks, so it reopens blank.
constexpr DWORD kSFNameMin = 2;
// Both limits count UTF-16 units, so a character stored as a surrogate pair counts as two: three
// of them already reach 6.
constexpr DWORD kSFNameMax = 6;

// Does nothing if the control is missing or is not a text block.
void SFSetText(CRXGUI_Dialog* dialog, WORD id, const std::wstring& markup) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog->Query(id));
  if (text == nullptr) return;
  // The markup setter keeps the content for empty markup: an empty root clears it.
  text->SetXML(markup.empty() ? L"<Root></Root>" : markup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, 220, 75);
}

}  // namespace

CRXGUI_Edit* CVLMClient_GUI_SearchFriend::NameEdit() { return dynamic_cast<CRXGUI_Edit*>(Query(C_NAME)); }

// The clean-up sits in Show so that Escape, the close button and a successful add all pass through
// it.
void CVLMClient_GUI_SearchFriend::Show(int on) {
  CRXGUI_Dialog::Show(on);
  if (on != 0) return;
  if (CRXGUI_Edit* edit = NameEdit()) {
    edit->Clear();
    edit->Accept(0);
  }
  SFSetText(this, C_NOT_FOUND, std::wstring());
  SFSetText(this, C_DETAILS, std::wstring());
}

void CVLMClient_GUI_SearchFriend::ShowResult(DWORD dwTypeID, WORD wLevel, const std::wstring& strName) {
  // A type id of 0 means that no player was found; the level and name are then ignored.
  if (dwTypeID != 0) {
    SFSetText(this, C_NOT_FOUND, std::wstring());
    // The name and class are escaped because they become part of the markup; the level is a number
    // and needs none.
    SFSetText(this, C_DETAILS,
            L"<Root><div Algin = Left><char>姓名：" + vlm_markup::MarkupText(strName) +
                L"</char><br Gap = 5/>\t\t\t<char>职业：" +
                vlm_markup::MarkupText(GetFactionName(CVLMCommon_Animal::SubSort(dwTypeID))) +
                L"</char><br Gap = 5/>\t\t\t<char>等级：" + std::to_wstring(wLevel) +
                L"级</char><br Gap = 5/></div></Root>");
    return;
  }
  SFSetText(this, C_DETAILS, std::wstring());
  SFSetText(this, C_NOT_FOUND,
          L"<Root><div Algin = Center><char>" + vlm_markup::MarkupText(vlm_plug_text::QueryText(3202)) +
              L"</char></div></Root>");
}

bool CVLMClient_GUI_SearchFriend::Search() {
  CRXGUI_Edit* edit = NameEdit();
  const std::wstring name = edit != nullptr ? edit->GetString() : std::wstring();
  const size_t units = tzp::Utf16Length(name.c_str(), name.size());
  // One unit or seven are refused, two to six pass. A missing edit yields an empty name, which is
  // refused the same way.
  if (units < kSFNameMin || units > kSFNameMax) {
    vlm_plug_text::ShowNotice(3201);
    return false;
  }
  CVLMCommon_Msg_C2G_FriendSearch msg;
  msg.Fill(name.c_str());
  g_Global.Send(&msg);
  // True means that the request went out, not that a player was found.
  return true;
}

int CVLMClient_GUI_SearchFriend::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_SearchFriend::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  switch (event) {
    case EVENT_BUTTON_CLICK:
      switch (id) {
        case C_SEARCH: Search(); return 1;
        case C_ADD: {
          CVLMClient_Hero* hero = g_Global.m_pHero;
          // With no searched name there is nobody to add, and the click is simply used up.
          if (hero == nullptr || hero->m_Friend.m_strSearchedName.empty()) return 1;
          // The window closes only if the request was accepted; otherwise the result stays on
          // screen for another try.
          if (hero->m_Friend.AddFriendByName(hero->m_Friend.m_strSearchedName) != 0) Show(0);
          return 1;
        }
        case C_CLOSE: Show(0); return 1;
        default: return 0;
      }
    case EVENT_EDIT_ACCEPT:
    case EVENT_EDIT_UNACCEPT:
      if (id == C_NAME) {
        g_Global.m_GUI_Mgr.EnableIME(Query(C_NAME), event == EVENT_EDIT_ACCEPT ? 1 : 0);
        return 1;
      }
      return 0;
    case EVENT_DIALOG_OUTSIDE:
      // Turns the input off for any outside event, without looking at its detail as the private
      // chat does.
      if (CRXGUI_Edit* edit = NameEdit()) edit->Accept(0);
      return 1;
    default: return 0;
  }
}
