#include "VLMClient_Core_NPC.h"

// ---- skeleton: replaced by the NPC layer ----
bool CVLMClient_Core_NPC::SetState(STATE eState) { return CVLMClient_Animal::SetState(eState); }
