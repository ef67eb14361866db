#include "VLMClient_Core_NPC.h"

#include "VLMClient_Global.h"

namespace {

// The action column of the NPC action table a state plays; -1: the state changes no
// animation.
int ActionColumn(CVLMCommon_Animal::STATE eState) {
  switch (static_cast<uint32_t>(eState)) {
    case 1:
    case 7:
    case 14:
      return 0;  // idle
    case 2:
      return 1;  // walk
    case 4:
    case 5:
      return 2;  // attack
    case 3:
      return 3;  // die
    case 11:
      return 4;  // lying dead
    case 10:
      return 5;  // idle fidget
    default:
      return -1;
  }
}

}  // namespace

bool CVLMClient_Core_NPC::SetState(STATE eState) {
  bool bAccepted = CVLMClient_Animal::SetState(eState);
  // An attack asked for again restarts.
  if (!bAccepted && eState == STATE_ATTACK2 && m_eState == STATE_ATTACK2) bAccepted = true;
  if (!bAccepted) return false;
  const int nColumn = ActionColumn(eState);
  if (nColumn < 0 || static_cast<DWORD>(nColumn) >= CVLMClient_Table_NPCAction::msc_dwActions) return true;
  if (eState == STATE_ATTACK2) m_dStateTime = 0.0;
  // Without an action row the NPC keeps the action it plays.
  const CVLMClient_Table_NPCAction* pRow = g_Global.m_TableNPCActionMgr.Query(static_cast<int>(m_dwResID));
  if (pRow == nullptr) return true;
  const CVLMClient_Table_NPCAction::FRAMES& frames = pRow->m_Frames[nColumn];
  SetAction(static_cast<DWORD>(frames.first), static_cast<DWORD>(frames.second), 0.1);
  return true;
}
