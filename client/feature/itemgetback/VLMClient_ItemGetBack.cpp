/*
 * Keeps the client's copy of two recovery lists and a small state value that decides what the
 * radar button, the window's requests and the server's answers do. A request checks local
 * preconditions and sends a bare header; the lists stay as they are until an answer arrives. List
 * messages append at the back and the answers erase by count from the front, so the local order
 * has to match the server's. Handlers that alter the lists end in Changed(), which brings the
 * radar button and an open window in line with them.
 */
#include "VLMClient_ItemGetBack.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemGetBack.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Msg_Records.h"

namespace {

constexpr BYTE kFateStarPlaces = 20;

CVLMClient_GUI_ItemGetBack* RecoveryWnd() { return g_Global.m_GUI_Mgr.m_Chain.m_pItemGetBack; }

// The four bytes are the whole message: type, then length, both low byte first, with no body. Type
// 428 is 0x01AC, so it goes out as AC 01 04 00.
void SendHeaderOnly(WORD wType) {
  BYTE bytes[4] = {static_cast<BYTE>(wType & 0xFF), static_cast<BYTE>(wType >> 8), 4, 0};
  g_Global.Send(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes));
}

}  // namespace

CVLMClient_ItemGetBack::~CVLMClient_ItemGetBack() { Clear(); }

void CVLMClient_ItemGetBack::Clear() {
  // The vector holds raw owning pointers, so clear() alone would leak the items. m_dwState is left
  // alone: after a Clear() in state 2 HasOffer() is false, but in state 1 it stays true.
  for (CVLMClient_Item* item : m_listItems) CVLMClient_Core_Global::DeleteClientItem(item);
  m_listItems.clear();
  m_listFortunes.clear();
}

bool CVLMClient_ItemGetBack::HasOffer() const {
  return m_dwState == S_OFFERED || (m_dwState == S_LOADED && (!m_listItems.empty() || !m_listFortunes.empty()));
}

void CVLMClient_ItemGetBack::Changed() {
  if (CVLMClient_GUI_Radar* radar = g_Global.m_GUI_Mgr.m_Chain.m_pRadar) radar->ShowRecoveryButton(HasOffer());
  CVLMClient_GUI_ItemGetBack* wnd = RecoveryWnd();
  if (wnd != nullptr && wnd->IsShow()) wnd->Refresh();
}

void CVLMClient_ItemGetBack::OnRadarButton() {
  if (m_dwState == S_OFFERED) {
    // The state does not move here; the first list that arrives, or a 667 with code 0, sets
    // S_LOADED.
    SendHeaderOnly(428);
  } else if (m_dwState == S_LOADED) {
    if (CVLMClient_GUI_ItemGetBack* wnd = RecoveryWnd()) wnd->Toggle();
  }
}

bool CVLMClient_ItemGetBack::RequestItems() {
  if (m_dwState != S_LOADED || m_listItems.empty()) return false;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return false;
  // Just a full bag is refused here. How many items really leave the list is told by the count in
  // answer 216.
  if (hero->IsBagFull() != 0) {
    vlm_plug_text::ShowNotice(1522);
    return false;
  }
  SendHeaderOnly(307);
  return true;
}

bool CVLMClient_ItemGetBack::RequestFortunes() {
  if (m_dwState != S_LOADED || m_listFortunes.empty()) return false;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return false;
  // With 18 of the 20 places used, 18 + 2 is not above 20 and the request goes out; with 19 it is
  // refused.
  if (hero->m_MingGe.m_byBagCount + 2 > kFateStarPlaces) {
    vlm_plug_text::ShowNotice(1567);
    return false;
  }
  SendHeaderOnly(275);
  return true;
}

void CVLMClient_ItemGetBack::OnHeroInfo(bool bRecoverable) {
  // A false flag changes nothing, so it does not withdraw an offer made earlier.
  if (!bRecoverable) return;
  m_dwState = S_OFFERED;
  if (CVLMClient_GUI_Radar* radar = g_Global.m_GUI_Mgr.m_Chain.m_pRadar) radar->ShowRecoveryButton(true);
}

bool CVLMClient_ItemGetBack::OnItems(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE n = 0;
  // The body is measured before any record is read: a count of 3 needs 129 bytes, so a message
  // with 86 left is refused with lists and state untouched.
  if (!cur.U8(n) || cur.Left() < static_cast<DWORD>(n) * msc_dwItemRecord) return false;
  for (BYTE i = 0; i < n; ++i) {
    CItem2Client record;
    cur.Bytes(&record, msc_dwItemRecord);
    // The list may already hold entries from an earlier 669, so the cap counts the total and not
    // this message's records.
    if (m_listItems.size() >= msc_nMaxItems) continue;
    if (CVLMClient_Item* item = g_Global.NewClientItem(&record)) m_listItems.push_back(item);
  }
  m_dwState = S_LOADED;
  Changed();
  return true;
}

bool CVLMClient_ItemGetBack::OnFortunes(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE n = 0;
  if (!cur.U8(n) || cur.Left() < static_cast<DWORD>(n) * msc_dwFortuneRecord) return false;
  for (BYTE i = 0; i < n; ++i) {
    FORTUNE f{};
    cur.Bytes(f.data(), msc_dwFortuneRecord);
    // Fortunes have no cap, and their bytes stay raw until FortuneID() and FortuneExp() decode
    // them.
    m_listFortunes.push_back(f);
  }
  m_dwState = S_LOADED;
  Changed();
  return true;
}

void CVLMClient_ItemGetBack::OnListAnswer(BYTE byCode) {
  switch (byCode) {
    case 0: {
      m_dwState = S_LOADED;
      if (CVLMClient_GUI_ItemGetBack* wnd = RecoveryWnd()) {
        // Toggle() alone would hide a window that is already open; closing it first makes sure it
        // ends up shown.
        wnd->Close();
        wnd->Toggle();
      }
      Changed();
      break;
    }
    case 1: vlm_plug_text::ShowNotice(10900); break;
    case 2: vlm_plug_text::ShowNotice(10901); break;
    case 4:
      Clear();
      Changed();
      break;
    default: break;
  }
}

void CVLMClient_ItemGetBack::OnItemsTaken(BYTE byCode, BYTE byCount) {
  switch (byCode) {
    case 0: {
      // The count comes from the server, so it is cut to the list's size; erasing past the end
      // would be undefined behaviour.
      const size_t n = std::min<size_t>(byCount, m_listItems.size());
      // Between this loop and the erase the front pointers dangle, so Changed(), which may redraw
      // the window, has to come after both.
      for (size_t i = 0; i < n; ++i) CVLMClient_Core_Global::DeleteClientItem(m_listItems[i]);
      m_listItems.erase(m_listItems.begin(), m_listItems.begin() + static_cast<std::ptrdiff_t>(n));
      Changed();
      break;
    }
    case 1: vlm_plug_text::ShowNotice(10901); break;
    case 2: vlm_plug_text::ShowNotice(1522); break;
    case 3: vlm_plug_text::ShowNotice(10902); break;
    default: break;
  }
}

void CVLMClient_ItemGetBack::OnFortunesTaken(BYTE byCode, BYTE byCount) {
  switch (byCode) {
    case 0: {
      const size_t n = std::min<size_t>(byCount, m_listFortunes.size());
      // The records are plain values, so erasing them is enough.
      m_listFortunes.erase(m_listFortunes.begin(), m_listFortunes.begin() + static_cast<std::ptrdiff_t>(n));
      Changed();
      break;
    }
    case 1: vlm_plug_text::ShowNotice(10901); break;
    case 2: vlm_plug_text::ShowNotice(1567); break;
    case 3: vlm_plug_text::ShowNotice(10902); break;
    default: break;
  }
}
