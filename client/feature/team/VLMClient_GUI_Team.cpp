/*
 * Fills the team window from the hero's m_Team and from two status bits of the hero, bit 0 for
 * being in a team and bit 1 for leading it, and turns clicks into the team's requests. Refresh is
 * the central step: it picks the layout, sets the buttons and writes the rows in the order of
 * Order(). AddMember and RemoveMember keep a preview model per player id in m_ModelMgr, which Draw
 * later paints by the same order. InitRadios has to bind the row radios first, because
 * SelectedMember reads the choice from the variable they are pinned to.
 */
#include "VLMClient_GUI_Team.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FindTeam.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_TeamApply.h"
#include "VLMClient_GUI_TeamRaid.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Feature.h"
#include "VLMCommon_Table_MapMgr.h"

namespace {

CVLMClient_GUI_Chain& WndChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// The team name's input box (5): a new team asked for switches the window's layout.
[[maybe_unused]] const bool kTeamWndSeamsFilled = (BoxSeams().GUI_Team_SetInTeam.Fill([](long long on) {
  // The window is looked up when the box answers, since this hook is filled during static
  // initialization; without a window the answer is dropped.
  if (CVLMClient_GUI_Team* pWnd = WndChain().m_pTeam) pWnd->SetInTeam(on != 0);
}), true);

// Whether the current map's row allows the request of that switch.
bool MapAllows(DWORD dwSwitch) {
  const CVLMCommon_Table_Map* pRow = CVLMCommon::m_TableMapMgr.Query(g_Global.m_Map.m_dwMapTypeID);
  // A map without a row counts as not allowed, and the index is tested before the array is read.
  return pRow != nullptr && dwSwitch < 10 && pRow->m_bSwitch[dwSwitch];
}

// Client text n floating up in red at the mouse.
void FloatRed(DWORD dwTextID) {
  // Without a table row for the id nothing floats up, and the refused click then has no visible
  // result.
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (pRow != nullptr) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(pRow->m_wstrText, L"ffff0000");
}

}  // namespace

// Writes the markup, clips it to w x h and shows the control. The showing matters: Refresh hides
// the name and level of empty rows, and this call brings them back when a member takes the row. A
// control that is missing or not rich text leaves m_mapMarkup unchanged too.
void CVLMClient_GUI_Team::SetText(WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (pText == nullptr) return;
  m_mapMarkup[wID] = strMarkup;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, w, h);
  pText->Show(1);
}

void CVLMClient_GUI_Team::ShowControl(WORD wID, bool bShow) {
  if (CRXGUI_Control* p = Query(wID)) p->Show(bShow ? 1 : 0);
}

void CVLMClient_GUI_Team::EnableButton(WORD wID, bool bEnable) {
  if (auto* p = dynamic_cast<CRXGUI_Button*>(Query(wID))) p->Disable(bEnable ? 0 : 1);
}

void CVLMClient_GUI_Team::CheckRadio(WORD wID, bool bCheck) {
  if (auto* p = dynamic_cast<CRXGUI_CheckBox*>(Query(wID))) p->Check(bCheck ? 1 : 0);
}

void CVLMClient_GUI_Team::InitRadios() {
  for (WORD r = 0; r < msc_dwRows; ++r)
    if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(C_ROW + r))) p->SetPin(&m_dwSelectedRow);
  // The tabs' captions (the team's two tabs share their place, as do the find-team list's and
  // the applications').
  const struct {
    WORD id;
    const wchar_t* text;
  } tabs[] = {{C_TAB_FIND, L"寻找队伍"}, {C_TAB_TEAM_OUT, L"队伍"}, {C_TAB_APPLY, L"申请列表"}, {C_TAB_TEAM, L"队伍"}};
  for (const auto& tab : tabs)
    if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(Query(tab.id))) {
      // The tabs share one pinned variable and the rows another, so that changing tabs leaves the
      // selected member alone.
      p->SetPin(&m_dwTab);
      p->SetText(tab.text, 4, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont, 12, 0);
    }
  CheckRadio(C_ROW, true);
  CheckRadio(C_TAB_TEAM_OUT, true);
  // The window starts in the layout without a team. Refresh returns early when there is no hero or
  // the team is not a normal one, and then this layout stands.
  ShowTeamControls(false);
  Refresh();
}

// Works on four windows as one: an open team window is closed, otherwise whichever of the
// application, find-team and raid windows are open get closed, and if none is open one of them is
// chosen and shown.
int CVLMClient_GUI_Team::Toggle() {
  CVLMClient_GUI_Chain& chain = WndChain();
  if (m_bShow != 0) {
    Show(0);
    return 1;
  }
  const bool bApply = chain.m_pTeamApply != nullptr && chain.m_pTeamApply->IsShow();
  const bool bFind = chain.m_pFindTeam != nullptr && chain.m_pFindTeam->IsShow();
  const bool bRaid = chain.m_pTeamRaid != nullptr && chain.m_pTeamRaid->IsShow();
  if (!bApply && !bFind && !bRaid) {
    if (chain.m_pBase != nullptr) chain.m_pBase->FlashButton(17, -1);
    // Waiting applications come first, even for a raid team; then the team window for a normal
    // team or none, then the raid window. If the application window does not exist, the choice
    // falls through to the next case.
    const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
    if (pTeam != nullptr && !pTeam->m_vecApplications.empty() && chain.m_pTeamApply != nullptr)
      chain.m_pTeamApply->Show(1);
    else if (pTeam == nullptr || pTeam->IsNormalTeam())
      Show(1);
    else if (chain.m_pTeamRaid != nullptr)
      chain.m_pTeamRaid->Show(1);
    return 1;
  }
  if (chain.m_pTeamApply != nullptr) chain.m_pTeamApply->Show(0);
  if (chain.m_pFindTeam != nullptr) chain.m_pFindTeam->Show(0);
  if (chain.m_pTeamRaid != nullptr) chain.m_pTeamRaid->Show(0);
  return 1;
}

// Switches between the two layouts. It changes controls alone and reads the team just for the
// number of rows to show, so SetInTeam can call it before the team itself has changed.
void CVLMClient_GUI_Team::ShowTeamControls(bool bInTeam) {
  for (WORD id : {C_TAB_FIND, C_CREATE, C_TAB_TEAM_OUT}) ShowControl(id, !bInTeam);
  for (WORD id : {C_TAB_APPLY, C_TAB_TEAM, C_INTEAM, C_LOOT_LABEL, C_LOOT, C_LEAVE}) ShowControl(id, bInTeam);
  CheckRadio(bInTeam ? C_TAB_TEAM : C_TAB_TEAM_OUT, true);
  // The two team tabs share one place, so the hidden one is unchecked explicitly.
  CheckRadio(bInTeam ? C_TAB_TEAM_OUT : C_TAB_TEAM, false);
  for (WORD id : {C_KICK, C_LEADER, C_DISBAND, C_FRIEND}) {
    // In a team the four buttons appear disabled. UpdateRowButtons, which Refresh calls
    // afterwards, enables those that the hero's rank and the selected row permit.
    EnableButton(id, !bInTeam);
    ShowControl(id, bInTeam);
  }
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  const size_t nMembers = pTeam != nullptr ? pTeam->Order().size() : 0;
  for (WORD r = 0; r < msc_dwRows; ++r) {
    // Each row shows either its radio or its empty mark. With three members, radios 15 to 17 and
    // empty marks 203 and 204 are visible.
    const bool bRow = bInTeam && r < nMembers;
    ShowControl(C_ROW + r, bRow);
    ShowControl(C_EMPTY + r, !bRow);
  }
}

// The pinned variable holds a control id, not an index: 17 gives index 2 and so the third id in
// Order(). The value 0, set when the selection is dropped, lies below C_ROW and gives no member,
// as does a row past the end of the order.
DWORD CVLMClient_GUI_Team::SelectedMember() const {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam == nullptr || m_dwSelectedRow < C_ROW || m_dwSelectedRow >= C_ROW + msc_dwRows) return 0;
  const DWORD dwIndex = m_dwSelectedRow - C_ROW;
  return dwIndex < pTeam->Order().size() ? pTeam->Order()[dwIndex] : 0;
}

// Kick, appoint and disband depend on leadership alone, so they stay enabled while the hero's own
// row is selected; OnCommand checks the selection again. Add as friend is turned off first and
// comes back when the row holds somebody other than the hero.
void CVLMClient_GUI_Team::UpdateRowButtons() {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  const bool bLeader = pHero != nullptr && pHero->m_StatusBits.Test(1);
  for (WORD id : {C_KICK, C_LEADER, C_DISBAND}) EnableButton(id, bLeader);
  EnableButton(C_FRIEND, false);
  if (!bLeader && WndChain().m_pBase != nullptr) WndChain().m_pBase->FlashButton(17, -1);
  const DWORD dwMember = SelectedMember();
  if (dwMember != 0 && pHero != nullptr && dwMember != pHero->m_dwID) EnableButton(C_FRIEND, true);
}

void CVLMClient_GUI_Team::Refresh() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // A raid team is not drawn here: the window keeps whatever it showed before.
  if (pHero == nullptr || !pHero->m_Team.IsNormalTeam()) return;
  const CVLMClient_Team& team = pHero->m_Team;
  const bool bInTeam = pHero->m_StatusBits.Test(0);
  const bool bLeader = pHero->m_StatusBits.Test(1);
  ShowTeamControls(bInTeam);
  ShowControl(C_INTEAM2, bInTeam);
  EnableButton(C_LOOT, bLeader);
  // Dropped before UpdateRowButtons, which would otherwise judge the buttons by a stale row.
  if (!bInTeam) m_dwSelectedRow = 0;
  UpdateRowButtons();
  const std::vector<DWORD>& order = team.Order();
  DWORD dwSum = 0;
  DWORD dwCount = 0;
  for (WORD r = 0; r < msc_dwRows; ++r) {
    CRXGUI_Control* pRadio = Query(C_ROW + r);
    CRXGUI_Control* pName = Query(C_NAME + r);
    CRXGUI_Control* pEmpty = Query(C_EMPTY + r);
    // A missing radio, name or empty mark ends the loop, and the team level is then the average of
    // the rows done so far. The level text may be missing, as it is tested where it is hidden.
    if (pRadio == nullptr || pName == nullptr || pEmpty == nullptr) break;
    CRXGUI_Control* pLevel = Query(C_ROW_LEVEL + r);
    if (bInTeam && r < order.size()) {
      pRadio->Show(1);
      pEmpty->Show(0);
      std::wstring strName;
      WORD wLevel = 0;
      // The order also holds the hero, who has no member record; an id without a record therefore
      // takes the hero's own name and level.
      if (const CVLMClient_Team::CMember* pMember = team.GetMember(order[r])) {
        strName = pMember->strName;
        wLevel = pMember->wLevel;
      } else {
        strName = pHero->m_strName;
        wLevel = pHero->m_wLevel;
      }
      // The name is changed in a local copy, so the one stored in the team stays as it was.
      if (g_Global.IsCurServerRestricted() != 0) g_Global.MakeKuaFuName(&strName);
      // The CDATA section keeps characters of a player's name from being read as markup.
      SetText(C_NAME + r,
              L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[" + vlm_markup::CDataText(strName, L"<char Stroke = ff221f0d>") +
                  L"]]></char></div></Root>",
              110, 20);
      SetText(C_ROW_LEVEL + r, L"<Root><div Algin = Center><char Stroke = ff221f0d>等级：" + std::to_wstring(wLevel) +
                          L"</char></div></Root>", 110, 20);
      dwSum += wLevel;
      ++dwCount;
    } else {
      pRadio->Show(0);
      pName->Show(0);
      if (pLevel != nullptr) pLevel->Show(0);
      pEmpty->Show(1);
    }
  }
  CRXGUI_Control* pTeamLevel = Query(C_LEVEL);
  if (bInTeam && dwCount != 0) {
    // The average is a whole number, rounded down: levels 50, 61 and 62 add up to 173 and give 57.
    // The count was tested above, so there is no division by zero.
    SetText(C_LEVEL, L"<Root><div Algin = Left><char Stroke = ff221f0d>队伍等级：" + std::to_wstring(dwSum / dwCount) +
                            L"</char></Root>", 95, 20);
  } else if (pTeamLevel != nullptr) {
    pTeamLevel->Show(0);
  }
}

// Copies a member's equipment onto the preview model of the same id. Slots with type 0 are passed
// on as well, unlike in the application window, which skips them.
void CVLMClient_GUI_Team::UpdateMemberModel(DWORD dwPlayerID) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  const CVLMClient_Team::CMember* pMember = pTeam != nullptr ? pTeam->GetMember(dwPlayerID) : nullptr;
  if (pMember == nullptr) return;
  for (DWORD i = 0; i < CVLMClient_Team::msc_dwEquipSlots; ++i)
    g_Global.m_GUI_Mgr.m_ModelMgr.SetEquipByID(dwPlayerID, pMember->Equip[i].dwTypeID, i, pMember->Equip[i].byGrade, 0);
}

// The model is registered under the player's id, the key by which Draw and UpdateMemberModel
// address it. The caller has to put the member into the team first, since Refresh reads the rows
// from there.
void CVLMClient_GUI_Team::AddMember(const CVLMClient_Team::CMember& member) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam != nullptr && !pTeam->IsNormalTeam()) return;
  g_Global.m_GUI_Mgr.m_ModelMgr.AddModel(member.dwTypeID, member.dwID, 0, 0);
  Refresh();
}

void CVLMClient_GUI_Team::RemoveMember(DWORD dwPlayerID) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam != nullptr && !pTeam->IsNormalTeam()) return;
  g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(dwPlayerID);
  // The selection is a position, not a player. When a member leaves, the later ones can move up,
  // and a kept position would point at somebody else.
  m_dwSelectedRow = 0;
  Refresh();
}

// Changes the stored name and redraws nothing.
void CVLMClient_GUI_Team::SetTeamName(const std::wstring& strName) {
  if (CVLMClient_Team* pTeam = CVLMClient_Team::OfHero()) pTeam->m_strName = strName;
}

void CVLMClient_GUI_Team::CheckTab(bool bTeamTab) { CheckRadio(bTeamTab ? C_TAB_TEAM : C_TAB_APPLY, true); }

// m_bLootMenu has to follow the visibility of the two entries, because OnLButtonDown and the loot
// button decide by it.
void CVLMClient_GUI_Team::OpenLootMenu(bool bOpen) {
  ShowControl(C_LOOT_TURNS, bOpen);
  ShowControl(C_LOOT_FREE, bOpen);
  m_bLootMenu = bOpen;
}

void CVLMClient_GUI_Team::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (m_bShow == 0 || pHero == nullptr || !pHero->m_StatusBits.Test(0)) return;
  // While the window's own texture is still loading, the models are held back, so that they do not
  // stand on an empty place. A window without a texture object is not held back.
  if (m_pTexture != nullptr && (m_pTexture->m_Loaded == 0 || m_pTexture->m_pTexture == nullptr)) return;
  const std::vector<DWORD>& order = pHero->m_Team.Order();
  for (size_t i = 0; i < order.size() && i < msc_dwRows; ++i) {
    RECT rc;
    // Each place is 98 wide and starts 114 after the one before, leaving a gap of 16. The third
    // member (i = 2) spans 251 to 349 from the window's left edge and 80 to 270 from its top.
    rc.left = m_nX + 23 + 114 * static_cast<LONG>(i);
    rc.top = m_nY + 80;
    rc.right = rc.left + 98;
    rc.bottom = rc.top + 190;
    g_Global.m_GUI_Mgr.m_ModelMgr.DrawModelByID(rc, order[i], frameSeconds, 180.0f, 0);
  }
}

int CVLMClient_GUI_Team::OnLButtonDown(DWORD keys, long position) {
  // The base class handles the press first, so its controls get it before the loot menu may be
  // hidden.
  const int r = CRXGUI_Dialog::OnLButtonDown(keys, position);
  if (m_bLootMenu) {
    CRXGUI_Control* pLoot = Query(C_LOOT);
    CRXGUI_Control* pTurns = Query(C_LOOT_TURNS);
    CRXGUI_Control* pFree = Query(C_LOOT_FREE);
    const int x = PosX(position), y = PosY(position);
    // A press on the loot button must not close the menu here: its command toggles m_bLootMenu and
    // would open the menu again.
    const bool bInLoot = pLoot != nullptr && pLoot->HitTest(position);
    bool bInMenu = false;
    if (pTurns != nullptr && pFree != nullptr) {
      const long long left = static_cast<long long>(m_nX) + pTurns->m_nX, top = static_cast<long long>(m_nY) + pTurns->m_nY;
      // The two entries are treated as one block that starts at the corner of the first, has the
      // width of the second and the height of both. This fits as long as the second entry lies
      // directly below the first.
      bInMenu = x >= left && x < left + pFree->Width() && y >= top && y < top + pTurns->Height() + pFree->Height();
    }
    if (!bInLoot && !bInMenu) OpenLootMenu(false);
  }
  return r;
}

int CVLMClient_GUI_Team::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The high word of wParam is the control id and that of lParam the event. Event 1101 serves the
// buttons and 1301 the tabs and rows; a command not handled here returns 0.
int CVLMClient_GUI_Team::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return 0;
  CVLMClient_Team& team = pHero->m_Team;
  CVLMClient_GUI_Chain& chain = WndChain();
  const bool bLeader = pHero->m_StatusBits.Test(1);
  if (event == 1101) {
    const DWORD dwMember = SelectedMember();
    // Kick, appoint and add as friend need a member other than the hero; with an empty row or the
    // hero's own they do nothing.
    const bool bOther = dwMember != 0 && dwMember != pHero->m_dwID;
    switch (id) {
      case C_CREATE:
        if (!pHero->m_StatusBits.Test(0) && g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput != nullptr)
          g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput->Open(0, 0, 5);
        return 1;
      case C_DISBAND:
        // The map is checked before the rank, so on a map that forbids it anybody who clicks sees
        // the text, while elsewhere a hero who does not lead gets no reaction.
        if (!MapAllows(CVLMClient_Team::msc_dwDisbandSwitch)) {
          FloatRed(1357);
        } else if (bLeader) {
          team.RequestDisband();
        }
        return 1;
      case C_KICK:
        if (!MapAllows(CVLMClient_Team::msc_dwMemberActionSwitch))
          FloatRed(1356);
        else if (bOther)
          team.RequestKick(dwMember);
        return 1;
      case C_LEADER:
        if (bOther) team.RequestLeader(dwMember);
        return 1;
      case C_RENAME:
        if (g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput != nullptr) g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput->Open(0, 0, 6);
        return 1;
      case C_HIDE: Show(0); return 1;
      case C_LEAVE:
        if (!MapAllows(CVLMClient_Team::msc_dwLeaveSwitch))
          FloatRed(1355);
        else
          team.RequestLeave();
        return 1;
      case C_FRIEND:
        if (bOther) {
          // The friend feature's add-by-name request, through the hero's friends.
          const CVLMClient_Team::CMember* pMember = team.GetMember(dwMember);
          if (pMember != nullptr && g_Global.m_pHero != nullptr) g_Global.m_pHero->m_Friend.AddFriendByName(pMember->strName);
        }
        return 1;
      case C_LOOT: OpenLootMenu(!m_bLootMenu); return 1;
      case C_LOOT_TURNS:
        // Sends the wish and closes the menu. The label is not touched here; its text arrives
        // through SetLootLabel.
        team.RequestLootMode(1);
        OpenLootMenu(false);
        return 1;
      case C_LOOT_FREE:
        team.RequestLootMode(0);
        OpenLootMenu(false);
        return 1;
      default: return 0;
    }
  }
  if (event == 1301) {
    if (id == C_TAB_APPLY) {
      // Without leadership, applications or the window there is nothing to switch to, so the check
      // goes back to the team tab.
      if (!bLeader || team.m_vecApplications.empty() || chain.m_pTeamApply == nullptr) {
        CheckRadio(C_TAB_TEAM, true);
        return 1;
      }
      // The application window takes this window's position before it appears, so the change looks
      // like a change of tab.
      chain.m_pTeamApply->SetPos(m_nX, m_nY);
      chain.m_pTeamApply->Show(1);
      chain.m_pTeamApply->CheckListTab();
      Show(0);
      return 1;
    }
    if (id == C_TAB_FIND) {
      if (chain.m_pFindTeam != nullptr) {
        // The list is requested again on each visit, before the find-team window is shown.
        chain.m_pFindTeam->RequestList();
        chain.m_pFindTeam->SetPos(m_nX, m_nY);
        chain.m_pFindTeam->Show(1);
        chain.m_pFindTeam->CheckListTab();
      }
      // This window's own tab is checked again before hiding, so that it is right the next time
      // the window opens.
      CheckRadio(C_TAB_TEAM_OUT, true);
      Show(0);
      return 1;
    }
    if (id >= C_ROW && id < C_ROW + msc_dwRows) {
      // The selected row decides whether its member can be added as a friend, so the buttons are
      // set again.
      UpdateRowButtons();
      return 1;
    }
  }
  return 0;
}
