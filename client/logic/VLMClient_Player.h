#pragma once
#include "VLMClient_Core_Player.h"

// Another player in view.
class CVLMClient_Player : public CVLMClient_Core_Player {
public:
  ~CVLMClient_Player() override {}
};
