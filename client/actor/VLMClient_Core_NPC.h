#pragma once
// The NPC layer of the actors: the shared NPC data as second base, and the NPC's animation
// chosen from its state through the NPC action table (columns 0 idle, 1 walk, 2 attack,
// 3 die, 4 lying dead, 5 idle fidget), keyed by the NPC resource id.
#include "VLMClient_Animal.h"
#include "VLMCommon_NPC.h"

class CVLMClient_Core_NPC : public CVLMClient_Animal, public CVLMCommon_NPC {
public:
  CVLMClient_Core_NPC() {}
  ~CVLMClient_Core_NPC() override {}

  CVLMClient_Core_NPC* AsNPC() override { return this; }

  uint16_t GetLevel() override { return m_wLevel; }
  // The creature rule (a repeated state 5 restarts the attack), then the action of the
  // state's column with a 0.1 s blend; without an action row for the NPC's resource id the
  // NPC keeps the action it plays.
  bool SetState(STATE eState) override;
};
