#pragma once
// The player layer of the actors: the shared player data as second base; a state change
// refreshes the player's action, and the right-hand weapon is shown in every state but 22.
#include "VLMClient_Animal.h"
#include "VLMCommon_Player.h"

class CVLMClient_Core_Player : public CVLMClient_Animal, public CVLMCommon_Player {
public:
  CVLMClient_Core_Player() {}
  ~CVLMClient_Core_Player() override {}

  bool SetState(STATE eState) override;
  // The action of the current state (riding, weapon, transformation): defined by the player.
  virtual void UpdateStateAction() = 0;

  // The shared player data's defaults.
  uint32_t GetMaxExp() override { return 0; }
  void JingMai_SetChiBang(uint8_t) override {}
  JINGMAI& GetJingMai_0() override;
  uint8_t GetJingMaiChiBang() override { return 0; }
  uint8_t GetVIPLevel() override { return 0; }
  uint32_t GetVIPOverdueTime() override { return 0; }
};
