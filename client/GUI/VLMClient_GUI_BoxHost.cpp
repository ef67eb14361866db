/*
 * Gives the GUI boxes their link to the game: queries read the hero, tables and settings held in
 * g_Global, and requests go out as messages, window calls or hero calls. Callers reach the current
 * host through BoxHost(), which SetBoxHost can swap for another. Requests written as text pass
 * through Feature, which logs them and acts on the few meant for the bag window. Queries about the
 * hero fall back to zero, null or empty text while there is no hero. The free functions at the end
 * serve client texts, notices and the seams object the boxes share.
 */
#include "VLMClient_GUI_BoxHost.h"

#include <cstdlib>

#include "VLMClient_GUI_Bag.h"

#include "VLMClient_AccountWeb.h"
#include "VLMClient_Global.h"
#include "VLMClient_Player.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "tzp_browser.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Rolling.h"

namespace {
CVLMClient_GUI_BoxHost g_DefaultBoxHost;
// Starts at the default host and is never null, because SetBoxHost turns null into the default;
// BoxHost() can therefore dereference it unchecked.
CVLMClient_GUI_BoxHost* g_pBoxHost = &g_DefaultBoxHost;
}  // namespace

CVLMClient_GUI_BoxHost& BoxHost() { return *g_pBoxHost; }

DWORD CVLMClient_GUI_BoxHost::ChallengePlayerID(int nEntry) { return g_Global.m_Challenge.EntryPlayerID(nEntry); }

// Returns null when the default host was active, so passing the result back to SetBoxHost restores
// whatever was there before. Ownership does not change: the replaced host is not deleted.
CVLMClient_GUI_BoxHost* SetBoxHost(CVLMClient_GUI_BoxHost* pHost) {
  CVLMClient_GUI_BoxHost* old = g_pBoxHost == &g_DefaultBoxHost ? nullptr : g_pBoxHost;
  g_pBoxHost = pHost != nullptr ? pHost : &g_DefaultBoxHost;
  return old;
}

void CVLMClient_GUI_BoxHost::Send(CRXNetwork_Parser_Msg* pMsg) { g_Global.Send(pMsg); }

int CVLMClient_GUI_BoxHost::ActivityCountdown() {
  return static_cast<int>(g_Global.m_HeroCopyInfo.m_dwSignUpSeconds);
}

int CVLMClient_GUI_BoxHost::GetState() { return g_Global.GetState(); }

uint32_t CVLMClient_GUI_BoxHost::GetMoney(int nKind) {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  // The range test comes before the cast, so a kind outside the enum reads as 0 money instead of
  // reaching GetMoney.
  if (pHero == nullptr || nKind < 0 || nKind >= static_cast<int>(CVLMCommon_Player::MONEY_TYPE_MAX)) return 0;
  return pHero->GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(nKind));
}

// The hero's own slot is set first, without waiting for a reply, and then the server is told. The
// message is sent even when there is no hero.
void CVLMClient_GUI_BoxHost::PlaceShortcut(DWORD dwID, BYTE bySlot, BYTE byKind) {
  if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->m_Base.SetSlot(dwID, bySlot, byKind);
  CVLMCommon_Msg_C2G_UseShortcut msg;
  msg.Fill(byKind, dwID, bySlot);
  Send(&msg);
}

int CVLMClient_GUI_BoxHost::HeroClassIndex() {
  return g_Global.m_pHero != nullptr ? g_Global.m_pHero->SubSort() : 0;
}

std::wstring CVLMClient_GUI_BoxHost::HeroName() {
  return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring();
}

// The outputs are reset first and filled step by step, so they show how far the lookup got. An
// unknown skill leaves the name empty; a skill without a next level leaves the type id 0; a next
// level the hero's class has no learn row for leaves the cost at -1. For a skill at level 3, the
// type id of level 4 is looked up and priced.
void CVLMClient_GUI_BoxHost::SkillUpgrade(DWORD dwSkillID, std::wstring& strName, DWORD& dwNextTypeID,
                                          long long& llCost) {
  strName.clear();
  dwNextTypeID = 0;
  llCost = -1;
  const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwSkillID);
  if (pRow == nullptr) return;
  strName = pRow->m_wstrText1;
  dwNextTypeID = CVLMCommon_Skill::GetSkillTypeID(dwSkillID, pRow->m_dwLevel + 1);
  if (dwNextTypeID == 0) return;
  const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(HeroClassIndex());
  if (const CVLMCommon_Table_SkillLearn* pLearn = CVLMCommon::m_TableSkillLearnMgr.HasSkill(eClass, dwNextTypeID))
    llCost = pLearn->m_dwMoney;
}

// The second argument is ignored; -1 means no price was found.
long long CVLMClient_GUI_BoxHost::SkillUpgradeCost(int nSkillID, int) {
  std::wstring name;
  DWORD next = 0;
  long long cost = -1;
  SkillUpgrade(static_cast<DWORD>(nSkillID), name, next, cost);
  return cost;
}

int CVLMClient_GUI_BoxHost::IsGM() { return g_Global.m_nGMLevel > 0 ? 1 : 0; }

void CVLMClient_GUI_BoxHost::Feature(const std::string& strCall) {
  m_Calls.push_back(strCall);
  // Keeps the last 64 calls: the 65th push drops the oldest.
  if (m_Calls.size() > 64) m_Calls.erase(m_Calls.begin());
  // The bag window's answers to its boxes: a cancelled destroy gives its slot back, a slot
  // purchase waits for the server, the purchase's highlights go.
  CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
  // The call is already logged by now, so the log fills even without a bag window.
  if (bag == nullptr) return;
  const std::string restore = "CVLMClient_GUI_Bag::RestoreSlot ";
  // Matches on the prefix, including its trailing space, and reads the rest as a decimal slot:
  // "CVLMClient_GUI_Bag::RestoreSlot 12" restores slot 12. The other two calls must match in full.
  if (strCall.compare(0, restore.size(), restore) == 0) {
    const long slot = std::strtol(strCall.c_str() + restore.size(), nullptr, 10);
    if (slot >= 0 && slot < CVLMClient_GUI_Bag::msc_nSlots) bag->RestoreSlot(static_cast<BYTE>(slot));
  } else if (strCall == "CVLMClient_GUI_Bag::SetWaiting 1") {
    bag->m_OpenSlotPending = 1;
  } else if (strCall == "CVLMClient_GUI_Bag::HideSlotBackgrounds") {
    bag->HideSlotBackgrounds();
  }
}

long long CVLMClient_GUI_BoxHost::CashBalance() {
  // A filled seam overrides the balance kept in g_Global.
  return BoxSeams().CashBalance.IsFilled() ? BoxSeams().CashBalance() : static_cast<long long>(g_Global.m_dwCashBalance);
}

// Posted rather than sent, so the caller returns before the window handles the message.
void CVLMClient_GUI_BoxHost::PostQuit() { PostMessageW(g_Global.m_hWnd, WM_DESTROY, 0, 0); }

bool CVLMClient_GUI_BoxHost::OpenUrl(const std::wstring& strUrl) {
  return IsWebPageText(strUrl) && tzp::OpenUrl(strUrl);
}

bool IsWebPageText(const std::wstring& strText) {
  return strText.compare(0, 7, L"http://") == 0 || strText.compare(0, 8, L"https://") == 0;
}

std::wstring ClientText(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  // A text id without a row shows as its number, so id 1234 gives "1234".
  return row != nullptr ? row->m_wstrText : std::to_wstring(dwTextID);
}

int ClientTextColor(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  return row != nullptr ? row->m_nKind : 0;
}

void ShowNotice(DWORD dwTextID) { ShowNoticeText(ClientText(dwTextID), ClientTextColor(dwTextID)); }

void ShowNoticeText(const std::wstring& strText, int nColor) {
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  // The colour is narrowed to a byte, and without a rolling window the notice is dropped.
  if (rolling != nullptr) rolling->AddText(strText, static_cast<BYTE>(nColor), 1);
}

std::string CallText(const std::wstring& strText) { return tzp::WideToUtf8(strText); }

void CVLMClient_GUI_BoxHost::UseBagItemConfirmed(int nSlot) {
  Feature("CVLMClient_Hero::UseBagItemConfirmed " + std::to_string(nSlot));
  // The slot travels as a byte, hence the 0 to 255 limit; the request is logged above even if it
  // fails this test.
  if (g_Global.m_pHero != nullptr && nSlot >= 0 && nSlot < 256) g_Global.m_pHero->UseBagItemConfirmed(static_cast<BYTE>(nSlot));
}

bool CVLMClient_GUI_BoxHost::ItemLockAllows() { return g_Global.m_PWD2.CheckLock() != 0; }

std::wstring CVLMClient_GUI_BoxHost::WeiboBindUrl() {
  // The account web host's page; a host setting that is not a plain host gives no page.
  return tzp::Utf8ToWide(vlm_web::PageAddress(g_Global.m_strWebHost, g_Global.m_nWebPort, vlm_web::msc_pszWeiboBind));
}

std::wstring CVLMClient_GUI_BoxHost::KnownPlayerName(DWORD dwID) {
  const CVLMClient_Player* pPlayer = g_Global.FindPlayer(dwID);
  return pPlayer != nullptr ? pPlayer->m_strName : std::wstring();
}

BYTE* CVLMClient_GUI_BoxHost::SpiritBagEntry(int nSlot) {
  // A negative slot has to stop here, since the cast to DWORD would turn it into a huge index.
  if (g_Global.m_pHero == nullptr || nSlot < 0) return nullptr;
  return g_Global.m_pHero->m_FengLing.GetBagSlot(static_cast<DWORD>(nSlot));
}

uint32_t CVLMClient_GUI_BoxHost::HeroAttr(int nIndex) {
  if (g_Global.m_pHero == nullptr || nIndex < 0 || nIndex > 2) return 0;
  return g_Global.m_pHero->Get_Attr(static_cast<uint32_t>(nIndex));
}

// The outputs are cleared first and hold values only when true is returned. Rows are keyed by the
// level to be reached and the skill index picks the column: at level 7 with index 2, row 8 is read
// and its third entries give the contribution and money. At level 100 there is no further upgrade.
bool CVLMClient_GUI_BoxHost::FactionSkillUpgrade(int nIndex, std::wstring& strName, DWORD& dwNextLevel,
                                                 DWORD& dwContribution, DWORD& dwMoney) {
  strName.clear();
  dwNextLevel = dwContribution = dwMoney = 0;
  if (g_Global.m_pHero == nullptr || nIndex < 0 || nIndex >= static_cast<int>(CVLMCommon_Table_FactionSkill::msc_dwSkills))
    return false;
  const CVLMClient_Table_GuildSkillRes* pRes = g_Global.m_TableGuildSkillResMgr.Query(nIndex);
  if (pRes == nullptr) return false;
  const DWORD level = g_Global.m_pHero->m_YuanShen.GetFactionSkill(static_cast<DWORD>(nIndex));
  if (level >= 100) return false;
  const CVLMCommon_Table_FactionSkill* pRow = CVLMCommon::m_TableFactionSkillMgr.Query(level + 1);
  if (pRow == nullptr) return false;
  strName = pRes->m_wstrName;
  dwNextLevel = level + 1;
  dwContribution = pRow->m_dwB[nIndex];
  dwMoney = pRow->m_dwC[nIndex];
  return true;
}

// ---- the boxes' seams (VLMClient_GUI_BoxSeams.h) ----

std::string vlm_box_seam::Arg(long long n) { return std::to_string(n); }

std::string vlm_box_seam::Arg(const std::wstring& str) { return CallText(str); }

void vlm_box_seam::Record(const std::string& strCall) { BoxHost().Feature(strCall); }

CVLMClient_BoxSeams& BoxSeams() {
  // Built on the first call, so code running during static initialisation can use it too; every
  // caller shares this one object.
  static CVLMClient_BoxSeams s_Seams;
  return s_Seams;
}
