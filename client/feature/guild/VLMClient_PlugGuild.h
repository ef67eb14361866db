#pragma once
// The message plug of the guild: each of its 64 types goes whole to one handler of the
// hero's guild (VLMClient_Guild.h), which reads it through the bounded message cursor; a
// message that arrives without a hero is taken and dropped. Messages it does not take go on
// to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugGuild : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      21, 29, 40, 82, 111, 203, 208, 209, 217, 218, 235, 241, 242, 258, 282, 283, 284, 285, 313, 342, 345,
      397, 400, 413, 415, 437, 441, 467, 471, 473, 474, 476, 480, 492, 502, 507, 513, 523, 525, 533, 536,
      539, 551, 557, 559, 567, 575, 582, 586, 588, 602, 604, 624, 625, 632, 645, 652, 653, 677, 681, 690,
      692, 712, 715};
  CVLMClient_PlugGuild() {}
  ~CVLMClient_PlugGuild() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
