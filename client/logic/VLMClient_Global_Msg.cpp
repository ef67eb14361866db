// Dispatch of a received message: the game object's own switch, then the plugs in their
// order, then the core layer (CVLMClient_Msg_Dispatch holds the order and the own types).
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Dispatch.h"

bool CVLMClient_Global::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return false;
  bool bTaken = true;
  CVLMClient_Msg_Dispatch::Dispatch(
      pMsg, m_PlugMgr, [this](CRXNetwork_Parser_Msg* p) { ProcessOwnMsg(p); },
      [this, &bTaken](CRXNetwork_Parser_Msg* p) { bTaken = CVLMClient_Core_Global::ProcessMsg(p); });
  return bTaken;
}

void CVLMClient_Global::ProcessOwnMsg(CRXNetwork_Parser_Msg* pMsg) {
  switch (pMsg->m_wType) {
    case 498: OnNPCModifyAttrs(pMsg); break;
    case 620: OnIncomingNPC(pMsg); break;
    case 272: OnServerTransfer(pMsg); break;
    case 687: OnSwitchMap(pMsg); break;
    case 711: OnEquipSlotValues(pMsg); break;
    default:
      // Taken: the other own types go to the handlers of the features that read them; 224,
      // 405 and 495 are taken and do nothing.
      break;
  }
}
