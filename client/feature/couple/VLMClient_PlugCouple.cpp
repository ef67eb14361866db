/*
 * Dispatches each marriage message by its type, reads its fields through one cursor and hands the
 * longer ones to the helpers above the dispatcher. Helpers that take the cursor read everything
 * before they write to the hero, then tell the window concerned, whose pointer in the shared chain
 * may be null. Answer codes go through tables of text ids, some with a fallback text. The
 * proposal, the divorce values and the wedding records are stored before their window is opened or
 * filled, because the windows work from that stored state.
 */
#include "VLMClient_PlugCouple.h"

#include <string>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Couple.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CoupleInfo.h"
#include "VLMClient_GUI_CoupleRequest.h"
#include "VLMClient_GUI_CoupleWeddingR.h"
#include "VLMClient_GUI_Divorce.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"

using vlm_plug_text::ShowNotice;
using vlm_plug_text::ShowNoticeNumber;

namespace {

constexpr DWORD kCoupleNameUnits = 10;
constexpr DWORD kCoupleTextUnits = 256;  // 337: the text's room

CVLMClient_GUI_Chain& CoupleChain() { return g_Global.m_GUI_Mgr.m_Chain; }

void CoupleRefreshAttributes() {
  if (CVLMClient_GUI_EquipBag* pWnd = CoupleChain().m_pEquipBag) pWnd->RefreshAttributes();
}

// A code's text from a table whose first entry is the code byFirst; nothing past it.
template <size_t N>
bool CoupleCodeText(const DWORD (&texts)[N], BYTE byCode, BYTE byFirst) {
  // The lower bound is tested first, so the subtraction cannot go negative. False tells the caller
  // that the code has no entry, and some callers then show a fallback.
  if (byCode < byFirst || static_cast<size_t>(byCode - byFirst) >= N) return false;
  // A zero entry marks a known code without a text: nothing is shown, but the result is still
  // true, which keeps the caller's fallback away. Code 0 of type 333 relies on this.
  if (texts[byCode - byFirst] != 0) ShowNotice(texts[byCode - byFirst]);
  return true;
}

// The message names one player. That player loses grade and spouse name if in view; the spouse id
// and the notice concern the hero alone.
void OnDivorced(CVLMClient_Hero& hero, DWORD dwID) {  // 321
  if (CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwID)) {
    pPlayer->m_byCoupleGrade = 0;
    pPlayer->m_strSpouseName.clear();
    pPlayer->m_Board.Refresh();
  }
  if (dwID == hero.m_dwID) {
    hero.m_Couple.m_dwSpouseID = 0;
    CoupleRefreshAttributes();
    ShowNotice(20096);
  }
}

void OnActivity(CVLMClient_Hero& hero, CVLMClient_MsgCursor& cur) {  // 327
  BYTE byKind = 0;
  WORD wTime = 0;
  wchar_t szA[kCoupleNameUnits] = {}, szB[kCoupleNameUnits] = {};
  cur.U8(byKind);
  cur.U16(wTime);
  cur.SText(szA, kCoupleNameUnits);
  cur.SText(szB, kCoupleNameUnits);
  // The reads above are tested once, here, before the first write to the hero.
  if (!cur.Ok()) return;
  hero.m_Couple.m_strActivityNames[0] = szA;
  hero.m_Couple.m_strActivityNames[1] = szB;
  // The activity of the wedding kind, with its time value.
  g_Global.m_HeroCopyInfo.m_mapRecords[1008u + byKind].dwCounter[0] = wTime;
}

void OnHeroSex(CVLMClient_Hero& hero, DWORD dwID) {  // 329
  if (dwID != hero.m_dwID) return;
  // Computed once before the rebuild, so the model and the head image get the same type.
  const DWORD dwType = FlipSex(hero.GetTypeID());
  hero.Rebuild(dwType);
  if (CVLMClient_GUI_Head* pHead = CoupleChain().m_pHead) pHead->SetOwnHeadImage(dwType);
  ShowNotice(20106);
}

// The fields arrive as time, kind, request value and two names. The request value (dwC) is what
// the slots window sends back when the slot's button is clicked.
void OnWeddingRecord(CVLMClient_Hero& hero, CVLMClient_MsgCursor& cur) {  // 334
  DWORD dwA = 0, dwC = 0;
  BYTE byB = 0;
  wchar_t szA[kCoupleNameUnits] = {}, szB[kCoupleNameUnits] = {};
  cur.U32(dwA);
  cur.U8(byB);
  cur.U32(dwC);
  cur.SText(szA, kCoupleNameUnits);
  cur.SText(szB, kCoupleNameUnits);
  if (!cur.Ok()) return;
  CVLMClient_Couple::CWedding rec;
  rec.dwFirst = dwC;
  rec.dwTime = dwA;
  rec.strNameA = szA;
  rec.strNameB = szB;
  rec.byKind = byB;
  std::vector<CVLMClient_Couple::CWedding>& list = hero.m_Couple.m_vecWeddings;
  list.push_back(rec);
  // The record's index in the list is its slot, so the first record fills slot 0. The clamp to 255
  // matters because index 256 cast to a byte would become 0 and rewrite the first slot; the window
  // ignores 255.
  if (CVLMClient_GUI_CoupleWeddingR* pWnd = CoupleChain().m_pCoupleWeddingR)
    pWnd->FillSlot(static_cast<BYTE>(list.size() - 1 < 255 ? list.size() - 1 : 255));
}

// One partner of a wedding: the player of that name in view gets the other name and the
// grade; for the hero the spouse id, the attributes, the tip and the couple skill.
void WedPartner(CVLMClient_Hero& hero, const std::wstring& strName, const std::wstring& strSpouse, BYTE byKind) {
  CVLMClient_Player* pPlayer = g_Global.FindPlayerByName(strName);
  // The hero can still be matched by name when the lookup finds nobody. The test for an empty name
  // keeps a blank field from matching a hero whose name is empty.
  if (pPlayer == nullptr && !strName.empty() && strName == hero.m_strName) pPlayer = &hero;
  if (pPlayer == nullptr) return;
  pPlayer->m_strSpouseName = strSpouse;
  // Grade 0 stands for no marriage, as OnDivorced sets it, so kinds 0 to 2 become grades 1 to 3.
  pPlayer->m_byCoupleGrade = static_cast<BYTE>(byKind + 1);
  if (pPlayer == &hero) {
    // The message carries names only, so the id comes from the friend list. Without a friend of
    // that name the earlier id stays.
    if (const CVLMClient_Friend::CFriend* pRec = hero.m_Friend.GetFriendByName(strSpouse))
      hero.m_Couple.m_dwSpouseID = pRec->m_dwID;
    CoupleRefreshAttributes();
  }
  pPlayer->m_Board.Refresh();
}

void OnWedding(CVLMClient_Hero& hero, CVLMClient_MsgCursor& cur) {  // 338
  DWORD dwRing = 0;
  wchar_t szA[kCoupleNameUnits] = {}, szB[kCoupleNameUnits] = {};
  cur.U32(dwRing);
  cur.SText(szA, kCoupleNameUnits);
  cur.SText(szB, kCoupleNameUnits);
  // Only the three proposal rings make a wedding: another type would name a text and a
  // grade past the rings'.
  if (!cur.Ok() || dwRing < CVLMClient_Couple::msc_dwFirstRing ||
      dwRing >= CVLMClient_Couple::msc_dwFirstRing + CVLMClient_Couple::msc_byRings)
    return;
  // The range test above makes this 0, 1 or 2. Ring 613002, for example, gives kind 1, hence text
  // 20022 and grade 2.
  const BYTE byKind = static_cast<BYTE>(dwRing - CVLMClient_Couple::msc_dwFirstRing);
  const std::wstring strA = szA, strB = szB;
  if (CVLMClient_GUI_RevolvingTip* pTip = CoupleChain().m_pRevolvingTip)
    pTip->AddText(vlm_plug_text::FormatText(20021 + byKind, {strA, strB}), byKind != 0 ? 1 : 0);
  if (byKind == 2) g_Global.m_GUI_Mgr.PlayScreenEffect(20.0, 1);
  // Called twice with the names swapped, so each partner gets the other as spouse.
  WedPartner(hero, strA, strB, byKind);
  WedPartner(hero, strB, strA, byKind);
}

// Read into a local and stored only when complete. It replaces an earlier proposal, so an answer
// refers to the latest one.
void OnProposal(CVLMClient_Hero& hero, CVLMClient_MsgCursor& cur) {  // 339
  CVLMClient_Couple::CProposal p;
  cur.U32(p.dwProposerID);
  for (DWORD& v : p.dwValue) cur.U32(v);
  if (!cur.Ok()) return;
  hero.m_Couple.m_Proposal = p;
  const CVLMClient_Player* pProposer = g_Global.GetPlayer(p.dwProposerID);
  // A proposer out of view gives an empty name, and the window opens all the same.
  if (CVLMClient_GUI_CoupleRequest* pWnd = CoupleChain().m_pCoupleRequest)
    pWnd->Open(pProposer != nullptr ? pProposer->m_strName : std::wstring(), p.dwValue[0]);
}

// In these tables the position is the code, so entries must not be sorted or merged: 20079 stands
// twice in kCodes323 for codes 6 and 7.
constexpr DWORD kCodes322[] = {20085, 20086, 20087, 20088, 20089, 20090, 20091, 20073,
                               20092, 20075, 20080, 20093, 20094, 20095};
constexpr DWORD kCodes323[] = {20074, 20073, 20075, 20076, 20077, 20078, 20079,
                               20079, 20080, 20081, 20082, 20083, 20084};
constexpr DWORD kCodes330[] = {20050, 20051, 20052, 20053, 20054, 20055, 20056, 20057, 20058, 20059, 20061, 20069};
constexpr DWORD kCodes332[] = {20037, 20038, 20039};
constexpr DWORD kCodes333[] = {0, 20036, 20031, 20032, 20033, 20033, 20033, 20033, 20034, 20035, 20035};
constexpr DWORD kCodes335[] = {20042, 20043, 20044, 20045, 20047, 20046, 20048};

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugCouple::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || pMsg->m_wType < 320 || pMsg->m_wType > 340) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Without a hero the message is still claimed, though nothing is applied.
  if (pHero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_Couple& couple = pHero->m_Couple;
  // The fields start at byte 4, after the type and length words.
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwValue = 0;
  BYTE byCode = 0;
  switch (pMsg->m_wType) {
    case 320: ShowNotice(20097); break;
    case 321:
      if (cur.U32(dwValue)) OnDivorced(*pHero, dwValue);
      break;
    case 322:
      if (cur.U8(byCode)) CoupleCodeText(kCodes322, byCode, 0);
      break;
    case 323:
      if (cur.U8(byCode)) CoupleCodeText(kCodes323, byCode, 0);
      break;
    case 324: {
      DWORD dw1 = 0, dw2 = 0;
      // Skips the field at byte 4; the two values kept are at bytes 8 and 12.
      cur.Seek(8);
      cur.U32(dw1);
      cur.U32(dw2);
      if (!cur.Ok()) break;
      // Stored before the window opens, because the reply to the spouse sends them back.
      couple.m_dwDivorce[0] = dw1;
      couple.m_dwDivorce[1] = dw2;
      if (CVLMClient_GUI_Divorce* pWnd = CoupleChain().m_pDivorce) pWnd->Open(3);
      break;
    }
    case 325:
      if (!cur.U32(dwValue)) break;
      {
        // Looked up with find, so an id that is no member adds no entry.
        auto it = pHero->m_Guild.m_mapMembers.find(dwValue);
        if (it != pHero->m_Guild.m_mapMembers.end()) it->second.dwTypeID = FlipSex(it->second.dwTypeID);
      }
      break;
    case 326:
      if (!cur.U32(dwValue)) break;
      if (CVLMClient_Friend::CFriend* pRec = pHero->m_Friend.GetFriend(dwValue)) {
        pRec->m_dwTypeID = FlipSex(pRec->m_dwTypeID);
        CVLMClient_GUI_Friend* pWnd = CoupleChain().m_pFriend;
        if (pWnd != nullptr && pWnd->IsShow() != 0) pWnd->RefreshList();
      }
      break;
    case 327: OnActivity(*pHero, cur); break;
    case 328:
      if (!cur.U8(byCode)) break;
      switch (byCode) {
        case 1: ShowNotice(20102); break;
        case 2: ShowNotice(20103); break;
        case 4: ShowNotice(20104); break;
        case 5: ShowNotice(20107); break;
        case 6: ShowNotice(20108); break;
        // Codes without their own text, such as 3, are shown by number.
        default: ShowNoticeNumber(20105, byCode); break;
      }
      break;
    case 329:
      if (cur.U32(dwValue)) OnHeroSex(*pHero, dwValue);
      break;
    case 330:
      if (cur.U8(byCode) && !CoupleCodeText(kCodes330, byCode, 0)) ShowNotice(20060);
      break;
    case 331:
      if (!cur.U32(dwValue)) break;
      couple.m_dwCoupleValue = dwValue;
      if (CVLMClient_GUI_CoupleInfo* pWnd = CoupleChain().m_pCoupleInfo) pWnd->Open(0, dwValue);
      break;
    case 332:
      if (cur.U8(byCode)) CoupleCodeText(kCodes332, byCode, 0);
      break;
    case 333:
      // Code 0 is silent through its zero entry; codes from 11 on get the fallback.
      if (cur.U8(byCode) && !CoupleCodeText(kCodes333, byCode, 0)) ShowNotice(20036);
      break;
    case 334: OnWeddingRecord(*pHero, cur); break;
    case 335:
      if (!cur.U8(byCode)) break;
      // Cleared for every code, known or not, because RequestSkill refuses to send while it is
      // set.
      couple.m_dwSkillPending = 0;
      if (!CoupleCodeText(kCodes335, byCode, 0)) ShowNoticeNumber(20049, byCode);
      break;
    case 336:
      if (cur.U8(byCode) && byCode != 0) ShowNotice(20026);
      break;
    case 337:
      vlm_plug_text::ShowNoticeWith(20024, {vlm_plug_text::TailText(cur, kCoupleTextUnits, kCoupleTextUnits)});
      break;
    case 338: OnWedding(*pHero, cur); break;
    case 339: OnProposal(*pHero, cur); break;
    case 340:
      if (!cur.U8(byCode)) break;
      // Codes 0 to 14 map straight onto texts 20004 to 20018; from 15 on text 20019 shows the
      // number.
      if (byCode <= 14) {
        ShowNotice(20004 + byCode);
      } else {
        ShowNoticeNumber(20019, byCode);
      }
      break;
    default: break;
  }
  return PROCESS_MSG_HANDLED;
}
