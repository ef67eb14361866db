/*
 * Holds the course state last received and decides what the player may send back. The board calls
 * CanStart before it animates a roll and SendRoll when its walker arrives; the answer comes in
 * through OnState, which stores the fields and then has the board redraw from them. The tracked
 * quest id is kept apart from that message: SetTask and ClearTask change it, and while it is
 * non-zero CanStart refuses.
 */
#include "VLMClient_ChuangGuan.h"

#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TaskMgr.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMClient_Msg_WindowNames.h"

namespace {

CVLMClient_GUI_ChuangGuan* Board() { return g_Global.m_GUI_Mgr.m_Chain.m_pChuangGuan; }

}  // namespace

DWORD CVLMClient_ChuangGuan::GetTriesLeft() const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  BYTE vip = hero != nullptr ? hero->GetVIPLevel() : 0;
  if (vip > 5) vip = 5;
  const long long allowed = CVLMCommon::m_TableConfig.m_dwChallengeVIP[vip];
  // Signed 64-bit arithmetic lets an overspent count go below zero instead of wrapping: 3 allowed
  // and 5 used give -2, returned as 0.
  const long long left = allowed - static_cast<long long>(m_cAttempts);
  return left > 0 ? static_cast<DWORD>(left) : 0;
}

int CVLMClient_ChuangGuan::CanStart() const {
  if (g_Global.m_PWD2.CheckLock() == 0) return 0;
  if (m_dwTask != 0) {
    vlm_plug_text::ShowNotice(10200);
    return 0;
  }
  if (GetTriesLeft() == 0) {
    vlm_plug_text::ShowNotice(10201);
    return 0;
  }
  return 1;
}

void CVLMClient_ChuangGuan::SendRoll() const {
  CVLMCommon_Msg_C2G_ChuangGuanMove msg;
  g_Global.Send(&msg);
}

// Returns 1 even when nothing was sent, as for an unfinished quest with bUseItem false; 0 means
// the lock check or the quest lookup refused.
int CVLMClient_ChuangGuan::FinishStage(bool bUseItem) {
  if (g_Global.m_PWD2.CheckLock() == 0) return 0;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const CVLMClient_TaskMgr::CTask* task = hero != nullptr ? hero->m_TaskMgr.GetTask(m_dwTask) : nullptr;
  if (task == nullptr || m_dwTask == 0) {
    vlm_plug_text::ShowNotice(10202);
    return 0;
  }
  CVLMCommon_Msg_C2G_ChuangGuanUseItem msg;
  // Tested before bUseItem, so a completed quest is handed in without looking for the item.
  if (task->m_byState == 2) {
    msg.Fill(m_dwTask, 255, 1);
    g_Global.Send(&msg);
    return 1;
  }
  if (bUseItem) {
    const DWORD item = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[8];
    if (item != 0 && hero->m_Bag.FindItemByType(item) != nullptr) {
      msg.Fill(m_dwTask, 255, 0);
      g_Global.Send(&msg);
    } else if (CVLMClient_GUI_BuyRMBShopItem* buy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) {
      buy->Open(9, m_dwTask, 0);
    }
  }
  return 1;
}

void CVLMClient_ChuangGuan::SetTask(DWORD dwQuest) {
  m_dwTask = dwQuest;
  if (CVLMClient_GUI_ChuangGuan* board = Board()) board->ShowTask(m_dwTask);
}

void CVLMClient_ChuangGuan::ClearTask(DWORD dwQuest) {
  if (dwQuest == m_dwTask) m_dwTask = 0;
  if (CVLMClient_GUI_ChuangGuan* board = Board()) board->ShowTask(m_dwTask);
}

void CVLMClient_ChuangGuan::RefreshTask(DWORD dwQuest) {
  if (dwQuest != m_dwTask) return;
  if (CVLMClient_GUI_ChuangGuan* board = Board()) board->ShowTask(m_dwTask);
}

void CVLMClient_ChuangGuan::StartCourse() {
  m_cAttempts = 0;
  m_byStage = 1;
  m_byPosition = 1;
  if (CVLMClient_GUI_ChuangGuan* board = Board()) board->PlaceModel(1);
}

void CVLMClient_ChuangGuan::OnState(BYTE byAttempts, BYTE byStage, BYTE byPosition, BYTE byDie, BYTE byStatus,
                                    DWORD dwValue) {
  // Compared before m_byStage is overwritten, or the rise would be lost. Lap 1 followed by lap 2
  // gives true, which starts the lap lights.
  const bool forward = m_byStage < byStage;
  m_cAttempts = static_cast<signed char>(byAttempts);
  m_byStage = byStage;
  m_byPosition = byPosition;
  m_byDie = byDie;
  m_byStatus = byStatus;
  m_dwValue = dwValue;
  CVLMClient_GUI_ChuangGuan* board = Board();
  // Must follow the stores above, since the board reads the square and lap back from this object.
  // Status 0 leaves the board's state as it was.
  if (byStatus != 0 && board != nullptr) board->OnCourseUpdate(forward);
  // Status 1 counts as no tries left, which hides control 7 below.
  const DWORD tries = byStatus == 1 ? 0 : GetTriesLeft();
  if (board == nullptr) return;
  if ((byStatus == 2 || byStatus == 3) && board->m_bShow != 0) {
    const std::wstring text = vlm_plug_text::FormatText(byStatus == 2 ? 10210 : 10211, {std::to_wstring(dwValue)});
    if (!text.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(text, L"ff00ff00", board->Query(10), board);
  }
  if (CRXGUI_Control* hint = board->Query(7)) hint->Show(tries != 0 ? 1 : 0);
  if (CRXGUI_Control* c8 = board->Query(8)) c8->Show(0);
  board->RefreshInfoText();
}
