#pragma once
// The message plug of the avatar souls: it fills the hero's soul store from the server and
// changes the looks of the hero and of other players when a soul is switched. Every
// handler reads only within the message's length; a message too short for its fields, or a
// soul index, slot or count beyond the records, is ignored. Messages it does not take go
// on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_Player;

class CVLMClient_PlugYuanShen : public CVLMCommon_Plug {
public:
  CVLMClient_PlugYuanShen() {}
  ~CVLMClient_PlugYuanShen() override {}
  // Types 212, 264, 267, 280, 281, 355, 357, 433, 528 and 716 give 0; the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // One packed worn item of a soul-switch message: slot in bits 27-31, grade in 20-26, type
  // id in 0-19.
  static BYTE PackedSlot(DWORD dw) { return static_cast<BYTE>(dw >> 27); }
  static BYTE PackedGrade(DWORD dw) { return static_cast<BYTE>((dw >> 20) & 0x7F); }
  static DWORD PackedTypeID(DWORD dw) { return dw & 0xFFFFF; }

private:
  void OnPlayerSwitch(CRXNetwork_Parser_Msg* pMsg);   // 212
  void OnNewSoul(CRXNetwork_Parser_Msg* pMsg);        // 264
  void OnSwitchCDLen(CRXNetwork_Parser_Msg* pMsg);    // 267
  void OnFactionSkill(CRXNetwork_Parser_Msg* pMsg, bool bAdd);  // 280, 281
  void OnExtra(CRXNetwork_Parser_Msg* pMsg);          // 355
  void OnTypeChanged(CRXNetwork_Parser_Msg* pMsg);    // 357
  void OnSwitchRefused(CRXNetwork_Parser_Msg* pMsg);  // 433
  void OnSoulRecords(CRXNetwork_Parser_Msg* pMsg);    // 528
  void OnSwitchDone(CRXNetwork_Parser_Msg* pMsg);     // 716
};
