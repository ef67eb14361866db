/*
 * Fills a dialog of four room rows and turns its buttons into requests to the server. Show and
 * Refresh read the rooms from the hero's m_RookieJoin and write them into the text and button
 * controls, so the screen holds a snapshot that changes only with the next Refresh. OnCommand
 * disables a refresh or join button once its request is sent, and Refresh enables it again.
 * Closing is a round trip: the window sends its request and stays visible until Show(0) is called.
 */
#include "VLMClient_GUI_RookieJoin.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_RookieJoin.h"
#include "VLMCommon_Msg_C2G.h"

namespace {

const wchar_t kJoinMembers[] = L"副本人数：";
const wchar_t kJoinStarted[] = L"已开始：";
const wchar_t kJoinLevel[] = L"平均等级：";

// An id that is missing or belongs to another kind of control is skipped, so a layout without one
// of these texts only loses that text.
void JoinText(CRXGUI_Dialog& wnd, WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(wnd.Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

void JoinEnable(CRXGUI_Dialog& wnd, WORD wID, bool bEnable) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(wnd.Query(wID))) button->Disable(bEnable ? 0 : 1);
}

// The pointer leads into the hero's room vector and holds only until the next SetRooms, so callers
// use it at once and do not keep it.
const CVLMClient_RookieJoin::CRoom* JoinEntry(BYTE i) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr ? hero->m_RookieJoin.GetEntry(i) : nullptr;
}

}  // namespace

// The name is message data, so it is escaped here; an angle bracket in it would otherwise be read
// as markup.
std::wstring CVLMClient_GUI_RookieJoin::NameMarkup(const std::wstring& strName) {
  return L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(strName) +
         L"</char></div></Root>";
}

// strValue goes in unescaped. Refresh passes only numbers and MinutesText results; free text would
// have to be escaped first.
std::wstring CVLMClient_GUI_RookieJoin::LabelMarkup(const wchar_t* pszLabel, const std::wstring& strValue) {
  return std::wstring(L"<Root><div Algin = Left Stroke = ff221f0d><char Color = fff3fb09>") + pszLabel +
         L"</char><char>" + strValue + L"</char></div></Root>";
}

std::wstring CVLMClient_GUI_RookieJoin::EmptyLabelMarkup(const wchar_t* pszLabel) {
  return std::wstring(L"<Root><div Algin = Left Stroke = ff221f0d Color = fff3fb09><char>") + pszLabel +
         L"</char></div></Root>";
}

std::wstring CVLMClient_GUI_RookieJoin::MinutesText(BYTE byMinutes) {
  return byMinutes < 60 ? std::to_wstring(byMinutes) + L"分钟" : std::wstring(L"很久");
}

void CVLMClient_GUI_RookieJoin::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  // Tests the state the base call left, so hiding the window does not rebuild the rows.
  if (m_bShow != 0) Refresh();
}

void CVLMClient_GUI_RookieJoin::Refresh() {
  for (BYTE i = 0; i < msc_byRows; ++i) {
    // Place 2 gives row 120: name 120, members 121, time 122, level 123, and join button 12.
    const WORD row = static_cast<WORD>(C_ROW + 10 * i);
    const CVLMClient_RookieJoin::CRoom* room = JoinEntry(i);
    if (room != nullptr) {
      const CVLMClient_RookieJoin::CRoom copy = *room;  // packed: read the fields whole
      JoinText(*this, row, NameMarkup(copy.Name()), 132, 24);
      JoinText(*this, row + 1, LabelMarkup(kJoinMembers, std::to_wstring(copy.m_byMembers)), 132, 24);
      JoinText(*this, row + 2, LabelMarkup(kJoinStarted, MinutesText(copy.m_byMinutes)), 132, 24);
      JoinText(*this, row + 3, LabelMarkup(kJoinLevel, std::to_wstring(copy.m_byAverageLevel)), 132, 24);
      JoinEnable(*this, static_cast<WORD>(C_JOIN + i), true);
    } else {
      // The name has no fixed label to fall back on, so its text is released, while the other
      // three keep their labels without a value.
      if (auto* name = dynamic_cast<CRXGUI_Cooking*>(Query(row))) name->Release();
      JoinText(*this, row + 1, EmptyLabelMarkup(kJoinMembers), 132, 24);
      JoinText(*this, row + 2, EmptyLabelMarkup(kJoinStarted), 132, 24);
      JoinText(*this, row + 3, EmptyLabelMarkup(kJoinLevel), 132, 24);
      JoinEnable(*this, static_cast<WORD>(C_JOIN + i), false);
    }
  }
  JoinEnable(*this, C_REFRESH, true);
}

void CVLMClient_GUI_RookieJoin::SetHelpText() {
  JoinText(*this, C_HELP,
           L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_plug_text::QueryText(5900) + L"</char></div></Root>",
           320, 95);
}

void CVLMClient_GUI_RookieJoin::SendClose() {
  CVLMCommon_Msg_CG_HuoDong_MapAI22_LuanRuInfoClose msg;
  vlm_request::SendBuilt(&msg);
}

int CVLMClient_GUI_RookieJoin::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    SendClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_RookieJoin::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD wID = HIWORD(wParam);
  if (wID == 0 || wID == 3) {
    SendClose();
  } else if (wID == C_REFRESH) {
    CVLMCommon_Msg_C2G_HuoDong_MapAI22_FreshLuanRuInfo msg;
    vlm_request::SendBuilt(&msg);
    // Stays disabled until Refresh runs, which happens on a new list, on a join reply or when the
    // window is shown again.
    JoinEnable(*this, C_REFRESH, false);
  } else if (wID >= C_JOIN && wID < C_JOIN + msc_byRows) {
    auto* button = dynamic_cast<CRXGUI_Button*>(Query(wID));
    // The button id gives the place in the list: 12 - 10 = 2, the third room.
    const CVLMClient_RookieJoin::CRoom* room = JoinEntry(static_cast<BYTE>(wID - C_JOIN));
    // A disabled button already sent its join: one request until the next list.
    if (room == nullptr || (button != nullptr && button->IsDisable() != 0)) return 1;
    const CVLMClient_RookieJoin::CRoom copy = *room;
    vlm_request::Send<CVLMCommon_Msg_C2G_HuoDong_MapAI22_LuanRu>(vlm_request::R_NONE, static_cast<DWORD>(copy.m_dwRoomID));
    JoinEnable(*this, wID, false);
  } else {
    return CRXGUI_Dialog::OnCommand(wParam, lParam);
  }
  return 1;
}
