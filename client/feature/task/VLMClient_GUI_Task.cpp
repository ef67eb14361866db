/*
 * Runs the quest log window: a list of accepted quests or of maps with offers on one side, and the
 * chosen entry's text and rewards on the other. The builders number the list lines as radios,
 * record in m_RadioMap what each stands for, and pass the pinned one to ShowDetail or
 * ShowOffersOnMap. OnCommand turns clicks into pin changes and calls the same methods. Quest data
 * is read from the hero's task manager and may be absent. The pin must be set before ShowDetail,
 * which ignores a quest that is not pinned.
 */
#include "VLMClient_GUI_Task.h"

extern "C" {
#include <lua.h>
}

#include "RXGUI_Button.h"
#include "RXKernel_String.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_TaskMgr.h"

namespace {

// Fetched anew by each method, as the manager lives inside the hero; null while there is no hero.
CVLMClient_TaskMgr* Mgr() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_TaskMgr : nullptr; }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::wstring Replace(std::wstring text, const std::wstring& what, const std::wstring& with) {
  for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::wstring Num(DWORD v) { return std::to_wstring(v); }

}  // namespace

CVLMClient_GUI_Task::CVLMClient_GUI_Task() {}

// The list and the detail are scrolled rich texts (a plain rich text serves as well): their
// text part is what the log fills.
CRXGUI_Cooking* CVLMClient_GUI_Task::TextOf(WORD wID) {
  // The scrolled view is tried first because its text is a member, not the queried control itself.
  // The result is null when the control is missing or of another kind.
  CRXGUI_Control* control = Query(wID);
  if (auto* view = dynamic_cast<CRXGUI_Rich*>(control)) return &view->m_Cooking;
  return dynamic_cast<CRXGUI_Cooking*>(control);
}

CRXGUI_Cooking* CVLMClient_GUI_Task::List() { return TextOf(C_LIST); }
CRXGUI_Cooking* CVLMClient_GUI_Task::Detail() { return TextOf(C_DETAIL); }

// Called after the content changed, to set the view's size again from its text width and slider
// length. With bTop the slider goes to its minimum first. A plain rich text has no slider and is
// left alone.
void CVLMClient_GUI_Task::Refit(WORD wID, bool bTop) {
  auto* view = dynamic_cast<CRXGUI_Rich*>(Query(wID));
  if (view == nullptr) return;
  if (bTop) view->m_ScrollBar.m_Slider.SetValue(view->m_ScrollBar.m_Slider.m_nMin);
  view->SetSize(view->m_Cooking.m_dwWidth, view->m_ScrollBar.m_Slider.m_dwPixels);
}

void CVLMClient_GUI_Task::Init() {
  for (WORD id : {C_TAB_OFFERS, C_TAB_ACCEPTED, C_TAB_TIPS}) {
    // The three tabs share m_dwCurTab as their pin, so the handlers switch the tab by assigning
    // that field.
    if (CRXGUI_RadioButton* tab = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) tab->SetPin(&m_dwCurTab);
  }
  m_dwCurTab = C_TAB_ACCEPTED;
  const struct {
    WORD id;
    const wchar_t* text;
  } captions[] = {{C_TRACK, L"追踪"}, {C_UNTRACK, L"取消追踪"}, {C_ABANDON, L"放弃"}, {C_CLOSE, L"关闭"},
                  {C_TAB_ACCEPTED, L"已接任务"}, {C_TAB_OFFERS, L"可接任务"}, {C_TAB_TIPS, L"活动"}};
  for (const auto& c : captions) {
    // The same ID may be a button or a check box, depending on the dialog's layout; an ID that is
    // neither is skipped.
    if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(Query(c.id))) {
      b->SetText(c.text, 4, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont, g_Global.m_GUI_Mgr.GetClientFontSize(1), 60);
    } else if (CRXGUI_CheckBox* r = dynamic_cast<CRXGUI_CheckBox*>(Query(c.id))) {
      r->SetText(c.text, 4, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont, g_Global.m_GUI_Mgr.GetClientFontSize(1), 60);
    }
  }
  // Hidden before the list is built, because BuildTaskList sets the two track buttons only when a
  // pinned line exists.
  if (CRXGUI_Control* untrack = Query(C_UNTRACK)) untrack->Show(0);
  BuildTaskList(0);
}

void CVLMClient_GUI_Task::Show(int show) {
  // The server feature is checked for opening alone, so the window can be closed whatever the
  // feature says.
  if (show != 0 && !g_Global.CheckServerFeature(1)) return;
  CRXGUI_Dialog::Show(show);
  if (CVLMClient_GUI_Base* base = g_Global.m_GUI_Mgr.m_Chain.m_pBase) base->FlashButton(19, -1);
}

int CVLMClient_GUI_Task::OnKeyDown(DWORD key, long data) {
  // Esc is taken only while the window is shown; otherwise the key goes on to the base dialog.
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The number is written on the slot from 2 pieces up; a count of 0 or 1 gives a slot without text.
std::wstring CVLMClient_GUI_Task::BuildSlotRadioXML(WORD wLinkID, DWORD dwCount, int nOffsetX) {
  if (dwCount < 2) {
    return (CVLMClient_TextFormat(L"<control Type = slotradio ID = %d Left = 229 Right = 380 Top = 653 Bottom = 690 Path = "
                                  L"\"gui/image/task.tga\" HV = 1 OffsetX = %d />") %
            static_cast<DWORD>(wLinkID) % static_cast<DWORD>(nOffsetX))
        .Str();
  }
  return (CVLMClient_TextFormat(L"<control Type = slotradio ID = %d Left = 229 Right = 380 Top = 653 Bottom = 690 Path = "
                                L"\"gui/image/task.tga\" HV = 1 \t\t\t   Text = \"%d\" Font = %s Size = %d Algin = 5 OffsetX = %d />") %
          static_cast<DWORD>(wLinkID) % dwCount % g_Global.m_GUI_Mgr.m_strFontW %
          static_cast<DWORD>(g_Global.m_GUI_Mgr.GetClientFontSize(1)) % static_cast<DWORD>(nOffsetX))
      .Str();
}

// Puts icons into slot controls that already exist in the container. Slots are matched by order
// alone: IDs run up from wFirstID through common items, experience, money, contribution,
// construction, profession items and chance items, and a zero entry uses no ID. The markup that
// created the slots must follow the same order, or icons land on the wrong rewards.
void CVLMClient_GUI_Task::FillAwardSlots(const CVLMClient_TaskMgr::CTaskAward& award, CRXGUI_Cooking* pContainer,
                                         WORD wFirstID, DWORD* pPin) {
  if (pContainer == nullptr) return;
  WORD wID = wFirstID;
  // kind: 0 an item, 1 an amount (its resource row), 2 a common item.
  auto slot = [&](int nKind, DWORD dwValue) {
    // The ID advances even when its control is missing, so the rewards after it keep their own
    // slots.
    const WORD wSlot = wID++;
    CRXGUI_SlotRadioButton* radio = dynamic_cast<CRXGUI_SlotRadioButton*>(pContainer->Query(wSlot));
    if (radio == nullptr) return;
    CRXGUI_ImageList& icon = radio->m_SlotImage[1];
    // An icon's ID lies 2000 above its slot's: with first ID 100, one common item and experience
    // use slots 100 and 101 and icons 2100 and 2101.
    const WORD wIcon = static_cast<WORD>(wSlot + 2000);
    if (nKind == 1) {
      CVLMClient_GUI_ItemIcon::Create(icon, g_Global.m_TableItemResMgr.Query(static_cast<int>(dwValue)), wIcon,
                                      static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
    } else {
      CVLMClient_GUI_ItemIcon::CreateForType(icon, dwValue, wIcon);
    }
    // A common item can be chosen when the caller gives a pin to hold the choice; without one each
    // slot is disabled and just shows its reward.
    if (nKind == 2 && pPin != nullptr) {
      radio->Disable(0);
      radio->SetPin(pPin);
    } else {
      radio->Disable(1);
    }
  };
  for (const auto& item : award.m_CommonItems) {
    if (item.m_dwTypeID != 0) slot(2, item.m_dwTypeID);
  }
  if (award.m_dwExp != 0) slot(1, 4);
  // The money type doubles as the resource row, so it must stay within 0 to 3; row 4 is
  // experience.
  if (award.m_dwMoney != 0 && award.m_byMoneyType <= 3) slot(1, award.m_byMoneyType);
  if (award.m_dwContribution != 0) slot(1, 30);
  if (award.m_dwConstruction != 0) slot(1, 31);
  for (const auto& item : award.m_ProfessionItems) {
    if (item.m_dwTypeID != 0) slot(0, item.m_dwTypeID);
  }
  for (const auto& item : award.m_ChanceItems) {
    if (item.m_dwTypeID != 0) slot(0, item.m_dwTypeID);
  }
}

// Returns an empty text unless the quest is accepted, its step and state exist in the table and
// the state's m_dwB is set. Callers put the result in place of TaskTrans, so an empty one simply
// removes that word.
std::wstring CVLMClient_GUI_Task::BuildTransLink(DWORD dwQuest) {
  const CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(dwQuest) : nullptr;
  if (task == nullptr) return std::wstring();
  const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwQuest);
  const CVLMCommon_Table_TaskStep* step = row != nullptr ? row->Step(task->m_dwStep) : nullptr;
  // The state indexes m_States below and is therefore held against the array's length first.
  if (step == nullptr || task->m_byState >= CVLMCommon_Table_TaskStep::msc_dwStates) return std::wstring();
  if (step->m_States[task->m_byState].m_dwB == 0) return std::wstring();
  const CVLMClient_Table_ShowInfo* text = g_Global.m_TableShowInfoMgr.Query(7702);
  if (text == nullptr) return std::wstring();
  return (CVLMClient_TextFormat(text->m_wstrText) % dwQuest % dwQuest).Str();
}

// Names with a mark are filled up to 13 characters with wide spaces so that the marks line up: a
// name of 5 gets 8 spaces. Longer names are not cut, and states other than 2 and 5 leave the name
// as it is.
std::wstring CVLMClient_GUI_Task::AppendStateMark(const std::wstring& strName, BYTE byState) {
  std::wstring name = strName;
  if (byState == 2 || byState == 5) {
    while (name.size() < 13) name.push_back(L'\x3000');
    name += byState == 2 ? L"【完成】" : L"【失败】";
  }
  return name;
}

// Builds the whole detail page as one markup text, in the order goal, tip, activity level, choice,
// rewards, chance rewards and description. An empty result means the quest is not accepted, and
// ShowDetail then leaves the page as it was.
std::wstring CVLMClient_GUI_Task::BuildTaskDetail(DWORD dwQuest) {
  const CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(dwQuest) : nullptr;
  if (task == nullptr) return std::wstring();
  std::wstring t =
      L"<br Gap = 5 /><control Type = image Left = 0 Right = 228 Top = 569 Bottom = 592 DestWidth = 229 DestHeight = 24 "
      L"Path = \"gui/image/task.tga\" HV = 0/>";
  // The done text is used in state 2 when there is one; otherwise the tracking text stays, so a
  // finished quest without its own text still shows a goal.
  const std::wstring goalText = task->m_byState == 2 && !task->m_strDone.empty() ? task->m_strDone : task->m_strTrack;
  // The quest text goes through MarkupText before the link is inserted, because the link is markup
  // itself and must not be converted with it.
  const std::wstring goal = Replace(vlm_markup::MarkupText(goalText), L"TaskTrans", BuildTransLink(dwQuest));
  t += L"<br Gap = 6 /><char>\x3000\x3000" + goal + L"</char>";
  if (!task->m_strTip.empty()) {
    // The tip closes the surrounding div to change the colour and opens a new one afterwards,
    // which the closing div at the end of the page needs as its partner.
    t += L"<br Gap = 10 /></div><div Algin = Left Color = ffff0012><char>\x3000\x3000小提示：" +
         vlm_markup::MarkupText(task->m_strTip) + L"</char></div><div Algin = Left Color = ff542102>";
  }
  t += L"<br Gap = 23 />";
  if (task->m_byType == 5) {
    if (const CVLMClient_Table_ShowInfo* text = g_Global.m_TableShowInfoMgr.Query(2008)) {
      t += (CVLMClient_TextFormat(text->m_wstrText) % CVLMClient_GUI_NpcDlg::GetActivityLevelText(mgr->m_byHuoDong38Level, true))
               .Str();
    }
  }
  if (!task->m_strChoiceXML.empty()) {
    t += L"<control Type = image Left = 0 Right = 228 Top = 641 Bottom = 664 DestWidth = 229 DestHeight = 24 Path = "
         L"\"gui/image/task.tga\" HV = 0/><br Gap = 10 />" +
         task->m_strChoiceXML + L"<br Gap = 10 />";
  }
  t += L"<control Type = image Left = 0 Right = 228 Top = 665 Bottom = 688 DestWidth = 229 DestHeight = 24 Path = "
       L"\"gui/image/task.tga\" HV = 0/><br Gap = 10 />" +
       task->m_strAwardXML + L"<br Gap = 10 />";
  if (!task->m_strChanceXML.empty()) {
    t += L"<control Type = image Left = 0 Right = 228 Top = 689 Bottom = 712 DestWidth = 229 DestHeight = 24 Path = "
         L"\"gui/image/task.tga\" HV = 0/><br Gap = 10 />" +
         task->m_strChanceXML + L"<br Gap = 14 />";
  }
  if (task->m_byType != 6) {
    t += L"<br Gap = 13 /><control Type = image Left = 0 Right = 228 Top = 545 Bottom = 568 DestWidth = 229 DestHeight = 24 "
         L"Path = \"gui/image/task.tga\" HV = 0/><br Gap = 6 /><char>\x3000\x3000" +
         vlm_markup::MarkupText(task->m_strDesc) + L"</char>";
  }
  return L"<Root><div Algin = Left Color = ff542102>" + t + L"<br Gap = 10 /></div></Root>";
}

// Appends one radio line to the list and records what it stands for: a quest ID for accepted
// quests, a map group for offers. The builders set m_dwNextRadio to the first ID before the first
// call.
void CVLMClient_GUI_Task::AddListEntry(DWORD dwID, const std::wstring& strName, int bAccepted, BYTE byState) {
  CRXGUI_Cooking* list = List();
  if (list == nullptr) return;
  const DWORD dwRadio = m_dwNextRadio;
  const std::wstring xml =
      (CVLMClient_TextFormat(L"<control Type = radio Left = 0 Right = 228 Top = 830 Bottom = 913 \t\tID = %d Path = "
                             L"\"gui/image/task.tga\" Text = \"  %s\" Size = %d Font = %s Algin = 0 HV = 0/><br Gap = 0 />") %
       dwRadio % vlm_markup::MarkupText(strName) % static_cast<DWORD>(g_Global.m_GUI_Mgr.GetClientFontSize(1)) %
       g_Global.m_GUI_Mgr.m_strFontW)
          .Str();
  list->SetXML((L"<Root><div Algin = Center>" + xml + L"</div></Root>").c_str(), 1, 1, 0);
  if (CRXGUI_RadioButton* radio = dynamic_cast<CRXGUI_RadioButton*>(list->Query(static_cast<WORD>(dwRadio)))) {
    // Accepted quests and offers have separate pins, so each tab remembers its own selected line.
    radio->SetPin(bAccepted != 0 ? &m_dwAcceptedPin : &m_dwOffersPin);
    DWORD colour = 0xffffffffu;
    const CVLMClient_TaskMgr* mgr = Mgr();
    if (mgr != nullptr && bAccepted != 0 && mgr->IsTracked(dwID)) colour = 0xffffff00u;
    // Tested last, so a failed quest is red even when it is tracked, which alone would make it
    // yellow.
    if (byState == 5) colour = 0xffff0000u;
    radio->SetText(L"  " + vlm_markup::MarkupText(strName), 0, colour, g_Global.m_GUI_Mgr.m_strFont,
                   g_Global.m_GUI_Mgr.GetClientFontSize(9), 228);
    const bool pinned = bAccepted != 0 ? dwID == m_dwShownQuest : dwID == m_dwShownGroup;
    if (pinned) radio->Check(1);
  }
  // Entries are overwritten as IDs are reused, but a shorter list leaves old ones behind. Readers
  // therefore also check that the ID is below m_dwNextRadio.
  m_RadioMap[dwRadio] = dwID;
  ++m_dwNextRadio;
}

void CVLMClient_GUI_Task::AddGroupHeader(DWORD dwCategory) {
  CRXGUI_Cooking* list = List();
  if (list == nullptr) return;
  const wchar_t* names[] = {L"\x3000主线任务", L"\x3000支线任务", L"\x3000日常任务", L"\x3000家族任务"};
  // The category indexes the four names and must be 28 to 31; the offer list uses the first three.
  if (dwCategory < 28 || dwCategory > 31) return;
  const std::wstring xml = L"<Root><div Algin = Left><char Font = " + g_Global.m_GUI_Mgr.m_strFontW +
                           L" Color = ffff9600>" + names[dwCategory - 28] + L"</char><br Gap = 4 /></div></Root>";
  // The first header replaces the old content of the list and the later ones are appended, so a
  // build has to start with category 28.
  list->SetXML(xml.c_str(), dwCategory == 28 ? 0 : 1, 1, 0);
}

// Exactly one of the two buttons is shown. Without a hero the quest counts as not tracked.
void CVLMClient_GUI_Task::SetTrackButtons(DWORD dwQuest) {
  const CVLMClient_TaskMgr* mgr = Mgr();
  const bool tracked = mgr != nullptr && mgr->IsTracked(dwQuest);
  if (CRXGUI_Control* track = Query(C_TRACK)) track->Show(tracked ? 0 : 1);
  if (CRXGUI_Control* untrack = Query(C_UNTRACK)) untrack->Show(tracked ? 1 : 0);
}

// Rebuilds the accepted quests under their four headers with radios from 100 up, then shows the
// pinned line again. bClear also empties the detail and scrolls the list to the top; without it
// the scroll position is left alone.
void CVLMClient_GUI_Task::BuildTaskList(int bClear) {
  if (bClear != 0) ClearDetail();
  m_dwNextRadio = 100;
  const CVLMClient_TaskMgr* mgr = Mgr();
  for (DWORD category = 28; category <= 31; ++category) {
    AddGroupHeader(category);
    // A closed group, or a missing hero, still shows the header but no lines.
    if (!m_GroupFlags[category - 28] || mgr == nullptr) continue;
    for (const CVLMClient_TaskMgr::CTask& task : mgr->m_vecTasks) {
      const BYTE t = task.m_byType;
      // Type 0 goes under the first header, 1 under the second, 2 to 6 under the third and 7 under
      // the fourth. A quest of another type is not listed.
      const bool in = category == 28 ? t == 0 : category == 29 ? t == 1 : category == 30 ? (t >= 2 && t <= 6) : t == 7;
      if (in) AddListEntry(task.m_dwID, AppendStateMark(task.m_strName, task.m_byState), 1, task.m_byState);
    }
  }
  if (m_dwAcceptedPin == 0) m_dwAcceptedPin = 100;
  if (m_dwSelectQuest != 0) {
    for (const auto& entry : m_RadioMap) {
      // Entries outside this build's range are passed over, since the map can still hold lines of
      // the offer list or of a longer list.
      if (entry.first >= 100 && entry.first < m_dwNextRadio && entry.second == m_dwSelectQuest) m_dwAcceptedPin = entry.first;
    }
    // The request to select a quest is used up by one build, even when the quest's group is closed
    // and no line matched.
    m_dwSelectQuest = 0;
  }
  Refit(C_LIST, bClear != 0);
  auto pinned = m_RadioMap.find(m_dwAcceptedPin);
  if (pinned != m_RadioMap.end() && m_dwAcceptedPin < m_dwNextRadio) {
    ShowDetail(pinned->second);
    SetTrackButtons(pinned->second);
  }
}

// Lists the maps that have offers, once for each offer type found there, with radios from 1000 up
// so that they do not collide with accepted quests numbered from 100.
void CVLMClient_GUI_Task::BuildOfferList(int bClear) {
  if (bClear != 0) ClearDetail();
  m_dwNextRadio = 1000;
  const CVLMClient_TaskMgr* mgr = Mgr();
  const DWORD bases[] = {100000, 1000000, 10000000};
  for (DWORD i = 0; i < 3; ++i) {
    AddGroupHeader(28 + i);
    if (!m_GroupFlags[3 + i] || mgr == nullptr) continue;
    for (const auto& list : mgr->m_OffersByMap) {
      if (!mgr->HasTaskOnMap(list.first, static_cast<BYTE>(i))) continue;
      const CVLMCommon_Table_Map* map = CVLMCommon::m_TableMapMgr.Query(list.first);
      if (map == nullptr) continue;
      // One number carries both type and map: map 25 becomes 100025 for type 0, 1000025 for type 1
      // and 10000025 for type 2. ShowOffersOnMap takes it apart again, so both must use the same
      // bases. State 2 here merely keeps the line from being coloured as failed.
      AddListEntry(list.first + bases[i], map->m_wstrName, 0, 2);
    }
  }
  if (m_dwOffersPin == 0) m_dwOffersPin = 1000;
  Refit(C_LIST, bClear != 0);
  auto pinned = m_RadioMap.find(m_dwOffersPin);
  if (pinned != m_RadioMap.end() && m_dwOffersPin < m_dwNextRadio) ShowOffersOnMap(pinned->second);
}

// Fills the detail page with an accepted quest and remembers it as shown. The quest must belong to
// the pinned radio; for any other one the page is made visible but its content stays.
void CVLMClient_GUI_Task::ShowDetail(DWORD dwQuest) {
  CRXGUI_Cooking* detail = Detail();
  if (detail == nullptr) return;
  detail->Show(1);
  auto pinned = m_RadioMap.find(m_dwAcceptedPin);
  if (pinned == m_RadioMap.end() || pinned->second != dwQuest) return;
  const std::wstring xml = BuildTaskDetail(dwQuest);
  if (xml.empty()) return;
  detail->SetXML(xml.c_str(), 0, 1, 0);
  const CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(dwQuest) : nullptr;
  // The slots exist only once SetXML has built the page, so the icons follow it. The null pin
  // makes the rewards here display only.
  if (task != nullptr) FillAwardSlots(task->m_Award, detail, task->m_wFirstLink, nullptr);
  m_dwShownQuest = dwQuest;
  Refit(C_DETAIL, true);
}

void CVLMClient_GUI_Task::ShowOffersOnMap(DWORD dwGroup) {
  BYTE byType = 0;
  DWORD dwMap = 0;
  // The largest base is tested first, since a number above it is also above the smaller ones:
  // 10000025 gives type 2 and map 25.
  if (dwGroup > 10000000) byType = 2, dwMap = dwGroup - 10000000;
  else if (dwGroup > 1000000) byType = 1, dwMap = dwGroup - 1000000;
  else if (dwGroup > 100000) byType = 0, dwMap = dwGroup - 100000;
  else return;
  const CVLMCommon_Table_Map* map = CVLMCommon::m_TableMapMgr.Query(dwMap);
  CRXGUI_Cooking* detail = Detail();
  const CVLMClient_TaskMgr* mgr = Mgr();
  if (map == nullptr || detail == nullptr || mgr == nullptr) return;
  detail->SetPlainText(L"", 0, 1);
  // No quest is shown any more. Clicking the same quest later on the accepted tab therefore draws
  // it again instead of being skipped as already shown.
  m_dwShownQuest = 0;
  detail->Show(1);
  m_dwShownGroup = dwGroup;
  DWORD dwClick = 100;
  auto list = mgr->m_OffersByMap.find(dwMap);
  if (list != mgr->m_OffersByMap.end()) {
    for (DWORD dwID : list->second) {
      auto offer = mgr->m_Offers.find(dwID);
      // The map's list can name offers of other types or ones no longer present; both are passed
      // over.
      if (offer == mgr->m_Offers.end() || offer->second.m_byType != byType) continue;
      const CVLMClient_Table_NPC* npc = g_Global.m_TableNPCMgr.Query(static_cast<int>(offer->second.m_dwNpcTypeID));
      if (npc == nullptr) continue;
      // The giver's name becomes a link whose data joins map and NPC type, such as Mapx25x301. A
      // click brings that text back in event 1501, which hands it to the auto walk. ClickID rises
      // with each block, so the links on one page stay distinct.
      std::wstring block = L"<char Color = ff542102>【" + vlm_markup::MarkupText(offer->second.m_strName) +
                           L"】</char><br Gap = 6 /><char>\x3000\x3000" + vlm_markup::MarkupText(map->m_wstrName) +
                           L"的</char><char FoucsColor = ff00ff00 DownColor = ff0699d9 ClickID = " + Num(dwClick) +
                           L" Data = Mapx" + Num(dwMap) + L"x" + Num(offer->second.m_dwNpcTypeID) +
                           L" UnderLine = ff0699d9 Color = ff0699d9>" + vlm_markup::MarkupText(npc->m_wstrName) +
                           L"</char><char>好像有事找你</char>";
      auto info = m_MapInfos.find(dwMap);
      if (info != m_MapInfos.end()) block += vlm_markup::MarkupText(info->second);
      detail->SetXML((L"<Root><div Algin = Left Color = ff542102><br Gap = 5 />" + block + L"</div></Root>").c_str(), 1, 1, 0);
      ++dwClick;
    }
  }
  detail->SetXML(L"<Root><div Algin = Left><br Gap = 10 /></div></Root>", 1, 1, 0);
  Refit(C_DETAIL, true);
}

// Resetting the shown quest matters as much as emptying the text: the click handler redraws a line
// only when its quest differs from the shown one.
void CVLMClient_GUI_Task::ClearDetail() {
  if (CRXGUI_Cooking* detail = Detail()) detail->SetPlainText(L"", 0, 1);
  m_dwShownQuest = 0;
  Refit(C_DETAIL, true);
}

// Does nothing for a nonzero flag or when the other tab is open, as switching tabs rebuilds the
// list anyway. On the offers tab dwQuest is compared with a group number (base plus map), not with
// a quest ID.
void CVLMClient_GUI_Task::OnTaskChanged(int nFlag, DWORD dwTab, DWORD dwQuest) {
  if (nFlag != 0 || dwTab != m_dwCurTab) return;
  if (dwTab == C_TAB_ACCEPTED) {
    if (dwQuest == m_dwShownQuest) {
      ClearDetail();
      // The shown entry may have left the list, so the selection falls back to the first line.
      m_dwAcceptedPin = 100;
    }
    if (m_GroupFlags[0] || m_GroupFlags[1] || m_GroupFlags[2]) BuildTaskList(1);
  } else if (dwTab == C_TAB_OFFERS) {
    if (dwQuest == m_dwShownGroup) {
      ClearDetail();
      m_dwOffersPin = 1000;
    }
    if (m_GroupFlags[3] || m_GroupFlags[4] || m_GroupFlags[5]) BuildOfferList(1);
  }
}

// Remembers the new quest so that the next BuildTaskList pins its line. For types 0 and 1 the
// group is opened and the list rebuilt at once; for other types the selection waits until the list
// is next built.
void CVLMClient_GUI_Task::OnTaskAdded(DWORD dwQuest, BYTE byType) {
  m_dwSelectQuest = dwQuest;
  if (byType <= 1) {
    m_GroupFlags[byType] = true;
    BuildTaskList(1);
  }
  m_dwCurTab = C_TAB_ACCEPTED;
}

// The page of a type 5 quest contains the activity level, so it is drawn again when that quest is
// the one shown on the accepted tab.
void CVLMClient_GUI_Task::RefreshActivityDetail() {
  const CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(m_dwShownQuest) : nullptr;
  if (m_dwCurTab == C_TAB_ACCEPTED && task != nullptr && task->m_byType == 5) ShowDetail(m_dwShownQuest);
}

// Returns to the accepted tab with a fresh list and then hides the window, so the tips tab never
// stays selected.
void CVLMClient_GUI_Task::OpenActivityTips() {
  m_dwCurTab = C_TAB_ACCEPTED;
  BuildTaskList(1);
  Show(0);
}

// Lets the Lua function build the text of a type 6 quest. It returns an empty text when the quest
// is not accepted, is of another type, or the script or table row is missing, and also when the
// call fails.
std::wstring CVLMClient_GUI_Task::GetStageTaskText(DWORD dwQuest) {
  const CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(dwQuest) : nullptr;
  const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwQuest);
  lua_State* L = g_Global.m_Scrpit.m_pLuaState;
  if (task == nullptr || task->m_byType != 6 || row == nullptr || L == nullptr) return std::wstring();
  const std::wstring goalText = task->m_byState == 2 && !task->m_strDone.empty() ? task->m_strDone : task->m_strTrack;
  // The order of these seven texts is the order of the script function's arguments; a change here
  // needs the same change in the script.
  const std::wstring texts[7] = {vlm_markup::MarkupText(row->m_wstrName),
                                 Replace(vlm_markup::MarkupText(goalText), L"TaskTrans", BuildTransLink(dwQuest)),
                                 vlm_markup::MarkupText(task->m_strTip),
                                 task->m_strChoiceXML,
                                 task->m_strAwardXML,
                                 task->m_strChanceXML,
                                 vlm_markup::MarkupText(task->m_strDesc)};
  // The stack height is kept and restored at the end, which removes the result, the error text or
  // a value that was not a function, whichever path was taken.
  const int top = lua_gettop(L);
  lua_getglobal(L, "HS_GetChuangGuanTaskTextString");
  std::wstring result;
  if (!lua_isfunction(L, -1)) {
    MessageBoxW(nullptr, L"未知错误", L"调用脚本函数失败", MB_OK);
  } else {
    for (const std::wstring& t : texts) {
      std::string narrow;
      CRXKernel_String::Unicode2Ansi(t.c_str(), narrow);
      lua_pushstring(L, narrow.c_str());
    }
    if (lua_pcall(L, 7, 1, 0) != LUA_OK) {
      std::wstring error;
      // After a failed call the error value is on top of the stack; it may not be a string, in
      // which case lua_tostring gives null.
      const char* e = lua_tostring(L, -1);
      CRXKernel_String::Ansi2Unicode(e != nullptr ? e : "", error);
      MessageBoxW(nullptr, error.c_str(), L"调用脚本函数失败", MB_OK);
    } else if (const char* out = lua_tostring(L, -1)) {
      CRXKernel_String::Ansi2Unicode(out, result);
    }
  }
  lua_settop(L, top);
  return result;
}

// Shows the tip of a reward slot on the detail page. Returns 1 when a tip was opened, which the
// hover handler uses to remember the slot, and 0 when the slot is no known link.
int CVLMClient_GUI_Task::ShowLinkTip(DWORD dwQuest, WORD wSlot) {
  const CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(dwQuest) : nullptr;
  CRXGUI_Cooking* detail = Detail();
  if (task == nullptr || detail == nullptr) return 0;
  auto link = mgr->m_Links.find(wSlot);
  CRXGUI_Control* control = detail->Query(wSlot);
  if (link == mgr->m_Links.end() || control == nullptr) return 0;
  const DWORD dwReward = link->second.first;
  const CVLMClient_TaskMgr::CTaskAward& a = task->m_Award;
  std::wstring tip;
  // The link's first value tells the reward: 0 to 3 a money type, 4 experience, 30 contribution,
  // 31 construction, and anything else an item type. These match the rows FillAwardSlots uses for
  // its icons.
  if (dwReward <= 3) {
    tip = CVLMClient_Hero::FormatMoneyXML(static_cast<BYTE>(dwReward), a.m_dwMoney, L"ffffffff", L"ff1c1c1c");
  } else if (dwReward == 4) {
    tip = (CVLMClient_TextFormat(L"经验：%d") % a.m_dwExp).Str();
  } else if (dwReward == 30) {
    tip = (CVLMClient_TextFormat(L"贡献度：%d") % a.m_dwContribution).Str();
  } else if (dwReward == 31) {
    tip = (CVLMClient_TextFormat(L"建设度：%d") % a.m_dwConstruction).Str();
  } else {
    // Controls are placed relative to their parent, so the dialog's and the page's offsets are
    // added to get the position for the tip.
    const int pos[2] = {m_nX + detail->m_nX, m_nY + detail->m_nY};
    g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, dwReward, nullptr, 8, true, 5);
    return 1;
  }
  CVLMClient_GUI_ToolTip* tooltip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  if (tooltip == nullptr) return 0;
  tooltip->SetText(L"<Root><div Algin = Center><char Stroke = ff000000>" + tip + L"</char></div></Root>", 100);
  tooltip->SetPos(m_nX + detail->m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + detail->m_nY + control->m_nY);
  tooltip->Show(1);
  return 1;
}

int CVLMClient_GUI_Task::OnCommand(DWORD wParam, long lParam) {
  // The base dialog goes first, and a command it has taken is not handled again here.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wControl = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_TaskMgr* mgr = Mgr();
  CVLMClient_GUI_TaskPanes* panes = g_Global.m_GUI_Mgr.m_Chain.m_pTaskPanes;
  // The quest behind the selected line, or 0 when the pin has no entry; the callers treat 0 as
  // nothing selected.
  auto pinnedQuest = [this]() -> DWORD {
    auto it = m_RadioMap.find(m_dwAcceptedPin);
    return it != m_RadioMap.end() ? it->second : 0;
  };
  switch (wEvent) {
    case 1301: {
      if (wControl == C_TAB_ACCEPTED || wControl == 26) {
        m_dwCurTab = C_TAB_ACCEPTED;
        BuildTaskList(1);
        return 1;
      }
      if (wControl == C_TAB_OFFERS) {
        m_dwCurTab = C_TAB_OFFERS;
        BuildOfferList(1);
        return 1;
      }
      if (wControl == C_TAB_TIPS) {
        OpenActivityTips();
        return 1;
      }
      auto line = m_RadioMap.find(wControl);
      // An ID at or above m_dwNextRadio belongs to an earlier, longer list and is not acted on.
      if (line == m_RadioMap.end() || wControl >= m_dwNextRadio) return 0;
      if (m_dwCurTab == C_TAB_ACCEPTED) {
        // The pin has to be set before ShowDetail, which compares the quest with the pinned line.
        m_dwAcceptedPin = wControl;
        if (line->second != m_dwShownQuest) ShowDetail(line->second);
        SetTrackButtons(line->second);
      } else {
        m_dwOffersPin = wControl;
        ShowOffersOnMap(line->second);
      }
      return 1;
    }
    case 1101:
      switch (wControl) {
        case C_TRACK:
          // The buttons change over only when the track pane reports success, so a refused request
          // leaves them as they were.
          if (m_dwCurTab == C_TAB_ACCEPTED && pinnedQuest() != 0 && panes != nullptr && panes->AddTrack(pinnedQuest()) != 0) {
            SetTrackButtons(pinnedQuest());
          }
          return 1;
        case C_UNTRACK:
          if (m_dwCurTab == C_TAB_ACCEPTED && pinnedQuest() != 0 && panes != nullptr && panes->RemoveTrack(pinnedQuest()) != 0) {
            SetTrackButtons(pinnedQuest());
          }
          return 1;
        case C_ABANDON: {
          const DWORD dwQuest = pinnedQuest();
          if (m_dwCurTab != C_TAB_ACCEPTED || mgr == nullptr || mgr->GetTask(dwQuest) == nullptr) return 1;
          // A result of 0 from the lock check stops here, before the question is asked. The
          // confirm box carries the quest ID with purpose 28; nothing is abandoned in this handler
          // itself.
          if (g_Global.m_PWD2.CheckLock() == 0) return 1;
          const CVLMClient_Table_ShowInfo* text = g_Global.m_TableShowInfoMgr.Query(2004);
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(text != nullptr ? text->m_wstrText : std::wstring(), 28,
                                                      static_cast<int>(dwQuest));
          return 1;
        }
        case C_CLOSE: Show(0); return 1;
        case C_HINT_CLOSE:
          if (CRXGUI_Control* c = Query(C_HINT_CLOSE)) c->Show(0);
          if (CRXGUI_Control* c = Query(C_HINT)) c->Show(0);
          return 1;
        default: return 0;
      }
    case 1501: {
      CRXGUI_Cooking* detail = Detail();
      if (detail == nullptr || detail->m_listClickData.empty() || g_Global.m_pHero == nullptr) return 1;
      // The link is copied before the list is cleared, because clearing destroys the string it
      // came from.
      const std::wstring link = detail->m_listClickData.back();
      detail->m_listClickData.clear();
      g_Global.m_pHero->m_AutoWalk.DoLink(link);
      return 1;
    }
    case 1001: {
      const DWORD dwQuest = pinnedQuest();
      // The slot is remembered only if its tip opened, so the leave event below knows whether
      // there is something to hide.
      if (dwQuest != 0 && ShowLinkTip(dwQuest, wControl) != 0) m_wHovered = wControl;
      return 0;
    }
    case 1002:
      // Leaving a different control must not hide the tip of the slot now hovered.
      if (m_wHovered != 0 && wControl == m_wHovered) {
        if (CVLMClient_GUI_ToolTip* tooltip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tooltip->Show(0);
        // ShowLinkTip opens either the plain tooltip or an item tip, so both kinds are hidden.
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_wHovered = 0;
      }
      return 0;
    case 1803: return 1;
    default: return 0;
  }
}
