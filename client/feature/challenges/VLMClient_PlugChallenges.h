#pragma once
// The message plug of the ranked duel: streak (259), free-challenge result (388), duel log
// (429), inspect answer (449), request answer (526), rank (563), notices (570), ranking list
// (578), cooldown (615), being challenged (616), free challenges (675), the opponent's look
// (697), the fight result (700) and tries (706) go to the game object's duel state. Counts
// are held against the message's length; a message too short for its fields is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugChallenges : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      259, 388, 429, 449, 526, 563, 570, 578, 615, 616, 675, 697, 700, 706};
  CVLMClient_PlugChallenges() {}
  ~CVLMClient_PlugChallenges() override {}
  // 0 for its types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
