#pragma once
#include "VLMClient_Animal.h"

// The player layer of the actors (other players and the hero).
class CVLMClient_Core_Player : public CVLMClient_Animal {
public:
  ~CVLMClient_Core_Player() override {}
};
