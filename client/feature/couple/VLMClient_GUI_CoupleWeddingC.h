#pragma once
// The wedding kind choice window (script "CoupleWeddingC"): the choice sent in C2G 260.
#include "VLMClient_GUI_CoupleChoice.h"

class CVLMClient_GUI_CoupleWeddingC : public CVLMClient_GUI_CoupleChoice {
protected:
  void SendChoice(BYTE byChoice) override;
};
