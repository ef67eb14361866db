#pragma once
// The message plug of the four-in-one merge: the result (694) goes to the hero's merge state, other players' merges (658 grade 3, 426 grade 4) to the revolving notice.
// A message too short for its fields is dropped; a player name is read bounded by the
// message and kept to msc_dwNameKeep units.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_Plug4In1 : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {426, 658, 694};
  static constexpr DWORD msc_dwNameKeep = 16;
  CVLMClient_Plug4In1() {}
  ~CVLMClient_Plug4In1() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
