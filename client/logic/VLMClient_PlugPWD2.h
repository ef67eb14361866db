#pragma once
// The message plug of the item lock: its eight answer types go to the game object's
// item-lock state; other messages go on to the next plug.
#include "VLMCommon_Plug.h"

class CVLMClient_PlugPWD2 : public CVLMCommon_Plug {
public:
  CVLMClient_PlugPWD2() {}
  ~CVLMClient_PlugPWD2() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
