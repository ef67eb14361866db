/*
 * Applies incoming elixir messages to the hero's levels and then brings the windows up to date. A
 * used item (64) and a free take (348) meet in TakeElixir, which raises one level; a merge (459)
 * goes through the elixir window when there is one, and a level block (494) through the hero.
 * Result 347 only shows a notice. Fields are read through the message cursor, and a message too
 * short for them changes nothing but still counts as handled.
 */
#include "VLMClient_PlugDanYao.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipBag.h"

namespace {

constexpr BYTE kAttrMax = 4;
constexpr BYTE kGradeMax = 5;
constexpr WORD kFirstTab = 400;

CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugDanYao::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  switch (pMsg->m_wType) {
    case 64: OnItemUsed(pMsg); break;
    case 347: {
      CVLMClient_MsgCursor cur(pMsg, 5);
      BYTE byResult = 0;
      if (!cur.U8(byResult)) break;
      if (byResult == 0) vlm_plug_text::ShowNotice(7312);
      else if (byResult == 1) vlm_plug_text::ShowNotice(7313);
      else if (byResult == 2) vlm_plug_text::ShowNotice(7314);
      break;
    }
    case 348: OnTaken(pMsg); break;
    case 459: OnMerged(pMsg); break;
    case 494: OnLevels(pMsg); break;
    default: return PROCESS_MSG_NOT_MINE;
  }
  return PROCESS_MSG_HANDLED;
}

// The old level is kept because it is also the index of the slot just filled, which the effect
// needs. The level is raised first, so the window and the bag's bonuses are drawn from the new
// value. The effect comes last because it plays only on the selected tab.
bool CVLMClient_PlugDanYao::TakeElixir(BYTE byAttr, BYTE byGrade) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Checked here as well because a used item passes its table row's attribute and grade straight
  // in.
  if (pHero == nullptr || byAttr > kAttrMax || byGrade > kGradeMax) return false;
  const BYTE byOld = pHero->GetAddAttrLevel(byAttr, byGrade);
  pHero->SetAddAttrLevel(byAttr, byGrade, static_cast<BYTE>(byOld + 1));
  CVLMClient_GUI_DanYao* pWnd = Chain().m_pDanYao;
  if (pWnd != nullptr) {
    pWnd->SelectTab(static_cast<WORD>(kFirstTab + byAttr));
    pWnd->Refresh();
    pWnd->Show(1);
  }
  if (CVLMClient_GUI_EquipBag* pBag = Chain().m_pEquipBag) pBag->RefreshElixirBonuses();
  if (pWnd != nullptr) pWnd->PlayTakeEffect(byAttr, static_cast<BYTE>(byGrade + 1), byOld);
  return true;
}

// 64: u32 added-attribute row id at 4; the row names the attribute and the grade (1-6).
void CVLMClient_PlugDanYao::OnItemUsed(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwRowID = 0;
  if (!cur.U32(dwRowID)) return;
  const CVLMCommon_Table_AddAttr* pRow = CVLMCommon::m_AddAttrMgr.Query(dwRowID);
  // Grade 0 is refused before the subtraction, which turns the row's 1-6 into the index 0-5.
  if (pRow == nullptr || pRow->m_byGrade == 0) return;
  TakeElixir(pRow->m_byType, static_cast<BYTE>(pRow->m_byGrade - 1));
}

// 348: u8 attribute at 4, u8 grade (0-5) at 5.
void CVLMClient_PlugDanYao::OnTaken(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byAttr = 0, byGrade = 0;
  cur.U8(byAttr);
  cur.U8(byGrade);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // The reads above are judged together by Ok, and nothing is stored until every field has passed.
  if (!cur.Ok() || pHero == nullptr || byAttr > kAttrMax || byGrade > kGradeMax) return;
  // Set before the window steps again, which reads it.
  pHero->m_bDanYaoUsed = 1;
  TakeElixir(byAttr, byGrade);
}

// 459: u8 result at 4, u8 attribute at 5.
void CVLMClient_PlugDanYao::OnMerged(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byResult = 0, byAttr = 0;
  cur.U8(byResult);
  cur.U8(byAttr);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (!cur.Ok() || pHero == nullptr || byResult != 0 || byAttr > kAttrMax) return;
  // OnAdvanced merges the grades itself, so the direct merge runs only without a window; doing
  // both would raise the sixth grade twice.
  if (CVLMClient_GUI_DanYao* pWnd = Chain().m_pDanYao)
    pWnd->OnAdvanced(byAttr);  // the hero's grades merged, the window shown anew
  else
    pHero->MergeAddAttrGrades(byAttr);
}

// 494: u8 soul index at 4, the soul's 30 level bytes at 5.
void CVLMClient_PlugDanYao::OnLevels(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE bySoul = 0;
  BYTE byLevels[30];
  cur.U8(bySoul);
  cur.Bytes(byLevels, sizeof byLevels);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // After a short message the level bytes may be unset, so they must not reach the hero. The soul
  // index is checked by SetSoulAddAttr.
  if (!cur.Ok() || pHero == nullptr) return;
  pHero->SetSoulAddAttr(bySoul, byLevels);
}
