// The matchmaking window.
#include "VLMClient_GUI_CuoHe.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "VLMClient_CuoHe.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

// A candidate's text comes from another player, so it goes through MarkupText before it is set
// between the tags; unconverted, a character such as < could be read as markup.
std::wstring CHCell(const std::wstring& strText) {
  return L"<Root><div Algin = Center><char Color = ffffffff>" + vlm_markup::MarkupText(strText) +
         L"</char></div></Root>";
}

}  // namespace

// Null when the control is absent or is not a list; each caller tests for that before use.
CRXGUI_ListCtrl* CVLMClient_GUI_CuoHe::List() { return dynamic_cast<CRXGUI_ListCtrl*>(Query(C_LIST)); }

void CVLMClient_GUI_CuoHe::Init() {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (CRXGUI_ListCtrl* list = List())
    list->SetColumns({122, 68, 68}, gui.m_strFont.c_str(), gui.GetClientFontSize(29), 0xffffffff);
  if (auto* note = dynamic_cast<CRXGUI_Cooking*>(Query(C_NOTE))) {
    const std::wstring markup = L"<Root><div Algin = Left><char>" +
                                vlm_markup::MarkupText(vlm_plug_text::QueryText(4201)) + L"</char></div></Root>";
    note->SetXML(markup.c_str(), 0, 1, 0);
    note->SetClip(0, 0, 545, 51);
  }
}

// Redraws all ten rows from the stored state, so rows left from a longer list disappear: after ten
// candidates, a list of three fills rows 0-2 and clears rows 3-9.
void CVLMClient_GUI_CuoHe::Refresh() {
  CRXGUI_ListCtrl* list = List();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (list == nullptr || hero == nullptr) return;
  const CVLMClient_CuoHe& state = hero->m_CuoHe;
  for (BYTE row = 0; row < CVLMClient_CuoHe::msc_byRecords; ++row) {
    const CVLMClient_CuoHe::CCandidate& rec = state.m_Candidates[row];
    if (rec.m_dwID != 0) {
      list->SetValue(row, 0, CHCell(rec.m_strName));
      list->SetValue(row, 1, CHCell(rec.m_strLevel));
      list->SetValue(row, 2, CHCell(rec.m_strClass));
    } else {
      list->ClearOneRowValue(row);
    }
  }
  // This has to follow the loop, which clears row 0 when its record is empty and would wipe the
  // notice.
  if (state.m_byCount == 0) list->SetValue(0, 0, CHCell(L"未找到符合条件的玩家"));
}

void CVLMClient_GUI_CuoHe::Search() {
  CVLMCommon_Msg_C2G_CuoHeSearch msg;
  g_Global.Send(&msg);
}

int CVLMClient_GUI_CuoHe::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_CuoHe::OnCommand(DWORD wParam, long lParam) {
  // The base dialog goes first, and what it reports as handled is not looked at again here.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == EVENT_BUTTON_CLICK) {
    if (id == C_CLOSE) {
      Show(0);
      return 1;
    }
    if (id == C_SEARCH) {
      Search();
      return 1;
    }
    return 0;
  }
  if (event == EVENT_CHECK_RDOWN) {
    CRXGUI_ListCtrl* list = List();
    CVLMClient_Hero* hero = g_Global.m_pHero;
    if (list == nullptr || hero == nullptr) return 0;
    const BYTE row = list->GetRadioIndex(id);
    // Row 255 means the control belongs to no row. IsCandidateRow also turns away the row with the
    // "no players" notice, as the count is then 0. The press still counts as handled.
    if (row == 255 || !hero->m_CuoHe.IsCandidateRow(row)) return 1;
    if (CVLMClient_GUI_Menu* menu = g_Global.m_GUI_Mgr.m_Chain.m_pMenu)
      menu->ShowForName(hero->m_CuoHe.m_Candidates[row].m_strName, 5);
    return 1;
  }
  return 0;
}
