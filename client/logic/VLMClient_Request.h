#pragma once
// The one shape of a feature's request (a window's command, a menu entry, a box's OK, a
// notice tip's click). Every request runs the same steps in this order:
//
//   1. state checks on the hero and the target (busy, dead, own name, level, rank ...):
//      the caller's own, before it calls vlm_request::Send; a failing check ends the
//      request with a notice or a box and sends nothing;
//   2. the item lock, for requests that move items, money or social ties
//      (R_ITEM_LOCK: CVLMClient_PWD2::CheckLock, which opens the second-password prompt
//      and refuses while the lock is on);
//   3. the cross-server restriction, for features a cross-server stay forbids
//      (R_SERVER: CVLMClient_Global::CheckServerFeature, which shows text 21601);
//   4. build the client message (its Fill with the request's values) and send it
//      through CVLMClient_Core_Global::Send, which drops it when networking is off;
//   5. local after-effects only (a button disabled until the answer, the cursor back to
//      normal): the caller's, when Send returned true. Nothing waits for the answer; the
//      state changes when it arrives through the feature's plug.
//
//   if (hero == nullptr || hero->IsBusy() || name == hero->m_strName) return;      // 1
//   if (!vlm_request::Send<CVLMCommon_Msg_C2G_TradeRequest>(
//           vlm_request::R_ITEM_LOCK | vlm_request::R_SERVER, name.c_str()))        // 2-4
//     return;
//   g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);                                      // 5
//
// The message is built only once the guards passed, so a refused request builds nothing.
#include <windows.h>

#include <utility>

class CRXNetwork_Parser_Msg;

namespace vlm_request {

enum E_GUARD : unsigned {
  R_NONE = 0,
  // The item lock (requests that move items, money or social ties).
  R_ITEM_LOCK = 1u << 0,
  // The cross-server restriction, with its text 21601.
  R_SERVER = 1u << 1,
  // The cross-server restriction without a text (the caller shows its own or none).
  R_SERVER_SILENT = 1u << 2,
};

// Steps 2 and 3: true when every guard named lets the request pass. The item lock is
// asked first; a refusal there leaves the server check unasked.
bool Guards(unsigned uGuards);

// Step 4 on its own: the game object's send path.
void SendBuilt(CRXNetwork_Parser_Msg* pMsg);

// Steps 2-4: the guards, then Msg built by its Fill with args and sent. True when sent.
template <class Msg, class... Args>
bool Send(unsigned uGuards, Args&&... args) {
  if (!Guards(uGuards)) return false;
  Msg msg;
  msg.Fill(std::forward<Args>(args)...);
  SendBuilt(&msg);
  return true;
}

// Steps 2-4 for a message built by the caller (a message whose body is filled in steps):
// build() fills the message it is given after the guards passed.
template <class Msg, class Build>
bool SendWith(unsigned uGuards, Build&& build) {
  if (!Guards(uGuards)) return false;
  Msg msg;
  build(msg);
  SendBuilt(&msg);
  return true;
}

}  // namespace vlm_request
