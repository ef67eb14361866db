/*
 * Turns the quiz messages into changes of the hero's quiz state and calls on the quiz window. A
 * handler reads its leading fields first and returns with nothing changed when the message is too
 * short. The question handler only starts the presentation, which the window then steps by itself.
 * The window may be absent, and the state is still kept; without a hero, questions and host's
 * words are dropped.
 */
#include "VLMClient_PlugYYSG.h"

#include <string>

#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_YYSG.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_YYSG.h"

namespace {

CVLMClient_GUI_YYSG* QuizStage() { return g_Global.m_GUI_Mgr.m_Chain.m_pYYSG; }

}  // namespace

constexpr WORD CVLMClient_PlugYYSG::msc_wTypes[];

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugYYSG::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  switch (pMsg->m_wType) {
    case 231: OnAnswer(pMsg); return PROCESS_MSG_HANDLED;
    case 240: return PROCESS_MSG_HANDLED;
    case 394: OnQuestion(pMsg); return PROCESS_MSG_HANDLED;
    case 542: OnHostSay(pMsg); return PROCESS_MSG_HANDLED;
    default: return PROCESS_MSG_NOT_MINE;
  }
}

void CVLMClient_PlugYYSG::OnAnswer(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 8);
  BYTE byZone = 0;
  if (!cur.U8(byZone)) return;
  // The zone is passed on unchecked; PlaceMarker ignores values outside 1-4.
  if (CVLMClient_GUI_YYSG* stage = QuizStage()) stage->PlaceMarker(byZone);
}

void CVLMClient_PlugYYSG::OnQuestion(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwQuestion = 0, dwRight = 0, dwSeed = 0, dwNumber = 0;
  if (!cur.U32(dwQuestion) || !cur.Seek(16) || !cur.U32(dwRight) || !cur.U32(dwSeed) || !cur.Seek(28) ||
      !cur.U32(dwNumber))
    return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_GUI_YYSG* stage = QuizStage();
  // Also sets the typed count back to 0, so the new question is typed from its first character
  // even if it interrupts another.
  if (stage != nullptr) stage->ResetText();
  CVLMClient_YYSG& quiz = hero->m_YYSG;
  quiz.BuildQuestion(dwQuestion, dwRight, dwSeed, dwNumber);
  quiz.m_dwState = CVLMClient_YYSG::STATE_QUESTION_EFFECT;
  if (stage != nullptr) stage->PlayQuestionEffect();
  // Counts the question only on activity 42's record, and only if there is one.
  if (CVLMClient_CopyInfo::CHuoDongInfo* record = g_Global.m_HeroCopyInfo.GetActivity(42)) ++record->dwCounter[0];
}

void CVLMClient_PlugYYSG::OnHostSay(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwNpc = 0;
  if (!cur.U32(dwNpc)) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_YYSG& quiz = hero->m_YYSG;
  quiz.m_wstrHostText = vlm_plug_text::TailText(cur, msc_dwHostUnits, msc_dwHostUnits);
  CVLMClient_GUI_YYSG* stage = QuizStage();
  // NPC id 0 ends the host's speech: the lines are cleared, while the question texts stay because
  // ClearQuestion is not reached.
  if (dwNpc == 0) {
    quiz.m_dwState = CVLMClient_YYSG::STATE_WAIT;
    if (stage != nullptr) stage->ResetText();
    return;
  }
  quiz.ClearQuestion();
  if (stage != nullptr) {
    stage->ResetText();
    stage->SetLine(quiz.m_wstrHostText, 0);
  }
  // The bubble takes markup, so the text is escaped here; SetLine above escapes its text itself
  // and gets it raw.
  if (CVLMClient_NPC* npc = g_Global.FindNPC(dwNpc))
    npc->m_Board.SetChatBubble(vlm_markup::MarkupText(quiz.m_wstrHostText), L"ffffffff", msc_dBubbleSeconds);
  // Step has no case for this state, so the host's line stays until the state is changed from
  // elsewhere.
  quiz.m_dwState = CVLMClient_YYSG::STATE_HOST;
}
