/*
 * Gives a plug its defaults: unless overridden, ProcessLogic and ProcessMsg let the manager's walk
 * go on to the next plug.
 */
#include "VLMCommon_Plug.h"

CVLMCommon_Plug::CVLMCommon_Plug(const CVLMCommon_Plug& other) : CRXKernel_List_Node<CVLMCommon_Plug>() {
  CRXKernel_List_Node<CVLMCommon_Plug>::operator=(other);
}

CVLMCommon_Plug& CVLMCommon_Plug::operator=(const CVLMCommon_Plug& other) {
  CRXKernel_List_Node<CVLMCommon_Plug>::operator=(other);
  return *this;
}

int CVLMCommon_Plug::ProcessLogic(double /*dValue*/) { return 1; }

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMCommon_Plug::ProcessMsg(CRXNetwork_Parser_Msg* /*pMsg*/) {
  return PROCESS_MSG_NOT_MINE;
}

// The body is needed although the destructor is pure: every derived destructor calls it.
CVLMCommon_Plug::~CVLMCommon_Plug() {}
