#pragma once
// A plug is a feature module that receives protocol messages. Plugs are their own nodes
// of an intrusive list, so a plug is in at most one plug manager at a time; the manager
// owns neither the plugs nor their memory. Plugs and their manager are used from the one
// thread that processes received messages; no locks.
//
// A plug reads a received message through CVLMCommon_Msg_Received<T>
// (VLMCommon_Msg_Received.h): the message holds only the bytes that arrived, often fewer
// than its structure.
#include <cstdint>

#include "RXKernel_List.h"

class CRXNetwork_Parser_Msg;

class CVLMCommon_Plug : public CRXKernel_List_Node<CVLMCommon_Plug> {
public:
  // What ProcessMsg answers. Any value other than these three ends the walk like
  // PROCESS_MSG_BREAK.
  enum PROCESS_MSG_RESULT : uint32_t {
    PROCESS_MSG_HANDLED = 0,   // taken; the walk ends and the message counts as taken
    PROCESS_MSG_BREAK = 1,     // the walk ends at once; the message counts as not taken
    PROCESS_MSG_NOT_MINE = 2,  // the next plug is asked
  };

  // Not in any list.
  CVLMCommon_Plug() {}
  // Copies take the node's three link fields as they stand.
  CVLMCommon_Plug(const CVLMCommon_Plug& other);
  CVLMCommon_Plug& operator=(const CVLMCommon_Plug& other);

  // For the plug's owner; the manager never calls it. Does nothing.
  virtual void Release() {}
  // Once per logic step with the caller's time value; non-zero lets the walk go on.
  // Returns 1.
  virtual int ProcessLogic(double dValue);
  // A whole received message (header first); the plug switches on its type. Returns
  // PROCESS_MSG_NOT_MINE.
  virtual PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg);
  // Pure, with a body: every concrete plug has its own destructor.
  virtual ~CVLMCommon_Plug() = 0;
};
