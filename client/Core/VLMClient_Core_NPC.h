#pragma once
#include "VLMClient_Animal.h"

// The NPC layer of the actors.
class CVLMClient_Core_NPC : public CVLMClient_Animal {
public:
  ~CVLMClient_Core_NPC() override {}
};
