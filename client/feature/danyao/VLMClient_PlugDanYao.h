#pragma once
// The message plug of the elixirs: for each of five added attributes six grades of
// elixirs, each with a level byte kept per soul (the hero's elixir levels). An attribute
// above 4 or a grade above 5 from the server indexes nothing: that message is ignored.
// Every handler reads through the bounded message cursor; a message too short for its
// fields changes nothing. Messages it does not take go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugDanYao : public CVLMCommon_Plug {
public:
  CVLMClient_PlugDanYao() {}
  ~CVLMClient_PlugDanYao() override {}
  // Types 64, 347, 348, 459 and 494 give 0; the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // An elixir of the attribute (0-4) and grade (0-5) was taken: the active soul's level
  // grows by one (255 wraps to 0), the elixir window shows the attribute's tab, the
  // character window its bonuses, and the taken elixir's icon plays its effect. False,
  // with nothing changed, out of range.
  static bool TakeElixir(BYTE byAttr, BYTE byGrade);

private:
  void OnItemUsed(CRXNetwork_Parser_Msg* pMsg);  // 64
  void OnTaken(CRXNetwork_Parser_Msg* pMsg);     // 348
  void OnMerged(CRXNetwork_Parser_Msg* pMsg);    // 459
  void OnLevels(CRXNetwork_Parser_Msg* pMsg);    // 494
};
