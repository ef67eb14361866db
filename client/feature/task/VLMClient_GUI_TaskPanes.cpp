/*
 * Draws the tracked quests as a text panel and changes the tracking list, which lives in the quest
 * manager. AddTrack and RemoveTrack edit that list and then call Rebuild, which writes the whole
 * text anew and hides the panel when nothing is tracked. Setting m_dwRebuild puts the same work
 * off to the next Process. OnCommand handles stopping all tracking, dragging, the change to the
 * dungeon info and clicks on walk links.
 */
#include "VLMClient_GUI_TaskPanes.h"

#include <algorithm>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Merge.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyInfo.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {

CVLMClient_TaskMgr* Mgr() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_TaskMgr : nullptr; }

// The search goes on behind the inserted text, so a replacement that contains the searched word is
// not replaced again: "a-a" with "a" to "aa" gives "aa-aa" and ends. The searched word must not be
// empty, as an empty one is found at every position.
std::wstring Replace(std::wstring text, const std::wstring& what, const std::wstring& with) {
  for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

bool DungeonInfoShown() {
  CRXGUI_Dialog* info = static_cast<CRXGUI_Dialog*>(g_Global.m_GUI_Mgr.m_Chain.m_pCopyInfo);
  return info != nullptr && info->m_bShow != 0;
}

}  // namespace

void CVLMClient_GUI_TaskPanes::Init() {
  for (WORD id : {C_TAB_QUESTS, C_TAB_DUNGEON}) {
    if (CRXGUI_RadioButton* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) tab->SetPin(&m_dwTabPin);
  }
  m_dwTabPin = C_TAB_QUESTS;
}

bool CVLMClient_GUI_TaskPanes::IsTracked(DWORD dwQuest) const {
  const CVLMClient_TaskMgr* mgr = Mgr();
  return mgr != nullptr && mgr->IsTracked(dwQuest);
}

int CVLMClient_GUI_TaskPanes::AddTrack(DWORD dwQuest) {
  CVLMClient_TaskMgr* mgr = Mgr();
  if (mgr == nullptr) return 0;
  // The limit is tested first, so with a full list even a quest that is already tracked brings the
  // notice.
  if (mgr->m_Tracked.size() >= CVLMClient_TaskMgr::msc_dwMaxTracked) {
    const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(2003);
    if (row != nullptr && g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling != nullptr)
      g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling->AddText(row->m_wstrText, 0, 1);
    return 0;
  }
  CVLMClient_TaskMgr::CTask* task = mgr->GetTask(dwQuest);
  if (mgr->IsTracked(dwQuest) || task == nullptr) return 0;
  task->m_dwTrackable = 1;
  mgr->m_Tracked.push_back(dwQuest);
  // Rebuild can hide the panel but never shows it, so it is shown here. While the dungeon info is
  // open the panel is not brought up, though its text is still rebuilt.
  if (!DungeonInfoShown()) Show(1);
  Rebuild(0);
  return 1;
}

// The flag is cleared and the text rebuilt even when the quest was not in the list; the result
// tells only whether an entry was erased.
int CVLMClient_GUI_TaskPanes::RemoveTrack(DWORD dwQuest) {
  CVLMClient_TaskMgr* mgr = Mgr();
  if (mgr == nullptr) return 0;
  int removed = 0;
  auto at = std::find(mgr->m_Tracked.begin(), mgr->m_Tracked.end(), dwQuest);
  if (at != mgr->m_Tracked.end()) {
    mgr->m_Tracked.erase(at);
    removed = 1;
  }
  if (CVLMClient_TaskMgr::CTask* task = mgr->GetTask(dwQuest)) task->m_dwTrackable = 0;
  Rebuild(0);
  return removed;
}

void CVLMClient_GUI_TaskPanes::UpdateVisible() { Show(g_Global.CheckServerFeature(0) ? 1 : 0); }

void CVLMClient_GUI_TaskPanes::Rebuild(int bEmpty) {
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT));
  // The quests are added piece by piece below, so the old text has to go first.
  if (text != nullptr) text->SetPlainText(L"", 0, 1);
  m_strShown.clear();
  CVLMClient_GUI_Task* log = g_Global.m_GUI_Mgr.m_Chain.m_pTask;
  // The log is told before the early return, so it also hears of a list that has become empty.
  if (log != nullptr && log->m_dwCurTab == CVLMClient_GUI_Task::C_TAB_ACCEPTED) log->OnTaskChanged(0, 23, 0);
  CVLMClient_TaskMgr* mgr = Mgr();
  if (mgr != nullptr && bEmpty != 0) mgr->m_Tracked.clear();
  if (mgr == nullptr || mgr->m_Tracked.empty()) {
    Show(0);
    return;
  }
  for (DWORD dwQuest : mgr->m_Tracked) {
    const CVLMClient_TaskMgr::CTask* task = mgr->GetTask(dwQuest);
    // An id the manager has no quest for is skipped but stays in the list.
    if (task == nullptr) continue;
    const std::wstring kind = task->m_byType == 0 ? L"[主线]" : task->m_byType == 1 ? L"[支线]" : L"[日常]";
    const std::wstring title = vlm_markup::MarkupText(kind + task->m_strName);
    const std::wstring link = CVLMClient_GUI_Task::BuildTransLink(dwQuest);
    std::wstring titleXML, goalXML, extraXML;
    DWORD colour = 0;
    // State 2 shows the done text, or the tracking text when that is empty, in green. State 5 is
    // marked as failed in orange, with no link filled in and no extra text. Every other state
    // shows the tracking text in light red.
    if (task->m_byState == 2) {
      titleXML = L"<Root><div Algin = Left Color = ffffff00 Stroke = ff221f0d><char>" + title + L"</char></div></Root>";
      const std::wstring goal = task->m_strDone.empty() ? task->m_strTrack : task->m_strDone;
      goalXML = L"<Root><div Algin = Left Stroke = ff221f0d><char>" +
                Replace(vlm_markup::MarkupText(goal), L"TaskTrans", link) + L"</char></div></Root>";
      colour = 0xff00ff00u;
    } else if (task->m_byState == 5) {
      titleXML = L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffffff00>" + title + L"(失败)</char></div></Root>";
      goalXML = L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(task->m_strTrack) +
                L"</char></div></Root>";
      colour = 0xffff9600u;
    } else {
      titleXML = L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffffff00 Stroke = ff221f0d>" + title +
                 L"</char></div></Root>";
      goalXML = L"<Root><div Algin = Left Stroke = ff221f0d><char>" +
                Replace(vlm_markup::MarkupText(task->m_strTrack), L"TaskTrans", link) + L"</char></div></Root>";
      colour = 0xfffd7878u;
    }
    if (task->m_byState != 5 && !task->m_strExtra.empty()) {
      extraXML = L"<Root><div Algin = Left Stroke = ff221f0d>" + vlm_markup::MarkupText(task->m_strExtra) + L"</div></Root>";
    }
    m_strShown += titleXML + goalXML + extraXML;
    if (text == nullptr) continue;
    // Title, goal and extra text of a quest share one group number, ten times its id: quest 1203
    // gives 12030. Ids above 429496729 would wrap in a DWORD.
    const DWORD group = dwQuest * 10;
    text->SetXML(titleXML.c_str(), 1, 1, group);
    const int line = static_cast<int>(text->m_Lines.Count());
    text->SetXML(goalXML.c_str(), 1, 1, group);
    for (int l = line; l < static_cast<int>(text->m_Lines.Count()); ++l) {
      text->ChangeCharColorNoLink(colour, CRXGUI_Cooking::STATE_NORMAL, l);
    }
    if (!extraXML.empty()) text->SetXML(extraXML.c_str(), 1, 1, group);
  }
  if (CRXGUI_Merge* back = dynamic_cast<CRXGUI_Merge*>(Query(C_BACK))) {
    // The background follows the text with 8 to spare: a text height of 120 gives 128.
    back->ChangeMergeImage(178, (text != nullptr ? text->GetXMLHeight() : 0) + 8, 1);
  }
}

void CVLMClient_GUI_TaskPanes::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  if (m_dwRebuild != 0) {
    // Cleared before the call, so a request made during Rebuild is kept for the next frame.
    // Several requests within one frame cost a single rebuild.
    m_dwRebuild = 0;
    Rebuild(0);
  }
}

int CVLMClient_GUI_TaskPanes::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD wControl = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_TaskMgr* mgr = Mgr();
  if (wEvent == 1101 && wControl == C_STOP_ALL) {
    while (mgr != nullptr && !mgr->m_Tracked.empty()) RemoveTrack(mgr->m_Tracked.front());
    CVLMClient_GUI_Task* log = g_Global.m_GUI_Mgr.m_Chain.m_pTask;
    CRXGUI_Control* stop = log != nullptr ? log->Query(CVLMClient_GUI_Task::C_UNTRACK) : nullptr;
    // If the log is offering to stop tracking its chosen quest, its two buttons are swapped,
    // because nothing is tracked any more.
    if (stop != nullptr && stop->m_bShow != 0) {
      stop->Show(0);
      if (CRXGUI_Control* track = log->Query(CVLMClient_GUI_Task::C_TRACK)) track->Show(1);
    }
    // Rebuild has not run when the list was empty from the start, so the panel is hidden here as
    // well.
    Show(0);
  } else if (wEvent == 1301 && wControl == C_DRAG) {
    Draged(m_bDraged != 0 ? 0 : 1);
  } else if (wEvent == 1301 && wControl == C_TAB_DUNGEON) {
    Show(0);
    CRXGUI_Dialog* info = static_cast<CRXGUI_Dialog*>(g_Global.m_GUI_Mgr.m_Chain.m_pCopyInfo);
    if (info != nullptr) info->Show(1);
    // The panel comes back when the dungeon info is absent or did not open, so the player is not
    // left with neither.
    if (info == nullptr || info->m_bShow == 0) Show(1);
    if (CRXGUI_RadioButton* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(C_TAB_QUESTS))) tab->Check(1);
  } else if (wEvent == 1501) {
    CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_TEXT));
    if (text != nullptr && !text->m_listClickData.empty() && g_Global.m_pHero != nullptr) {
      // The link is copied because clearing the list destroys the string. Only the newest click is
      // followed; older ones are dropped.
      const std::wstring link = text->m_listClickData.back();
      text->m_listClickData.clear();
      g_Global.m_pHero->m_AutoWalk.DoLink(link);
    }
  }
  return 1;
}
