/*
 * Checks the meridian messages from the server and hands their fields to the hero's meridian
 * state, the soul records or a player's look. ProcessMsg takes only the types in its list, reads
 * the fields through one cursor and acts once the reads have succeeded, so a short message leaves
 * the state as it was. Soul records are copied here; refine results and refusals go on to the
 * hero's m_JingMai.
 */
#include "VLMClient_PlugJingMai.h"

#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_JingMai.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_JingMai.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_YuanShen.h"

namespace {

using JM = CVLMClient_JingMai;

// 380: a count of souls (at most three), then 13 five-byte records each.
void JingMaiLoad(CVLMClient_Hero& hero, CVLMClient_MsgCursor& cur) {
  BYTE byCount = 0;
  if (!cur.U8(byCount) || byCount > CVLMClient_YuanShen::msc_nSouls) return;
  // The souls are read into this zeroed buffer first and copied only after the cursor's check, so
  // a message that ends inside the second soul does not leave the first one changed. One soul
  // takes 13 * 5 = 65 bytes.
  BYTE records[CVLMClient_YuanShen::msc_nSouls][JM::msc_byMeridians][JM::msc_dwRecordBytes] = {};
  for (BYTE s = 0; s < byCount; ++s) cur.Bytes(records[s], sizeof records[s]);
  if (!cur.Ok()) return;
  for (BYTE s = 0; s < byCount; ++s)
    if (CVLMClient_YuanShen::CSoul* pSoul = hero.m_YuanShen.GetSoul(s))
      std::memcpy(pSoul->m_byGrowth, records[s], sizeof records[s]);
  hero.m_JingMai.m_byDataReceived = 1;
  if (CVLMClient_GUI_JingMai* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pJingMai) pWnd->RefreshAll();
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugJingMai::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  bool bMine = false;
  for (WORD w : msc_wTypes) bMine = bMine || w == wType;
  if (!bMine) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Without a hero the message still counts as handled, so it is not offered to the next plug.
  if (pHero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_MsgCursor cur(pMsg, 4);
  switch (wType) {
    case 380: JingMaiLoad(*pHero, cur); break;
    case 381: {
      DWORD dwID = 0;
      BYTE byWing = 0;
      cur.U32(dwID);
      cur.U8(byWing);
      if (!cur.Ok() || byWing > 2) break;
      CVLMClient_Player* pPlayer = dwID == pHero->m_dwID ? pHero : g_Global.FindPlayer(dwID);
      if (pPlayer == nullptr) break;
      pPlayer->m_byWingKind = byWing;
      pPlayer->RefreshSoulLook();
      break;
    }
    case 409: {
      BYTE byMeridian = 0, byUsed = 0;
      BYTE record[JM::msc_dwRecordBytes] = {};
      cur.U8(byMeridian);
      cur.U8(byUsed);
      cur.Bytes(record, sizeof record);
      if (cur.Ok() && byMeridian < JM::msc_byMeridians) pHero->m_JingMai.OnRecord(byMeridian, byUsed, record);
      break;
    }
    case 671: {
      BYTE byCode = 0;
      if (cur.U8(byCode)) pHero->m_JingMai.OnResult(byCode);
      break;
    }
    default: break;
  }
  return PROCESS_MSG_HANDLED;
}
