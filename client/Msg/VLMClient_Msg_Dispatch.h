#pragma once
// The road of one received message through the client: the game object's own switch
// first, then the feature plugs in push order, then the core layer's dispatch, which
// reports any type it does not know in a box. The game object's ProcessMsg runs Dispatch
// with its own switch and the core's ProcessMsg; the core's default case calls
// ReportUndefined.
#include <windows.h>

#include <cstddef>
#include <string>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_PlugMgr.h"

class CVLMClient_Msg_Dispatch {
public:
  CVLMClient_Msg_Dispatch() = delete;

  // Who took a message.
  enum STAGE : int {
    STAGE_OWN = 0,   // the game object's own switch
    STAGE_PLUG = 1,  // a plug answered PROCESS_MSG_HANDLED
    STAGE_CORE = 2,  // the core dispatch (a known type, or the undefined-message box)
  };

  // The types of the game object's own switch, in type order. Exact values, no ranges.
  static constexpr size_t msc_nOwnTypeCount = 100;
  static const WORD msc_wOwnTypes[msc_nOwnTypeCount];
  // The types of the core dispatch that reach a handler operation (711 is accepted and
  // ignored there besides), in type order.
  static constexpr size_t msc_nCoreTypeCount = 10;
  static const WORD msc_wCoreTypes[msc_nCoreTypeCount];

  static bool IsOwnType(WORD wType);
  static bool IsCoreType(WORD wType);

  // Offers one message: own(pMsg) when its type is in the game object's switch; otherwise
  // the plugs; when no plug took it (the walk gave false), core(pMsg). A null message is
  // dropped. The message is only read during the call.
  template <class Own, class Core>
  static STAGE Dispatch(CRXNetwork_Parser_Msg* pMsg, CVLMCommon_PlugMgr& plugs, Own&& own, Core&& core) {
    if (pMsg == nullptr) return STAGE_CORE;
    if (IsOwnType(pMsg->m_wType)) {
      own(pMsg);
      return STAGE_OWN;
    }
    if (plugs.ProcessMsg(pMsg)) return STAGE_PLUG;
    core(pMsg);
    return STAGE_CORE;
  }

  // "未定义消息%d" with the type in decimal.
  static std::wstring UndefinedText(WORD wType);
  // The core's default case: shows UndefinedText as text and caption, OK only, owned by
  // hWnd, and waits for the box to close. Returns 0.
  static int ReportUndefined(HWND hWnd, WORD wType);
};
