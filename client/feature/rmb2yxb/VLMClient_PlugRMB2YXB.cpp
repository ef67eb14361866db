#include "VLMClient_PlugRMB2YXB.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_Reader.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_RMB2YXB.h"

namespace {

constexpr DWORD kNameUnits = 10;  // the sender's and the receiver's names (393, 545)

CVLMClient_RMB2YXB* Exchange() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_RMB2YXB : nullptr; }

// One gift key of 12 bytes; false (the cursor failed) when it is not all in the message.
bool ReadKey(CVLMClient_MsgCursor& cur, CVLMClient_RMB2YXB::CGiftKey& key) {
  return cur.Bytes(&key, sizeof key);
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugRMB2YXB::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  CVLMClient_RMB2YXB* pState = Exchange();
  switch (pMsg->m_wType) {
    case 81: OnGiftTaken(pMsg); break;
    case 359: break;
    case 385: OnQuotes(pMsg); break;
    case 393: OnGift(pMsg); break;
    case 430:
      if (pState != nullptr && pMsg->m_wLength >= 5) pState->OnBuyReply(MsgU8At(pMsg, 4));
      break;
    case 442: OnPlayerData(pMsg); break;
    case 444: vlm_plug_text::ShowNotice(7003); break;
    case 447: vlm_plug_text::ShowNotice(7004); break;
    case 543:
      if (pState != nullptr && pMsg->m_wLength >= 5) pState->OnSellReply(MsgU8At(pMsg, 4));
      break;
    case 545: OnGiftTarget(pMsg); break;
    case 553: vlm_plug_text::ShowNotice(7002); break;
    case 641: OnGifts(pMsg); break;
    case 660:
      if (pState != nullptr) pState->ClearGiftTarget();
      break;
    default: return PROCESS_MSG_NOT_MINE;
  }
  return PROCESS_MSG_HANDLED;
}

// 81: u8 gift number at 4.
void CVLMClient_PlugRMB2YXB::OnGiftTaken(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byNumber = 0;
  CVLMClient_RMB2YXB* pState = Exchange();
  if (!cur.U8(byNumber) || pState == nullptr) return;
  pState->RemoveGift(byNumber);
}

// 385: u8 n at 4, u8 k at 5, n quotes of 8 bytes from 6; a count beyond the quotes that
// arrived takes those that did.
void CVLMClient_PlugRMB2YXB::OnQuotes(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0, byBuy = 0;
  cur.U8(byCount);
  cur.U8(byBuy);
  CVLMClient_RMB2YXB* pState = Exchange();
  if (!cur.Ok() || pState == nullptr) return;
  GoldCoinTrade::COrderData_CL records[255];
  DWORD dwCount = 0;
  while (dwCount < byCount) {
    DWORD dwFirst = 0, dwSecond = 0;
    if (cur.Left() < 8) break;
    cur.U32(dwFirst);
    cur.U32(dwSecond);
    records[dwCount].m_dwValue0 = dwFirst;
    records[dwCount].m_dwValue1 = dwSecond;
    ++dwCount;
  }
  pState->SetQuotes(records, dwCount, byBuy);
}

// 393: the 12-byte gift key at 4, the sender's name at 16.
void CVLMClient_PlugRMB2YXB::OnGift(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  CVLMClient_RMB2YXB::CGift gift;
  CVLMClient_RMB2YXB* pState = Exchange();
  if (!ReadKey(cur, gift.m_Key) || pState == nullptr) return;
  gift.m_strSender = vlm_plug_text::TailText(cur, kNameUnits, CVLMClient_RMB2YXB::msc_dwNameKeep);
  pState->AddGift(gift);
}

// 442: u8 mask at 4, then the values the mask names.
void CVLMClient_PlugRMB2YXB::OnPlayerData(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Msg_Reader::Exchange rec = {};
  CVLMClient_RMB2YXB* pState = Exchange();
  if (pState == nullptr || !CVLMClient_Msg_Reader::Read(pMsg, rec)) return;
  GoldCoinTrade::CPlayerTradeData order;
  for (DWORD i = 0; i < 4; ++i) order.m_dwValue[i] = rec.record[i];
  pState->SetPlayerData(rec.byMask, rec.dwValue0, rec.dwValue1, order);
}

// 545: u32 object id at 4, u32 type id at 8, u16 level at 12, the name at 14.
void CVLMClient_PlugRMB2YXB::OnGiftTarget(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0, dwTypeID = 0;
  WORD wLevel = 0;
  cur.U32(dwID);
  cur.U32(dwTypeID);
  cur.U16(wLevel);
  CVLMClient_RMB2YXB* pState = Exchange();
  if (!cur.Ok() || pState == nullptr) return;
  const std::wstring strName = vlm_plug_text::TailText(cur, kNameUnits, CVLMClient_RMB2YXB::msc_dwNameKeep);
  pState->SetGiftTarget(dwID, dwTypeID, wLevel, strName);
}

// 641: gifts to the end of the message, each a 12-byte key and a counted name; at most 10
// are taken, and a gift cut short by the end of the message is left out.
void CVLMClient_PlugRMB2YXB::OnGifts(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_RMB2YXB* pState = Exchange();
  if (pState == nullptr) return;
  CVLMClient_MsgCursor cur(pMsg, 4);
  CVLMClient_RMB2YXB::CGift gifts[CVLMClient_RMB2YXB::msc_dwGiftsPerMessage];
  DWORD dwCount = 0;
  while (dwCount < CVLMClient_RMB2YXB::msc_dwGiftsPerMessage && cur.Ok() && cur.Left() != 0) {
    CVLMClient_RMB2YXB::CGift& gift = gifts[dwCount];
    wchar_t szName[CVLMClient_RMB2YXB::msc_dwNameKeep + 1];
    if (!ReadKey(cur, gift.m_Key) || !cur.SText(szName, CVLMClient_RMB2YXB::msc_dwNameKeep + 1)) break;
    gift.m_strSender = szName;
    ++dwCount;
  }
  pState->AddGifts(gifts, dwCount);
}
