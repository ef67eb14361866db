#pragma once
// The message plug of the dungeons and activities feature: a stand-in until the feature comes, but
// for the microblog reward's answer. It takes the
// feature's own types (each dropped here; with the feature, each goes to a handler of the
// feature's state) and passes every other type on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugCopyInfo : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      41, 57, 75, 207, 210, 223, 230, 236, 237, 238, 245, 249, 251, 260, 262, 273, 274, 276, 277, 278, 290,
      293, 294, 295, 296, 309, 318, 349, 361, 370, 372, 377, 386, 387, 395, 411, 412, 416, 450, 451, 460,
      466, 489, 490, 501, 506, 508, 514, 517, 531, 550, 556, 562, 573, 583, 584, 585, 631, 635, 639, 650,
      683, 702, 704, 707};
  CVLMClient_PlugCopyInfo() {}
  ~CVLMClient_PlugCopyInfo() override {}
  // The microblog reward's answer (550, its code at 4) goes to the game object's binding;
  // the feature's other types are dropped until the feature comes.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
