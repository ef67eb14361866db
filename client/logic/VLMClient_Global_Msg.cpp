// Dispatch of a received message: the game object's own handlers, then the plugs in their
// order, then the core layer.
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"

bool CVLMClient_Global::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return false;
  if (m_PlugMgr.ProcessMsg(pMsg)) return true;
  return CVLMClient_Core_Global::ProcessMsg(pMsg);
}
