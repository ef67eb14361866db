#pragma once
#include "VLMClient_Core_Hero.h"

// The local player.
class CVLMClient_Hero : public CVLMClient_Core_Hero {
public:
  ~CVLMClient_Hero() override {}
};
