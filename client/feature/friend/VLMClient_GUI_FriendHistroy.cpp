// The private chat's history window.
#include "VLMClient_GUI_FriendHistroy.h"

#include "RXGUI_Rich.h"
#include "VLMClient_Friend.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_FriendChat.h"

// Lists the stored messages of one contact. Open rebuilds the list from the hero's friend state,
// and while the window is visible the private chat passes further lines for the same m_dwID to
// AddLine. A hidden window gets no lines from the chat and catches up at its next Open.
CRXGUI_Rich* CVLMClient_GUI_FriendHistroy::View() { return dynamic_cast<CRXGUI_Rich*>(Query(C_VIEW)); }

void CVLMClient_GUI_FriendHistroy::Open(DWORD dwID) {
  // Hidden while it is refilled and moved, and shown again only at the end.
  Show(0);
  m_dwID = dwID;
  m_vecLines.clear();
  if (CRXGUI_Rich* view = View()) view->SetXML(L"<Root></Root>", 0, 0);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero != nullptr)
    if (const std::list<CVLMClient_Friend::CMessage>* messages = hero->m_Friend.GetMessages(dwID))
      for (const CVLMClient_Friend::CMessage& message : *messages) AddLine(message.m_strMarkup);
  if (CVLMClient_GUI_FriendChat* chat = g_Global.m_GUI_Mgr.m_Chain.m_pFriendChat)
    SetPos(chat->m_nX + static_cast<int>(chat->Width()), chat->m_nY);
  Show(1);
}

void CVLMClient_GUI_FriendHistroy::AddLine(const std::wstring& strMarkup) {
  m_vecLines.push_back(strMarkup);
  CRXGUI_Rich* view = View();
  if (view == nullptr) return;
  // Appends (second argument 1), where Open's call with 0 replaces the content.
  view->SetXML((L"<Root>" + strMarkup + L"</Root>").c_str(), 1, 0);
  CRXGUI_Slider& slider = view->m_ScrollBar.m_Slider;
  view->SetSize(view->m_Cooking.m_dwWidth, slider.m_dwPixels);
  // m_nMax is read only after the first SetSize, and the second follows the new value, as in the
  // private chat's AddMessage.
  slider.SetValue(slider.m_nMax);
  view->SetSize(view->m_Cooking.m_dwWidth, slider.m_dwPixels);
}

int CVLMClient_GUI_FriendHistroy::OnKeyDown(DWORD key, long data) {
  // Unlike in the private chat, Escape closes this window before the base sees the key.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_FriendHistroy::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == EVENT_BUTTON_CLICK && id == C_CLOSE) {
    Show(0);
    return 1;
  }
  if (event == EVENT_LINK && id == C_VIEW) {
    CRXGUI_Rich* view = View();
    if (view == nullptr || view->m_Cooking.m_listClickData.empty()) return 1;
    // Copied before the queue drops it, as the reference from front() would dangle.
    const std::wstring data = view->m_Cooking.m_listClickData.front();
    view->m_Cooking.m_listClickData.pop_front();
    VLMClient_ChatLink(data);
    return 1;
  }
  return 0;
}
