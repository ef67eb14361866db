#pragma once
// The message plug of the chat: the chat lines of the channels (124), which it hands to the
// chat window, and the chat messages that are no channel line: the chat bulletin (419), NPC
// speech (424), the refusal of a chat line of the hero (470) and one system notice (696).
// Every message is read only within its length, and a text only within its field; a text
// from the server enters markup through the escaping helper. Messages it does not take go
// on to the next plug.
#include <windows.h>

#include <string>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugChat : public CVLMCommon_Plug {
public:
  // The bulletin's frame, and the red frames of the refused chat lines.
  static constexpr const wchar_t* msc_pszBulletinXML = L"<Root><div Algin = Center><char>%s</char></div></Root>";
  static constexpr const wchar_t* msc_pszRefusedXML0 =
      L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000 Stroke = ff221f0d>%s</char></div>";
  static constexpr const wchar_t* msc_pszRefusedXML =
      L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000>%s</char></div>";
  static constexpr const wchar_t* msc_pszNoMoneyXML =
      L"<div Algin = Left Stroke = ff221f0d><char Color = ffff0000>你的钱不足，不能能在此频道中发言</char></div>";

  CVLMClient_PlugChat() {}
  ~CVLMClient_PlugChat() override {}
  // 124, 419, 424, 470 and 696 give 0 (also when they change nothing); the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // The bulletin's markup for a text (escaped).
  static std::wstring BulletinXML(const std::wstring& strText);

private:
  void OnChatLine(CRXNetwork_Parser_Msg* pMsg);      // 124
  void OnBulletin(CRXNetwork_Parser_Msg* pMsg);      // 419
  void OnNpcSpeech(CRXNetwork_Parser_Msg* pMsg);     // 424
  void OnLineRefused(CRXNetwork_Parser_Msg* pMsg);   // 470
  void OnSystemNotice(CRXNetwork_Parser_Msg* pMsg);  // 696
};
