#include "VLMClient_PlugCuoHe.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_CuoHe.h"
#include "VLMClient_Friend.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Animal.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CuoHe.h"

namespace {
constexpr DWORD kPCEntrySize = 30;
constexpr DWORD kPCNameUnits = 10;
}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugCuoHe::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || pMsg->m_wType != 623) return PROCESS_MSG_NOT_MINE;
  OnCandidates(pMsg);
  return PROCESS_MSG_HANDLED;
}

// 623: u8 count at 4; entries of 30 bytes from 5: u32 id, u32 type, u16 level, 10 name units.
void CVLMClient_PlugCuoHe::OnCandidates(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (hero == nullptr || !cur.U8(byCount)) return;
  CVLMClient_CuoHe& state = hero->m_CuoHe;
  // Only the records that arrived whole, and never more than ten, are filled.
  const DWORD arrived = cur.Left() / kPCEntrySize;
  DWORD filled = byCount < CVLMClient_CuoHe::msc_byRecords ? byCount : CVLMClient_CuoHe::msc_byRecords;
  if (filled > arrived) filled = arrived;
  state.Clear();
  for (DWORD i = 0; i < filled; ++i) {
    DWORD dwID = 0, dwType = 0;
    WORD wLevel = 0;
    std::wstring strName;
    cur.U32(dwID);
    cur.U32(dwType);
    cur.U16(wLevel);
    vlm_plug_text::FixedText(cur, kPCNameUnits, strName, CVLMClient_Friend::msc_dwNameKeep);
    if (!cur.Ok()) break;
    CVLMClient_CuoHe::CCandidate& rec = state.m_Candidates[i];
    rec.m_dwID = dwID;
    rec.m_strName = strName;
    rec.m_strClass = GetFactionName(CVLMCommon_Animal::SubSort(dwType));
    rec.m_strLevel = std::to_wstring(wLevel);
  }
  // The stored count is what the window may list: the records that hold a player.
  state.m_byCount = static_cast<BYTE>(filled);
  if (CVLMClient_GUI_CuoHe* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pCuoHe) wnd->Refresh();
}
