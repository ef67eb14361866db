#pragma once
// The message plug of marriage (types 320-340): proposals, weddings, divorces, the couple
// skill's answer, the wedding records and the result codes go to the hero's marriage state
// (VLMClient_Couple.h) and the marriage windows; it also applies the sex changes of players,
// guild members and friends (the couple title depends on sex). Every field is read through
// the bounded message cursor: a message too short for its fields changes nothing; short
// strings keep at most 9 characters. A wedding whose ring is none of the three proposal
// rings changes nothing.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugCouple : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      320, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339,
      340};
  CVLMClient_PlugCouple() {}
  ~CVLMClient_PlugCouple() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
