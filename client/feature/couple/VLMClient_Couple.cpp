// The hero's marriage: requests, titles and the sex flip.
#include "VLMClient_Couple.h"

#include <boost/format.hpp>

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Team.h"
#include "VLMCommon_Animal.h"

// The spouse is looked up in the hero's friend list, so a married hero can still get null here.
// Callers must test the result and not rely on m_dwSpouseID alone.
CVLMClient_Friend::CFriend* CVLMClient_Couple::GetSpouse() const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || m_dwSpouseID == 0) return nullptr;
  return pHero->m_Friend.GetFriend(m_dwSpouseID);
}

bool CVLMClient_Couple::Propose(DWORD dwRingItemType) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return false;
  CVLMClient_Item* pRing = pHero->m_Bag.FindItemByType(dwRingItemType);
  if (pRing == nullptr) {
    vlm_plug_text::ShowNotice(20015);
    return false;
  }
  if (!pHero->m_StatusBits.Test(1)) {
    vlm_plug_text::ShowNotice(20006);
    return false;
  }
  // Only the first mate is asked, whatever the size of the team.
  const CVLMClient_Team::CMember* pMate = pHero->m_Team.GetMate(0);
  if (pMate == nullptr) {
    vlm_plug_text::ShowNotice(20007);
    return false;
  }
  // The ring goes out as the id of the item found in the bag, not as the type passed in.
  return vlm_request::Send<CVLMCommon_Msg_C2G_CouplePropose>(vlm_request::R_NONE, pMate->dwID, pRing->m_dwID);
}

// The values of m_Proposal are echoed as they were stored, so it must be filled before the answer
// window is used.
bool CVLMClient_Couple::ReplyProposal(BYTE byAccept) {
  const CProposal& p = m_Proposal;
  return vlm_request::Send<CVLMCommon_Msg_C2G_CoupleRequest262>(vlm_request::R_NONE, p.dwProposerID, p.dwValue[0],
                                                                p.dwValue[1], p.dwValue[2], p.dwValue[3], byAccept);
}

bool CVLMClient_Couple::ReplyDivorce(BYTE byChoice) {
  return vlm_request::Send<CVLMCommon_Msg_C2G_CoupleRequest252>(vlm_request::R_NONE, m_dwSpouseID, m_dwDivorce[0],
                                                                m_dwDivorce[1], byChoice);
}

bool CVLMClient_Couple::RequestSkill() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || !vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  if (pHero->IsBusy() != 0) {
    vlm_plug_text::ShowNotice(20044);
    return false;
  }
  // A second request while one is pending is refused without a notice.
  if (m_dwSkillPending != 0) return false;
  // This returns before the pending mark is set, so nothing is left waiting for an answer.
  if (!g_Global.CheckServerFeature(1)) return true;
  vlm_request::SendWith<CVLMCommon_Msg_C2G_CoupleRequest261>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_CoupleRequest261&) {});
  m_dwSkillPending = 1;
  return true;
}

void CVLMClient_Couple::ClearWeddingRecords() {
  // From here until new records are stored, GetWeddingSlot gives null for every index.
  m_vecWeddings.clear();
  vlm_request::SendWith<CVLMCommon_Msg_C2G_CoupleRequest259>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_CoupleRequest259&) {});
}

std::wstring FormatCoupleTitle(const std::wstring& strSpouse, DWORD dwTypeID) {
  boost::wformat fmt(CVLMCommon_Animal::Index(dwTypeID) == 1 ? L"%s的老公" : L"%s的老婆");
  // Boost.Format throws on format errors by default; with no error bits set it does not.
  fmt.exceptions(boost::io::no_error_bits);
  return (fmt % strSpouse).str();
}

// The title follows the player's own sex, not the spouse's: a male player with the spouse Ann gets
// "Ann的老公".
std::wstring GetCoupleTitle(CVLMClient_Player* pPlayer) {
  if (pPlayer == nullptr || pPlayer->m_strSpouseName.empty()) return std::wstring();
  return FormatCoupleTitle(pPlayer->m_strSpouseName, pPlayer->GetTypeID());
}

// This relies on the two sexes' types being neighbouring ids, with the index 1 type the lower of
// the pair.
DWORD FlipSex(DWORD dwTypeID) { return CVLMCommon_Animal::Index(dwTypeID) == 1 ? dwTypeID + 1 : dwTypeID - 1; }
