#include "VLMClient_PlugChat.h"

#include <algorithm>
#include <cstring>

#include "RXGUI_Cooking.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "tzp_text.h"

namespace {

// The rooms of the texts, in UTF-16 units, as the longest message of each type holds them.
constexpr DWORD kBulletinUnits = 101;  // 419: 206 bytes
constexpr DWORD kSpeechUnits = 513;    // 424: 1034 bytes
constexpr double kBubbleSeconds = 5.0;
constexpr int kBulletinEffect = 120;
constexpr DWORD kNoticeText = 2401;

// The zero-terminated UTF-16 text at an offset: up to its terminator, the end of the message
// or its room, whichever comes first.
std::wstring ZText(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset, DWORD dwUnits) {
  CVLMClient_MsgCursor cur(pMsg, 0);
  std::u16string units;
  if (!cur.Seek(dwOffset)) return std::wstring();
  for (DWORD i = 0; i < dwUnits; ++i) {
    WORD w = 0;
    if (!cur.U16(w) || w == 0) break;
    units.push_back(static_cast<char16_t>(w));
  }
  return tzp::Utf16ToWide(units);
}

// A client text, or null when the table has no row of it.
const CVLMClient_Table_ShowInfo* ShowInfo(DWORD dwTextID) {
  return g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
}

}  // namespace

std::wstring CVLMClient_PlugChat::BulletinXML(const std::wstring& strText) {
  return vlm_markup::Fill(msc_pszBulletinXML, vlm_markup::MarkupText(strText));
}

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugChat::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  switch (pMsg->m_wType) {
    case 124: OnChatLine(pMsg); break;
    case 419: OnBulletin(pMsg); break;
    case 424: OnNpcSpeech(pMsg); break;
    case 470: OnLineRefused(pMsg); break;
    case 696: OnSystemNotice(pMsg); break;
    default: return PROCESS_MSG_NOT_MINE;
  }
  return PROCESS_MSG_HANDLED;
}

void CVLMClient_PlugChat::OnChatLine(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_Chat* pChat = g_Global.m_GUI_Mgr.m_Chain.m_pChat;
  if (pChat == nullptr || pMsg->m_wLength < sizeof(CRXNetwork_Parser_Msg)) return;
  // The chat window reads the whole structure: it gets a copy of what arrived, the rest
  // zero and both texts terminated within their fields.
  CVLMCommon_Msg_CG_Chat line;
  const DWORD dwLength = std::min<DWORD>(pMsg->m_wLength, sizeof(line));
  std::memcpy(static_cast<void*>(&line), pMsg, dwLength);
  line.m_wLength = static_cast<WORD>(dwLength);
  line.m_wszTargetName[CVLMCommon_Msg_CG_Chat::msc_dwTargetNameMax - 1] = 0;
  line.m_wszText[CVLMCommon_Msg_CG_Chat::msc_dwTextMax - 1] = 0;
  pChat->OnChatMessage(&line);
}

void CVLMClient_PlugChat::OnBulletin(CRXNetwork_Parser_Msg* pMsg) {
  g_Global.m_strChatBulletin = ZText(pMsg, 4, kBulletinUnits);
  if (g_Global.GetState() != F_GAME) return;
  CVLMClient_GUI_Chat* pChat = g_Global.m_GUI_Mgr.m_Chain.m_pChat;
  CRXGUI_Cooking* pText = pChat != nullptr ? pChat->Bulletin() : nullptr;
  if (pText == nullptr) return;
  pText->SetXML(BulletinXML(g_Global.m_strChatBulletin).c_str(), 0, 1, 0);
  pText->SetClip(0, 0, pText->Width(), pText->Height());
  pChat->m_UIEffect.Play(kBulletinEffect, pText, 1, 1);
  pChat->m_UIEffect.SetOffset(0.0f, -16.0f);
}

void CVLMClient_PlugChat::OnNpcSpeech(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwNpcID = 0;
  if (!cur.U32(dwNpcID)) return;
  CVLMClient_NPC* pNpc = g_Global.FindNPC(dwNpcID);
  if (pNpc == nullptr) return;
  pNpc->m_Board.SetChatBubble(ZText(pMsg, 8, kSpeechUnits), L"ffffffff", kBubbleSeconds);
}

void CVLMClient_PlugChat::OnLineRefused(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byReason = 0;
  CVLMClient_GUI_Chat* pChat = g_Global.m_GUI_Mgr.m_Chain.m_pChat;
  if (!cur.U8(byReason) || pChat == nullptr) return;
  // The client text of a reason in its red frame; empty when the table has no such text.
  auto line = [](const wchar_t* pszFrame, DWORD dwTextID) {
    const CVLMClient_Table_ShowInfo* pRow = ShowInfo(dwTextID);
    return pRow != nullptr ? vlm_markup::Fill(pszFrame, vlm_markup::MarkupText(pRow->m_wstrText)) : std::wstring();
  };
  std::wstring strLine;
  switch (byReason) {
    case 0:
      strLine = line(msc_pszRefusedXML0, 1201);
      if (strLine.empty()) return;
      pChat->AddLine(12, strLine);
      pChat->AddLine(13, strLine);
      break;
    case 1:
      strLine = line(msc_pszRefusedXML, 1202);
      if (strLine.empty()) return;
      pChat->AddLine(12, strLine);
      pChat->AddLine(14, strLine);
      break;
    case 4:
      strLine = line(msc_pszRefusedXML, 1203);
      if (!strLine.empty()) pChat->AddToCurrentPane(strLine);
      break;
    case 5:
      pChat->AddLine(12, msc_pszNoMoneyXML);
      pChat->AddLine(16, msc_pszNoMoneyXML);
      break;
    default:
      break;  // no text
  }
}

void CVLMClient_PlugChat::OnSystemNotice(CRXNetwork_Parser_Msg* pMsg) {
  (void)pMsg;
  const CVLMClient_Table_ShowInfo* pRow = ShowInfo(kNoticeText);
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow != nullptr && pRolling != nullptr) pRolling->AddText(pRow->m_wstrText, static_cast<BYTE>(pRow->m_nKind), 1);
}
