/*
 * Decodes and dispatches the quest messages by type number. Most go straight to the quest manager
 * held by the current hero, which reads the fields itself; 364 and 647 are decoded here and passed
 * to the NPC dialog. Both local handlers read into zeroed variables, then check the cursor once,
 * so a short message or an absent dialog leaves the screen as it was.
 */
#include "VLMClient_PlugTask.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"

namespace {

// 647: u32 quest at 4, u8 step at 8.
void OnStepTalk(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwQuest = 0;
  BYTE byStep = 0;
  cur.U32(dwQuest);
  cur.U8(byStep);
  CVLMClient_GUI_NpcDlg* npc = g_Global.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  if (cur.Ok() && npc != nullptr) npc->ShowStepTalk(dwQuest, byStep);
}

// 364: u32 word at 4, u8 step at 8, u32 page object at 12, u32 experience at 16, u32 money at 20.
void OnQuestPage(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwWord = 0, dwObject = 0, dwExp = 0, dwMoney = 0;
  BYTE byStep = 0;
  cur.U32(dwWord);
  cur.U8(byStep);
  // The step byte sits at 8, so three padding bytes bring the cursor to the object at 12.
  cur.Skip(3);
  cur.U32(dwObject);
  cur.U32(dwExp);
  cur.U32(dwMoney);
  CVLMClient_GUI_NpcDlg* npc = g_Global.m_GUI_Mgr.m_Chain.m_pNpcDlg;
  if (cur.Ok() && npc != nullptr) npc->ShowTask(dwWord, byStep, dwObject, dwExp, dwMoney);
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugTask::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  // The type list decides what is taken, so a new case here also needs its number in msc_wTypes.
  return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* p) {
    CVLMClient_TaskMgr& mgr = g_Global.m_pHero->m_TaskMgr;
    switch (p->m_wType) {
      case 220: mgr.OnTaskAccepted(p); break;
      case 222: mgr.OnHandInRequest(p); break;
      case 364: OnQuestPage(p); break;
      case 406: mgr.OnRing(p); break;
      case 439: mgr.OnTaskTalk(p); break;
      case 499: mgr.OnStepAction(p); break;
      case 509: mgr.OnOfferRemoved(p); break;
      case 512: mgr.OnOffersAdded(p); break;
      case 546: mgr.OnCustomTaskAccepted(p); break;
      case 608: mgr.OnHandInResult(p); break;
      case 647: OnStepTalk(p); break;
      case 648: mgr.OnTaskState(p); break;
      case 676: mgr.OnTaskCounters(p); break;
      case 705: mgr.OnNotice(p); break;
      default: break;  // 425: ignored
    }
  });
}
