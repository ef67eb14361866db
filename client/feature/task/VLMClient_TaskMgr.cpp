/*
 * Keeps the hero's quest state on the client: accepted quests, the tracked list, the offers by id
 * and by map, the reward links and the pending item hand-in. Message handlers decode into locals
 * or a fresh record, update these lists, and then tell the quest log, the tracking panes and the
 * other windows that exist. Both accept messages end in Accept, and later progress goes through
 * OnTaskCounters and ChangeState. NPC marks are derived data, computed again from quests, offers
 * and the flag list by RefreshNpcQuestFlags after a change to them.
 */
#include "VLMClient_TaskMgr.h"

#include <algorithm>
#include <cstring>

#include <boost/format.hpp>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_GUI_CopyInfo.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_GUI_TaskNeedItem.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMCommon_Table_TaskMgr.h"

namespace {

// The quest type of the stage challenge's quests.
constexpr BYTE kStageQuestType = 6;

// The step texts of a step row (TaskStep.txt texts 1 to 10).
enum STEP_TEXT : DWORD {
  T_MAIN = 0,
  T_HANDIN = 1,
  T_TRACK = 2,
  T_DONE = 3,
  T_EXTRA = 4,
  T_TIP = 5,
  T_NOTICE = 6,
  T_TALK = 7,
};

// A cell holding "0" counts as no text, the same as a missing step or an index past the last text,
// so callers can pass the result of a failed table lookup straight in.
std::wstring StepText(const CVLMCommon_Table_TaskStep* pStep, DWORD dwText) {
  if (pStep == nullptr || dwText >= CVLMCommon_Table_TaskStep::msc_dwTexts) return std::wstring();
  const std::wstring& text = pStep->m_wstrTexts[dwText];
  return text == L"0" ? std::wstring() : text;
}

std::wstring HeroName() { return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring(); }

std::wstring ReplaceAll(std::wstring text, const std::wstring& what, const std::wstring& with) {
  if (what.empty()) return text;
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again and the loop ends. An empty search text would match at each position,
  // hence the early return.
  for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// A green notice (colour 0), copied to chat.
void Notice(const std::wstring& strText) {
  if (CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) rolling->AddText(strText, 0, 1);
}

// A notice of a client text in its own colour.
void NoticeText(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row == nullptr || rolling == nullptr) return;
  rolling->AddText(row->m_wstrText, static_cast<BYTE>(row->m_nKind), 1);
}

// UTF-16 units of a message field up to its terminator or the field's end, as wide text.
std::wstring FieldText(CVLMClient_MsgCursor& cur, DWORD dwUnits) {
  std::wstring text;
  bool bEnded = false;
  for (DWORD i = 0; i < dwUnits; ++i) {
    WORD w = 0;
    if (!cur.U16(w)) break;
    // Reading goes on after the terminator so that the cursor ends at the field's end. A
    // two-letter name in a field of 8 units still uses up 16 bytes, and the next field is read
    // from its right place.
    if (w == 0) bEnded = true;
    if (!bEnded) text.push_back(static_cast<wchar_t>(w));
  }
  return text;
}

// "%s 第%d环" of (name, ring).
std::wstring RingName(const std::wstring& strName, DWORD dwRing) {
  return (CVLMClient_TextFormat(L"%s 第%d环") % strName % dwRing).Str();
}

// The counters filled into a template from the table; false (with the reason) when the
// template takes another number of values than there are.
bool FillCounters(const std::wstring& strTemplate, const DWORD* pValues, DWORD dwCount, std::wstring& out,
                  std::wstring& reason) {
  boost::wformat format;
  try {
    // With all error bits set, boost throws on a malformed template or a wrong argument, and the
    // catch below turns that into a false return with a reason.
    format.exceptions(boost::io::all_error_bits);
    format.parse(strTemplate);
    // Checked before any value is fed in: "%d/%d" expects 2 values, so it passes with a count of 2
    // and is refused with a count of 1 or 3.
    if (format.expected_args() != static_cast<int>(dwCount)) {
      reason = L"expected " + std::to_wstring(format.expected_args()) + L" values";
      return false;
    }
    for (DWORD i = 0; i < dwCount; ++i) format % pValues[i];
    out = format.str();
    return true;
  } catch (const std::exception& e) {
    const std::string what = e.what();
    reason.assign(what.begin(), what.end());
    return false;
  }
}

CVLMClient_GUI_Task* Log() { return g_Global.m_GUI_Mgr.m_Chain.m_pTask; }
CVLMClient_GUI_TaskPanes* Panes() { return g_Global.m_GUI_Mgr.m_Chain.m_pTaskPanes; }

}  // namespace

// The four money entries of the table row are, in order, money, experience, contribution and
// construction. A null award leaves the target as it was, so the caller resets it beforehand.
void CVLMClient_TaskMgr::CTaskAward::Assign(const CVLMCommon_Table_Task::CAward* pAward, BYTE byProfession) {
  if (pAward == nullptr) return;
  m_byMoneyType = pAward->m_byMoneyType;
  m_dwMoney = pAward->m_dwMoney[0];
  m_dwExp = pAward->m_dwMoney[1];
  m_dwContribution = pAward->m_dwMoney[2];
  m_dwConstruction = pAward->m_dwMoney[3];
  auto copy = [](CItem& to, const CVLMCommon_Table_Task::CAwardItem& from) {
    to.m_dwTypeID = from.m_dwTypeID;
    to.m_byCount = from.m_byCount;
    to.m_byReserve = from.m_byReserve;
    to.m_byFlag = from.m_byFlag;
  };
  // The profession picks a row of the item table, so it is checked against the row count first;
  // outside the range the profession items keep their earlier values while the rest is still
  // copied.
  if (byProfession < CVLMCommon_Table_Task::msc_dwProfessions) {
    for (DWORD i = 0; i < 2; ++i) copy(m_ProfessionItems[i], pAward->m_ProfessionItems[byProfession][i]);
  }
  for (DWORD i = 0; i < 4; ++i) copy(m_CommonItems[i], pAward->m_SelectItems[i]);
  for (DWORD i = 0; i < 2; ++i) {
    copy(m_ChanceItems[i], pAward->m_RandomItems[i]);
    m_dChances[i] = pAward->m_dRandomGaiLv[i];
  }
}

// ---- the records ----

const CVLMClient_TaskMgr::CTask* CVLMClient_TaskMgr::GetTask(DWORD dwID) const {
  for (const CTask& task : m_vecTasks) {
    if (task.m_dwID == dwID) return &task;
  }
  return nullptr;
}

CVLMClient_TaskMgr::CTask* CVLMClient_TaskMgr::GetTask(DWORD dwID) {
  for (CTask& task : m_vecTasks) {
    if (task.m_dwID == dwID) return &task;
  }
  return nullptr;
}

bool CVLMClient_TaskMgr::IsTracked(DWORD dwID) const {
  return std::find(m_Tracked.begin(), m_Tracked.end(), dwID) != m_Tracked.end();
}

// Goes through the quests in list order, where new ones are appended, so the longest-held
// trackable quest comes first. 0 means there is none.
DWORD CVLMClient_TaskMgr::GetFirstUntracked() const {
  for (const CTask& task : m_vecTasks) {
    if (!IsTracked(task.m_dwID) && task.m_dwTrackable != 0) return task.m_dwID;
  }
  return 0;
}

// Drops the record and the tracked entry together, so the panes have no id left without a quest. A
// pointer from GetTask to this record is invalid afterwards. An unknown id changes nothing.
void CVLMClient_TaskMgr::RemoveTask(DWORD dwID) {
  for (auto it = m_vecTasks.begin(); it != m_vecTasks.end(); ++it) {
    if (it->m_dwID == dwID) {
      m_vecTasks.erase(it);
      break;
    }
  }
  auto tracked = std::find(m_Tracked.begin(), m_Tracked.end(), dwID);
  if (tracked != m_Tracked.end()) m_Tracked.erase(tracked);
}

// Links are keyed by link id, so a search by reward has to scan them; the first match supplies the
// flag. The result 0 stands both for no link and for a link whose flag is 0.
DWORD CVLMClient_TaskMgr::GetLinkFlag(DWORD dwRewardID) const {
  for (const auto& link : m_Links) {
    if (link.second.first == dwRewardID) return link.second.second;
  }
  return 0;
}

WORD CVLMClient_TaskMgr::AddLink(DWORD dwReward, DWORD dwFlag) {
  const WORD wID = m_wNextLink++;
  m_Links[wID] = {dwReward, dwFlag};
  return wID;
}

// ---- the hand-in ----

bool CVLMClient_TaskMgr::SetNeedItem(CVLMClient_Item* pItem) {
  // An item is accepted when its type is among those named by the last hand-in request. What is
  // remembered is its bag place, not the pointer; a refused item leaves the earlier choice
  // standing.
  if (pItem == nullptr || m_NeedItems.count(pItem->m_dwTypeID) == 0) return false;
  m_byHandInSlot = pItem->m_byPlaceKind;
  if (CVLMClient_GUI_TaskNeedItem* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pTaskNeedItem) wnd->SetItem(pItem);
  return true;
}

void CVLMClient_TaskMgr::ClearNeedItem() {
  if (CVLMClient_GUI_TaskNeedItem* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pTaskNeedItem) wnd->ClearSlot();
  m_byHandInSlot = msc_byNoSlot;
}

// Looks the item up again from the stored place on each call, so no item pointer is held between
// placing the item and submitting it.
CVLMClient_Item* CVLMClient_TaskMgr::GetNeedItem() {
  if (m_byHandInSlot == msc_byNoSlot || g_Global.m_pHero == nullptr) return nullptr;
  return g_Global.m_pHero->GetBagItem(m_byHandInSlot);
}

// Sends the quest of the last request with the chosen bag place, and nothing if no item is found
// there. The window stays open until OnHandInResult brings the answer.
void CVLMClient_TaskMgr::SubmitNeedItem() {
  if (GetNeedItem() == nullptr) return;
  CVLMCommon_Msg_C2G_TaskItem383 msg;
  msg.Fill(m_dwHandInQuest, m_byHandInSlot);
  g_Global.Send(&msg);
}

// Counts up until the wait is reached and then stands still; OnStepAction sets it back to zero to
// start a new wait.
void CVLMClient_TaskMgr::TickStepTimer(double dt) {
  if (m_dTransferTime < msc_dStepWait) m_dTransferTime += dt;
}

// ---- the marks ----

BYTE CVLMClient_TaskMgr::MarkOf(BYTE byState, BYTE byType) {
  // Type 0 ranks highest, then type 1, then types 2 to 5. In state 1 that gives marks 3, 2 and 1,
  // in state 2 marks 10, 9 and 8, so a finished quest outranks any running one. Other types and
  // states give 0, no mark.
  if (byType > 5) return 0;
  const BYTE byRank = byType == 0 ? 2 : byType == 1 ? 1 : 0;
  if (byState == 1) return static_cast<BYTE>(1 + byRank);
  if (byState == 2) return static_cast<BYTE>(8 + byRank);
  return 0;
}

// Offers take 5 to 7, between the running quests (1 to 3) and the finished ones (8 to 10), so on
// an NPC with several quests an offer hides a running quest but not a finished one.
BYTE CVLMClient_TaskMgr::OfferMarkOf(BYTE byType) {
  if (byType > 5) return 0;
  return static_cast<BYTE>(byType == 0 ? 7 : byType == 1 ? 6 : 5);
}

// Without reset a mark can only climb, so the order in which quests and offers are raised does not
// matter. With reset the mark is written to each entry and the NPC type is ignored.
void CVLMClient_TaskMgr::RaiseMapNpcQuestFlag(DWORD dwNpcTypeID, BYTE byMark, bool bReset) {
  CRXKernel_Vector<CVLMClient_NPC::CMapNPCInfo>& list = g_Global.m_MapNPCInfo;
  for (DWORD i = 0; i < list.Size(); ++i) {
    CVLMClient_NPC::CMapNPCInfo& info = list[i];
    if (bReset) {
      info.nQuestMark = byMark;
    } else if (info.dwTypeID == dwNpcTypeID && info.nQuestMark < byMark) {
      info.nQuestMark = byMark;
    }
  }
}

// The same rule for the NPCs present in the scene; the board is refreshed as well, since it is
// separate from the mark value.
void CVLMClient_TaskMgr::RaiseNpcQuestFlag(DWORD dwNpcTypeID, BYTE byMark, bool bReset) {
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* npc = entry.second;
    if (npc == nullptr) continue;
    if (bReset) {
      npc->m_nQuestMark = byMark;
      npc->m_Board.Refresh();
    } else if (npc->m_dwTypeID == dwNpcTypeID && npc->m_nQuestMark < byMark) {
      npc->m_nQuestMark = byMark;
      npc->m_Board.Refresh();
    }
  }
}

void CVLMClient_TaskMgr::RefreshNpcQuestFlags() {
  // The clearing must come first: raising does not lower a mark, so without it the mark of a
  // removed quest or offer would stay on its NPC.
  RaiseMapNpcQuestFlag(0, 0, true);
  RaiseNpcQuestFlag(0, 0, true);
  auto raise = [this](DWORD dwNpc, BYTE byMark) {
    if (byMark == 0) return;
    RaiseMapNpcQuestFlag(dwNpc, byMark, false);
    RaiseNpcQuestFlag(dwNpc, byMark, false);
  };
  for (const CTask& task : m_vecTasks) raise(task.m_dwStepNpc, MarkOf(task.m_byState, task.m_byType));
  for (const auto& offer : m_Offers) raise(offer.second.m_dwNpcTypeID, OfferMarkOf(offer.second.m_byType));
  for (const auto& flag : g_Global.m_NpcMarkList) {
    // Mark 4 lies above the running quests and below the offers. An NPC with a flag and a type 0
    // quest in state 1 (mark 3) ends with 4; add an offer of type 2 and it ends with 5.
    if (flag.second != 0) raise(flag.first, 4);
  }
}

bool CVLMClient_TaskMgr::HasTaskOnMap(DWORD dwMapTypeID, BYTE byType) const {
  auto list = m_OffersByMap.find(dwMapTypeID);
  if (list == m_OffersByMap.end()) return false;
  for (DWORD dwID : list->second) {
    // An id in the map list may have no entry in m_Offers any more, so it is looked up before its
    // type is compared.
    auto offer = m_Offers.find(dwID);
    if (offer != m_Offers.end() && offer->second.m_byType == byType) return true;
  }
  return false;
}

namespace {

// The map type ids of the map table, ascending, on which the NPC type is placed.
std::vector<DWORD> MapsOfNpc(DWORD dwNpcTypeID) {
  std::vector<DWORD> maps;
  for (const CVLMCommon_Table_Map* row : CVLMCommon::m_TableMapMgr.Rows()) {
    if (row == nullptr) continue;
    if (CVLMCommon::m_TableMapNPCMgr.Query(row->m_dwTypeID, dwNpcTypeID) != nullptr) maps.push_back(row->m_dwTypeID);
  }
  // unique drops equal neighbours only, so the ids have to be sorted first. A map would otherwise
  // be able to appear twice and its offer list would get the same id twice.
  std::sort(maps.begin(), maps.end());
  maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
  return maps;
}

void TellLogOffers() {
  CVLMClient_GUI_Task* log = Log();
  if (log != nullptr && log->m_dwCurTab == CVLMClient_GUI_Task::C_TAB_OFFERS) log->OnTaskChanged(0, 24, 0);
}

}  // namespace

void CVLMClient_TaskMgr::OnOffersAdded(CRXNetwork_Parser_Msg* pMsg) {
  // A u32 id, a u32 NPC type, a u8 quest type and 8 UTF-16 units of name: 4 + 4 + 1 + 16 = 25
  // bytes.
  static constexpr DWORD dwRecord = 25;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (!cur.U8(byCount)) return;
  // Only the records that arrived whole.
  const DWORD dwArrived = cur.Left() / dwRecord;
  // The smaller of the two counts wins: a message that claims 10 records but has 60 bytes left
  // yields 60 / 25 = 2.
  const DWORD dwCount = byCount < dwArrived ? byCount : dwArrived;
  for (DWORD i = 0; i < dwCount; ++i) {
    DWORD dwID = 0, dwNpc = 0;
    BYTE byType = 0;
    cur.U32(dwID);
    cur.U32(dwNpc);
    cur.U8(byType);
    std::wstring name = FieldText(cur, 8);
    // A name that fills its field without a terminator comes back with 8 units and is cut to 7.
    if (name.size() > 7) name.resize(7);
    if (!cur.Ok()) break;
    m_Offers[dwID] = CTaskOffer{dwNpc, byType, name};
    for (DWORD dwMap : MapsOfNpc(dwNpc)) m_OffersByMap[dwMap].push_back(dwID);
  }
  TellLogOffers();
  RefreshNpcQuestFlags();
}

void CVLMClient_TaskMgr::OnOfferRemoved(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  if (!cur.U32(dwID)) return;
  auto offer = m_Offers.find(dwID);
  if (offer != m_Offers.end()) {
    // The maps are found through the offer's NPC, so the map lists are cleared before the offer
    // itself is erased.
    for (DWORD dwMap : MapsOfNpc(offer->second.m_dwNpcTypeID)) {
      auto list = m_OffersByMap.find(dwMap);
      if (list == m_OffersByMap.end()) continue;
      auto at = std::find(list->second.begin(), list->second.end(), dwID);
      if (at != list->second.end()) list->second.erase(at);
    }
    m_Offers.erase(offer);
  }
  TellLogOffers();
  RefreshNpcQuestFlags();
}

void CVLMClient_TaskMgr::EraseOffer(DWORD dwID) {
  m_Offers.erase(dwID);
  for (auto& list : m_OffersByMap) {
    auto at = std::find(list.second.begin(), list.second.end(), dwID);
    if (at != list.second.end()) {
      list.second.erase(at);
      break;
    }
  }
}

// ---- accepting ----

void CVLMClient_TaskMgr::BuildAwardSlots(CTask& task) {
  // Gives each reward a link id and builds the markup that refers to it. The choice items come
  // first, so m_wFirstLink is the first of them if there is one, otherwise the first fixed reward,
  // and 0 if the award is empty.
  const CTaskAward& a = task.m_Award;
  bool bFirst = true;
  auto take = [&](DWORD dwReward, DWORD dwFlag) {
    const WORD wID = AddLink(dwReward, dwFlag);
    if (bFirst) task.m_wFirstLink = wID;
    bFirst = false;
    return wID;
  };
  // The texts below are built by appending, so a record that already holds markup has to be
  // emptied first.
  task.m_wFirstLink = 0;
  task.m_strAwardXML.clear();
  task.m_strChoiceXML.clear();
  task.m_strChanceXML.clear();
  for (const CTaskAward::CItem& item : a.m_CommonItems) {
    if (item.m_dwTypeID == 0) continue;
    task.m_strChoiceXML +=
        CVLMClient_GUI_Task::BuildSlotRadioXML(take(item.m_dwTypeID, item.m_byFlag), item.m_byCount, 10);
  }
  // Rewards that are not items get small fixed ids in the link: 4 for experience, 30 for
  // contribution, 31 for construction, and for money the money type itself, 0 to 3. The slot count
  // passed for them is 0.
  if (a.m_dwExp != 0) task.m_strAwardXML += CVLMClient_GUI_Task::BuildSlotRadioXML(take(4, 1), 0, 10);
  if (a.m_dwMoney != 0 && a.m_byMoneyType <= 3) {
    const DWORD dwFlag = (a.m_byMoneyType == 0 || a.m_byMoneyType == 2) ? 1 : 0;
    task.m_strAwardXML += CVLMClient_GUI_Task::BuildSlotRadioXML(take(a.m_byMoneyType, dwFlag), 0, 10);
  }
  if (a.m_dwContribution != 0) task.m_strAwardXML += CVLMClient_GUI_Task::BuildSlotRadioXML(take(30, 1), 0, 10);
  if (a.m_dwConstruction != 0) task.m_strAwardXML += CVLMClient_GUI_Task::BuildSlotRadioXML(take(31, 1), 0, 10);
  for (const CTaskAward::CItem& item : a.m_ProfessionItems) {
    if (item.m_dwTypeID == 0) continue;
    task.m_strAwardXML +=
        CVLMClient_GUI_Task::BuildSlotRadioXML(take(item.m_dwTypeID, item.m_byFlag), item.m_byCount, 10);
  }
  for (DWORD i = 0; i < 2; ++i) {
    const CTaskAward::CItem& item = a.m_ChanceItems[i];
    if (item.m_dwTypeID == 0) continue;
    task.m_strChanceXML +=
        CVLMClient_GUI_Task::BuildSlotRadioXML(take(item.m_dwTypeID, item.m_byFlag), item.m_byCount, 10);
    const double dPercent = a.m_dChances[i] * 100.0;
    // The range is tested before the cast because converting a double that does not fit is
    // undefined; NaN fails the test too and shows 0. Fractions are cut: a chance of 0.125 gives
    // 12.5 and shows 12%.
    const DWORD dwPercent = dPercent > 0.0 && dPercent < 4294967295.0 ? static_cast<DWORD>(dPercent) : 0;
    task.m_strChanceXML += (CVLMClient_TextFormat(L"<char>获得概率%d%%</char><br Gap = 5 />") % dwPercent).Str();
  }
}

// The common end of both accept messages. For an id already held, the record is replaced and the
// notice, the log entry, the tracking and the offer removal are skipped; the stage course and the
// NPC marks are updated either way.
void CVLMClient_TaskMgr::Accept(CTask& task, bool bAnnounce, bool bFromTable) {
  BuildAwardSlots(task);
  CTask* old = GetTask(task.m_dwID);
  const DWORD dwID = task.m_dwID;
  const BYTE byType = task.m_byType;
  if (old != nullptr) {
    *old = task;
  } else {
    m_vecTasks.push_back(task);
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    if (bAnnounce) {
      Notice((CVLMClient_TextFormat(L"您接受了任务：%s") % task.m_strName).Str());
      CVLMClient_GUI_Task* log = Log();
      // The button flashes when the log is absent or hidden, since an open log shows the new quest
      // itself.
      if ((log == nullptr || log->IsShow() == 0) && gui.m_Chain.m_pBase != nullptr) gui.m_Chain.m_pBase->FlashButton(19, 0);
    }
    if (CVLMClient_GUI_Task* log = Log()) log->OnTaskAdded(dwID, byType);
    // An accepted quest is no longer on offer; this has to precede the mark refresh at the end, or
    // the NPC would keep its offer mark.
    EraseOffer(dwID);
    if (CVLMClient_GUI_TaskPanes* panes = Panes()) {
      panes->AddTrack(dwID);
      panes->UpdateVisible();
    }
    if (gui.m_Chain.m_pCopyInfo != nullptr) gui.m_Chain.m_pCopyInfo->Show(0);
    g_Global.m_SpecialTask.OnQuestAccepted(dwID);
  }
  (void)bFromTable;
  // A stage-challenge quest becomes the course's tracked quest, new or replaced.
  if (byType == kStageQuestType && g_Global.m_pHero != nullptr) g_Global.m_pHero->m_ChuangGuan.SetTask(dwID);
  RefreshNpcQuestFlags();
}

void CVLMClient_TaskMgr::OnTaskAccepted(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwWord = 0, dwStep = 0, dwExp = 0, dwMoney = 0;
  cur.U32(dwWord);
  cur.U32(dwStep);
  cur.U32(dwExp);
  cur.U32(dwMoney);
  if (!cur.Ok()) return;
  CTask task;
  // The top bit carries the announce flag and the other 31 bits the quest id: 0x80000028 is quest
  // 40 with a notice, 0x00000028 the same quest without one.
  task.m_dwID = dwWord & 0x7FFFFFFFu;
  const bool bAnnounce = (dwWord & 0x80000000u) != 0;
  const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(task.m_dwID);
  // A missing quest row or step does not stop the accept: the quest is recorded with empty texts
  // and step NPC 0.
  const CVLMCommon_Table_TaskStep* step = row != nullptr ? row->Step(dwStep) : nullptr;
  task.m_dwStepNpc = step != nullptr ? step->m_dwValue1 : 0;
  task.m_byType = row != nullptr ? static_cast<BYTE>(row->m_dwType) : 0;
  task.m_byState = 1;
  task.m_dwStep = dwStep;
  if (row != nullptr) {
    task.m_strName = row->m_wstrName;
    task.m_strDesc = ReplaceAll(row->m_wstrDesc, L"%t", HeroName());
  }
  // The template is kept beside the shown text because OnTaskCounters fills it anew with each set
  // of values; until the first counters arrive the panes have the raw template.
  task.m_strTrackTemplate = task.m_strTrack = StepText(step, T_TRACK);
  task.m_strDone = StepText(step, T_DONE);
  task.m_strExtra = StepText(step, T_EXTRA);
  task.m_strNoticeTemplate = StepText(step, T_NOTICE);
  task.m_strTip = StepText(step, T_TIP);
  task.m_Award.Reset();
  if (row != nullptr && g_Global.m_pHero != nullptr) {
    task.m_Award.Assign(&row->m_Award, CVLMCommon_Animal::SubSort(g_Global.m_pHero->m_dwTypeID));
  }
  // Must follow Assign, which writes the table's amounts: the experience and money sent by the
  // server replace them.
  task.m_Award.m_dwExp = dwExp;
  task.m_Award.m_dwMoney = dwMoney;
  Accept(task, bAnnounce, true);
}

void CVLMClient_TaskMgr::OnCustomTaskAccepted(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  CTask task;
  BYTE byType = 0, byFlag = 0, byAnnounce = 0, byRing = 0;
  // Here the message itself supplies the name, texts and award, with no table lookup. Fields are
  // read in wire order, so a changed read shifts all that follow.
  cur.U32(task.m_dwID);
  cur.U8(byType);
  cur.U8(byFlag);
  cur.U8(byAnnounce);
  cur.U8(byRing);
  cur.U32(task.m_dwStepNpc);
  CTaskAward& a = task.m_Award;
  // Eight bytes per item: a u32 type, three single bytes and one byte of padding.
  auto item = [&cur](CTaskAward::CItem& it) {
    cur.U32(it.m_dwTypeID);
    cur.U8(it.m_byCount);
    cur.U8(it.m_byReserve);
    cur.U8(it.m_byFlag);
    cur.Skip(1);
  };
  cur.U8(a.m_byMoneyType);
  cur.Skip(3);
  cur.U32(a.m_dwMoney);
  cur.U32(a.m_dwExp);
  cur.U32(a.m_dwContribution);
  cur.U32(a.m_dwConstruction);
  for (CTaskAward::CItem& it : a.m_ProfessionItems) item(it);
  for (CTaskAward::CItem& it : a.m_CommonItems) item(it);
  for (CTaskAward::CItem& it : a.m_ChanceItems) item(it);
  // Padding that puts the doubles after it on a multiple of 8.
  cur.Skip(4);
  for (double& d : a.m_dChances) cur.Bytes(&d, sizeof d);
  // The texts: the name, the tracking template, the tip and the notice template in fixed
  // fields, the description to the end.
  task.m_strName = FieldText(cur, 8);
  task.m_strTrackTemplate = FieldText(cur, 1025);
  task.m_strTip = FieldText(cur, 513);
  task.m_strNoticeTemplate = FieldText(cur, 33);
  if (!cur.Ok()) return;
  // Read after the check because its length is whatever remains: 21 bytes left give 10 units, and
  // the odd byte is ignored.
  task.m_strDesc = ReplaceAll(FieldText(cur, cur.Left() / 2), L"%t", HeroName());
  task.m_strTrack = task.m_strTrackTemplate;
  task.m_byType = byType;
  task.m_byState = 1;
  task.m_dwTrackable = 1;
  // The negated test also catches NaN, for which both comparisons are false.
  for (double& d : a.m_dChances) {
    if (!(d >= 0.0 && d <= 1.0)) d = 0.0;  // a chance from the wire is a fraction of 1
  }
  if (byRing != 0) task.m_strName = RingName(task.m_strName, byRing);
  Accept(task, byAnnounce != 0, false);
}

void CVLMClient_TaskMgr::OnRing(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byRing = 0;
  cur.U32(dwID);
  cur.U8(byRing);
  if (!cur.Ok()) return;
  CTask* task = GetTask(dwID);
  if (task == nullptr) return;
  task->m_strName = RingName(task->m_strName, byRing);
  // The quest name appears in the log's list as well as in the panes, so both are rebuilt.
  if (CVLMClient_GUI_Task* log = Log()) log->BuildTaskList(1);
  if (CVLMClient_GUI_TaskPanes* panes = Panes()) panes->Rebuild(0);
}

void CVLMClient_TaskMgr::OnTaskCounters(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byAnnounce = 0, byCount = 0;
  cur.U32(dwID);
  cur.U8(byAnnounce);
  cur.U8(byCount);
  if (!cur.Ok()) return;
  CTask* task = GetTask(dwID);
  // The range is checked before the values are read, as they go into an array of four.
  if (task == nullptr || byCount < 1 || byCount > 4) return;
  DWORD dwValues[4] = {};
  for (DWORD i = 0; i < byCount; ++i) cur.U32(dwValues[i]);
  if (!cur.Ok()) return;
  std::wstring track, notice, reason;
  // A template that does not fit the values ends the handler before the record is touched, so the
  // last good tracking text stays; the reason is kept for the dump.
  if (!FillCounters(task->m_strTrackTemplate, dwValues, byCount, track, reason)) {
    m_strDumpReason = (CVLMClient_TextFormat(L"宕机！%s 转换参数 %d 不对应！%s") % task->m_strTrackTemplate %
                       static_cast<DWORD>(byCount) % reason)
                          .Str();
    g_Global.m_strCrashReason = m_strDumpReason;
    return;
  }
  // A notice that cannot be filled is less grave: its raw template is shown instead. An empty
  // template leaves the notice empty, and nothing is announced at the end.
  if (!task->m_strNoticeTemplate.empty() && !FillCounters(task->m_strNoticeTemplate, dwValues, byCount, notice, reason)) {
    notice = task->m_strNoticeTemplate;
  }
  task->m_strTrack = track;
  task->m_strNotice = notice;
  // For these four quests a single counter of exactly 1 reports event 3 to the special task; a
  // value of 2 or a message with two counters does not.
  if (byCount == 1 && dwValues[0] == 1 && (dwID == 40 || dwID == 60 || dwID == 80 || dwID == 130)) {
    g_Global.m_SpecialTask.FinishStepOnEvent(3);
  }
  if (CVLMClient_GUI_Task* log = Log()) {
    if (log->m_dwShownQuest == dwID) log->ShowDetail(dwID);
  }
  // Marks the panes instead of rebuilding them, so several counter messages before the next
  // Process cost one rebuild.
  if (CVLMClient_GUI_TaskPanes* panes = Panes()) panes->m_dwRebuild = 1;
  if (task->m_byType == kStageQuestType)
    if (CVLMClient_GUI_ChuangGuan* stage = g_Global.m_GUI_Mgr.m_Chain.m_pChuangGuan) stage->ShowTask(dwID);
  if (byAnnounce != 0 && !task->m_strNotice.empty()) Notice(task->m_strNotice);
}

void CVLMClient_TaskMgr::OnTaskState(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byAnnounce = 0, byState = 0;
  cur.U32(dwID);
  cur.U8(byAnnounce);
  cur.U8(byState);
  if (!cur.Ok()) return;
  ChangeState(dwID, byAnnounce, byState);
}

// State 1 is running, 2 done, 3 handed in, 4 given up and 5 failed. States 1, 2 and 5 keep the
// record, 3 and 4 remove it. For an unknown quest just the NPC marks are refreshed.
void CVLMClient_TaskMgr::ChangeState(DWORD dwID, BYTE byAnnounce, BYTE byState) {
  CTask* task = GetTask(dwID);
  CVLMClient_GUI_Task* log = Log();
  CVLMClient_GUI_TaskPanes* panes = Panes();
  CVLMClient_GUI_SceneEffect* scene = g_Global.m_GUI_Mgr.m_Chain.m_pSceneEffect;
  if (task != nullptr) {
    task->m_byState = byState;
    const std::wstring name = task->m_strName;
    const bool bTracked = IsTracked(dwID);
    auto changed = [&]() {
      if (log != nullptr) log->OnTaskChanged(0, 23, 0);
      if (bTracked && panes != nullptr) panes->m_dwRebuild = 1;
    };
    // The record goes first, so the log and the panes redraw from lists that no longer hold it.
    // From here on the task pointer must not be used.
    auto removed = [&]() {
      RemoveTask(dwID);
      if (log != nullptr) log->OnTaskChanged(0, 23, dwID);
      if (panes != nullptr) panes->Rebuild(0);
    };
    switch (byState) {
      case 1: changed(); break;
      case 2:
        changed();
        if (byAnnounce != 0 && scene != nullptr) scene->ShowQuestDoneEffect();
        g_Global.m_SpecialTask.OnQuestDone(dwID);
        if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoCollection.StopIfTask(dwID);
        break;
      case 3:
        removed();
        if (scene != nullptr) scene->ShowQuestHandedInEffect();
        g_Global.m_SpecialTask.OnQuestCompleted(dwID);
        if (CVLMClient_Hero* hero = g_Global.m_pHero; hero != nullptr && hero->m_ChuangGuan.m_dwTask == dwID)
          hero->m_ChuangGuan.ClearTask(dwID);
        // Fills the freed tracking place, and so has to follow the removal. With six quests and
        // five tracked, handing in a tracked one leaves four tracked of five, and the remaining
        // one is added if it is trackable.
        if (panes != nullptr && m_Tracked.size() < msc_dwMaxTracked && m_Tracked.size() < m_vecTasks.size()) {
          const DWORD dwNext = GetFirstUntracked();
          if (dwNext != 0) panes->AddTrack(dwNext);
        }
        break;
      case 4:
        Notice((CVLMClient_TextFormat(L"放弃了任务：%s") % name).Str());
        // Takes back what state 5 may have added, as a failed quest can be given up later.
        if (scene != nullptr) scene->RemoveFailedQuest(dwID);
        removed();
        g_Global.m_SpecialTask.EndStageIfRegistered(dwID);
        break;
      case 5:
        if (byAnnounce != 0) Notice((CVLMClient_TextFormat(L"%s 任务失败") % name).Str());
        if (scene != nullptr) scene->AddFailedQuest(dwID);
        changed();
        break;
      default: break;
    }
  }
  RefreshNpcQuestFlags();
}

void CVLMClient_TaskMgr::OnTaskTalk(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwActor = 0, dwID = 0;
  BYTE byStep = 0;
  cur.U32(dwActor);
  cur.U32(dwID);
  cur.U8(byStep);
  if (!cur.Ok()) return;
  const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwID);
  const std::wstring talk = StepText(row != nullptr ? row->Step(byStep) : nullptr, T_TALK);
  if (!talk.empty()) {
    if (CVLMClient_Player* actor = g_Global.GetPlayer(dwActor)) actor->m_Board.SetChatBubble(talk, L"ffffffff", 8.0);
  }
  // The line is shown over whichever player spoke it, but the quest becomes done for the hero's
  // own talk only, and then with the effect.
  if (g_Global.m_pHero != nullptr && dwActor == g_Global.m_pHero->m_dwID) ChangeState(dwID, 1, 2);
}

void CVLMClient_TaskMgr::OnStepAction(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byTeleports = 0;
  cur.U32(dwID);
  cur.U8(byTeleports);
  if (!cur.Ok()) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const CTask* task = GetTask(dwID);
  if (task != nullptr && hero != nullptr) {
    hero->m_dwPathLinkTransfers += byTeleports;
    // Running automation is stopped before the step's own action is started below; the other way
    // round would cancel the new walk or fight.
    hero->StopAuto();
    const CVLMCommon_Table_Task* row = CVLMCommon::m_TableTaskMgr.Query(dwID);
    const CVLMCommon_Table_TaskStep* step = row != nullptr ? row->Step(task->m_dwStep) : nullptr;
    // The quest state is the index into the step's state table, so it is checked against the
    // table's size first.
    if (step != nullptr && task->m_byState < CVLMCommon_Table_TaskStep::msc_dwStates) {
      const CVLMCommon_Table_TaskStep::CState& walk = step->m_States[task->m_byState];
      const D3DXVECTOR3 pos = hero->GetPos();
      const DWORD dwMap = g_Global.m_Map.m_dwMapID;
      switch (walk.m_dwAction) {
        case 1: hero->m_AutoWalk.WalkTo(dwMap, &pos, walk.m_dwActionValue, 0, 0); break;
        // Collecting is armed with the quest id, which lets ChangeState stop it when that same
        // quest is done.
        case 2:
          hero->m_AutoCollection.Arm(dwID);
          hero->m_AutoWalk.WalkTo(dwMap, &pos, 0, 0, 1);
          break;
        case 3: hero->m_AutoFight.Start(); break;
        case 4: hero->m_AutoWalk.WalkTo(dwMap, &pos, 0, walk.m_dwActionValue, 0); break;
        default: break;
      }
    }
  }
  // Runs for an unknown quest as well, so the step wait starts over with each complete message.
  m_dTransferTime = 0.0;
}

void CVLMClient_TaskMgr::OnHandInRequest(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byCount = 0;
  cur.U32(dwID);
  cur.U8(byCount);
  if (!cur.Ok()) return;
  // Collected in a local set, so a request that breaks off halfway leaves the earlier quest and
  // items in force. Repeated ids collapse into one.
  std::set<DWORD> items;
  for (DWORD i = 0; i < byCount; ++i) {
    DWORD dwType = 0;
    if (!cur.U32(dwType)) return;  // a count beyond the ids that came: the request is dropped
    items.insert(dwType);
  }
  m_dwHandInQuest = dwID;
  m_NeedItems = items;
  if (CVLMClient_GUI_TaskNeedItem* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pTaskNeedItem) wnd->Show(1);
}

void CVLMClient_TaskMgr::OnHandInResult(CRXNetwork_Parser_Msg* pMsg) {
  // Starts at byte 9, where the result lies; the five bytes before it are not read.
  CVLMClient_MsgCursor cur(pMsg, 9);
  BYTE byResult = 0;
  if (!cur.U8(byResult)) return;
  if (byResult == 0) {
    if (CVLMClient_GUI_TaskNeedItem* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pTaskNeedItem) wnd->Show(0);
  } else {
    // Any result but 0 leaves the window and the chosen item in place, so another attempt can be
    // made.
    NoticeText(3801);
  }
}

void CVLMClient_TaskMgr::OnNotice(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCode = 0;
  if (!cur.U8(byCode) || byCode > 3) return;
  // Codes 0 to 3 select the client texts 3803 to 3806; a higher code is ignored.
  NoticeText(3803u + byCode);
}
