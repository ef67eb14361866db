#pragma once
// The message plug of the login session: login answers, the role list, role creation,
// deletion and selection answers, the return to the role screen, renames, soul slot ids,
// the cash balance and the closed session. It keeps no state of its own; what it reads
// goes to the login data and the game object. Other types go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugLogin : public CVLMCommon_Plug {
public:
  CVLMClient_PlugLogin() {}
  ~CVLMClient_PlugLogin() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // The text of a login answer (type 200) by its result and second value.
  static DWORD LoginText(BYTE byResult, DWORD dwValue1);

private:
  void OnLoginRet(CRXNetwork_Parser_Msg* pMsg);
  void OnAccountPlayers(CRXNetwork_Parser_Msg* pMsg);
  void OnCreatePlayerRet(CRXNetwork_Parser_Msg* pMsg);
  void OnDeletePlayerRet(CRXNetwork_Parser_Msg* pMsg);
  void OnSelectPlayerRet(CRXNetwork_Parser_Msg* pMsg);
  void OnSoulSlotIDs(CRXNetwork_Parser_Msg* pMsg);
  void OnCashBalance(CRXNetwork_Parser_Msg* pMsg);
};
