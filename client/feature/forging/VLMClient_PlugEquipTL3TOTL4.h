#pragma once
// The message plug of the tier upgrade: the result (201) goes to the hero's tier-upgrade state.
// A message too short for its fields is dropped; a player name is read bounded by the
// message and kept to msc_dwNameKeep units.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipTL3TOTL4 : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {201};
  static constexpr DWORD msc_dwNameKeep = 16;
  CVLMClient_PlugEquipTL3TOTL4() {}
  ~CVLMClient_PlugEquipTL3TOTL4() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
