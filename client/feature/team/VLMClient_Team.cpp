/*
 * Holds the state of the hero's team and keeps it in step with the server. Handlers check the
 * message length, change the records and lists, and then refresh the windows that show them;
 * requests mostly just send, and the team changes when the answering message arrives. Member
 * records are heap objects owned by m_mapMembers, while m_vecOrder is derived from them and must
 * be rebuilt after a change of membership or leader. Status bits 0 and 1 of the hero say "in a
 * team" and "leads it", apart from the records, since the hero may have no record.
 */
#include "VLMClient_Team.h"

#include <algorithm>
#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FindTeam.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Team.h"
#include "VLMClient_GUI_TeamApply.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_TeamNames.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

// The invitation box (8): its answer goes to the hero's team.
[[maybe_unused]] const bool kTeamSeamsFilled = (BoxSeams().Team_ReplyInvite.Fill([](long long answer, long long id, const std::wstring& name) {
  // The hero is looked up when the box is answered, not when it opens; without a hero the answer
  // is dropped.
  if (CVLMClient_Team* pTeam = CVLMClient_Team::OfHero())
    pTeam->ReplyInvite(answer != 0 ? 1 : 0, static_cast<DWORD>(id), name);
}), true);

// Bytes from one list entry to the next, by message type. An entry may be longer than what is read
// from it: the last field read from a 402 entry is the byte at 68, and the rest of the 72 is
// stepped over.
constexpr DWORD kEntry402 = 72;
constexpr DWORD kEntry566 = 5;
constexpr DWORD kEntry612 = 5;
constexpr DWORD kEntry456 = 28;
constexpr DWORD kNameUnits = 10;     // the name fields of the member entries
constexpr DWORD kTeamNameKeep = 12;  // characters of a team name
constexpr DWORD kTeamNameRoom = 16;

CVLMClient_GUI_Chain& StateChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// A line built here: colour 0, copied to chat.
void Say(const std::wstring& strText) {
  if (CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) pRolling->AddText(strText, 0, 1);
}

// Client text n in its row's colour, copied to chat; with a name filled into its format.
void Text(DWORD dwTextID) { vlm_plug_text::ShowNotice(dwTextID); }
// Shows nothing when the text row or the rolling window is missing.
void TextName(DWORD dwTextID, const std::wstring& strName) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow == nullptr || pRolling == nullptr) return;
  pRolling->AddText(CVLMClient_TextFormat::Fill(pRow->m_wstrText, strName), static_cast<BYTE>(pRow->m_nKind), 1);
}
void SayName(const wchar_t* pszFormat, const std::wstring& strName) {
  Say(CVLMClient_TextFormat::Fill(pszFormat, strName));
}

std::wstring LootWord(BYTE byMode) { return byMode != 0 ? L"轮流拾取" : L"自由拾取"; }

void Send(CRXNetwork_Parser_Msg& msg) { g_Global.Send(&msg); }

// A name field of the message (whole in the message), at most 9 characters kept.
bool FieldName(CVLMClient_MsgCursor& cur, std::wstring& strName) {
  return vlm_plug_text::FixedText(cur, kNameUnits, strName, CVLMClient_Team::msc_dwNameKeep);
}
// For a name at the end of a message; dwAt is the byte offset where it starts, for example 5 when
// it follows a one-byte code.
std::wstring TailName(const CRXNetwork_Parser_Msg* pMsg, DWORD dwAt) {
  CVLMClient_MsgCursor cur(pMsg, dwAt);
  return vlm_plug_text::TailText(cur, kNameUnits, CVLMClient_Team::msc_dwNameKeep);
}

// The whole entries of a counted list: the count, held to what arrived.
DWORD WholeEntries(const CRXNetwork_Parser_Msg* pMsg, DWORD dwFirst, DWORD dwEntry, DWORD dwCount) {
  const DWORD dwSize = MsgSize(pMsg);
  // A 402 message of 160 bytes with entries from 9 holds (160 - 9) / 72 = 2 whole entries, so a
  // stated count of 5 becomes 2. The size test keeps the unsigned subtraction from wrapping on a
  // short message.
  const DWORD dwArrived = dwSize > dwFirst ? (dwSize - dwFirst) / dwEntry : 0;
  return std::min(dwCount, dwArrived);
}

float FloatAt(const CVLMClient_MsgFields& f, DWORD dwOffset) {
  const DWORD dw = f.U32(dwOffset);
  float v;
  // Copies the bits unchanged; a cast from DWORD would convert the number instead.
  std::memcpy(&v, &dw, sizeof v);
  return v;
}

// The worn slot of an item type: the first equipment position of its row; -1 for none.
int SlotOf(DWORD dwTypeID) {
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(dwTypeID));
  if (pRow == nullptr || pRow->m_Slots.Size() == 0) return -1;
  const DWORD dwSlot = pRow->m_Slots.Data()[0];
  // A position outside the slots also gives -1, so a result that is not negative can be used as an
  // index without another test.
  return dwSlot < CVLMClient_Team::msc_dwEquipSlots ? static_cast<int>(dwSlot) : -1;
}

}  // namespace

CVLMClient_Team::~CVLMClient_Team() {
  FreeMembers();
  // Applicants lie by value in the vector, so only their models, which are found by player id,
  // need an explicit release.
  for (const CMember& applicant : m_vecApplications) g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(applicant.dwID);
  m_vecApplications.clear();
}

CVLMClient_Team* CVLMClient_Team::OfHero() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Team : nullptr; }

// ---- the hero's marks ----

DWORD CVLMClient_Team::HeroID() { return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwID : 0; }
// Reads the mark, not the records: it stays false while OnMembers stores the first members and
// turns true only at SetHeroMark(0, true).
bool CVLMClient_Team::HeroInTeam() { return g_Global.m_pHero != nullptr && g_Global.m_pHero->m_StatusBits.Test(0); }
bool CVLMClient_Team::HeroLeads() { return g_Global.m_pHero != nullptr && g_Global.m_pHero->m_StatusBits.Test(1); }

// Sets or clears one status bit of the hero and redraws the name boards. Only bit 1 also refreshes
// the team window, so callers that change bit 0 refresh the windows themselves.
void CVLMClient_Team::SetHeroMark(DWORD dwBit, bool bOn) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  if (bOn)
    pHero->m_StatusBits.Set(dwBit);
  else
    pHero->m_StatusBits.Clear(dwBit);
  pHero->m_Board.Refresh();
  g_Global.RefreshPlayerBoards();
  if (dwBit == 1) {
    if (CVLMClient_GUI_Head* pHead = StateChain().m_pHead) pHead->ShowTeamMark(bOn);
    if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->Refresh();
  }
}

// ---- queries ----

bool CVLMClient_Team::IsTeamMate(DWORD dwID) const { return dwID != HeroID() && m_mapMembers.count(dwID) != 0; }

// The record stays owned by the map. PutMember for the same id, a removal or LeaveTeam frees it,
// so do not keep the pointer across team messages.
CVLMClient_Team::CMember* CVLMClient_Team::GetMember(DWORD dwID) const {
  auto it = m_mapMembers.find(dwID);
  return it != m_mapMembers.end() ? it->second : nullptr;
}

// Counts positions in the order without the hero. With order 7, 3, 9 and hero 3, index 0 gives
// member 7 and index 1 gives member 9; an index past the end gives null.
CVLMClient_Team::CMember* CVLMClient_Team::GetMate(BYTE byIndex) const {
  const DWORD dwHero = HeroID();
  DWORD dwSeen = 0;
  for (DWORD dwID : m_vecOrder) {
    if (dwID == dwHero) continue;
    if (dwSeen++ == byIndex) return GetMember(dwID);
  }
  return nullptr;
}

// The reverse of GetMate. The hero's own id, an unknown id and a position that does not fit below
// msc_byNoIndex give msc_byNoIndex.
BYTE CVLMClient_Team::GetMateIndex(DWORD dwID) const {
  const DWORD dwHero = HeroID();
  DWORD dwSeen = 0;
  for (DWORD id : m_vecOrder) {
    if (id == dwHero) continue;
    if (id == dwID) return dwSeen < msc_byNoIndex ? static_cast<BYTE>(dwSeen) : msc_byNoIndex;
    ++dwSeen;
  }
  return msc_byNoIndex;
}

// Null does not mean that nobody leads: the hero can lead without a record, which OnLeader and
// RebuildOrder allow for.
CVLMClient_Team::CMember* CVLMClient_Team::FindLeader() const {
  for (const auto& entry : m_mapMembers)
    if (entry.second->byLeader != 0) return entry.second;
  return nullptr;
}

// Points into the vector, so adding or removing an applicant can make the result invalid.
CVLMClient_Team::CMember* CVLMClient_Team::GetApplication(DWORD dwID) {
  for (CMember& applicant : m_vecApplications)
    if (applicant.dwID == dwID) return &applicant;
  return nullptr;
}

const CVLMClient_Team::CListedTeam* CVLMClient_Team::GetListedTeam(DWORD dwIndex) const {
  return dwIndex < m_vecListedTeams.size() ? &m_vecListedTeams[dwIndex] : nullptr;
}

WORD CVLMClient_Team::LevelOf(DWORD dwID) const {
  // The member record comes first; the hero's own level is the fallback for a hero without a
  // record, and 0 stands for an unknown id.
  if (const CMember* pMember = GetMember(dwID)) return pMember->wLevel;
  if (g_Global.m_pHero != nullptr && dwID == g_Global.m_pHero->m_dwID) return g_Global.m_pHero->m_wLevel;
  return 0;
}

// ---- records ----

void CVLMClient_Team::FreeRecord(CMember* pMember) {
  // Frees the record but leaves the map entry alone. The caller must erase or overwrite that entry
  // and then rebuild the order, or the map keeps a pointer to freed memory.
  if (pMember == nullptr) return;
  g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(pMember->dwID);
  if (CVLMClient_Player* pPlayer = g_Global.FindPlayer(pMember->dwID)) pPlayer->m_Board.Refresh();
  RX_DELETE(pMember);
}

CVLMClient_Team::CMember* CVLMClient_Team::PutMember(const CMember& member) {
  // Allocated before the map is touched, so a failed allocation leaves an earlier record of the
  // same id in place.
  CMember* pNew = RX_NEW(CMember, 1);
  if (pNew == nullptr) return nullptr;
  *pNew = member;
  // A new id gets a null entry here. The slot must be filled before RebuildOrder, which reads
  // through each pointer in the map.
  CMember*& slot = m_mapMembers[member.dwID];
  if (slot != nullptr) FreeRecord(slot);
  slot = pNew;
  RebuildOrder();
  return pNew;
}

// Stores a record with nothing but the id set; an existing record of that id is replaced, not
// updated.
CVLMClient_Team::CMember* CVLMClient_Team::PutMember(DWORD dwID) {
  CMember member;
  member.dwID = dwID;
  return PutMember(member);
}

void CVLMClient_Team::FreeMembers() {
  for (auto& entry : m_mapMembers) FreeRecord(entry.second);
  m_mapMembers.clear();
  m_vecOrder.clear();
}

// Builds the order as leader, hero, then the others. With members 5, 8 (leader) and 12 and hero 9
// the result is 8, 9, 5, 12. A hero who leads appears once, and without a marked leader the hero
// comes first.
void CVLMClient_Team::RebuildOrder() {
  m_vecOrder.clear();
  const CMember* pLeader = FindLeader();
  if (pLeader != nullptr) m_vecOrder.push_back(pLeader->dwID);
  const DWORD dwHero = HeroID();
  if (dwHero != 0 && (pLeader == nullptr || pLeader->dwID != dwHero)) m_vecOrder.push_back(dwHero);
  // The others in map order: ascending id; each id once.
  for (const auto& entry : m_mapMembers) {
    // Skips marked records, because the leader is already in front. At most one record may be
    // marked; a second one would be missing from the order.
    if (entry.second->byLeader != 0 || entry.first == dwHero) continue;
    m_vecOrder.push_back(entry.first);
  }
}

void CVLMClient_Team::RefreshWindows() {
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->Refresh();
  // ClearMembers redraws the frames from the current records; it removes no member.
  if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ClearMembers();
}

// Takes the word from m_byLootMode, so a new mode must be stored before this is called.
void CVLMClient_Team::SetLootLabel() {
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam)
    pTeam->SetLootLabel(L"<Root><div Algin = Center><char Stroke = ff221f0d>" + LootWord(m_byLootMode) +
                        L"</char></div></Root>");
}

// Returns the team state to that of a hero without a team; used when the hero leaves or is removed
// and when the team is dissolved.
void CVLMClient_Team::LeaveTeam() {
  SetHeroMark(0, false);
  FreeMembers();
  for (const CMember& applicant : m_vecApplications) g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(applicant.dwID);
  m_vecApplications.clear();
  m_vecInvites.clear();
  m_vecProposals.clear();
  m_byLootMode = 1;
  m_byKind = 0;
  // Clearing bit 1 refreshes the team window, so it waits until the records and lists are empty.
  SetHeroMark(1, false);
  if (CVLMClient_GUI_Tip* pTip = StateChain().m_pTip) {
    pTip->UpdateTeamTip();
    pTip->UpdateProposalTip();
  }
  if (CVLMClient_GUI_TeamApply* pApply = StateChain().m_pTeamApply) pApply->Refresh();
  RefreshWindows();
}

// ---- answers ----

void CVLMClient_Team::ReplyInvite(BYTE byAccept, DWORD dwInviterID, const std::wstring& strName) {
  // Only sends. The stored invitations are emptied when the hero joins, forms or leaves a team.
  CVLMCommon_Msg_CG_TeamInviteAnswer msg;
  msg.Fill(byAccept, dwInviterID, strName.c_str());
  Send(msg);
}

DWORD CVLMClient_Team::ReplyApplication(BYTE byAnswer, BYTE byIndex) {
  // Returns the id of the answered applicant, or 0 for an index past the end. The message names
  // the applicant by name, not by id.
  if (byIndex >= m_vecApplications.size()) return 0;
  CVLMCommon_Msg_CG_TeamApplyAnswer msg;
  msg.Fill(byAnswer, m_vecApplications[byIndex].strName.c_str());
  Send(msg);
  // Read before the erase, which moves later applicants down by one; indexes taken earlier are
  // then out of date.
  const DWORD dwID = m_vecApplications[byIndex].dwID;
  m_vecApplications.erase(m_vecApplications.begin() + byIndex);
  return dwID;
}

// ---- requests: checks, then the message, then the local after-effects ----

void CVLMClient_Team::RequestDisband() {
  // Only the leader mark goes at once. The team itself is kept until message 23 reaches
  // OnDissolved.
  if (!HeroLeads()) return;
  CVLMCommon_Msg_CG_TeamDisband msg;
  Send(msg);
  if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ShowLeaderMark(false);
}

void CVLMClient_Team::RequestLeave() {
  // The records stay until message 54 names the hero and OnLeft clears the team; here only the
  // controls and the leader mark are hidden.
  if (!HeroInTeam()) return;
  CVLMCommon_Msg_CG_TeamLeave msg;
  Send(msg);
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->ShowTeamControls(false);
  if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ShowLeaderMark(false);
}

void CVLMClient_Team::RequestKick(DWORD dwPlayerID) {
  // Id 0 is ignored, but whether the hero leads or the player is a member is not checked here. The
  // record stays until the server's message removes it.
  if (dwPlayerID == 0) return;
  CVLMCommon_Msg_CG_TeamInvite msg;
  msg.Fill(dwPlayerID);
  Send(msg);
}

void CVLMClient_Team::RequestLeader(DWORD dwPlayerID) {
  // No mark changes here; OnLeader moves the leader flag when message 102 arrives.
  if (dwPlayerID == 0) return;
  CVLMCommon_Msg_CG_TeamJoinRequest msg;
  msg.Fill(dwPlayerID);
  Send(msg);
}

void CVLMClient_Team::RequestLootMode(BYTE byMode) {
  // The current mode is not sent again. m_byLootMode changes only when the server confirms through
  // OnLootMode.
  if (m_byLootMode == byMode) return;
  CVLMCommon_Msg_CG_TeamSetOption msg;
  msg.Fill(byMode);
  Send(msg);
}

void CVLMClient_Team::RequestTeamList(DWORD dwSerial) {
  CVLMCommon_Msg_CG_TeamListQuery msg;
  msg.Fill(dwSerial);
  Send(msg);
  // Emptied so that the answers are numbered from 0 again; OnListedTeam uses the list size as the
  // index of the next team.
  m_vecListedTeams.clear();
}

// OnListedMembers accepts an answer only if its serial equals m_dwMemberSerial of the find window,
// so that value has to match dwSerial.
void CVLMClient_Team::RequestTeamMembers(DWORD dwSerial, const CListedTeam& team) {
  CVLMCommon_Msg_C2G_TeamMembersQuery msg;
  msg.Fill(dwSerial, team.dwValueA, team.dwValueB);
  Send(msg);
}

void CVLMClient_Team::RequestApplyByName(const std::wstring& strName) {
  if (strName.empty()) return;
  CVLMCommon_Msg_C2G_TeamApplyByName msg;
  msg.Fill(strName.c_str());
  Send(msg);
}

void CVLMClient_Team::RequestMateConfirm(DWORD dwPlayerID) {
  CVLMCommon_Msg_C2G_TeamMateConfirm msg;
  msg.Fill(dwPlayerID);
  Send(msg);
}

// ---- handlers ----

void CVLMClient_Team::OnMembers(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  // Covers bytes 4 to 8: the kind at 4 and the entry count at 8. The entries start at 9.
  if (!f.Has(4, 5)) return;
  // Stored before the entries are handled, so the windows fed in the loop do not work with the
  // kind of an earlier team.
  m_byKind = f.U8(4);
  const DWORD dwCount = WholeEntries(pMsg, 9, kEntry402, f.U8(8));
  for (DWORD i = 0; i < dwCount; ++i) {
    // The second entry starts at 9 + 72 = 81, so its level is read at 81 + 48 = 129.
    const DWORD at = 9 + i * kEntry402;
    CMember member;
    member.dwID = f.U32(at);
    member.dwTypeID = f.U32(at + 4);
    // The name takes 10 units of 2 bytes, from 8 to 28 within the entry, which is where the leader
    // flag follows.
    CVLMClient_MsgCursor cur(pMsg, at + 8);
    FieldName(cur, member.strName);
    member.byLeader = f.U8(at + 28);
    member.dwMapID = f.U32(at + 32);
    member.dwScene = f.U32(at + 36);
    member.fX = FloatAt(f, at + 40);
    member.fZ = FloatAt(f, at + 44);
    member.wLevel = f.U16(at + 48);
    member.dwMaxHP = f.U32(at + 52);
    member.dwHP = f.U32(at + 56);
    member.dwMaxMP = f.U32(at + 60);
    member.dwMP = f.U32(at + 64);
    member.byVIP = f.U8(at + 68);
    // Replaces an earlier record whole, equipment included, and rebuilds the order, so the member
    // has its position before the windows are told.
    CMember* pMember = PutMember(member);
    if (pMember == nullptr) continue;
    if (IsNormalTeam()) {
      if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->AddMember(member.dwID);
      if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->AddMember(*pMember);
    }
    // An applicant who has become a member is taken off the list of applications.
    if (!m_vecApplications.empty()) {
      for (auto it = m_vecApplications.begin(); it != m_vecApplications.end(); ++it) {
        if (it->dwID != member.dwID) continue;
        m_vecApplications.erase(it);
        if (CVLMClient_GUI_TeamApply* pApply = StateChain().m_pTeamApply) pApply->RemoveApplicant(member.dwID);
        // The erase has made the iterator invalid, so the loop must end here.
        break;
      }
    }
  }
  // For a hero already in a team the message only adds or updates members; the steps below belong
  // to joining.
  if (HeroInTeam()) return;
  SetHeroMark(0, true);
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->Refresh();
  // Invitations are pointless once the hero has a team. They are emptied before the tip is
  // updated, so it does not count them.
  m_vecInvites.clear();
  if (CVLMClient_GUI_Tip* pTip = StateChain().m_pTip) pTip->UpdateTeamTip();
  Text(IsNormalTeam() ? 1343 : 1342);
}

void CVLMClient_Team::OnFormed(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  // Only the kind at byte 4 is required; the team name starts at 5.
  if (!f.Has(4, 1)) return;
  const BYTE byKind = f.U8(4);
  CVLMClient_MsgCursor cur(pMsg, 5);
  const std::wstring strName = vlm_plug_text::TailText(cur, kTeamNameRoom, kTeamNameKeep);
  // Whoever receives this message has formed the team, so the hero gets both marks at once.
  SetHeroMark(1, true);
  SetHeroMark(0, true);
  m_vecInvites.clear();
  if (CVLMClient_GUI_Tip* pTip = StateChain().m_pTip) {
    pTip->UpdateTeamTip();
    for (WORD id : {WORD(4), WORD(5)}) {
      if (CRXGUI_Control* control = pTip->Query(id)) control->Show(0);
    }
  }
  // No record of the hero is made here. Without a marked leader RebuildOrder puts the hero's own
  // id first, so the order is filled before the window refreshes.
  RebuildOrder();
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->Refresh();
  m_strName = strName;
  SetLootLabel();
  m_byKind = byKind;
  Text(byKind == 0 ? 1311 : 1342);
}

void CVLMClient_Team::OnAttributes(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 5)) return;
  CMember* pMember = GetMember(f.U32(4));
  if (pMember == nullptr) return;
  const DWORD dwCount = WholeEntries(pMsg, 9, kEntry566, f.U8(8));
  for (DWORD i = 0; i < dwCount; ++i) {
    // Each entry is one byte naming the attribute and four bytes of value: 6 followed by 350 sets
    // dwHP to 350.
    const DWORD at = 9 + i * kEntry566;
    const DWORD dwValue = f.U32(at + 1);
    switch (f.U8(at)) {
      case 0: pMember->dwMapID = dwValue; break;
      case 1: pMember->dwScene = dwValue; break;
      // The coordinates arrive as float bits, so they are read with FloatAt and not taken from
      // dwValue.
      case 2: pMember->fX = FloatAt(f, at + 1); break;
      case 3: pMember->fZ = FloatAt(f, at + 1); break;
      case 4: pMember->dwMaxHP = dwValue; break;
      case 5: pMember->dwMaxMP = dwValue; break;
      case 6: pMember->dwHP = dwValue; break;
      case 7: pMember->dwMP = dwValue; break;
      // Keeps the low 16 bits: a value of 65537 would give level 1.
      case 8: pMember->wLevel = static_cast<WORD>(dwValue & 0xffff); break;
      // An unknown attribute is skipped; as the entries have a fixed size, the next one is still
      // read at the right place.
      default: break;
    }
  }
  // Once after the loop, so a message with several attributes causes one redraw.
  RefreshWindows();
}

void CVLMClient_Team::OnEquipment(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 5)) return;
  const DWORD dwID = f.U32(4);
  CMember* pRecord = GetMember(dwID);
  const bool bMember = pRecord != nullptr;
  // Equipment can also arrive for an applicant. If the id is in both places, the member record is
  // used.
  if (pRecord == nullptr) pRecord = GetApplication(dwID);
  if (pRecord == nullptr) return;
  // The message lists the whole equipment: the slots are emptied first, so one that is not listed
  // ends up empty.
  for (CEquip& slot : pRecord->Equip) slot = CEquip();
  const DWORD dwCount = WholeEntries(pMsg, 9, kEntry612, f.U8(8));
  for (DWORD i = 0; i < dwCount; ++i) {
    const DWORD at = 9 + i * kEntry612;
    const DWORD dwType = f.U32(at);
    const BYTE byGrade = f.U8(at + 4);
    if (CVLMCommon_Item::Sort(dwType) == 7) {
      // Items of sort 7 have a field of their own and take no slot.
      pRecord->dwFashion = dwType;
      continue;
    }
    if (CVLMCommon_Item::SubSort(dwType) == 5) continue;
    const int nSlot = SlotOf(dwType);
    if (nSlot < 0) continue;  // no position within the 15 slots
    // If two entries share a slot, the later one stays.
    pRecord->Equip[nSlot].dwTypeID = dwType;
    pRecord->Equip[nSlot].byGrade = byGrade;
  }
  if (bMember) {
    if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->UpdateMemberModel(dwID);
  } else if (CVLMClient_GUI_TeamApply* pApply = StateChain().m_pTeamApply) {
    pApply->UpdateApplicantModel(dwID);
  }
  // The body is rebuilt only if a model of this player exists, and after the slots have their
  // final contents.
  if (CVLMClient_Modal* pModel = g_Global.m_GUI_Mgr.m_ModelMgr.FindModel(dwID)) pModel->CreateBodyModel();
}

void CVLMClient_Team::OnLeader(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 4)) return;
  const DWORD dwNew = f.U32(4);
  // A record of the hero's own id marked leader counts as the hero leading.
  CMember* pOld = FindLeader();
  // The old flag goes before the new one is set, so two records are not marked at the same time.
  if (pOld != nullptr) pOld->byLeader = 0;
  // No marked record is also taken as the hero leading, which is the state after OnFormed when no
  // member record is marked.
  if (pOld == nullptr || pOld->dwID == HeroID()) {
    SetHeroMark(1, false);
    if (CVLMClient_GUI_TeamApply* pApply = StateChain().m_pTeamApply) pApply->Show(0);
    // Applications and proposals are kept only while the hero leads. The models are released first
    // because their ids come from the list being emptied.
    for (const CMember& applicant : m_vecApplications) g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(applicant.dwID);
    m_vecApplications.clear();
    m_vecProposals.clear();
    if (CVLMClient_GUI_Tip* pTip = StateChain().m_pTip) pTip->UpdateProposalTip();
  }
  // If the hero is named again, the mark cleared above is set once more. Without an own record
  // only the status bit shows that the hero leads.
  if (dwNew == HeroID()) {
    if (CMember* pOwn = GetMember(dwNew)) pOwn->byLeader = 1;
    SetHeroMark(1, true);
    Say(L"你被任命为队长");
  } else if (CMember* pLeader = GetMember(dwNew)) {
    pLeader->byLeader = 1;
    SayName(L"%s被任命为队长", pLeader->strName);
  }
  // Must follow the flag changes, because the leader is placed first in the order that the windows
  // show.
  RebuildOrder();
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) {
    pTeam->Refresh();
    pTeam->UpdateRowButtons();
  }
  if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ClearMembers();
}

void CVLMClient_Team::OnRemoved(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 4)) return;
  const DWORD dwID = f.U32(4);
  // When the hero is the one removed, the whole team state goes, not just one record.
  if (dwID == HeroID()) {
    LeaveTeam();
    Text(1315);
    return;
  }
  auto it = m_mapMembers.find(dwID);
  if (it == m_mapMembers.end()) return;
  // The name lies inside the record, so the notice must come before FreeRecord.
  TextName(1316, it->second->strName);
  FreeRecord(it->second);
  m_mapMembers.erase(it);
  RebuildOrder();
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->RemoveMember(dwID);
  if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ClearMembers();
}

void CVLMClient_Team::OnLeft(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 4)) return;
  const DWORD dwID = f.U32(4);
  if (dwID == HeroID()) {
    LeaveTeam();
    Text(1305);
  } else {
    auto it = m_mapMembers.find(dwID);
    if (it != m_mapMembers.end()) {
      TextName(1341, it->second->strName);
      FreeRecord(it->second);
      m_mapMembers.erase(it);
      RebuildOrder();
      if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->RemoveMember(dwID);
      if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ClearMembers();
    }
  }
  // Also runs for the hero and for ids without a record, after the member has left the map.
  if (CVLMClient_Player* pPlayer = g_Global.FindPlayer(dwID)) pPlayer->m_Board.Refresh();
}

void CVLMClient_Team::OnDissolved(const CRXNetwork_Parser_Msg*) {
  LeaveTeam();
  Text(1313);
}

void CVLMClient_Team::OnLootMode(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 1)) return;
  const BYTE byMode = f.U8(4);
  Say(L"队伍分配方式修改为：" + LootWord(byMode));
  m_byLootMode = byMode;
  SetLootLabel();
}

void CVLMClient_Team::OnName(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  m_strName = vlm_plug_text::TailText(cur, kTeamNameRoom, kTeamNameKeep);
}

void CVLMClient_Team::OnInvite(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 4)) return;
  const DWORD dwID = f.U32(4);
  const std::wstring strName = TailName(pMsg, 8);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // While the hero fights automatically and config flag 17 is set, the invitation is accepted at
  // once and is neither stored nor shown.
  if (pHero != nullptr && pHero->IsAutoFighting() != 0 && g_Global.m_Config.GetFlag(17) != 0) {
    ReplyInvite(1, dwID, strName);
    return;
  }
  // Duplicates are judged by name, not by id; the invitation stored first stays.
  for (const CInvite& invite : m_vecInvites)
    if (invite.strName == strName) return;
  m_vecInvites.push_back({dwID, strName});
  if (CVLMClient_GUI_Tip* pTip = StateChain().m_pTip) pTip->UpdateTeamTip();
}

void CVLMClient_Team::OnApplication(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 8)) return;
  CMember applicant;
  applicant.dwID = f.U32(4);
  applicant.dwTypeID = f.U32(8);
  applicant.strName = TailName(pMsg, 12);
  // The level lies behind the name and is optional: a message of 40 bytes is still accepted, with
  // the level left at its default.
  if (f.Has(52, 2)) applicant.wLevel = f.U16(52);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // With config flag 18 set during automatic fighting the applicant is accepted at once and does
  // not enter the list.
  if (pHero != nullptr && pHero->IsAutoFighting() != 0 && g_Global.m_Config.GetFlag(18) != 0) {
    CVLMCommon_Msg_CG_TeamApplyAnswer msg;
    msg.Fill(1, applicant.strName.c_str());
    Send(msg);
    return;
  }
  m_vecApplications.push_back(applicant);
  CVLMClient_GUI_TeamApply* pApply = StateChain().m_pTeamApply;
  if (pApply != nullptr) pApply->AddApplicant(applicant);
  Text(1319);
  // Passes 1 if the application window exists and is open, otherwise 0.
  if (CVLMClient_GUI_Base* pBase = StateChain().m_pBase) pBase->FlashButton(17, pApply != nullptr && pApply->IsShow() ? 1 : 0);
}

void CVLMClient_Team::OnProposal(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor first(pMsg, 4);
  std::wstring strProposer;
  // The first name fills bytes 4 to 23 and the second starts at 24. If the first is not whole, the
  // proposal is dropped.
  if (!FieldName(first, strProposer)) return;
  CProposal proposal;
  proposal.strProposer = strProposer;
  proposal.strInvited = TailName(pMsg, 24);
  m_vecProposals.push_back(proposal);
  if (CVLMClient_GUI_Tip* pTip = StateChain().m_pTip) pTip->UpdateProposalTip();
}

void CVLMClient_Team::OnMarks(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 5)) return;
  CVLMClient_Player* pPlayer = g_Global.FindPlayer(f.U32(4));
  if (pPlayer == nullptr) return;
  // Uses the same two bits as the hero's marks: 0 means in a team and leading, 1 in a team only, 2
  // neither. Another code leaves the bits as they are.
  switch (f.U8(8)) {
    case 0:
      pPlayer->m_StatusBits.Set(0);
      pPlayer->m_StatusBits.Set(1);
      break;
    case 1:
      pPlayer->m_StatusBits.Set(0);
      pPlayer->m_StatusBits.Clear(1);
      break;
    case 2:
      pPlayer->m_StatusBits.Clear(0);
      pPlayer->m_StatusBits.Clear(1);
      break;
    default: break;
  }
  pPlayer->m_Board.Refresh();
}

void CVLMClient_Team::OnValue558(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (f.Has(4, 4)) m_dwValue558 = f.U32(4);
}

void CVLMClient_Team::OnListedTeam(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 16)) return;
  CVLMClient_GUI_FindTeam* pFind = StateChain().m_pFindTeam;
  const DWORD dwSerial = pFind != nullptr ? pFind->m_dwListSerial : 0;
  // An answer to another query empties both lists and the window and is not stored itself. Without
  // a find window the expected serial is 0.
  if (f.U32(4) != dwSerial) {
    m_vecListedTeams.clear();
    m_vecListedMembers.clear();
    if (pFind != nullptr) pFind->ClearTeams();
    return;
  }
  CListedTeam team;
  // The position in the list, which is also the index GetListedTeam takes.
  team.wIndex = static_cast<WORD>(m_vecListedTeams.size());
  team.dwValueB = f.U32(12);
  team.dwValueA = f.U32(8);
  CVLMClient_MsgCursor cur(pMsg, 20);
  team.strName = vlm_plug_text::TailText(cur, kNameUnits, msc_dwNameKeep);
  team.strText1 = std::to_wstring(f.U16(16));
  team.strText2 = std::to_wstring(f.U16(18));
  m_vecListedTeams.push_back(team);
  // Only the first page is drawn as teams arrive; later teams are kept in the list.
  if (team.wIndex < CVLMClient_GUI_FindTeam::msc_dwPageRows && pFind != nullptr)
    pFind->AddTeamRow(team.wIndex, team.strName, team.strText1, team.strText2);
}

void CVLMClient_Team::OnListedMembers(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 5)) return;
  CVLMClient_GUI_FindTeam* pFind = StateChain().m_pFindTeam;
  const DWORD dwSerial = pFind != nullptr ? pFind->m_dwMemberSerial : 0;
  if (f.U32(4) != dwSerial) {
    m_vecListedMembers.clear();
    if (pFind != nullptr) pFind->ClearMembers();
    return;
  }
  // Entries are appended, so several messages with the same serial build one list.
  const DWORD dwCount = WholeEntries(pMsg, 9, kEntry456, f.U8(8));
  for (DWORD i = 0; i < dwCount; ++i) {
    const DWORD at = 9 + i * kEntry456;
    CListedMember member;
    member.byOnline = f.U8(at);
    member.byLeader = f.U8(at + 1);
    member.wLevel = f.U16(at + 2);
    member.dwTypeID = f.U32(at + 4);
    CVLMClient_MsgCursor cur(pMsg, at + 8);
    FieldName(cur, member.strName);
    m_vecListedMembers.push_back(member);
    if (pFind != nullptr)
      pFind->AddMemberRow(member.strName, member.wLevel, member.dwTypeID, member.byOnline != 0, member.byLeader != 0);
  }
}

void CVLMClient_Team::OnResult(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgFields f(pMsg);
  // The code at byte 4 is required for each type handled here; in most of them a name follows at
  // 5.
  if (pMsg == nullptr || !f.Has(4, 1)) return;
  const BYTE byCode = f.U8(4);
  switch (pMsg->m_wType) {
    case 404: {
      static const wchar_t* const kTexts[] = {L"你对%s的申请已经成功发送", L"%s不在队伍中",   L"%s的队伍人数已满",
                                              L"没有找到%s的玩家",         L"你已经在%s的申请列表中", L"%s的申请入队列表已满",
                                              L"不能对%s进行申请组队"};
      // The table has seven texts, for codes 0 to 6; a higher code shows nothing.
      if (byCode < 7) SayName(kTexts[byCode], TailName(pMsg, 5));
      break;
    }
    case 544:
      if (byCode == 0) SayName(L"%s已经有队伍了", TailName(pMsg, 5));
      if (byCode == 1) Say(L"你的队伍已经满员了");
      if (byCode == 2) SayName(L"没有找到%s的玩家", TailName(pMsg, 5));
      break;
    case 47:
      if (byCode == 0) SayName(L"%s拒绝了你的申请入队要求", TailName(pMsg, 5));
      break;
    case 8: TextName(byCode != 0 ? 1338 : 1337, TailName(pMsg, 5)); break;
    // The name starts at 9 in this type; bytes 5 to 8 are not read.
    case 46: TextName(byCode != 0 ? 1331 : 1330, TailName(pMsg, 9)); break;
    case 247: {
      const std::wstring strName = TailName(pMsg, 5);
      // Codes 0 to 3 give texts 1332 to 1335 with the name, so code 2 gives 1334; higher codes
      // share 1336, which takes no name.
      if (byCode <= 3)
        TextName(1332 + byCode, strName);
      else
        Text(1336);
      break;
    }
    case 643: {
      const std::wstring strName = TailName(pMsg, 5);
      // Codes 0 and 1 give 1324 and 1325. Codes 2 and 4 share 1326, which like 1329 is shown
      // without the name.
      if (byCode == 0 || byCode == 1)
        TextName(1324 + byCode, strName);
      else if (byCode == 3)
        TextName(1327, strName);
      else if (byCode == 5)
        TextName(1328, strName);
      else if (byCode == 2 || byCode == 4)
        Text(1326);
      else
        Text(1329);
      break;
    }
    case 569:
      if (byCode <= 1) Text(1317 + byCode);
      break;
    case 596:
      if (byCode <= 1) Text(1339 + byCode);
      break;
    case 503: {
      // Indexed by code; codes 5 and 7 share text 1349. Place 3 is not read, since code 3 is
      // handled apart, but it keeps the later codes in position.
      static const DWORD kTexts[] = {1344, 1345, 1346, 1347, 1348, 1349, 1350, 1349, 1351};
      if (byCode == 3) {
        std::wstring strItem;
        const DWORD dwItem = CVLMCommon::m_TableConfig.m_dwValue98[0];
        // An item without a table row leaves the name empty, and the notice is still shown.
        if (const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwItem)) strItem = pRow->m_wstrName;
        TextName(1347, strItem);
      } else if (byCode <= 8) {
        Text(kTexts[byCode]);
      }
      // Runs for unknown codes too, otherwise the clicked control would stay disabled.
      if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->EnableClickedControl();
      break;
    }
    default: break;
  }
}

// ---- the game object's handlers ----

void CVLMClient_Team::SetMemberEquip(DWORD dwID, const BYTE* pSlots, const DWORD* pTypes, const BYTE* pGrades,
                                     DWORD dwCount) {
  // Unlike OnEquipment this changes only the slots listed and looks only among members, not
  // applicants. The three arrays run in parallel and must each hold dwCount values.
  CMember* pMember = GetMember(dwID);
  if (pMember == nullptr) return;
  for (DWORD i = 0; i < dwCount; ++i) {
    if (pSlots[i] >= msc_dwEquipSlots) continue;
    pMember->Equip[pSlots[i]].dwTypeID = pTypes[i];
    pMember->Equip[pSlots[i]].byGrade = pGrades[i];
  }
  if (CVLMClient_GUI_Team* pTeam = StateChain().m_pTeam) pTeam->UpdateMemberModel(dwID);
}

void CVLMClient_Team::SetMemberVIP(DWORD dwID, BYTE byVIP) {
  CMember* pMember = GetMember(dwID);
  if (pMember == nullptr) return;
  pMember->byVIP = byVIP;
  // The frames are redrawn after the new value is stored, so they can show it.
  if (CVLMClient_GUI_TeamMate* pMate = StateChain().m_pTeamMate) pMate->ClearMembers();
}
