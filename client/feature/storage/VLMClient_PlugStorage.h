#pragma once
// The message plug of the warehouse: opening and closing (263, 63), the opened slot count
// (226, 9), the answers to deposits (42), withdrawals (60), moves (104) and splits (86), the
// money moved in and out (53, 91), refused requests of a warehouse or bag slot (477, 627)
// and the warehouse notice (713). Slots are read through the bounded cursor and held
// against the warehouse's and the bag's slots; a message too short for its fields is
// dropped whole.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugStorage : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      9, 42, 53, 60, 63, 86, 91, 104, 226, 263, 477, 627, 713};
  CVLMClient_PlugStorage() {}
  ~CVLMClient_PlugStorage() override {}
  // 0 for its thirteen types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
