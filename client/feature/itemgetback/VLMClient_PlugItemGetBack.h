#pragma once
// The message plug of the item and fortune recovery: the items taken back (216), the fortunes
// taken back (384), the recoverable fortunes (432), the list answer (667) and the recoverable
// items (669) go to the hero's recovery state (VLMClient_ItemGetBack.h); a message too short
// for its fields is dropped whole.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugItemGetBack : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {216, 384, 432, 667, 669};
  CVLMClient_PlugItemGetBack() {}
  ~CVLMClient_PlugItemGetBack() override {}
  // 0 for its five types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
