/*
 * Walks the plugs in list order, handing each the message or time value until an answer ends the
 * walk.
 */
#include "VLMCommon_PlugMgr.h"

void CVLMCommon_PlugMgr::Push(CVLMCommon_Plug* pPlug) {
  if (pPlug) m_Plugs.PushTail(pPlug);
}

void CVLMCommon_PlugMgr::Pop(CVLMCommon_Plug* pPlug) { m_Plugs.Remove(pPlug); }

bool CVLMCommon_PlugMgr::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  for (CVLMCommon_Plug* plug = m_Plugs.Head(); plug != nullptr;) {
    const CVLMCommon_Plug::PROCESS_MSG_RESULT result = plug->ProcessMsg(pMsg);
    if (result == CVLMCommon_Plug::PROCESS_MSG_HANDLED) return true;
    if (result != CVLMCommon_Plug::PROCESS_MSG_NOT_MINE) return false;
    plug = plug->m_pNext;  // read after the call: the plug may have moved its neighbours
  }
  return false;
}

bool CVLMCommon_PlugMgr::ProcessLogic(double dValue) {
  // The link is read after the call, so a plug may pop itself (Pop leaves its links) but must not
  // be destroyed during it.
  for (CVLMCommon_Plug* plug = m_Plugs.Head(); plug != nullptr; plug = plug->m_pNext)
    if (plug->ProcessLogic(dValue) == 0) return false;
  return true;
}
