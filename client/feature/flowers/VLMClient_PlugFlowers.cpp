/*
 * Turns the server's flower messages into the hero's counts and records, the contents of the
 * flower windows and the player's notices. ProcessMsg claims a message by its type and passes the
 * larger ones to a handler. Where hero data changes, it changes before the windows are redrawn,
 * because they read their rows from it. Lists from the server replace a record list whole, while a
 * single flower given or received goes to the front. Names and worths come from the send-flowers
 * window; without it, worths count as 0 and lines that need a flower's name are left out.
 */
#include "VLMClient_PlugFlowers.h"

#include <string>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Flowers.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_Horn.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MyFlowers.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_Reader.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_ServerTime.h"

namespace {

constexpr DWORD kFlowerNameUnits = 10;  // 520: the giver's room
constexpr DWORD kFlowerNameKeep = CVLMClient_Flowers::msc_dwNameKeep;

CVLMClient_GUI_Chain& FlowerChain() { return g_Global.m_GUI_Mgr.m_Chain; }

DWORD FlowerNow() { return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed); }

// The kind's name, empty when the send-flowers window does not define it.
bool FlowerKnown(BYTE byKind, std::wstring& strName) {
  const CVLMClient_GUI_Flower* pWnd = FlowerChain().m_pFlower;
  if (pWnd == nullptr) return false;
  auto it = pWnd->m_mapFlowers.find(byKind);
  if (it == pWnd->m_mapFlowers.end()) return false;
  // The output is written only on success; on the false paths the caller's string stays as it was.
  strName = it->second.strName;
  return true;
}

void FlowerSystemLine(const std::wstring& strText) {
  if (CVLMClient_GUI_Chat* pChat = FlowerChain().m_pChat) pChat->AddSystemMessage(vlm_markup::MarkupText(strText), 3);
}

void FlowerRefreshMine() {
  CVLMClient_GUI_MyFlowers* pWnd = FlowerChain().m_pMyFlowers;
  // A hidden window is skipped because Toggle refreshes it when it opens.
  if (pWnd != nullptr && pWnd->IsShow() != 0) pWnd->Refresh();
}

void FlowerReadList(const CVLMClient_Msg_Reader::FlowerList& list, std::deque<CVLMClient_Flowers::CRecord>& out) {
  out.clear();
  // Two bounds apply: the count the message states and the size of the entry array. The message's
  // order is kept, and a count of 0 leaves the list empty.
  for (BYTE i = 0; i < list.byCount && i < CVLMClient_Msg_Reader::FlowerList::msc_dwMax; ++i) {
    const CVLMClient_Msg_Reader::FlowerList::Entry& e = list.entries[i];
    CVLMClient_Flowers::CRecord rec;
    rec.strName = e.szName;
    rec.dwTypeID = e.dwValue0;
    rec.dwTime = e.dwValue1;
    rec.byKind = e.byValue;
    out.push_back(rec);
  }
}

void OnTarget(CVLMClient_Hero& hero, const CRXNetwork_Parser_Msg* pMsg) {  // 548
  CVLMClient_Msg_Reader::FlowerList list;
  if (!CVLMClient_Msg_Reader::Read(pMsg, list)) return;
  // The records go in before ShowReceiver, which draws the gift rows from them.
  FlowerReadList(list, hero.m_Flowers.m_Target);
  DWORD dwCharm = 0;
  // The receiver's total is worked out here from the counts per kind: counts 4, 0, 1 with worths
  // 1, 10, 100 would give 104.
  for (BYTE k = 0; k < CVLMClient_Flowers::msc_byKinds; ++k) dwCharm += list.head[k] * CVLMClient_Flowers::Worth(k);
  if (CVLMClient_GUI_Flower* pWnd = FlowerChain().m_pFlower) pWnd->ShowReceiver(list.dwValue, list.szName, dwCharm);
}

void OnGiven(CVLMClient_Hero& hero, BYTE byKind) {  // 552
  vlm_plug_text::ShowNotice(7402);
  // The notice appears for any kind, but a kind above 2 must stop here because the count array is
  // indexed with it.
  if (byKind >= CVLMClient_Flowers::msc_byKinds) return;
  ++hero.m_byFlowersGiven[byKind];
  CVLMClient_Flowers::CRecord rec;
  rec.dwTime = FlowerNow();
  rec.dwTypeID = hero.GetTypeID();
  rec.byKind = byKind;
  rec.strName = hero.m_strName.substr(0, kFlowerNameKeep);
  // The hero is the giver here, so the record with the hero's own name and portrait joins the
  // receiver's gifts.
  CVLMClient_Flowers::PutFront(hero.m_Flowers.m_Target, rec);
  if (CVLMClient_GUI_Flower* pWnd = FlowerChain().m_pFlower) {
    pWnd->RefreshGifts();
    // Open stores the new total, so gifts add up: 50 with a worth of 10 becomes 60, and the next
    // such gift makes 70. It also redraws the sends left, so the count must be raised before this.
    pWnd->Open(pWnd->m_strReceiverName, pWnd->m_dwReceiverTotal + CVLMClient_Flowers::Worth(byKind));
  }
}

void OnReceived(CVLMClient_Hero& hero, CVLMClient_MsgCursor& cur, BYTE byKind) {  // 520
  const std::wstring strGiver = vlm_plug_text::TailText(cur, kFlowerNameUnits, kFlowerNameKeep);
  std::wstring strFlower;
  // The line depends on the window knowing the kind, the count below on the kind being under 3. A
  // flower can therefore be counted without a line, or announced without being counted.
  if (FlowerKnown(byKind, strFlower)) FlowerSystemLine(vlm_plug_text::FormatText(7404, {strGiver, strFlower}));
  if (byKind >= CVLMClient_Flowers::msc_byKinds) return;
  ++hero.m_dwFlowersReceived[byKind];
  CVLMClient_Flowers::CRecord rec;
  rec.dwTime = FlowerNow();
  rec.byKind = byKind;
  rec.strName = strGiver;
  // This also works before the full list was loaded; message 587 later replaces whatever was
  // gathered here.
  CVLMClient_Flowers::PutFront(hero.m_Flowers.m_Received, rec);
  FlowerRefreshMine();
}

void OnAnnouncement(CVLMClient_MsgCursor& cur, BYTE byKind) {  // 232
  wchar_t szGiver[kFlowerNameUnits] = {};
  wchar_t szReceiver[kFlowerNameUnits] = {};
  cur.SText(szGiver, kFlowerNameUnits);
  cur.SText(szReceiver, kFlowerNameUnits);
  // One check after both reads covers them, so a message that is too short shows nothing.
  if (!cur.Ok()) return;
  std::wstring strFlower;
  if (!FlowerKnown(byKind, strFlower)) return;
  // The message carries giver then receiver, but the text takes giver, flower, receiver.
  const std::wstring strText = vlm_plug_text::FormatText(byKind == 2 ? 7415 : 7414, {szGiver, strFlower, szReceiver});
  if (strText.empty()) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // Kind 2 gets petals and the revolving tip; kind 1 gets petals, the horn and a chat line. Kind 0
  // matches neither branch and shows nothing.
  if (byKind == 2) {
    gui.PlayPetalEffect(15.0, 0);
    if (CVLMClient_GUI_RevolvingTip* pTip = FlowerChain().m_pRevolvingTip) pTip->AddText(strText, 0);
  } else if (byKind == 1) {
    gui.PlayPetalEffect(15.0, 1);
    if (CVLMClient_GUI_Horn* pHorn = FlowerChain().m_pHorn)
      pHorn->AddHorn(0, L"<Root><div Algin = Left Stroke = ff221f0d Color = ff36f5f6><control Type = image Left = 796 "
                        L"Right = 816 Top = 556 Bottom = 576 DestWidth = 21 DestHeight = 21 Path = "
                        L"\"gui/image/main.tga\" HV = 0/><char>" +
                            vlm_markup::MarkupText(strText) + L"</char><br/></div></Root>");
    // Passes the plain text, because FlowerSystemLine does its own escaping; the escaped form
    // would be escaped twice.
    FlowerSystemLine(strText);
  }
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugFlowers::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  bool bMine = false;
  // This list decides what reaches the switch, so a new case below also needs its type in
  // msc_wTypes.
  for (WORD w : msc_wTypes) bMine = bMine || w == wType;
  if (!bMine) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Without a hero the message is still claimed, and its content is dropped.
  if (pHero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byValue = 0;
  switch (wType) {
    case 548: OnTarget(*pHero, pMsg); break;
    case 670:
      if (cur.U8(byValue) && byValue == 0) vlm_plug_text::ShowNotice(7401);
      // The pending query ends whatever the byte says, even if it cannot be read, so another
      // receiver can be picked. Only the value 0 shows a notice.
      if (CVLMClient_GUI_Flower* pWnd = FlowerChain().m_pFlower) pWnd->EndQuery();
      break;
    case 552:
      if (cur.U8(byValue)) OnGiven(*pHero, byValue);
      break;
    case 511:
      if (!cur.U8(byValue)) break;
      // The server's refusals 0, 2 and 3 use the same texts as the checks in CanSend. A value
      // above 3 is shown as a number.
      switch (byValue) {
        case 0: vlm_plug_text::ShowNotice(7400); break;
        case 1: vlm_plug_text::ShowNotice(7401); break;
        case 2: vlm_plug_text::ShowNotice(7406); break;
        case 3: vlm_plug_text::ShowNotice(7407); break;
        default: vlm_plug_text::ShowNoticeNumber(7417, byValue); break;
      }
      break;
    case 520:
      if (cur.U8(byValue)) OnReceived(*pHero, cur, byValue);
      break;
    case 587: {
      CVLMClient_Msg_Reader::FlowerList list;
      if (!CVLMClient_Msg_Reader::Read(pMsg, list)) break;
      // Set only after a successful read, so a bad message leaves Toggle free to ask again. An
      // empty list sets it too, and a hero without flowers is not asked about each time.
      pHero->m_Flowers.m_dwReceivedLoaded = 1;
      FlowerReadList(list, pHero->m_Flowers.m_Received);
      FlowerRefreshMine();
      break;
    }
    case 232:
      if (cur.U8(byValue)) OnAnnouncement(cur, byValue);
      break;
    default: break;
  }
  return PROCESS_MSG_HANDLED;
}
