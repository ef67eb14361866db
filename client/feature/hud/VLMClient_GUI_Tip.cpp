/*
 * Keeps a list of typed notices with optional countdowns and answers the mouse on the notice
 * buttons. A change to that list, or to the hero's trade, team, proposal and friend lists, is
 * followed by a call to the award bar, which redraws the icons. Draw runs the countdowns, while
 * OnCommand works on the front entry of the hero's list: it is asked about or refused, then
 * removed, then the icon is refreshed. That order matters, since the icons follow the lists as
 * they stand at the refresh.
 */
#include "VLMClient_GUI_Tip.h"

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {

// Null while the chain has no award bar, so callers test it; the lists still change then, just
// without an icon refresh.
CVLMClient_GUI_GetAwards* AwardBar() { return g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards; }

// The sign-up boxes add their notice without a countdown and take it off when answered.
[[maybe_unused]] const bool kTipSeamsFilled = (BoxSeams().GUI_Tip_AddTip.Fill([](long long type) {
  // The window is looked up at each call, not when the handler is filled in during static
  // initialisation, so a request without a window does nothing.
  if (CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip) {
    // The range check comes before the cast because a BYTE would wrap: 256 would otherwise turn
    // into type 0.
    if (type >= 0 && type <= 255) tip->AddTip(static_cast<BYTE>(type), CVLMClient_GUI_Tip::msc_dNoCountdown);
  }
}), BoxSeams().GUI_Tip_RemoveTip.Fill([](long long type) {
  if (CVLMClient_GUI_Tip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pTip) {
    if (type >= 0 && type <= 255) tip->RemoveTip(static_cast<BYTE>(type));
  }
}), true);

// One centred line of hover text; a name from a player enters it escaped.
std::wstring Centred(const std::wstring& strContent) {
  return L"<Root><div Algin = Center><char>" + strContent + L"</char></Root>";
}
// The name goes into the sentence first and the whole sentence is then escaped, so markup
// characters in a name cannot break the surrounding tags.
std::wstring CentredName(const wchar_t* pszFrame, const std::wstring& strName) {
  return vlm_markup::Fill(L"<Root><div Algin = Center>%s</Root>",
                          vlm_markup::CDataText(vlm_markup::Fill(pszFrame, strName)));
}

}  // namespace

// An empty result makes ShowToolTip return early, so a type without a text here shows no tooltip.
std::wstring CVLMClient_GUI_Tip::HoverText(BYTE byType) {
  switch (byType) {
    case 4:
    case 34: return Centred(L"四方战场远程报名");
    case 24:
    case 42: return Centred(L"智商大考验远程报名");
    case 26: return Centred(L"家族大乱斗远程加入");
    case 35: return Centred(L"你在四方战场的报名队伍中");
    case 41: return Centred(L"你在家族混战的报名队伍中");
    case 46: return Centred(L"魔人快跑远程报名参加");
    case 47: return Centred(L"你在魔人快跑的报名队伍中");
    case 247: return Centred(L"你在等待战场的队列中");
    default: return std::wstring();
  }
}

// The pointer goes into the vector, so it must not be kept across AddTip or a removal.
const CVLMClient_GUI_Tip::CEntry* CVLMClient_GUI_Tip::Find(BYTE byType) const {
  for (const CEntry& entry : m_vecTips) {
    if (entry.byType == byType) return &entry;
  }
  return nullptr;
}

void CVLMClient_GUI_Tip::AddTip(BYTE byType, double dSeconds) {
  for (CEntry& entry : m_vecTips) {
    if (entry.byType == byType) {
      // The entry keeps its place and the set of types is unchanged, so the icons need no refresh.
      entry.dSeconds = dSeconds;
      return;
    }
  }
  // Appending keeps the order of arrival, and the search above keeps each type unique, which lets
  // RemoveTip stop at its first match.
  m_vecTips.push_back(CEntry{byType, dSeconds});
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshNoticeIcons();
}

void CVLMClient_GUI_Tip::RemoveTip(BYTE byType) {
  for (auto it = m_vecTips.begin(); it != m_vecTips.end(); ++it) {
    if (it->byType != byType) continue;
    CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
    // The info box closes only when an entry of this type was found; RemoveTipAt, used by the
    // countdown, leaves the box alone.
    if (box.m_bShow != 0) box.Show(0);
    m_vecTips.erase(it);
    if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshNoticeIcons();
    return;
  }
}

void CVLMClient_GUI_Tip::RemoveTipAt(BYTE byIndex) {
  if (byIndex < m_vecTips.size()) m_vecTips.erase(m_vecTips.begin() + byIndex);
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshNoticeIcons();
}

void CVLMClient_GUI_Tip::UpdateTradeTip() {
  // When this check fails, the icon is left in its present state, not hidden.
  if (!g_Global.CheckServerFeature(0)) return;
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshTradeIcon();
}

void CVLMClient_GUI_Tip::UpdateTeamTip() {
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshTeamInviteIcon();
}

void CVLMClient_GUI_Tip::UpdateTeamInviteTip() {
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshTeamRelayIcon();
}

void CVLMClient_GUI_Tip::UpdateFriendTip() {
  if (!g_Global.CheckServerFeature(0)) return;
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->RefreshFriendAddedIcon();
}

void CVLMClient_GUI_Tip::ShowGuildTip() {
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->SetGuildSummonIcon(true);
}

void CVLMClient_GUI_Tip::HideGuildTip() {
  if (CVLMClient_GUI_GetAwards* bar = AwardBar()) bar->SetGuildSummonIcon(false);
}

void CVLMClient_GUI_Tip::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // One countdown ends a frame, the earliest entry first.
  for (size_t i = 0; i < m_vecTips.size(); ++i) {
    CEntry& entry = m_vecTips[i];
    // The exact comparison works because the marker is assigned, never counted down to: an entry
    // reaching 0 or less is removed in the same step.
    if (entry.dSeconds == msc_dNoCountdown) continue;
    entry.dSeconds -= frameSeconds;
    if (entry.dSeconds <= 0.0) {
      // The erase invalidates the reference and shifts later entries, so the loop ends here. With
      // two entries at 0.01 and a frame of 0.02, the first leaves now and the second, not yet
      // reduced, on the next Draw.
      RemoveTipAt(static_cast<BYTE>(i));
      break;
    }
  }
  // Only the effects depend on visibility; the countdowns above have already run for a hidden
  // window.
  if (m_bShow == 0) return;
  for (int i = 10; i <= 17; ++i) m_Effects[i].Draw(frameSeconds);
  for (int i = 0; i <= 9; ++i) m_Effects[i].Draw(frameSeconds);
  m_Effects[18].Draw(frameSeconds);
  m_Effects[19].Draw(frameSeconds);
}

void CVLMClient_GUI_Tip::ShowToolTip(WORD wID, const std::wstring& strMarkup) {
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* control = Query(wID);
  if (tip == nullptr || control == nullptr || strMarkup.empty()) return;
  tip->SetText(strMarkup, msc_dwToolTipWidth);
  // The tooltip's right edge meets the control's left edge: window x 400, control x 20 and width
  // 150 give 270. The text is set first so that the width read here belongs to it.
  tip->SetPos(m_nX + control->m_nX - static_cast<int>(tip->Width()), m_nY + control->m_nY);
  tip->Show(1);
  // Set only once a tooltip is really up, so hover-out hides it for this control alone.
  m_wHovered = wID;
}

int CVLMClient_GUI_Tip::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return 1;
  // These are references to the hero's own lists, so the removals below change the hero's data
  // directly.
  std::deque<std::wstring>& trades = hero->m_Trade.Requests();
  std::vector<CVLMClient_Team::CInvite>& invites = hero->m_Team.m_vecInvites;
  std::vector<CVLMClient_Team::CProposal>& proposals = hero->m_Team.m_vecProposals;
  std::list<std::wstring>& friends = hero->m_Friend.m_listNotices;
  CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
  switch (event) {
    case 1001:  // hover in
      switch (id) {
        case C_TRADE:
          if (!trades.empty()) ShowToolTip(id, CentredName(L"你收到了%s的交易邀请", trades.front()));
          break;
        case C_TEAM:
          if (!invites.empty()) ShowToolTip(id, CentredName(L"你收到了%s的组队邀请", invites.front().strName));
          break;
        case C_PROPOSAL: ShowToolTip(id, Centred(L"你收到一条队员邀请他人入队信息")); break;
        case C_FRIEND: ShowToolTip(id, Centred(L"有人把你加为了好友")); break;
        case C_GUILD: ShowToolTip(id, Centred(L"您的家族长正在召集你前去复命")); break;
        default:
          // Button 102 stands for index 2, and the size test keeps a button without an entry from
          // reading past the end.
          if (id >= C_NOTICE && id < C_NOTICE + C_NOTICES && static_cast<size_t>(id - C_NOTICE) < m_vecTips.size()) {
            ShowToolTip(id, HoverText(m_vecTips[id - C_NOTICE].byType));
          }
          break;
      }
      break;
    case 1002:  // hover out
      // Zero means no hovered control, so id 0 must not match it.
      if (id != 0 && id == m_wHovered) {
        if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
        m_wHovered = 0;
      }
      break;
    case 1101:  // click: the front entry is asked about and leaves its list
      switch (id) {
        case C_TRADE:
          if (trades.empty()) break;
          // The front entry is handed over before it is popped, since removal destroys the string
          // it refers to.
          box.AskAboutPlayers(trades.front(), std::wstring(), 7);
          trades.pop_front();
          UpdateTradeTip();
          break;
        case C_TEAM:
          if (invites.empty()) break;
          box.AskAboutPlayer(invites.front().strName, static_cast<int>(invites.front().dwID), 8);
          invites.erase(invites.begin());
          UpdateTeamTip();
          break;
        case C_PROPOSAL:
          if (proposals.empty()) break;
          box.AskAboutPlayers(proposals.front().strInvited, proposals.front().strProposer, 1);
          proposals.erase(proposals.begin());
          UpdateTeamInviteTip();
          break;
        case C_FRIEND:
          if (friends.empty()) break;
          box.AskAboutPlayer(friends.front(), 0, 12);
          friends.pop_front();
          UpdateFriendTip();
          break;
        case C_GUILD:
          if (hero->m_Guild.m_strSummonText.empty()) break;
          // The summons is a single stored text, not a queue: it stays stored, and only the icon
          // goes.
          box.ShowMsg(vlm_markup::MarkupText(hero->m_Guild.m_strSummonText), 49);
          HideGuildTip();
          break;
        default: break;
      }
      break;
    case 1201:  // right release: refused
      switch (id) {
        case C_TRADE:  // no refusal without a request
          if (!trades.empty()) {
            hero->m_Trade.ReplyRequest(0);
            trades.pop_front();
          }
          // Runs even for an empty list, so an icon left over is brought back in line.
          UpdateTradeTip();
          break;
        case C_TEAM:
          if (!invites.empty()) {
            // The reply needs the id and name of the front invitation, so it goes out before the
            // erase.
            hero->m_Team.ReplyInvite(0, invites.front().dwID, invites.front().strName);
            invites.erase(invites.begin());
          }
          UpdateTeamTip();
          break;
        case C_FRIEND:
          // Dismissing a friend notice only drops it; no reply is sent.
          if (!friends.empty()) friends.pop_front();
          UpdateFriendTip();
          break;
        case C_GUILD: HideGuildTip(); break;
        default: break;
      }
      break;
    default: break;
  }
  return 1;
}
