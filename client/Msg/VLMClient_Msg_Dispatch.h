#pragma once
// The road of one received message through the client: the game object's own switch
// first, then the feature plugs in push order, then the core layer's dispatch, which
// reports any type it does not know in a box. The game object's ProcessMsg runs Dispatch
// with its own switch and the core's ProcessMsg; the core's default case calls
// ReportUndefined.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
  // The own types as bits: bit t % 64 of word t / 64 (set when the library is loaded).
  struct COwnBits {
    uint64_t q[65536 / 64];
  };
  static const COwnBits msc_OwnBits;
  // The types of the core dispatch that reach a handler operation (711 is accepted and
  // ignored there besides), in type order.
  static constexpr size_t msc_nCoreTypeCount = 10;
  static const WORD msc_wCoreTypes[msc_nCoreTypeCount];

  // Asked for every received message: one bit per type, read where the caller is.
  static bool IsOwnType(WORD wType) { return (msc_OwnBits.q[wType >> 6] >> (wType & 63)) & 1u; }
  static bool IsCoreType(WORD wType);

  // The plugs of a manager that each type is offered to, in the manager's order: a plug
  // declared with its types is offered those only, any other plug every type. Its
  // ProcessMsg gives what the manager's whole walk gives as long as a declared plug answers
  // PROCESS_MSG_NOT_MINE to every type it does not declare. The routes follow the manager:
  // they are made again when its plugs changed (its head, tail or count), and a walk in
  // which a plug changed them goes on along the manager's links.
  class CPlugRoutes {
  public:
    explicit CPlugRoutes(CVLMCommon_PlugMgr& plugs) : m_Plugs(plugs) {}
    CPlugRoutes(const CPlugRoutes&) = delete;
    CPlugRoutes& operator=(const CPlugRoutes&) = delete;

    // The types the plug takes (none when nCount is 0); declaring a plug again replaces
    // its types.
    void Declare(const CVLMCommon_Plug* pPlug, const WORD* pTypes, size_t nCount);
    // The walk of CVLMCommon_PlugMgr::ProcessMsg over the plugs of the message's type. Read
    // where the dispatch is, for every message no own switch took: the routes' test and the
    // walk inline, the making of the routes and a walk after a plug changed them out of line.
    bool ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
      if (__builtin_expect(pMsg == nullptr || !Current(), 0)) return ProcessMsgMaking(pMsg);
      return Walk(m_Lists[m_Route[pMsg->m_wType]], pMsg);
    }
    // The plugs the type is offered to, in order (the routes made for the manager as it is).
    const std::vector<CVLMCommon_Plug*>& PlugsOf(WORD wType);

  private:
    bool Current() const {
      return m_bMade && m_pHead == m_Plugs.m_Plugs.Head() && m_pTail == m_Plugs.m_Plugs.Tail() &&
             m_dwCount == m_Plugs.m_Plugs.Count();
    }
    void Make();
    // ProcessMsg for null or when the routes are to be made first.
    bool ProcessMsgMaking(CRXNetwork_Parser_Msg* pMsg);
    bool Walk(const std::vector<CVLMCommon_Plug*>& list, CRXNetwork_Parser_Msg* pMsg) {
      for (CVLMCommon_Plug* plug : list) {
        const CVLMCommon_Plug::PROCESS_MSG_RESULT result = plug->ProcessMsg(pMsg);
        if (result == CVLMCommon_Plug::PROCESS_MSG_HANDLED) return true;
        if (result != CVLMCommon_Plug::PROCESS_MSG_NOT_MINE) return false;
        if (__builtin_expect(!Current(), 0)) return WalkOn(plug, pMsg);
      }
      return false;
    }
    // The rest of a walk in which the plug changed the manager: along the manager's links
    // after it, as the manager's own walk goes.
    static bool WalkOn(CVLMCommon_Plug* pPlug, CRXNetwork_Parser_Msg* pMsg);

    CVLMCommon_PlugMgr& m_Plugs;
    std::vector<std::pair<const CVLMCommon_Plug*, std::vector<WORD>>> m_Declared;
    // Per type, the index of its list in m_Lists (0: the list of the undeclared plugs).
    std::vector<uint16_t> m_Route;
    std::vector<std::vector<CVLMCommon_Plug*>> m_Lists;
    bool m_bMade = false;
    const CVLMCommon_Plug* m_pHead = nullptr;
    const CVLMCommon_Plug* m_pTail = nullptr;
    uint32_t m_dwCount = 0;
  };

  // Offers one message: own(pMsg) when its type is in the game object's switch; otherwise
  // the plugs (a CVLMCommon_PlugMgr or its CPlugRoutes); when no plug took it (the walk
  // gave false), core(pMsg). A null message is dropped. The message is only read during
  // the call.
  template <class Plugs, class Own, class Core>
  static STAGE Dispatch(CRXNetwork_Parser_Msg* pMsg, Plugs& plugs, Own&& own, Core&& core) {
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
