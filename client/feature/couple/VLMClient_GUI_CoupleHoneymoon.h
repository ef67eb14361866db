#pragma once
// The honeymoon choice window (script "CoupleHoneymoon"): the choice sent in C2G 257.
#include "VLMClient_GUI_CoupleChoice.h"

class CVLMClient_GUI_CoupleHoneymoon : public CVLMClient_GUI_CoupleChoice {
protected:
  void SendChoice(BYTE byChoice) override;
};
