/*
 * Runs the shared state change first and refreshes the player's action only when that change was
 * accepted.
 */
#include "VLMClient_Core_Player.h"

bool CVLMClient_Core_Player::SetState(STATE eState) {
  const bool bChanged = CVLMClient_Animal::SetState(eState);
  if (bChanged) UpdateStateAction();
  m_bShowWeapons = eState != 22 ? 1 : 0;
  return bChanged;
}

CVLMCommon_Player::JINGMAI& CVLMClient_Core_Player::GetJingMai_0() {
  static JINGMAI s_Empty{};
  return s_Empty;
}
