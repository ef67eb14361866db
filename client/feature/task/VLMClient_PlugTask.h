#pragma once
// The message plug of the quests: each of its types goes to the quest manager of the current
// hero (or, for the quest page and the step talk, to the NPC dialog); 425 is taken and
// ignored. Every handler reads through the bounded cursor: a message too short for its
// fields changes nothing, and counts are held against the bytes that came.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugTask : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      220, 222, 364, 406, 425, 439, 499, 509, 512, 546, 608, 647, 648, 676, 705};
  CVLMClient_PlugTask() {}
  ~CVLMClient_PlugTask() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
