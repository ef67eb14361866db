#pragma once
// The ordered list of plugs that each received message is offered to, in push order. The
// manager owns no plug: whoever created a plug keeps it and destroys it after the manager
// is gone or the plug was popped. Destroying the manager only forgets its plugs.
#include "RXKernel_List.h"
#include "VLMCommon_Plug.h"

class CRXNetwork_Parser_Msg;

class CVLMCommon_PlugMgr {
public:
  CVLMCommon_PlugMgr() {}

  // Appends the plug at the tail. The plug must not be in a list.
  void Push(CVLMCommon_Plug* pPlug);
  // Unlinks the plug and clears its owning list; its own links stay. A plug that is not
  // in this manager is left alone. The plug is not destroyed.
  void Pop(CVLMCommon_Plug* pPlug);

  // Offers the message to the plugs from head to tail: true when a plug answered
  // PROCESS_MSG_HANDLED; false when one answered anything but PROCESS_MSG_NOT_MINE, or
  // when no plug took it.
  bool ProcessMsg(CRXNetwork_Parser_Msg* pMsg);
  // Calls every plug's ProcessLogic from head to tail; false at once on the first plug
  // that returns 0, true otherwise (and for an empty manager).
  bool ProcessLogic(double dValue);

  CRXKernel_List<CVLMCommon_Plug> m_Plugs;
};
