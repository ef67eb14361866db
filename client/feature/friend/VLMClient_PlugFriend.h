#pragma once
// The message plug of the friends feature: the server's friend list, its changes and the
// replies to the friend windows' requests go into the hero's friend state
// (VLMClient_Friend.h) and refresh the friend windows. Every handler reads through the
// bounded message cursor: a message too short for its fields changes nothing, a list takes
// only the records that arrived whole, and every text ends within its field and the
// message. Messages it does not take go on to the next plug.
#include <windows.h>

#include <string>

#include "VLMCommon_Plug.h"

class CVLMClient_Friend;

class CVLMClient_PlugFriend : public CVLMCommon_Plug {
public:
  CVLMClient_PlugFriend() {}
  ~CVLMClient_PlugFriend() override {}
  // Types 7, 94, 99, 126, 427, 479, 576, 581, 601, 605, 621 and 634 give 0; the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // The friend-chat bulletin (605): kept by the game object; in the world also shown in
  // the friend chat window.
  static void SetFriendChatBulletin(const std::wstring& strText);

private:
  void OnNotice(CRXNetwork_Parser_Msg* pMsg);        // 7
  void OnGroupSet(CRXNetwork_Parser_Msg* pMsg);      // 94
  void OnGroupName(CRXNetwork_Parser_Msg* pMsg);     // 99
  void OnRemoved(CRXNetwork_Parser_Msg* pMsg);       // 126
  void OnSearch(CRXNetwork_Parser_Msg* pMsg);        // 427
  void OnResult479(CRXNetwork_Parser_Msg* pMsg);     // 479
  void OnAdded(CRXNetwork_Parser_Msg* pMsg);         // 576
  void OnList(CRXNetwork_Parser_Msg* pMsg);          // 581
  void OnLevel(CRXNetwork_Parser_Msg* pMsg);         // 601
  void OnBulletin(CRXNetwork_Parser_Msg* pMsg);      // 605
  void OnPresence(CRXNetwork_Parser_Msg* pMsg, bool bOnline);  // 634, 621
};
