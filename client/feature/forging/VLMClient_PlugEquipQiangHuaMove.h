#pragma once
// The message plug of the enhancement transfer: the result (656) goes to the hero's transfer state, another player's transfer (291) to the revolving notice.
// A message too short for its fields is dropped; a player name is read bounded by the
// message and kept to msc_dwNameKeep units.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipQiangHuaMove : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {291, 656};
  static constexpr DWORD msc_dwNameKeep = 16;
  CVLMClient_PlugEquipQiangHuaMove() {}
  ~CVLMClient_PlugEquipQiangHuaMove() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
