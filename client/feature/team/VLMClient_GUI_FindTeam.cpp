/*
 * Runs a dialog that pages through a list of teams and shows the members of the selected one. Each
 * column is its own CRXGUI_Cooking control fed with markup fragments, so a row is spread over
 * several controls and padded to keep them level. Refreshing the list or picking a row raises a
 * serial, sends it with a request through the hero's team object, and empties the outdated
 * columns. Paging needs no request, because it redraws from the teams that object already holds.
 */
#include "VLMClient_GUI_FindTeam.h"

#include <string>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Team.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMClient_Team.h"
#include "VLMCommon_Animal.h"

namespace {

// The three team columns add up to the row width: 153 + 101 + 68 = 322.
constexpr DWORD kRowsWidth = 322;
constexpr DWORD kTeamNameWidth = 153;
constexpr DWORD kNumber1Width = 101;
constexpr DWORD kNumber2Width = 68;
constexpr DWORD kMemberNameWidth = 131;
constexpr DWORD kMemberLevelWidth = 49;
constexpr DWORD kMemberClassWidth = 51;

std::wstring Gap(DWORD dwHeight) {
  return L"<Root><div Algin = Center><br Gap = " + std::to_wstring(dwHeight) + L" /></div></Root>";
}

}  // namespace

// The control receives just the new fragment, while m_mapMarkup gathers the column's whole markup.
// Nothing is recorded if the control is absent.
void CVLMClient_GUI_FindTeam::Append(WORD wID, const std::wstring& strMarkup, DWORD dwWidth) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (pText == nullptr) return;
  m_mapMarkup[wID] += strMarkup;
  pText->SetXML(strMarkup.c_str(), 1, 1, 0);
  pText->SetClip(0, 0, dwWidth, 200);
}

// The stored markup is emptied even when the control is absent. SetXML gets 0 as its second
// argument here, where Append passes 1 to add to the content.
void CVLMClient_GUI_FindTeam::Clear(WORD wID) {
  m_mapMarkup[wID].clear();
  if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID))) pText->SetXML(L"<Root></Root>", 0, 1, 0);
}

DWORD CVLMClient_GUI_FindTeam::HeightOf(WORD wID) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  return pText != nullptr ? pText->GetXMLHeight() : 0;
}

// Both tabs are pinned to the same m_dwTab, and this happens before the list tab is checked.
void CVLMClient_GUI_FindTeam::InitRadios() {
  for (WORD id : {C_TAB_LIST, C_TAB_TEAM})
    if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) p->SetPin(&m_dwTab);
  CheckListTab();
}

void CVLMClient_GUI_FindTeam::CheckListTab() {
  if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(C_TAB_LIST))) p->Check(1);
}

// The serial goes up before the request, so each request carries a new number. Without a hero team
// nothing is sent, yet the view is still emptied and the page returns to 0.
void CVLMClient_GUI_FindTeam::RequestList() {
  ++m_dwListSerial;
  CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam != nullptr) pTeam->RequestTeamList(m_dwListSerial);
  ClearTeams();
  if (pTeam != nullptr) pTeam->m_vecListedTeams.clear();
  m_dwPage = 0;
}

// The radio's ID is msc_wFirstRowID plus wIndex, and OnCommand subtracts the same base to find the
// team, so wIndex must be a position GetListedTeam accepts.
void CVLMClient_GUI_FindTeam::AddTeamRow(WORD wIndex, const std::wstring& strName, const std::wstring& strText1,
                                         const std::wstring& strText2) {
  const WORD wRowID = static_cast<WORD>(msc_wFirstRowID + wIndex);
  Append(C_ROWS,
         L"<Root><div Algin = Left>\t\t\t\t  <control Type = radio Left = 601 Right = 914 Top = 0 Bottom = 83 ID = " +
             std::to_wstring(wRowID) + L" Path = \"gui/image/team.tga\" HV = 0/>\t\t\t\t  <br Gap = 0 />\t\t\t\t  </div></Root>",
         kRowsWidth);
  // The radio is created by the markup just appended, so it is looked up inside the C_ROWS control
  // and only after that Append.
  if (auto* pRows = dynamic_cast<CRXGUI_Cooking*>(Query(C_ROWS)))
    if (auto* pRadio = dynamic_cast<CRXGUI_RadioButton*>(pRows->Query(wRowID))) pRadio->SetPin(&m_dwSelectedRow);
  const std::wstring kOpen = L"<Root><div Algin = Center><char Stroke = ff221f0d>";
  Append(C_TEAM_NAME, kOpen + vlm_markup::MarkupText(strName) + L"</char><br Gap = 4 /></div></Root>", kTeamNameWidth);
  Append(C_TEAM_TEXT1, kOpen + vlm_markup::MarkupText(strText1) + L"</char><br Gap = 6 /></div></Root>", kNumber1Width);
  Append(C_TEAM_TEXT2, kOpen + vlm_markup::MarkupText(strText2) + L"</char><br Gap = 6 /></div></Root>", kNumber2Width);
  const DWORD dwName = HeightOf(C_TEAM_NAME), dwText2 = HeightOf(C_TEAM_TEXT2);
  // Heights of 40 for the name and 42 for the second text add a gap of 2. The comparison also
  // keeps the unsigned subtraction from wrapping.
  if (dwName < dwText2) Append(C_TEAM_NAME, Gap(dwText2 - dwName), kTeamNameWidth);
}

void CVLMClient_GUI_FindTeam::AddMemberRow(const std::wstring& strName, WORD wLevel, DWORD dwTypeID, bool bBright,
                                           bool bLeader) {
  const std::wstring strColor = bBright ? L"ffffffff" : L"ff828282";
  // The name is kept before MakeKuaFuName alters the displayed copy, so C_APPLY sends it
  // unchanged.
  if (bLeader) m_strApplyName = strName;
  std::wstring strShown = strName;
  if (g_Global.IsCurServerRestricted() != 0) g_Global.MakeKuaFuName(&strShown);
  const std::wstring strOpen = L"<Root><div Algin = Center><char Color = " + strColor +
                               (bBright ? L" Stroke = ff221f0d>" : L" >");
  Append(C_MEMBER_NAME, strOpen + vlm_markup::MarkupText(strShown) + L"</char><br Gap = 4 /></div></Root>", kMemberNameWidth);
  // The level as a number in both forms.
  Append(C_MEMBER_LEVEL, strOpen + std::to_wstring(wLevel) + L"</char><br Gap = 6 /></div></Root>", kMemberLevelWidth);
  Append(C_MEMBER_CLASS,
         strOpen + vlm_markup::MarkupText(GetFactionName(CVLMCommon_Animal::SubSort(dwTypeID))) +
             L"</char><br Gap = 4 /></div></Root>",
         kMemberClassWidth);
  const DWORD dwName = HeightOf(C_MEMBER_NAME), dwClass = HeightOf(C_MEMBER_CLASS);
  if (dwName < dwClass) Append(C_MEMBER_NAME, Gap(dwClass - dwName), kMemberNameWidth);
}

// With 10 rows per page, page 2 would cover indexes 20 to 29; a short last page ends at the first
// null entry. Members are cleared too, so turning the page also drops the name to apply to.
void CVLMClient_GUI_FindTeam::ShowPage() {
  ClearTeams();
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam == nullptr) return;
  for (DWORD i = m_dwPage * msc_dwPageRows; i < (m_dwPage + 1) * msc_dwPageRows; ++i) {
    const CVLMClient_Team::CListedTeam* pEntry = pTeam->GetListedTeam(i);
    if (pEntry == nullptr) break;
    AddTeamRow(pEntry->wIndex, pEntry->strName, pEntry->strText1, pEntry->strText2);
  }
}

void CVLMClient_GUI_FindTeam::ClearTeams() {
  for (WORD id : {C_ROWS, C_TEAM_NAME, C_TEAM_TEXT1, C_TEAM_TEXT2}) Clear(id);
  ClearMembers();
}

// Emptying m_strApplyName makes C_APPLY do nothing until a leader's row is added again.
void CVLMClient_GUI_FindTeam::ClearMembers() {
  for (WORD id : {C_MEMBER_NAME, C_MEMBER_LEVEL, C_MEMBER_CLASS}) Clear(id);
  m_strApplyName.clear();
}

int CVLMClient_GUI_FindTeam::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The base dialog handles the command first, and a nonzero result from it ends processing here.
int CVLMClient_GUI_FindTeam::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (event == 1101) {
    switch (id) {
      case C_HIDE: Show(0); return 1;
      case C_PREV:
        if (m_dwPage > 0) {
          --m_dwPage;
          ShowPage();
        }
        return 1;
      case C_NEXT: {
        const size_t nTeams = pTeam != nullptr ? pTeam->m_vecListedTeams.size() : 0;
        // Rounds up: 21 teams at 10 per page give 30 / 10 = 3 pages. An empty list gives 0, so the
        // test below refuses to advance.
        const size_t nPages = (nTeams + msc_dwPageRows - 1) / msc_dwPageRows;
        if (m_dwPage + 1 < nPages) {
          ++m_dwPage;
          ShowPage();
        }
        return 1;
      }
      case C_NEW: RequestList(); return 1;
      case C_APPLY:
        if (!m_strApplyName.empty() && pTeam != nullptr) pTeam->RequestApplyByName(m_strApplyName);
        return 1;
      default: break;
    }
  }
  if (event == 1301) {
    if (id == C_TAB_TEAM) {
      if (CVLMClient_GUI_Team* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pTeam) {
        // The team window takes over this dialog's position before it is shown, so the switch
        // looks like a tab change in place.
        pWnd->SetPos(m_nX, m_nY);
        pWnd->Show(1);
      }
      Show(0);
      return 1;
    }
    if (id >= msc_wFirstRowID && pTeam != nullptr) {
      const CVLMClient_Team::CListedTeam* pEntry = pTeam->GetListedTeam(m_dwSelectedRow - msc_wFirstRowID);
      // The row comes from the pinned m_dwSelectedRow, not from id. A value below the base would
      // wrap in the subtraction, so the entry is used only if this range test passes as well.
      if (pEntry != nullptr && m_dwSelectedRow >= msc_wFirstRowID) {
        ++m_dwMemberSerial;
        pTeam->RequestTeamMembers(m_dwMemberSerial, *pEntry);
        ClearMembers();
        pTeam->m_vecListedMembers.clear();
      }
      return 1;
    }
  }
  return 0;
}
