// The activity tracking panel: the state's status lines and activity 54's damage ranking.
#include "VLMClient_GUI_CopyInfo.h"

#include <algorithm>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Merge.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_PK2V2.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"

// Both tab radios are tied to m_dwTabPin before radio 6 is checked, so they share one selection.
// The ranking list starts hidden and is shown by SetInfo alone.
void CVLMClient_GUI_CopyInfo::InitControls() {
  for (WORD id : {5, 6})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwTabPin);
  if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(6))) tab->Check(1);
  if (auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(7))) {
    const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    list->SetColumns({39, 65, 65}, gui.m_strFont.c_str(), gui.GetClientFontSize(29), 0xFFFFFFFF);
    list->Show(0);
  }
}

int CVLMClient_GUI_CopyInfo::Open() {
  if (g_Global.m_HeroCopyInfo.m_mapRecords.empty()) return 0;
  Show(1);
  if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(6))) tab->Check(1);
  return 1;
}

// Lays the panel out from top to bottom: the text's height decides the background's size and the
// place of the list below it. The panel is first sized for the text alone and enlarged only if
// there is a ranking to show.
void CVLMClient_GUI_CopyInfo::SetInfo(const std::wstring& strMarkup) {
  m_strInfoText = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(2));
  DWORD dwHeight = 0;
  if (text != nullptr) {
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    dwHeight = text->Height();
    text->SetClip(0, 0, 178, dwHeight);
  }
  auto* background = dynamic_cast<CRXGUI_Merge*>(Query(1));
  if (background != nullptr) background->ChangeMergeImage(178, dwHeight + 8, 1);
  auto* list = dynamic_cast<CRXGUI_ListCtrl*>(Query(7));
  // Hidden before the checks, so that the early return leaves no old ranking on screen.
  if (list != nullptr) list->Show(0);
  const CVLMClient_CopyInfo& state = g_Global.m_HeroCopyInfo;
  if (!state.HasActivity(54) || state.m_vecArenaRanking.empty() || list == nullptr || text == nullptr) return;
  list->SetPos(text->m_nX, text->m_nY + static_cast<int>(dwHeight));
  list->Show(1);
  // The row height is taken from the first row's button and is 0 when the list has no rows.
  const DWORD dwRow = !list->m_vRowButton.empty() && list->m_vRowButton[0] != nullptr ? list->m_vRowButton[0]->Height() : 0;
  // One row more than the ranking is counted, for the header. With a text height of 40, rows of 16
  // and three entries this is 40 + 16 * 4 + 8 = 112.
  if (background != nullptr)
    background->ChangeMergeImage(178, dwHeight + dwRow * static_cast<DWORD>(state.m_vecArenaRanking.size() + 1) + 8, 1);
  const std::wstring& head = m_strColor[0];
  for (BYTE c = 0; c < 3; ++c) {
    static const wchar_t* kHeads[3] = {L"排名", L"名字", L"伤害"};
    list->SetValue(0, c, L"<Root><div Algin = Center Stroke = ff000000 Color = " + head + L"><char>" + kHeads[c] +
                             L"</char></div></Root>");
  }
  // All ten places are cleared, even those past the end, so a shorter ranking leaves no rows of a
  // longer one behind.
  for (BYTE place = 1; place <= 10; ++place) {
    list->ClearOneRowValue(place);
    if (place > state.m_vecArenaRanking.size()) continue;
    const CVLMClient_CopyInfo::CArenaRank& rank = state.m_vecArenaRanking[place - 1];
    // Index 0 is the header's colour, places 1 to 3 have their own, and from place 4 on all share
    // index 4; place 7 gives min(7, 4) = 4.
    const std::wstring& colour = m_strColor[std::min<int>(place, 4)];
    const std::wstring tag = L"<char Stroke = ff000000 Color = " + colour + L">";
    list->SetValue(place, 0, L"<Root><div Algin = Center Stroke = ff000000 Color = " + colour + L"><char>" +
                                 std::to_wstring(place) + L"</char></div></Root>");
    // A name can contain markup characters, so it goes through CDataText into a CDATA section; the
    // numeric cells do not need that.
    list->SetValue(place, 1, L"<Root><div Algin = Center>" + tag + L"<![CDATA[" +
                                 vlm_markup::CDataText(rank.strName, tag.c_str()) + L"]]></char></div></Root>");
    list->SetValue(place, 2, L"<Root><div Algin = Center Stroke = ff000000 Color = " + colour + L"><char>" +
                                 std::to_wstring(rank.dwScore) + L"</char></div></Root>");
  }
}

// The base dialog goes first, and a command it handles ends here. The control id is in the high
// word of wParam and the event in the high word of lParam.
int CVLMClient_GUI_CopyInfo::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent == 1101 && wID == 100) {
    CVLMCommon_Msg_C2G_HuoDongTimeQuery msg;
    g_Global.Send(&msg);
    if (CVLMClient_GUI_PK2V2* pk = g_Global.m_GUI_Mgr.m_Chain.m_pPK2V2) pk->Open();
  } else if (wEvent == 1301 && wID == 5) {
    // Choosing the quests puts the check back on radio 6, so this panel shows its own tab whenever
    // it is visible.
    if (auto* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(6))) tab->Check(1);
    CVLMClient_Hero* hero = g_Global.m_pHero;
    if (!g_Global.CheckServerFeature(1)) return 1;
    // The panel gives way only if the hero has quests; otherwise it stays open.
    if (hero != nullptr && !hero->m_TaskMgr.m_vecTasks.empty()) {
      Show(0);
      if (CVLMClient_GUI_TaskPanes* panes = g_Global.m_GUI_Mgr.m_Chain.m_pTaskPanes) panes->UpdateVisible();
    }
  }
  return 1;
}
