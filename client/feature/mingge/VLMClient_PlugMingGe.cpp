/*
 * Turns the server's fate-star messages into calls on the hero's fate-star state. ProcessMsg gives
 * the message and the plug's type list to the shared Take helper, whose callback passes it on when
 * there is a hero. MingGeHandle then picks a case by type, reads the fields in wire order through
 * one cursor and makes the matching On call if all of them were there. The full load takes another
 * path, through the message reader. The plug itself stores nothing between messages.
 */
#include "VLMClient_PlugMingGe.h"

#include <string>
#include <vector>

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MingGe.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_Reader.h"
#include "VLMClient_PlugText.h"

namespace {

constexpr DWORD kMingGeNameKeep = 32;

// Unpacks a record's first doubleword: low byte position, next byte spare, upper half type.
// 0x00040005 gives position 5, spare 0, type 4.
CVLMClient_MingGe::STAR MingGeStar(DWORD dwLow, DWORD dwExp) {
  CVLMClient_MingGe::STAR star;
  star.m_byKept[0] = static_cast<BYTE>(dwLow & 0xFF);
  star.m_byKept[1] = static_cast<BYTE>((dwLow >> 8) & 0xFF);
  star.m_wID = static_cast<WORD>(dwLow >> 16);
  star.m_dwValue = dwExp;
  return star;
}

void MingGeFullLoad(CVLMClient_MingGe& state, const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Msg_Reader::MingGe rec;
  if (!CVLMClient_Msg_Reader::Read(pMsg, rec)) return;
  std::vector<CVLMClient_MingGe::STAR> bag;
  for (BYTE i = 0; i < rec.byListCount; ++i) bag.push_back(MingGeStar(rec.list[i].dwValue0, rec.list[i].dwValue1));
  BYTE counts[3] = {};
  std::vector<CVLMClient_MingGe::STAR> worn;
  // The worn stars of all groups go into one flat list in group order, so the counts are needed to
  // split it again: counts 2, 0, 1 mean entries 0-1 belong to group 0 and entry 2 to group 2.
  for (DWORD g = 0; g < CVLMClient_Msg_Reader::MingGe::msc_dwGroupCount; ++g) {
    counts[g] = rec.groupCounts[g];
    for (BYTE i = 0; i < rec.groupCounts[g]; ++i)
      worn.push_back(MingGeStar(rec.groups[g][i].dwValue0, rec.groups[g][i].dwValue1));
  }
  state.OnFullLoad(bag, counts, worn);
}

void MingGeHandle(CVLMClient_MingGe& state, CRXNetwork_Parser_Msg* pMsg) {
  // Reading starts at byte 4, behind the type and length words.
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE a = 0, b = 0, c = 0, d = 0;
  WORD w = 0;
  DWORD dw = 0;
  switch (pMsg->m_wType) {
    case 366: MingGeFullLoad(state, pMsg); break;
    case 341:
      if (cur.U8(a)) state.OnBagPlaces(a);
      break;
    case 11:
      if (cur.U8(a)) state.OnWornSlots(a);
      break;
    case 414:
      if (cur.U8(a) && cur.U8(b) && cur.U16(w) && cur.U32(dw)) {
        CVLMClient_MingGe::STAR star;
        star.m_byKept[0] = a;
        star.m_byKept[1] = b;
        star.m_wID = w;
        star.m_dwValue = dw;
        state.OnBagStar(star);
      }
      break;
    case 248:
      if (cur.U8(a)) state.OnBagShow(a);
      break;
    case 105:
    case 110:
    case 239:
    case 256:
      // 256 is the one type of these four that empties the place without asking for its button to
      // be enabled.
      if (cur.U8(a)) state.OnBagEmpty(a, pMsg->m_wType != 256);
      break;
    case 85:
      if (cur.U8(a)) state.OnWornEmpty(a);
      break;
    case 688:
      if (cur.U8(a)) state.OnWornShow(a);
      break;
    case 100:
    case 554:
      if (!(cur.U8(a) && cur.U8(b) && cur.U8(c) && cur.U8(d))) break;
      if (pMsg->m_wType == 100)
        state.OnMove(a, b, c, d);
      else
        state.OnMoveRefused(a, b, c, d);
      break;
    case 710: {
      if (!(cur.U8(a) && cur.U8(b))) break;
      std::vector<WORD> types;
      // Stops at the first failed read, so the list may be shorter than the count until Ok is
      // checked.
      for (BYTE i = 0; i < b && cur.U16(w); ++i) types.push_back(w);
      if (!cur.Ok()) break;  // a count beyond what arrived drops the message
      state.OnHuntData(a, types);
      break;
    }
    case 421:
      if (cur.U8(a) && cur.U16(w)) state.OnHunted(a, w);
      break;
    case 644:
    case 664:
      if (cur.U8(a)) state.OnHuntRefused(a);
      break;
    case 119:
    case 22:
    case 642:
    case 680:
      if (!(cur.U8(a) && cur.U16(w))) break;
      if (a >= CVLMClient_MingGe::msc_byResultsMax) break;
      if (pMsg->m_wType == 119)
        state.OnPicked(a, w);
      else if (pMsg->m_wType == 22)
        state.OnSold(a, w);
      else if (pMsg->m_wType == 642)
        state.OnPickRefused(a, w);
      else
        state.OnSaleRefused(a, w);
      break;
    case 472:
      if (cur.U8(a) && cur.U8(b) && cur.U16(w)) state.OnExchanged(a, b, w);
      break;
    case 440:
      if (cur.U8(a)) state.OnHunterBought(a);
      break;
    case 255:
      // The first byte is read just to reach the second, which picks the notice; other values show
      // nothing.
      if (cur.U8(a) && cur.U8(b)) {
        if (b == 0) vlm_plug_text::ShowNotice(6914);
        if (b == 1) vlm_plug_text::ShowNotice(6915);
      }
      break;
    case 590:
      // The name fills the rest of the message, so the remaining bytes are halved to get 16-bit
      // characters.
      if (cur.U16(w)) state.OnAnnounce(w, vlm_plug_text::TailText(cur, cur.Left() / 2, kMingGeNameKeep));
      break;
    default: break;
  }
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugMingGe::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* pTaken) {
    if (CVLMClient_Hero* pHero = g_Global.m_pHero) MingGeHandle(pHero->m_MingGe, pTaken);
  });
}
