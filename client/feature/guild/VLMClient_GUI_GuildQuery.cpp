/*
 * Shows the server's guild list, the details of the selected guild and the apply button. The
 * entries belong to the hero's CVLMClient_Guild: its handlers fill m_vecListed and call ShowPage
 * or ShowSelectedDetails, while this window sends the requests for more rows or details. The
 * selection is kept as the id of a row radio, not as a guild id, so it is resolved through the
 * current page each time. InitRadios has to run before the radios are used.
 */
#include "VLMClient_GUI_GuildQuery.h"

#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Msg_GuildNames.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"

using namespace vlm_guild_gui;

namespace {

CVLMClient_Guild* Guild() { return CVLMClient_Guild::OfHero(); }

const wchar_t kRowText[] = L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[%s]]></char></div></Root>";
const wchar_t kRowNumber[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%d</char></div></Root>";
const wchar_t kBulletin[] = L"<Root><div Algin = Left Stroke = ff221f0d><char><![CDATA[%s]]></char></div></Root>";
const wchar_t kFacts[] =
    L"<Root><div Algin = Center Stroke = ff221f0d><char><![CDATA[%s家族]]></char><br Gap = 12/></div>\t\t\t\t\t\t\t"
    L"<div Algin = Left Stroke = ff221f0d>\t\t\t\t\t\t\t<char>创建时间：%s</char><br Gap = 0/>\t\t\t\t\t\t\t"
    L"<char><![CDATA[创始人：%s]]></char><br Gap = 0/>\t\t\t\t\t\t\t<char><![CDATA[族长：%s]]></char><br Gap = 0/>"
    L"\t\t\t\t\t\t\t<char>家族人数：%d</char><br Gap = 0/>\t\t\t\t\t\t\t<char>活跃度：%d</char><br Gap = 0/>"
    L"\t\t\t\t\t\t\t</div></Root>";

// A player's or the server's text inside the CDATA section of a "char" opened by the tag.
std::wstring InCData(const std::wstring& s, const wchar_t* pszTag = L"<char>") { return vlm_markup::CDataText(s, pszTag); }
// Has to equal the char tag in kRowText. The row cells pass it to InCData, while the details use
// the plain default tag.
const wchar_t kRowTag[] = L"<char Stroke = ff221f0d>";

}  // namespace

void CVLMClient_GUI_GuildQuery::InitRadios() {
  // The twelve row radios share one variable and the two view radios another, so the two groups
  // are selected independently.
  for (WORD r = 0; r < msc_dwRows; ++r) Pin(*this, static_cast<WORD>(C_ROW + r), &m_dwSelectedRow);
  Pin(*this, C_VIEW_BULLETIN, &m_dwView);
  Pin(*this, C_VIEW_FACTS, &m_dwView);
  CheckRadio(*this, C_VIEW_BULLETIN, true);
  m_dwView = C_VIEW_BULLETIN;
}

// Opening starts over with an empty list and waits for OnListed to bring rows. The flags are
// separate because a close ordered by the server (OnListClose) must not be reported back to it.
void CVLMClient_GUI_GuildQuery::ShowList(bool bShow, bool bNotify, bool bHide8) {
  Show(bShow ? 1 : 0);
  if (!bShow && bNotify) {
    CVLMCommon_Msg_CG_GuildListClose msg;
    vlm_request::SendBuilt(&msg);
  }
  if (bShow) {
    m_dwPage = 0;
    // 0 lies below C_ROW, so GetSelected takes it as no selection.
    m_dwSelectedRow = 0;
    if (CVLMClient_Guild* pGuild = Guild()) pGuild->m_vecListed.clear();
    ClearRows();
  }
  ShowControl(*this, C_HIDEABLE, !bHide8);
}

// Empties the cells and hides the radios of all twelve rows, and the details with them. ShowPage
// relies on this: it fills the rows that have a guild and can stop at the first one without.
void CVLMClient_GUI_GuildQuery::ClearRows() {
  for (WORD r = 0; r < msc_dwRows; ++r) {
    for (WORD base : {C_NAME, C_LEADER, C_LEVEL, C_MEMBERS}) ClearRich(*this, m_mapMarkup, static_cast<WORD>(base + r));
    CheckRadio(*this, static_cast<WORD>(C_ROW + r), false);
    ShowControl(*this, static_cast<WORD>(C_ROW + r), false);
  }
  ClearRich(*this, m_mapMarkup, C_DETAILS);
}

void CVLMClient_GUI_GuildQuery::ShowPage() {
  ClearRows();
  const CVLMClient_Guild* pGuild = Guild();
  if (pGuild == nullptr) return;
  for (WORD r = 0; r < msc_dwRows; ++r) {
    // Row 3 of page 2 is entry 2 * 12 + 3 = 27.
    const size_t index = static_cast<size_t>(m_dwPage) * msc_dwRows + r;
    if (index >= pGuild->m_vecListed.size()) break;
    const CVLMClient_Guild::CListedGuild& g = pGuild->m_vecListed[index];
    SetRich(*this, m_mapMarkup, static_cast<WORD>(C_NAME + r), vlm_markup::Fill(kRowText, InCData(g.strName, kRowTag)), 125, 20);
    SetRich(*this, m_mapMarkup, static_cast<WORD>(C_LEADER + r), vlm_markup::Fill(kRowText, InCData(g.strLeader, kRowTag)), 125, 20);
    SetRich(*this, m_mapMarkup, static_cast<WORD>(C_LEVEL + r), (CVLMClient_TextFormat(kRowNumber) % static_cast<DWORD>(g.byLevel)).Str(), 69, 20);
    SetRich(*this, m_mapMarkup, static_cast<WORD>(C_MEMBERS + r), (CVLMClient_TextFormat(kRowNumber) % g.dwMembers).Str(), 69, 20);
    ShowControl(*this, static_cast<WORD>(C_ROW + r), true);
  }
}

void CVLMClient_GUI_GuildQuery::TurnPage(bool bNext) {
  const CVLMClient_Guild* pGuild = Guild();
  if (pGuild == nullptr) return;
  const size_t n = pGuild->m_vecListed.size();
  if (bNext) {
    // Rounded up: 25 guilds give (25 + 11) / 12 = 3 pages. An empty list gives 0 pages and sends
    // nothing below.
    const size_t pages = (n + msc_dwRows - 1) / msc_dwRows;
    // On the last loaded page the next batch is requested, starting from the last guild's id, and
    // the page stays. OnListed redraws when the batch comes, and a second press then moves on.
    if (m_dwPage + 1 >= pages) {
      if (n != 0) {
        CVLMCommon_Msg_C2G_GuildListMore msg;
        msg.Fill(pGuild->m_vecListed.back().dwID);
        vlm_request::SendBuilt(&msg);
      }
      return;
    }
    ++m_dwPage;
    ShowPage();
    return;
  }
  if (m_dwPage == 0) return;
  --m_dwPage;
  ShowPage();
}

// Gives null for no hero, no selection or a row past the end of the list. The pointer leads into
// m_vecListed and is lost when that list grows or is cleared.
const CVLMClient_Guild::CListedGuild* CVLMClient_GUI_GuildQuery::GetSelected() const {
  const CVLMClient_Guild* pGuild = Guild();
  if (pGuild == nullptr || m_dwSelectedRow < C_ROW || m_dwSelectedRow >= C_ROW + msc_dwRows) return nullptr;
  const size_t index = static_cast<size_t>(m_dwSelectedRow - C_ROW) + static_cast<size_t>(m_dwPage) * msc_dwRows;
  return index < pGuild->m_vecListed.size() ? &pGuild->m_vecListed[index] : nullptr;
}

void CVLMClient_GUI_GuildQuery::ShowSelectedDetails() {
  if (const CVLMClient_Guild::CListedGuild* p = GetSelected()) ShowDetails(p);
}

void CVLMClient_GUI_GuildQuery::ShowDetails(const CVLMClient_Guild::CListedGuild* pGuild) {
  if (pGuild == nullptr) return;
  std::wstring strMarkup;
  // Every view but the facts shows the bulletin. Smileys are expanded in a copy, so the stored
  // bulletin stays as received and can be expanded again at the next drawing.
  if (m_dwView != C_VIEW_FACTS) {
    std::wstring strBulletin = pGuild->strBulletin;
    CVLMClient_GUI_Chat::ExpandSmileys(strBulletin, 255);
    strMarkup = vlm_markup::Fill(kBulletin, InCData(strBulletin));
  } else {
    strMarkup = (CVLMClient_TextFormat(kFacts) % InCData(pGuild->strName) % g_Global.FormatDateTime(pGuild->dwCreated, 1) %
                 InCData(pGuild->strFounder) % InCData(pGuild->strLeader) % pGuild->dwMembers % pGuild->dwActivity)
                    .Str();
  }
  SetRich(*this, m_mapMarkup, C_DETAILS, strMarkup, 150, 250);
}

int CVLMClient_GUI_GuildQuery::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    ShowList(false, true, false);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GuildQuery::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  // Tested before the base class is called, so these events do not reach it either.
  if (event >= 1604) return 0;
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  CVLMClient_Guild* pGuild = Guild();
  if (event == 1101) {
    switch (id) {
      case C_CLOSE: ShowList(false, true, false); return 1;
      case C_APPLY: {
        const CVLMClient_Guild::CListedGuild* p = GetSelected();
        if (p == nullptr || pGuild == nullptr) return 1;
        // The id is copied out first, so the pointer into the list is not needed after the guards
        // have run.
        const DWORD dwID = p->dwID;
        // CanJoinGuild tells the player why when the hero already has a guild or is below the
        // joining level.
        if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK) || !pGuild->CanJoinGuild(true)) return 1;
        CVLMCommon_Msg_C2G_GuildApply msg;
        msg.Fill(dwID);
        vlm_request::SendBuilt(&msg);
        return 1;
      }
      case C_PREV: TurnPage(false); return 1;
      case C_NEXT: TurnPage(true); return 1;
      default: break;
    }
  }
  // Past this point just the radios' event 1301 is handled: first the two views, then the rows.
  if (event != 1301 || pGuild == nullptr) return 0;
  if (id == C_VIEW_BULLETIN || id == C_VIEW_FACTS) {
    m_dwView = id;
    ShowSelectedDetails();
    return 1;
  }
  if (id < C_ROW || id >= C_ROW + msc_dwRows) return 0;
  m_dwSelectedRow = id;
  const size_t index = static_cast<size_t>(id - C_ROW) + static_cast<size_t>(m_dwPage) * msc_dwRows;
  if (index >= pGuild->m_vecListed.size()) return 1;
  // The own guild's details are already known here, so they are copied over. A nonzero creation
  // time then spares the query below.
  if (pGuild->m_vecListed[index].dwID == pGuild->GetGuildID()) pGuild->CopyOwnInfoToListed(static_cast<DWORD>(index));
  const CVLMClient_Guild::CListedGuild& g = pGuild->m_vecListed[index];
  // A creation time of 0 marks details not yet received. The answer reaches OnGuildInfo, which
  // fills the entry and calls ShowSelectedDetails again.
  if (g.dwCreated == 0) {
    ClearRich(*this, m_mapMarkup, C_DETAILS);
    CVLMCommon_Msg_C2G_GuildDetailsQuery msg;
    msg.Fill(g.dwID);
    vlm_request::SendBuilt(&msg);
  }
  ShowSelectedDetails();
  return 1;
}
