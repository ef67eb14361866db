/*
 * Lays the script's goals into numbered controls and compares each goal with a counter from the
 * map that the derived window returns from Progress(). AddGoal has to fill the list before Refresh
 * can show anything, and Refresh has to run again after the counters change, since nothing here
 * watches the map. IsAllDone reads the same map and the same needed values, so the marks and the
 * claim test agree.
 */
#include "VLMClient_GUI_GoalAward.h"

#include <algorithm>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"

namespace {

constexpr DWORD kGoalAwardEscape = 27;

// Accepts either a bare text control or a rich control that holds one. A null control fails both
// casts and gives null, so callers test just the result.
CRXGUI_Cooking* GoalAwardText(CRXGUI_Control* control) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(control)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(control)) return &rich->m_Cooking;
  return nullptr;
}

}  // namespace

bool CVLMClient_GUI_GoalAward::Taken(BYTE byUsageKey) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Without a hero the award counts as not taken.
  if (hero == nullptr) return false;
  auto it = hero->m_mapDailyCount.find(byUsageKey);
  return it != hero->m_mapDailyCount.end() && it->second != 0;
}

void CVLMClient_GUI_GoalAward::Notice(DWORD dwTextID) { vlm_plug_text::ShowNotice(dwTextID); }

void CVLMClient_GUI_GoalAward::Refresh() {
  std::map<DWORD, DWORD>& progress = Progress();
  const DWORD dwWnd = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd));
  for (DWORD i = 0; i < m_dwPlaces; ++i) {
    const WORD wIcon = static_cast<WORD>(100 + i), wText = static_cast<WORD>(200 + i), wMark = static_cast<WORD>(300 + i);
    CRXGUI_Control* icon = Query(wIcon);
    CRXGUI_Control* text = Query(wText);
    CRXGUI_Control* mark = Query(wMark);
    // Places beyond the list are emptied, not skipped, so nothing stays in a place that has no
    // goal.
    if (i >= m_vecGoals.size()) {
      if (icon != nullptr) icon->Release();
      if (text != nullptr) text->Release();
      m_mapMarkup.erase(wText);
      if (mark != nullptr) mark->Show(0);
      continue;
    }
    const CGoal& goal = m_vecGoals[i];
    if (auto* list = dynamic_cast<CRXGUI_ImageList*>(icon)) {
      list->Release();
      list->SetFilter(CRXGraphics_SpriteMgr::FILTER_LINEAR);
      // The frame number is doubled: iconFrame 3 passes 6, while 0 or a negative value passes 0.
      list->Create(goal.iconFile.c_str(), 64, 64, 60, 60, goal.iconFrame > 0 ? 2u * static_cast<DWORD>(goal.iconFrame) : 0u,
                   wIcon, dwWnd);
      list->Show(1);
    }
    // Indexing adds a zero entry when the server has sent no counter for this key, so a missing
    // counter reads as no progress.
    const DWORD dwProgress = progress[static_cast<DWORD>(goal.key)];
    // A negative needed value becomes 0 before the unsigned compare. Such a goal is met at once,
    // since any progress is at least 0.
    const DWORD dwNeeded = goal.needed > 0 ? static_cast<DWORD>(goal.needed) : 0;
    if (CRXGUI_Cooking* cooking = GoalAwardText(text)) {
      const std::wstring format = vlm_plug_text::QueryText(static_cast<DWORD>(goal.textId));
      // Progress is capped for display: 7 of a needed 5 is written as 5 and 5, while the mark
      // below compares the uncapped 7.
      const std::wstring line = (CVLMClient_TextFormat(format) % static_cast<uint32_t>(std::min(dwProgress, dwNeeded)) %
                                 static_cast<uint32_t>(dwNeeded))
                                    .StrChecked();
      m_mapMarkup[wText] = line;
      cooking->SetXML(line.c_str(), 0, 1, 0);
      cooking->SetClip(0, 0, 80, 46);
      cooking->Show(1);
    }
    if (mark != nullptr) mark->Show(dwProgress >= dwNeeded ? 1 : 0);
  }
}

bool CVLMClient_GUI_GoalAward::IsAllDone() {
  std::map<DWORD, DWORD>& progress = Progress();
  for (const CGoal& goal : m_vecGoals) {
    const DWORD dwNeeded = goal.needed > 0 ? static_cast<DWORD>(goal.needed) : 0;
    if (progress[static_cast<DWORD>(goal.key)] < dwNeeded) return false;
  }
  return true;
}

void CVLMClient_GUI_GoalAward::SetHelpText() {
  CRXGUI_Cooking* help = GoalAwardText(Query(m_wHelpID));
  if (help == nullptr) return;
  m_mapMarkup[m_wHelpID] = vlm_plug_text::QueryText(m_dwHelpText);
  help->SetXML(m_mapMarkup[m_wHelpID].c_str(), 0, 1, 0);
  help->SetClip(0, 0, m_dwHelpWidth, 64);
}

int CVLMClient_GUI_GoalAward::OnKeyDown(DWORD key, long data) {
  if (key == kGoalAwardEscape && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}
