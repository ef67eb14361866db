// The hero's master and apprentice relation: queries, requests and the plug's handlers.
#include "VLMClient_Master.h"

#include <algorithm>
#include <cmath>

#include <boost/format.hpp>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Team.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

// Null while there is no hero, so every caller here tests the result before using it.
CVLMClient_Hero* MasterHero() { return g_Global.m_pHero; }

// The friend name of an id, empty when the id is no friend.
std::wstring MasterFriendName(DWORD dwID) {
  CVLMClient_Hero* pHero = MasterHero();
  // Id 0 stands for no master, so it is turned away before the friend list is searched. Without a
  // hero the answer is the same empty string, which callers read as no name to show.
  if (pHero == nullptr || dwID == 0) return std::wstring();
  const CVLMClient_Friend::CFriend* pRec = pHero->m_Friend.GetFriend(dwID);
  return pRec != nullptr ? pRec->Name() : std::wstring();
}

// Client text n as a rolling notice in its row's colour, copied to chat.
void MasterNotice(DWORD dwTextID, const std::wstring* pArg = nullptr) {
  if (pArg != nullptr) {
    vlm_plug_text::ShowNoticeWith(dwTextID, {*pArg});
  } else {
    vlm_plug_text::ShowNotice(dwTextID);
  }
}

// The notice with a friend's name, only when the id is a friend.
void MasterNoticeFriend(DWORD dwTextID, DWORD dwID) {
  // The name is looked up at the moment of the call, so a caller that is about to clear the id has
  // to show the notice first.
  const std::wstring strName = MasterFriendName(dwID);
  if (!strName.empty()) MasterNotice(dwTextID, &strName);
}

void MasterRefreshHeroBoard() {
  // Redraws the board after the master id has changed. Callers set the id first, so that the
  // refresh sees the new state.
  if (CVLMClient_Hero* pHero = MasterHero()) pHero->m_Board.Refresh();
}

// A confirm box of the modal chain: the row filled with the escaped name.
void MasterConfirm(DWORD dwTextID, const std::wstring& strName, int nType, int nParam) {
  CVLMClient_GUI_MsgBoxInfo* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo;
  if (pBox == nullptr) return;
  // The box text is markup, so the name is escaped before it goes into the row: a player called
  // "队长<b>" shows as typed and opens no tag.
  const std::wstring strText =
      vlm_markup::FillInOrder(vlm_plug_text::QueryText(dwTextID), {vlm_markup::MarkupText(strName)});
  pBox->ShowConfirm(strText, nType, nParam);
}

// The boxes 75 and 76 carry out the master's operations.
[[maybe_unused]] const bool kMasterSeamsFilled = (BoxSeams().Master_ConfirmRequest.Fill([] {
  // The hero is looked up when the box is answered, not when this static initializer fills the
  // seams, so no hero has to exist at that point.
  if (CVLMClient_Hero* pHero = MasterHero()) pHero->m_Master.LeaveMaster();
}), BoxSeams().Master_ConfirmAbout.Fill([](long long nID) {
  if (CVLMClient_Hero* pHero = MasterHero()) pHero->m_Master.DismissApprentice(static_cast<DWORD>(nID));
}), true);

}  // namespace

bool CVLMClient_Master::IsApprentice(DWORD dwID) const {
  // Testing for 0 first keeps the "no id" value from ever counting as an apprentice.
  return dwID != 0 && std::find(m_vecApprentices.begin(), m_vecApprentices.end(), dwID) != m_vecApprentices.end();
}

std::wstring CVLMClient_Master::GetMasterName() const { return MasterFriendName(m_dwMasterID); }

std::wstring CVLMClient_Master::GetMasterTitle() const {
  // An empty name means no master or a master who is no friend. Both end here, so the title is
  // never filled with a blank.
  const std::wstring strName = GetMasterName();
  if (strName.empty()) return std::wstring();
  const CVLMClient_Table_ChengJiu* pRow = g_Global.m_TableChengJiuMgr.Query(87);
  if (pRow == nullptr) return std::wstring();
  boost::wformat fmt;
  // Must come before parse: the pattern is table text, and with the error bits off a row with a
  // wrong number of placeholders gives an odd title instead of an exception.
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(pRow->m_wstrTitle);
  fmt % strName;
  return fmt.str();
}

bool CVLMClient_Master::IsAtSummonPoint() const {
  const CVLMClient_Hero* pHero = MasterHero();
  // Area key 0 means that no circle is stored. The cheap tests come first, and the distance is
  // worked out only when all of them hold.
  if (pHero == nullptr || m_Summon.dwAreaKey == 0 || !HasRelation()) return false;
  if (!IsMaster(m_Summon.dwPlayerID) && m_Summon.dwPlayerID != pHero->m_dwID) return false;
  if (m_Summon.dwInstanceID != g_Global.m_Map.m_dwValue) return false;
  const D3DXVECTOR3& vPos = pHero->GetPos();
  // Only x and z count, so a difference in height does not take the hero out of the circle.
  const float dx = vPos.x - m_Summon.vPos.x;
  const float dz = vPos.z - m_Summon.vPos.z;
  // With a table radius of 6 the reach is 5: a hero 4.5 away is inside, one 5.5 away is not.
  const float fReach = CVLMCommon::m_TableConfig.m_fValue20[0] - 1.0f;
  return std::sqrt(dx * dx + dz * dz) <= fReach;
}

int CVLMClient_Master::RequestCommand141() {
  vlm_request::SendWith<CVLMCommon_Msg_C2G_MasterRequest324>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_MasterRequest324&) {});
  return 1;
}

int CVLMClient_Master::RequestCommand140() {
  vlm_request::SendWith<CVLMCommon_Msg_C2G_MasterRequest363>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_MasterRequest363&) {});
  return 1;
}

int CVLMClient_Master::RequestRelation() {
  CVLMClient_Hero* pHero = MasterHero();
  if (pHero == nullptr) return 0;
  // The checks run from the hero's own level to the team, and the first that fails shows its text
  // and ends the request, so the player sees one reason at a time. Nothing is sent from here; the
  // box's OK does that.
  if (pHero->GetLevel() < CVLMCommon::m_TableConfig.m_wShouTuLevel) {
    MasterNotice(13028);
    return 0;
  }
  if (!pHero->m_StatusBits.Test(1)) {
    MasterNotice(13000);
    return 0;
  }
  const std::map<DWORD, CVLMClient_Team::CMember*>& members = pHero->m_Team.m_mapMembers;
  if (members.empty()) {
    MasterNotice(13001);
    return 0;
  }
  // The map must hold exactly one member at this point, because the box names that member and the
  // code below takes the first entry.
  if (members.size() > 1) {
    MasterNotice(13026);
    return 0;
  }
  const CVLMClient_Team::CMember* pMember = members.begin()->second;
  MasterConfirm(13048, pMember != nullptr ? pMember->strName : std::wstring(), 74, 0);
  return 1;
}

void CVLMClient_Master::LeaveMaster() {
  // When the send fails nothing changes locally: the hero keeps his master and no notice appears.
  if (!vlm_request::SendWith<CVLMCommon_Msg_C2G_MasterRequest331>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_MasterRequest331&) {})) return;
  // Has to stay above the reset, since the name is found through the id that the next line clears.
  MasterNoticeFriend(13017, m_dwMasterID);
  m_dwMasterID = 0;
  MasterRefreshHeroBoard();
}

void CVLMClient_Master::DismissApprentice(DWORD dwApprenticeID) {
  // The id leaves the list only once the request has gone out, so a failed send leaves the list as
  // it was.
  if (!vlm_request::Send<CVLMCommon_Msg_C2G_MasterRequest358>(vlm_request::R_NONE, dwApprenticeID)) return;
  MasterNoticeFriend(13015, dwApprenticeID);
  RemoveApprentice(dwApprenticeID);
}

bool CVLMClient_Master::RemoveApprentice(DWORD dwID) {
  // Erases the first match only and keeps the order of the rest. An unknown id is no error; the
  // false result lets OnDissolved stay silent.
  auto it = std::find(m_vecApprentices.begin(), m_vecApprentices.end(), dwID);
  if (it == m_vecApprentices.end()) return false;
  m_vecApprentices.erase(it);
  return true;
}

void CVLMClient_Master::OnMaster(DWORD dwMasterID) {
  m_dwMasterID = dwMasterID;
  MasterNoticeFriend(13013, dwMasterID);
  MasterRefreshHeroBoard();
}

void CVLMClient_Master::OnMasterEnded() {
  // The message carries no id, so the stored one supplies the name and may be cleared only
  // afterwards.
  MasterNoticeFriend(13016, m_dwMasterID);
  m_dwMasterID = 0;
  MasterRefreshHeroBoard();
}

void CVLMClient_Master::OnApprenticeAdded(DWORD dwID) {
  m_vecApprentices.push_back(dwID);
  MasterNoticeFriend(13014, dwID);
}

void CVLMClient_Master::OnApprenticeRemoved(DWORD dwID) {
  // The notice does not depend on the id having been listed; it asks the friend list alone, which
  // this removal leaves untouched.
  RemoveApprentice(dwID);
  MasterNoticeFriend(13015, dwID);
}

void CVLMClient_Master::OnDissolved(DWORD dwID) {
  CVLMClient_Hero* pHero = MasterHero();
  if (pHero == nullptr) return;
  // The hero's own id means that his tie to his master is gone. The apprentices stay, and the
  // return skips the handling of other players.
  if (dwID == pHero->m_dwID) {
    m_dwMasterID = 0;
    MasterNotice(13043);
    MasterRefreshHeroBoard();
    return;
  }
  // The player may not be present on this client. His board is then skipped, but the apprentice
  // list below is still brought up to date.
  if (CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwID)) {
    pPlayer->m_strMasterName.clear();
    pPlayer->m_Board.Refresh();
  }
  if (RemoveApprentice(dwID)) MasterNoticeFriend(13044, dwID);
}

void CVLMClient_Master::OnProposal(DWORD dwValue) {
  CVLMClient_Hero* pHero = MasterHero();
  if (pHero == nullptr) return;
  const CVLMClient_Team::CMember* pLeader = pHero->m_Team.FindLeader();
  // A proposal counts only when another player leads the team. Without a leader record, or when
  // the hero leads, it is dropped without a notice.
  if (pLeader == nullptr || pLeader->dwID == pHero->m_dwID) return;
  MasterConfirm(13002, pLeader->strName, 73, static_cast<int>(dwValue));
}

// Worked out afresh at each call, so the aura goes off by itself once the hero steps out, changes
// map or loses the relation.
void CVLMClient_Master::UpdateAura() { m_bAura = IsAtSummonPoint(); }
