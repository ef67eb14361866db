/*
 * Shows the hero's guild in a dialog and turns the dialog's control events into server requests,
 * confirmation boxes or input boxes. Control events arrive in OnCommand, which changes the tab,
 * page, view or selected row and then redraws through RefreshMembers or RefreshInfo.
 * RefreshMembers fills the rows and also records in m_mapRows which member each row shows;
 * expelling and appointing later read their target from that map through SelectedMember. The
 * position menu depends on ShowPositionMenu and PositionOfButton using the same numbering of
 * buttons and ranks. Guild data is only read here: apart from clearing the flashing flag, changes
 * are asked of the server and the local lists stay as they are.
 */
#include "VLMClient_GUI_Guild.h"

#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_GuildQuery.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Msg_GuildNames.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MapMgr.h"

using namespace vlm_guild_gui;

namespace {

using Rules = CVLMCommon_Logic_Faction;

// Looked up again on every call and possibly null, so each method tests the result before using
// it.
CVLMClient_Guild* Guild() { return CVLMClient_Guild::OfHero(); }
DWORD Now() { return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed); }
void Notice(DWORD dwTextID) { vlm_plug_text::ShowNotice(dwTextID); }
// Unlike Notice, this fills a value into the text of the table row. With no such row or no rolling
// panel, nothing is shown.
void NoticeWith(DWORD dwTextID, const std::wstring& strValue) {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow != nullptr && pRolling != nullptr)
    pRolling->AddText(CVLMClient_TextFormat::Fill(pRow->m_wstrText, strValue), static_cast<BYTE>(pRow->m_nKind), 1);
}

// The bulletin is free text, so its slot sits in a CDATA section, where characters such as < and &
// are read as plain text and cannot open a tag.
const wchar_t kBulletin[] = L"<Root><div Algin = Left Stroke = ff221f0d><char><![CDATA[%s]]></char></div></Root>";
// The placeholders are matched by position with the argument chain in RefreshInfo; adding or
// moving one here means changing that chain in the same way.
const wchar_t kFacts[] =
    L"<Root><div Algin = Center Stroke = ff221f0d><char><![CDATA[%s家族]]></char><br Gap = 12/></div>\t\t\t"
    L"<div Algin = Left Stroke = ff221f0d>\t\t\t<char>等级：%d</char><br Gap = 0/>\t\t\t<char>创建时间：%s</char>"
    L"<br Gap = 0/>\t\t\t<char><![CDATA[创始人：%s]]></char><br Gap = 0/>\t\t\t<char><![CDATA[族长：%s]]></char>"
    L"<br Gap = 0/>\t\t\t<char>家族人数：%d/%d</char><br Gap = 0/>\t\t\t<char>当前在线：%d</char><br Gap = 0/>"
    L"\t\t\t<char>活跃度：%d</char><br Gap = 0/>\t\t\t<char>家族领地：%s</char><br Gap = 0/>\t\t\t"
    L"<char>家族建设度：%s</char><br Gap = 0/>\t\t\t<char>本人贡献度：%d</char><br Gap = 0/>\t\t\t</div></Root>";
const wchar_t kCell[] = L"<Root><div Algin = Center><char Stroke = ff221f0d Color = %s>%s</char></div></Root>";
// Same cell as kCell, but with the text in a CDATA section because it holds a player's name. kCell
// takes its text raw and is meant for numbers, titles and table names.
const wchar_t kNameCell[] = L"<Root><div Algin = Center><char Stroke = ff221f0d Color = %s><![CDATA[%s]]></char></div></Root>";

std::wstring CData(const std::wstring& s) { return vlm_markup::CDataText(s); }

std::wstring ClassName(DWORD dwTypeID) { return GetFactionName(CVLMCommon_Animal::SubSort(dwTypeID)); }

// An id without a row in the map table still yields a text, so the fourth column keeps its
// four-column layout in SetRow.
std::wstring MapName(DWORD dwMapID) {
  const CVLMCommon_Table_Map* pMap = CVLMCommon::m_TableMapMgr.Query(dwMapID);
  return pMap != nullptr ? pMap->m_wstrName : L"未知地图";
}

}  // namespace

// Ties each group of radios to one field: the twelve rows to m_dwSelectedRow, the tabs to m_dwTab
// and the information views to m_dwInfoView. The starting radios are checked and their fields
// assigned side by side, so that what is lit and what the refreshes read agree from the start.
void CVLMClient_GUI_Guild::InitRadios() {
  for (WORD r = 0; r < msc_dwRows; ++r) Pin(*this, static_cast<WORD>(C_ROW + r), &m_dwSelectedRow);
  Pin(*this, C_TAB_MEMBERS, &m_dwTab);
  Pin(*this, C_TAB_APPLICATIONS, &m_dwTab);
  CheckRadio(*this, C_TAB_MEMBERS, true);
  m_dwTab = C_TAB_MEMBERS;
  Pin(*this, C_VIEW_BULLETIN, &m_dwInfoView);
  Pin(*this, C_VIEW_FACTS, &m_dwInfoView);
  CheckRadio(*this, C_VIEW_BULLETIN, true);
  m_dwInfoView = C_VIEW_BULLETIN;
  HidePositionMenu();
}

// Returns 0 only when the server feature is off. A visible window can be closed even if the hero
// has no guild any more, which is why m_bShow is tested beside the guild id. Without a guild and
// with the window hidden, the guild query window is refreshed if open, otherwise the list is
// requested from the server.
int CVLMClient_GUI_Guild::Toggle() {
  if (!g_Global.CheckServerFeature(1)) return 0;
  CVLMClient_Guild* pGuild = Guild();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if ((pGuild != nullptr && pGuild->GetGuildID() != 0) || m_bShow != 0) {
    Show(m_bShow != 0 ? 0 : 1);
    if (m_bShow == 0) return 1;
    // A flashing button leads straight to the applications. The flag is cleared first so that the
    // next opening is an ordinary one, and m_dwLastTab is set along with m_dwTab so that a later
    // event for this tab is not taken for a change.
    if (pGuild != nullptr && pGuild->m_bButtonFlashing) {
      pGuild->m_bButtonFlashing = false;
      if (chain.m_pBase != nullptr) chain.m_pBase->FlashButton(20, -1);
      m_dwTab = m_dwLastTab = C_TAB_APPLICATIONS;
      CheckRadio(*this, C_TAB_APPLICATIONS, true);
      SwitchTab();
    } else {
      RefreshMembers();
    }
    HidePositionMenu();
    g_Global.m_SpecialTask.HideHint(CVLMClient_Guild::msc_nHint);
    return 1;
  }
  if (chain.m_pGuildQuery != nullptr && chain.m_pGuildQuery->IsShow()) {
    chain.m_pGuildQuery->ShowList(false, true, false);
  } else {
    CVLMCommon_Msg_C2G_GuildListQuery msg;
    vlm_request::SendBuilt(&msg);
  }
  return 1;
}

// Shows the controls of one tab and hides those of the other. It also returns the list to its
// first column view: the second header and its return button are hidden and m_bMemberView is
// reset, and these must change together or the headings would not fit the columns. m_dwPage is
// kept, so coming back to the members shows the same page.
void CVLMClient_GUI_Guild::SwitchTab() {
  const bool bMembers = m_dwTab != C_TAB_APPLICATIONS;
  for (WORD id : {C_BULLETIN, C_LEAVE, C_DISSOLVE, C_EXPEL, C_POSITIONS, C_TO_VIEW1, C_PREV, C_NEXT, C_HEAD_VIEW0})
    ShowControl(*this, id, bMembers);
  for (WORD id : {C_REFUSE, C_ACCEPT, C_APPLY_HEAD}) ShowControl(*this, id, !bMembers);
  ShowControl(*this, C_HEAD_VIEW1, false);
  ShowControl(*this, C_TO_VIEW0, false);
  m_bMemberView = false;
  RefreshMembers();
}

// Builds one markup text for the C_INFO control, from either the bulletin or the facts. The notice
// line belongs to the bulletin view alone, so the facts branch clears it.
void CVLMClient_GUI_Guild::RefreshInfo() {
  const CVLMClient_Guild* pGuild = Guild();
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pGuild == nullptr || pHero == nullptr) return;
  std::wstring strMarkup;
  if (m_dwInfoView != C_VIEW_FACTS) {
    std::wstring strBulletin = pGuild->m_wstrBulletin;
    CVLMClient_GUI_Chat::ExpandSmileys(strBulletin, 255);
    strMarkup = vlm_markup::Fill(kBulletin, CData(strBulletin));
    const DWORD dwPeriod = CVLMCommon::m_TableConfig.m_dwValue15[0];
    // The sum is made in 64 bits because two DWORD values could wrap to a small number and end the
    // notice early. With a notice time of 1000 and a period of 600, the line shows up to 1599 and
    // is gone at 1600. A notice time of 0 means there is none.
    if (pGuild->m_dwNoticeTime != 0 &&
        static_cast<unsigned long long>(Now()) < static_cast<unsigned long long>(pGuild->m_dwNoticeTime) + dwPeriod)
      SetRich(*this, m_mapMarkup, C_NOTICE,
              CVLMClient_TextFormat::Fill(vlm_plug_text::QueryText(3482), g_Global.FormatDateTime(pGuild->m_dwNoticeTime, 0)),
              512, 512);
    else
      ClearRich(*this, m_mapMarkup, C_NOTICE);
  } else {
    ClearRich(*this, m_mapMarkup, C_NOTICE);
    const CVLMClient_Guild::CMember* pLeader = pGuild->GetMember(pGuild->m_dwOwner1);
    // The arguments follow the order of the slots in kFacts. The field names do not tell their
    // use: m_dwOwner1 is the member id of the leader, m_dwOwner2 is the creation time and
    // m_dwOwner0[1] is the activity figure. A leader who is not in the member list is shown as 未知.
    strMarkup = (CVLMClient_TextFormat(kFacts) % CData(pHero->m_strGuildName) % static_cast<DWORD>(pHero->m_byGuildLevel) %
                 g_Global.FormatDateTime(pGuild->m_dwOwner2, 1) % CData(pGuild->m_wstrCreatePlayerName) %
                 CData(pLeader != nullptr ? pLeader->strName : std::wstring(L"未知")) %
                 static_cast<DWORD>(pGuild->Order().size()) % pGuild->GetMaxMembers() % pGuild->CountOnline() %
                 pGuild->m_dwOwner0[1] %
                 CVLMClient_Guild::GetTerritoryLevelText(pGuild->GetGuildGrade(pHero->m_strGuildName)) %
                 std::to_wstring(pGuild->Get_Attr(0)) % pHero->Get_Attr(1))
                    .Str();
  }
  SetRich(*this, m_mapMarkup, C_INFO, strMarkup, 150, 250);
}

// A time of 0 means online. Whole hours and days are rounded down: 3599 seconds gives 1小时以内, 7200
// gives 2小时, and 90000 gives 25 hours and so 1天. Day 30 is still counted, and from day 31 the text
// is 1个月以上.
std::wstring CVLMClient_GUI_Guild::FormatLastOnline(DWORD dwTime, DWORD dwNow) {
  if (dwTime == 0) return L"在线";
  // The first test covers a server clock that is behind the stored time; without it the unsigned
  // subtraction would wrap and report more than a month.
  if (dwNow < dwTime || dwNow - dwTime < 3600) return L"1小时以内";
  const DWORD h = (dwNow - dwTime) / 3600;
  if (h < 24) return std::to_wstring(h) + L"小时";
  const DWORD d = h / 24;
  return d <= 30 ? std::to_wstring(d) + L"天" : L"1个月以上";
}

std::wstring CVLMClient_GUI_Guild::FormatLastOnline(DWORD dwTime) const { return FormatLastOnline(dwTime, Now()); }

// Draws one row, or empties it when pTexts is null. The texts are name, second, third and fourth
// column. Only the name is escaped here, so the other three must not contain markup characters.
void CVLMClient_GUI_Guild::SetRow(const std::wstring* pTexts, BYTE byRow, bool bGrey) {
  const WORD r = byRow;
  const std::wstring strColor = bGrey ? L"ffa0a0a0" : L"ffffffff";
  if (pTexts == nullptr) {
    ShowControl(*this, static_cast<WORD>(C_ROW + r), false);
    for (WORD base : {C_COL1, C_COL2, C_COL3, C_COL4}) ClearRich(*this, m_mapMarkup, static_cast<WORD>(base + r));
    return;
  }
  ShowControl(*this, static_cast<WORD>(C_ROW + r), true);
  int x2 = 323, x3 = 390;
  // An empty fourth text selects the three-column layout used for applications: the fourth cell is
  // hidden and the middle two move from 323 and 390 to 355 and 484. Both tabs share these
  // controls, so the positions are set again on every call.
  if (pTexts[3].empty()) {
    x2 = 355;
    x3 = 484;
    ShowControl(*this, static_cast<WORD>(C_COL4 + r), false);
  } else {
    SetRich(*this, m_mapMarkup, static_cast<WORD>(C_COL4 + r), (CVLMClient_TextFormat(kCell) % strColor % pTexts[3]).Str(), 124, 20);
    ShowControl(*this, static_cast<WORD>(C_COL4 + r), true);
  }
  SetRich(*this, m_mapMarkup, static_cast<WORD>(C_COL1 + r), (CVLMClient_TextFormat(kNameCell) % strColor % CData(pTexts[0])).Str(), 121, 20);
  const int xs[2] = {x2, x3};
  for (WORD c = 0; c < 2; ++c) {
    const WORD id = static_cast<WORD>((c == 0 ? C_COL2 : C_COL3) + r);
    SetRich(*this, m_mapMarkup, id, (CVLMClient_TextFormat(kCell) % strColor % pTexts[1 + c]).Str(), 65, 20);
    if (CRXGUI_Control* p = Query(id)) p->SetPos(xs[c], p->m_nY);
  }
}

// Redraws the information page and then the list of the current tab. Rows beyond the data are
// emptied explicitly, since they may still hold texts from a longer page or from the other tab.
void CVLMClient_GUI_Guild::RefreshMembers() {
  const CVLMClient_Guild* pGuild = Guild();
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pGuild == nullptr || pHero == nullptr || pGuild->GetGuildID() == 0) return;
  RefreshInfo();
  if (m_dwTab != C_TAB_APPLICATIONS) {
    UpdateButtons();
    // Cleared before refilling so that an empty row has no entry and SelectedMember returns 0 for
    // it, not the member who was there before.
    m_mapRows.clear();
    const std::vector<DWORD>& order = pGuild->Order();
    for (WORD r = 0; r < msc_dwRows; ++r) {
      // Position in the guild's display order: page 2, row 3 is entry 2 * 12 + 3 = 27, counted
      // from 0.
      const size_t index = static_cast<size_t>(m_dwPage) * msc_dwRows + r;
      const CVLMClient_Guild::CMember* p = index < order.size() ? pGuild->GetMember(order[index]) : nullptr;
      if (p == nullptr) {
        SetRow(nullptr, static_cast<BYTE>(r), false);
        continue;
      }
      std::wstring texts[4];
      texts[0] = p->strName;
      if (!m_bMemberView) {
        texts[1] = std::to_wstring(p->wLevel);
        texts[2] = ClassName(p->dwTypeID);
        texts[3] = MapName(p->dwMapID);
      } else {
        texts[1] = CVLMClient_Guild::GetPositionText(p->byPosition, pHero->m_byGuildLevel != 0);
        texts[2] = std::to_wstring(p->dwContribution);
        texts[3] = FormatLastOnline(p->dwOffline);
      }
      m_mapRows[static_cast<WORD>(C_ROW + r)] = p->dwID;
      // dwOffline is 0 for a member who is online, so the same field decides the grey colour and
      // the text of the last-online column.
      SetRow(texts, static_cast<BYTE>(r), p->dwOffline != 0);
    }
    return;
  }
  // Lower position numbers rank higher, so this enables the answers for positions above
  // EFP_ZHANGLAO. OnCommand tests the right again with CanProcApply before it sends anything.
  const bool bAnswer = pGuild->GetPosition() < Rules::EFP_ZHANGLAO;
  EnableButton(*this, C_REFUSE, bAnswer);
  EnableButton(*this, C_ACCEPT, bAnswer);
  // Applications are not paged: row r is applicant r, so at most the first twelve appear. The row
  // handling in OnCommand relies on the same direct mapping.
  for (WORD r = 0; r < msc_dwRows; ++r) {
    const CVLMClient_Guild::CApplication* p = pGuild->GetApplicant(r);
    if (p == nullptr) {
      SetRow(nullptr, static_cast<BYTE>(r), false);
      continue;
    }
    // dwValue[1] goes where members show their level, and dwValue[0] is the type id from which the
    // class name is taken.
    const std::wstring texts[4] = {p->strName, std::to_wstring(p->dwValue[1]), ClassName(p->dwValue[0]), L""};
    SetRow(texts, static_cast<BYTE>(r), false);
  }
}

// Sets the member tab's buttons from the page and the hero's position. This is convenience for the
// player; the handlers in OnCommand check the position themselves for dissolving, expelling,
// appointing and renaming.
void CVLMClient_GUI_Guild::UpdateButtons() {
  const CVLMClient_Guild* pGuild = Guild();
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pGuild == nullptr || pHero == nullptr) return;
  const BYTE byPos = pGuild->GetPosition();
  // Enabled only if a member exists beyond this page: on page 0, 12 members leave it disabled and
  // 13 enable it. The C_NEXT handler increases m_dwPage without a test of its own, so the upper
  // limit rests on this line.
  EnableButton(*this, C_NEXT, (static_cast<size_t>(m_dwPage) + 1) * msc_dwRows < pGuild->m_mapMembers.size());
  EnableButton(*this, C_PREV, m_dwPage != 0);
  const bool bLeader = byPos == Rules::EFP_ZUZHANG;
  const bool bManager = bLeader || byPos == Rules::EFP_FU_ZUZHANG;
  // In a guild of level 0 the position menu has a single entry, and only the leader may open it.
  // From level 1 the deputy may as well.
  EnableButton(*this, C_POSITIONS, pHero->m_byGuildLevel > 0 ? bManager : bLeader);
  for (WORD id : {C_BULLETIN, C_DISSOLVE, C_EXPEL}) EnableButton(*this, id, bManager);
  ShowControl(*this, C_RENAME, bLeader && pHero->m_strGuildName.size() > 8);
}

void CVLMClient_GUI_Guild::ToggleView(WORD wButton) {
  if (wButton != C_TO_VIEW1 && wButton != C_TO_VIEW0) return;
  ShowControl(*this, wButton, false);
  // The partner controls are found by arithmetic on the ids. Pressing 16 shows 18, hides heading
  // 15 and shows heading 17; pressing 18 shows 16, hides 17 and shows 15. Renumbering any of these
  // four in the enum breaks this.
  ShowControl(*this, static_cast<WORD>(34 - wButton), true);
  ShowControl(*this, static_cast<WORD>(wButton - 1), false);
  ShowControl(*this, static_cast<WORD>(33 - wButton), true);
  m_bMemberView = !m_bMemberView;
  RefreshMembers();
}

// Translates a menu button to the position it stands for, mirroring the captions set by
// ShowPositionMenu. A deputy's first two buttons mean 3 and 4, for anyone else 1 and 2. An unknown
// button gives 0.
BYTE CVLMClient_GUI_Guild::PositionOfButton(WORD wButton) const {
  const CVLMClient_Guild* pGuild = Guild();
  const bool bDeputy = pGuild != nullptr && pGuild->GetPosition() == Rules::EFP_FU_ZUZHANG;
  switch (wButton) {
    case 21: return bDeputy ? 3 : 1;
    case 22: return bDeputy ? 4 : 2;
    case 23: return 3;
    case 24: return 4;
    case 25: return 100;
    case 26: return 1;
    default: return 0;
  }
}

void CVLMClient_GUI_Guild::HidePositionMenu() {
  for (WORD id = C_MENU_FIRST; id <= C_MENU_LEVEL0; ++id) ShowControl(*this, id, false);
}

// Works as a toggle: if either form of the menu is visible, it is only hidden. C_MENU_LAST and
// C_MENU_LEVEL0 suffice for the test because each form shows exactly one of them.
void CVLMClient_GUI_Guild::ShowPositionMenu() {
  if (IsShown(*this, C_MENU_LAST) || IsShown(*this, C_MENU_LEVEL0)) {
    HidePositionMenu();
    return;
  }
  const CVLMClient_Guild* pGuild = Guild();
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pGuild == nullptr || pHero == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  auto caption = [&](WORD id, const std::wstring& text) {
    if (auto* p = dynamic_cast<CRXGUI_Button*>(Query(id))) p->SetText(text, 4, 0xffffffff, gui.m_strFont, gui.m_nFontSize[1], 0);
    ShowControl(*this, id, true);
  };
  if (pHero->m_byGuildLevel == 0) {
    caption(C_MENU_LEVEL0, Rules::Get0PositionStr(Rules::EFP_ZUZHANG));
    return;
  }
  const bool bDeputy = pGuild->GetPosition() == Rules::EFP_FU_ZUZHANG;
  DWORD pos = bDeputy ? 3 : 1;
  // Four buttons take consecutive positions. A deputy starts at 3, so buttons 21 and 22 get 3 and
  // 4, while 23 and 24 would get 5 and 6 and are hidden. Anyone else gets 1 to 4.
  for (WORD id = C_MENU_FIRST; id < C_MENU_LAST; ++id, ++pos) {
    if (pos <= 4)
      caption(id, Rules::GetPositionStr(static_cast<Rules::E_FACTION_POSITION>(pos)));
    else
      ShowControl(*this, id, false);
  }
  caption(C_MENU_LAST, Rules::GetPositionStr(Rules::EFP_ZUYUAN));
  // For a deputy the last entry moves up by 32 to close the space of the hidden buttons. The other
  // position is set too, because the hero's rank can change between openings.
  if (CRXGUI_Control* p = Query(C_MENU_LAST)) p->SetPos(p->m_nX, bDeputy ? 434 : 466);
}

// Follows the row, not the person: after a page change or a reordered list the same selected row
// yields the member now shown there.
DWORD CVLMClient_GUI_Guild::SelectedMember() const {
  auto it = m_mapRows.find(static_cast<WORD>(m_dwSelectedRow));
  return it != m_mapRows.end() ? it->second : 0;
}

// Checks in turn whether the hero's rank may give this position, whether a member is selected,
// whether it is the hero, and whether the hero outranks the member. Only then is the request sent.
// An empty row ends it silently; the other refusals show a notice.
void CVLMClient_GUI_Guild::Appoint(BYTE byPosition) {
  const CVLMClient_Guild* pGuild = Guild();
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pGuild == nullptr || pHero == nullptr) return;
  const BYTE byHero = pGuild->GetPosition();
  if (!Rules::CanAppoint(static_cast<Rules::E_FACTION_POSITION>(byHero), static_cast<Rules::E_FACTION_POSITION>(byPosition))) {
    Notice(3415);
    return;
  }
  const CVLMClient_Guild::CMember* pMember = pGuild->GetMember(SelectedMember());
  if (pMember == nullptr) return;
  if (pMember->dwID == pHero->m_dwID) {
    Notice(3424);
    return;
  }
  // Smaller numbers rank higher, so equals are refused as well: a hero at 2 can change a member at
  // 3, but not one at 2 or 1.
  if (byHero >= pMember->byPosition) {
    Notice(3423);
    return;
  }
  CVLMCommon_Msg_CG_GuildSetMemberRank msg;
  msg.Fill(pMember->dwID, byPosition);
  vlm_request::SendBuilt(&msg);
}

// Closes the position menu on a press outside it. The base class handles the press first, and its
// result is returned unchanged.
int CVLMClient_GUI_Guild::OnLButtonDown(DWORD keys, long position) {
  const int result = CRXGUI_Dialog::OnLButtonDown(keys, position);
  if (!IsShown(*this, C_MENU_LAST) && !IsShown(*this, C_MENU_LEVEL0)) return result;
  // The cast to short keeps the sign of coordinates left of or above the origin. Subtracting the
  // window position makes them relative to the dialog, as control positions are: a press at 500 in
  // a window at 300 becomes 200.
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(position))) - m_nX;
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(position))) - m_nY;
  auto inside = [&](WORD id) {
    CRXGUI_Control* p = Query(id);
    if (p == nullptr || p->m_bShow == 0) return false;
    const int w = p->m_rcClip.right - p->m_rcClip.left, h = p->m_rcClip.bottom - p->m_rcClip.top;
    return x >= p->m_nX && x < p->m_nX + w && y >= p->m_nY && y < p->m_nY + h;
  };
  // The button that opens the menu counts as inside. Otherwise this handler would hide the menu
  // while the button's own command toggles it, and the two would work against each other.
  bool bInside = inside(C_POSITIONS) || inside(C_MENU_LEVEL0);
  for (WORD id = C_MENU_FIRST; id <= C_MENU_LAST && !bInside; ++id) bInside = inside(id);
  if (!bInside) HidePositionMenu();
  return result;
}

int CVLMClient_GUI_Guild::OnKeyDown(DWORD key, long data) {
  // Taken before the base class sees the key, but only while the window is visible, so a hidden
  // window does not swallow Esc.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The control id is in the high word of wParam and the event code in the high word of lParam. The
// result is 1 when the event is used up and 0 when it is left to others.
int CVLMClient_GUI_Guild::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Guild* pGuild = Guild();
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pGuild == nullptr || pHero == nullptr) return 0;
  const auto ePos = static_cast<Rules::E_FACTION_POSITION>(pGuild->GetPosition());
  if (event == 1301) {
    if (id == C_TAB_MEMBERS || id == C_TAB_APPLICATIONS) {
      m_dwTab = id;
      // m_dwTab has just been assigned, so only m_dwLastTab can tell a real change. Choosing the
      // active tab again keeps the column view and an open menu.
      if (m_dwTab != m_dwLastTab) {
        SwitchTab();
        HidePositionMenu();
        m_dwLastTab = m_dwTab;
      }
      return 1;
    }
    if (id == C_VIEW_BULLETIN || id == C_VIEW_FACTS) {
      m_dwInfoView = id;
      RefreshInfo();
      return 1;
    }
    if (id >= C_ROW && id < C_ROW + msc_dwRows) m_dwSelectedRow = id;
    return 0;
  }
  // Opens the player menu for the row the event came from, which need not be the selected one.
  // Members are addressed by id and applicants by name.
  if (event == 1303 && id >= C_ROW && id < C_ROW + msc_dwRows) {
    CVLMClient_GUI_Menu* pMenu = g_Global.m_GUI_Mgr.m_Chain.m_pMenu;
    if (pMenu == nullptr) return 1;
    const DWORD r = id - C_ROW;
    if (m_dwTab != C_TAB_APPLICATIONS) {
      const size_t index = static_cast<size_t>(m_dwPage) * msc_dwRows + r;
      if (index < pGuild->Order().size())
        if (const CVLMClient_Guild::CMember* p = pGuild->GetMember(pGuild->Order()[index])) pMenu->ShowForPlayer(8, p->dwID);
    } else if (const CVLMClient_Guild::CApplication* p = pGuild->GetApplicant(r)) {
      pMenu->ShowForName(p->strName, 8);
    }
    return 1;
  }
  if (event != 1101) return 0;
  CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
  auto locked = [] { return !vlm_request::Guards(vlm_request::R_ITEM_LOCK); };
  // Ids from 2000 carry the position in the number itself, so 2003 means position 3. Offsets above
  // 255 become 0 before the cast; 2300 would otherwise be cut down to 44.
  if (id >= 2000) {
    // The position menu's checks hold for every appointment.
    Appoint(static_cast<BYTE>(id - 2000 > 255 ? 0 : id - 2000));
    return 1;
  }
  switch (id) {
    case C_HIDE: Show(0); return 1;
    case C_LEAVE:
      if (locked()) return 1;
      // Leaving, dissolving and expelling send nothing here: they open a confirmation box. When
      // leaving is refused, the leader gets a notice of his own.
      if (Rules::CanLeave(ePos)) {
        if (pGuild->GetGuildID() != 0) {
          const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(3473);
          box.ShowConfirm(pRow != nullptr ? vlm_markup::MarkupText(pRow->m_wstrText) : std::wstring(), 32, 0);
        } else {
          Notice(3412);
        }
      } else if (ePos == Rules::EFP_ZUZHANG) {
        Notice(3419);
      } else {
        Notice(3412);
      }
      return 1;
    case C_DISSOLVE:
      if (locked()) return 1;
      if (ePos == Rules::EFP_ZUZHANG)
        box.ShowConfirm(L"是否解散家族", 33, 0);
      else
        Notice(3415);
      return 1;
    case C_EXPEL: {
      if (locked()) return 1;
      if (!Rules::CanKickMember(ePos)) {
        Notice(3415);
        return 1;
      }
      const CVLMClient_Guild::CMember* p = pGuild->GetMember(SelectedMember());
      if (p == nullptr) return 1;
      if (p->dwID == pHero->m_dwID)
        NoticeWith(3413, L"家族");
      else
        box.ShowConfirm(vlm_markup::Fill(L"<![CDATA[是否开除：%s]]>", CData(p->strName)), 34, static_cast<int>(p->dwID));
      return 1;
    }
    case C_POSITIONS:
      if (!locked()) ShowPositionMenu();
      return 1;
    case C_REFUSE:
    case C_ACCEPT: {
      if (locked()) return 1;
      if (!Rules::CanProcApply(ePos)) {
        Notice(3415);
        return 1;
      }
      // m_dwSelectedRow is 0 until a row has been chosen, and subtracting C_ROW from that would
      // wrap to a huge index. Row id 1003 gives applicant 3.
      const CVLMClient_Guild::CApplication* p =
          m_dwSelectedRow >= C_ROW ? pGuild->GetApplicant(m_dwSelectedRow - C_ROW) : nullptr;
      if (p == nullptr) return 1;
      CVLMCommon_Msg_C2G_GuildProcApply msg;
      msg.Fill(p->dwID, id == C_REFUSE ? 0 : 1);
      vlm_request::SendBuilt(&msg);
      return 1;
    }
    case C_PREV:
      if (m_dwPage > 0) --m_dwPage;
      RefreshMembers();
      return 1;
    case C_NEXT:
      ++m_dwPage;
      RefreshMembers();
      return 1;
    case C_TO_VIEW1:
    case C_TO_VIEW0: ToggleView(id); return 1;
    case C_BULLETIN:
      if (CVLMClient_GUI_MsgBoxInput* pInput = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) pInput->Open(0, 0, 11);
      return 1;
    case C_RENAME:
      if (pGuild->GetGuildID() != 0 && ePos == Rules::EFP_ZUZHANG)
        if (CVLMClient_GUI_MsgBoxInput* pInput = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
          pInput->OpenWithPrompt(vlm_markup::MarkupText(vlm_plug_text::QueryText(2148)), static_cast<int>(pHero->m_dwID), 19);
      return 1;
    default: break;
  }
  // Menu buttons have no case in the switch and end up here. The menu is closed first, whether or
  // not Appoint then accepts the choice.
  if (id >= C_MENU_FIRST && id <= C_MENU_LEVEL0) {
    HidePositionMenu();
    Appoint(PositionOfButton(id));
    return 1;
  }
  return 0;
}
