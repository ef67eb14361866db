/*
 * Shows the first five entries of the team's m_vecApplications and sends the leader's replies. A
 * row number is directly an index into that list, so Refresh has to run after each change of the
 * list to keep rows and entries in step. A reply goes by index through ReplyApplication, which
 * returns the player's id, and that id is used to release the preview model. Draw paints the
 * models in list order on top of the dialog.
 */
#include "VLMClient_GUI_TeamApply.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Team.h"
#include "VLMClient_Hero.h"

namespace {

CVLMClient_GUI_Chain& ApplyChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// A null or different control is skipped by the cast, so callers can pass the result of Query
// unchecked.
void ApplySetText(CRXGUI_Control* pControl, const std::wstring& strMarkup) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(pControl);
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 110, 20);
  pText->Show(1);
}

}  // namespace

void CVLMClient_GUI_TeamApply::EnableButton(WORD wID, bool bEnable) {
  if (auto* p = dynamic_cast<CRXGUI_Button*>(Query(wID))) p->Disable(bEnable ? 0 : 1);
}

void CVLMClient_GUI_TeamApply::InitRadios() {
  for (WORD r = 0; r < msc_dwRows; ++r)
    if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(C_ROW + r))) p->SetPin(&m_dwSelected);
  // The first row starts checked, so that accept and refuse have a row to work on.
  if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(C_ROW))) p->Check(1);
  for (WORD id : {C_TAB_TEAM, C_TAB_LIST})
    if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) p->SetPin(&m_dwTab);
  CheckListTab();
  Refresh();
}

// The texts are emptied rather than hidden, while the radio and the empty mark change places.
void CVLMClient_GUI_TeamApply::EmptyRow(DWORD dwRow) {
  const WORD r = static_cast<WORD>(dwRow);
  for (WORD id : {static_cast<WORD>(C_NAME + r), static_cast<WORD>(C_LEVEL + r)})
    if (auto* p = dynamic_cast<CRXGUI_Cooking*>(Query(id))) p->SetXML(L"<Root></Root>", 0, 1, 0);
  if (CRXGUI_Control* p = Query(C_ROW + r)) p->Show(0);
  if (CRXGUI_Control* p = Query(C_EMPTY + r)) p->Show(1);
}

void CVLMClient_GUI_TeamApply::Refresh() {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  // Without a team the count is 0, which also keeps the loop below from reading through the null
  // pointer.
  const size_t nApplications = pTeam != nullptr ? pTeam->m_vecApplications.size() : 0;
  DWORD r = 0;
  for (; r < nApplications && r < msc_dwRows; ++r) {
    const CVLMClient_Team::CMember& applicant = pTeam->m_vecApplications[r];
    ApplySetText(Query(static_cast<WORD>(C_NAME + r)),
            L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[" +
                vlm_markup::CDataText(applicant.strName, L"<char Stroke = ff221f0d>") + L"]]></char></Root>");
    ApplySetText(Query(static_cast<WORD>(C_LEVEL + r)), L"<Root><div Algin = Center><char Stroke = ff221f0d>等级：" +
                                                      std::to_wstring(applicant.wLevel) + L"</char></Root>");
    if (CRXGUI_Control* p = Query(static_cast<WORD>(C_ROW + r))) p->Show(1);
    if (CRXGUI_Control* p = Query(static_cast<WORD>(C_EMPTY + r))) p->Show(0);
  }
  // Goes on where the first loop stopped: with two applications, rows 0 and 1 are filled and rows
  // 2 to 4 emptied.
  for (; r < msc_dwRows; ++r) EmptyRow(r);
  EnableButton(C_REFUSE_ALL, true);
  EnableButton(C_ACCEPT, nApplications != 0);
  EnableButton(C_REFUSE, nApplications != 0);
  // There is no paging. A sixth applicant becomes visible when an earlier one is answered and the
  // list moves up.
  EnableButton(C_PREV, false);
  EnableButton(C_NEXT, false);
}

// Does not add to the list itself: the caller does that first, or Refresh would miss the
// applicant. Models are also made for applicants beyond the fifth, so that they are there when
// those move into view.
void CVLMClient_GUI_TeamApply::AddApplicant(const CVLMClient_Team::CMember& applicant) {
  g_Global.m_GUI_Mgr.m_ModelMgr.AddModel(applicant.dwTypeID, applicant.dwID, 0, 0);
  Refresh();
}

// Expects the entry to have left the list already, as it has after ReplyApplication; otherwise
// Refresh would show the row again without its model.
void CVLMClient_GUI_TeamApply::RemoveApplicant(DWORD dwPlayerID) {
  g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(dwPlayerID);
  Refresh();
}

void CVLMClient_GUI_TeamApply::UpdateApplicantModel(DWORD dwPlayerID) {
  CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  const CVLMClient_Team::CMember* pApplicant = pTeam != nullptr ? pTeam->GetApplication(dwPlayerID) : nullptr;
  if (pApplicant == nullptr) return;
  for (DWORD i = 0; i < CVLMClient_Team::msc_dwEquipSlots; ++i) {
    // Empty slots are skipped, so whatever the model has there stays.
    if (pApplicant->Equip[i].dwTypeID == 0) continue;
    g_Global.m_GUI_Mgr.m_ModelMgr.SetEquipByID(dwPlayerID, pApplicant->Equip[i].dwTypeID, i, pApplicant->Equip[i].byGrade, 0);
  }
}

void CVLMClient_GUI_TeamApply::CheckListTab() {
  if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(C_TAB_LIST))) p->Check(1);
}

void CVLMClient_GUI_TeamApply::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show != 0 && ApplyChain().m_pBase != nullptr) ApplyChain().m_pBase->FlashButton(17, -1);
}

void CVLMClient_GUI_TeamApply::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  if (m_pTexture != nullptr && (m_pTexture->m_Loaded == 0 || m_pTexture->m_pTexture == nullptr)) return;
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam == nullptr) return;
  for (size_t i = 0; i < pTeam->m_vecApplications.size() && i < msc_dwRows; ++i) {
    RECT rc;
    // The same grid as in the team window, shifted by 2 in both directions. The second applicant
    // (i = 1) spans 139 to 237 from the left edge.
    rc.left = m_nX + 25 + 114 * static_cast<LONG>(i);
    rc.top = m_nY + 82;
    rc.right = rc.left + 98;
    rc.bottom = rc.top + 190;
    g_Global.m_GUI_Mgr.m_ModelMgr.DrawModelByID(rc, pTeam->m_vecApplications[i].dwID, frameSeconds, 180.0f, 0);
  }
}

// The position is handed over before the team window is shown, so that it opens where this one
// stood. This window is hidden even if there is no team window.
void CVLMClient_GUI_TeamApply::BackToTeam() {
  if (CVLMClient_GUI_Team* pTeam = ApplyChain().m_pTeam) {
    pTeam->SetPos(m_nX, m_nY);
    pTeam->Show(1);
  }
  Show(0);
}

int CVLMClient_GUI_TeamApply::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_TeamApply::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam == nullptr) return 0;
  if (event == 1301 && id == C_TAB_TEAM) {
    BackToTeam();
    // The team window was left with its application tab checked, so its team tab has to be checked
    // again.
    if (CVLMClient_GUI_Team* pWnd = ApplyChain().m_pTeam) pWnd->CheckTab(true);
    return 1;
  }
  if (event != 1101) return 0;
  switch (id) {
    case C_TAB_TEAM: BackToTeam(); return 1;
    case C_ACCEPT:
    case C_REFUSE: {
      if (m_dwSelected < C_ROW || m_dwSelected >= C_ROW + msc_dwRows) return 1;
      // Turns the radio's control id into a list index: 11 gives row 2. The choice can point at a
      // row that has become empty, hence the test against the list's size.
      const DWORD dwRow = m_dwSelected - C_ROW;
      if (dwRow >= pTeam->m_vecApplications.size()) return 1;
      const DWORD dwID = pTeam->ReplyApplication(id == C_ACCEPT ? 1 : 0, static_cast<BYTE>(dwRow));
      // The id comes from the reply, because the index may already belong to the next applicant.
      RemoveApplicant(dwID);
      return 1;
    }
    case C_HIDE: Show(0); return 1;
    case C_REFUSE_ALL: {
      // Refuses the front entry until the list is empty, including those beyond the five rows. The
      // loop ends because ReplyApplication takes the entry out of the list.
      while (!pTeam->m_vecApplications.empty()) {
        const DWORD dwID = pTeam->ReplyApplication(0, 0);
        g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(dwID);
      }
      // Sets the rows and buttons directly to the state that Refresh gives for an empty list.
      for (DWORD r = 0; r < msc_dwRows; ++r) EmptyRow(r);
      EnableButton(C_REFUSE_ALL, true);
      for (WORD b : {C_ACCEPT, C_REFUSE, C_PREV, C_NEXT}) EnableButton(b, false);
      return 1;
    }
    default: return 0;
  }
}
