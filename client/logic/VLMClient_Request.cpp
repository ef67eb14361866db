/*
 * Tests a request's guard bits in a fixed order, stopping at the first refusal, and passes built
 * messages to g_Global for sending.
 */
#include "VLMClient_Request.h"

#include "VLMClient_Global.h"

bool vlm_request::Guards(unsigned uGuards) {
  if ((uGuards & R_ITEM_LOCK) != 0 && g_Global.m_PWD2.CheckLock() == 0) return false;
  if ((uGuards & R_SERVER) != 0 && !g_Global.CheckServerFeature(1)) return false;
  if ((uGuards & R_SERVER_SILENT) != 0 && !g_Global.CheckServerFeature(0)) return false;
  return true;
}

void vlm_request::SendBuilt(CRXNetwork_Parser_Msg* pMsg) { g_Global.Send(pMsg); }
