/*
 * Draws one small frame per team mate with name, level, two bars and portrait, and handles
 * hovering and clicks on it. The control id is the frame number times msc_dwFrameControls plus a
 * part number, and OnCommand divides it back to find the mate. RefreshFrame writes a frame from
 * the team's data, while Draw does what depends on time: portraits still to be set, name colours
 * once a second, and the effects. m_mapPortraits links the two, false meaning that Draw has yet to
 * set the portrait.
 */
#include "VLMClient_GUI_TeamMate.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Team.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

// Colours with the alpha in the top byte: a pale green for a mate within reach, grey for the
// others.
constexpr DWORD kNear = 0xff95cfb0;
constexpr DWORD kFar = 0xff949494;

CVLMClient_GUI_Chain& MateChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// The team-mate confirmation box (43): on OK the frame button that asked is disabled.
[[maybe_unused]] const bool kTeamMateSeamsFilled = (BoxSeams().GUI_TeamMate_DisableControl.Fill([](long long id) {
  CVLMClient_GUI_TeamMate* pWnd = MateChain().m_pTeamMate;
  // The range is tested before narrowing, because 65542 would otherwise turn into control 6.
  if (pWnd != nullptr && id >= 0 && id <= 0xffff) pWnd->DisableControl(static_cast<WORD>(id));
}), true);

}  // namespace

BYTE CVLMClient_GUI_TeamMate::BarPosition(DWORD dwCurrent, DWORD dwMax) {
  if (dwMax == 0) return 0;
  // Multiplied in 64 bits, since 50000000 * 100 no longer fits into 32. The result is rounded down
  // and capped, so 333 of 1000 gives 33 and a current value above the maximum gives 100.
  const unsigned long long q = static_cast<unsigned long long>(dwCurrent) * 100u / dwMax;
  return static_cast<BYTE>(q > 100 ? 100 : q);
}

// Near means on the hero's map, found by FindPlayer and no further away than the configured
// distance, which itself still counts. The map is compared first, which spares the search for
// mates elsewhere.
bool CVLMClient_GUI_TeamMate::IsNear(DWORD dwPlayerID) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  const CVLMClient_Team::CMember* pMember = pTeam != nullptr ? pTeam->GetMember(dwPlayerID) : nullptr;
  // The member's map id is a map type, as the tool tip reads it.
  if (pMember == nullptr || pMember->dwMapID == 0 || pMember->dwMapID != g_Global.m_Map.m_dwMapTypeID) return false;
  CVLMClient_Player* pPlayer = g_Global.FindPlayer(dwPlayerID);
  if (pPlayer == nullptr || g_Global.m_pHero == nullptr) return false;
  return g_Global.m_pHero->Dist(pPlayer) <= CVLMCommon::m_TableConfig.m_fValue97;
}

DWORD CVLMClient_GUI_TeamMate::NameColor(DWORD dwPlayerID) { return IsNear(dwPlayerID) ? kNear : kFar; }

void CVLMClient_GUI_TeamMate::ShowFrame(DWORD dwFrame, bool bShow) {
  for (DWORD k = 0; k < msc_dwFrameControls; ++k)
    if (CRXGUI_Control* p = Query(static_cast<WORD>(dwFrame * msc_dwFrameControls + k))) p->Show(bShow ? 1 : 0);
}

// Clears nothing by itself: each frame is filled again from the team, and those without a mate get
// hidden. Without a team this empties them all.
DWORD CVLMClient_GUI_TeamMate::ClearMembers() {
  for (DWORD f = 0; f < msc_dwFrames; ++f) RefreshFrame(static_cast<BYTE>(f));
  return msc_dwFrames;
}

void CVLMClient_GUI_TeamMate::RefreshFrame(BYTE byFrame) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  // A raid team leaves the frames as they are, while a missing team goes on and hides them.
  if (byFrame >= msc_dwFrames || (pTeam != nullptr && !pTeam->IsNormalTeam())) return;
  const WORD base = static_cast<WORD>(byFrame * msc_dwFrameControls);
  const CVLMClient_Team::CMember* pMember = pTeam != nullptr ? pTeam->GetMate(byFrame) : nullptr;
  if (pMember == nullptr) {
    ShowFrame(byFrame, false);  // the portrait (7) hidden with the frame
  } else {
    auto* pName = dynamic_cast<CRXGUI_Cooking*>(Query(base + 1));
    // A missing control ends the work before ShowFrame, so the frame keeps its former visibility
    // and part of its old content.
    if (pName == nullptr) return;
    std::wstring strName = pMember->strName;
    if (g_Global.IsCurServerRestricted() != 0) g_Global.MakeKuaFuName(&strName);
    const std::wstring strCData = vlm_markup::CDataText(strName, L"<char Stroke = ff221f0d>");
    const std::wstring strMarkup =
        pMember->byVIP != 0
            ? L"<Root><div Algin = Center>" + GetVIPIconXML(pMember->byVIP) + L"<char Stroke = ff221f0d><![CDATA[" + strCData +
                  L"]]></char></Root>"
            : L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[" + strCData + L"]]></char></Root>";
    // The markup sets just a stroke, so the font and the near or far colour come from these
    // defaults. Draw changes the colour later without building the text again.
    pName->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), g_Global.m_GUI_Mgr.GetClientFontSize(11),
                      NameColor(pMember->dwID), 112);
    pName->SetXML(strMarkup.c_str(), 0, 1, 0);
    pName->SetClip(0, 0, 112, 20);
    auto* pLevel = dynamic_cast<CRXGUI_Cooking*>(Query(base + 2));
    if (pLevel == nullptr) return;
    pLevel->SetXML((L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(pMember->wLevel) +
                    L"</char></Root>").c_str(),
                   0, 1, 0);
    pLevel->SetClip(0, 0, 30, 18);
    auto* pHP = dynamic_cast<CRXGUI_Progress*>(Query(base + 3));
    auto* pMP = dynamic_cast<CRXGUI_Progress*>(Query(base + 4));
    if (pHP == nullptr || pMP == nullptr) return;
    // The range matches BarPosition, which gives 0 to 100.
    pHP->SetRange(100);
    pMP->SetRange(100);
    pHP->SetPos(static_cast<DWORD>(BarPosition(pMember->dwHP, pMember->dwMaxHP)));
    pMP->SetPos(static_cast<DWORD>(BarPosition(pMember->dwMP, pMember->dwMaxMP)));
    auto it = m_mapPortraits.find(pMember->dwID);
    // A portrait that Draw has already set is renewed here; one still marked false is left to
    // Draw.
    if (it != m_mapPortraits.end() && it->second)
      CVLMClient_GUI_Head::SetHeadImage(pMember->dwTypeID, dynamic_cast<CRXGUI_Image*>(Query(base + 7)), 37);
    ShowFrame(byFrame, true);
    // Has to follow ShowFrame, which shows every part of the frame, this one included. It stays
    // visible just for a mate whose map id is 0.
    if (CRXGUI_Control* p = Query(base + 5)) p->Show(pMember->dwMapID == 0 ? 1 : 0);
  }
  if (byFrame == 0) {
    // There is a single leader mark and it speaks for frame 0; without a mate there it is hidden.
    if (CRXGUI_Control* p = Query(msc_wLeaderMark)) p->Show(pMember != nullptr && pMember->byLeader != 0 ? 1 : 0);
  }
}

void CVLMClient_GUI_TeamMate::AddMember(DWORD dwPlayerID) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam == nullptr || !pTeam->IsNormalTeam()) return;
  // Sets the portrait back to pending, also for a player who was here before, so that Draw sets it
  // anew.
  m_mapPortraits[dwPlayerID] = false;
  const BYTE byIndex = pTeam->GetMateIndex(dwPlayerID);
  if (byIndex < msc_dwFrames) ShowFrame(byIndex, true);
  // Refreshes all frames, not just the new one, as the positions of the other mates may have
  // changed.
  ClearMembers();
}

void CVLMClient_GUI_TeamMate::ShowLeaderMark(bool bShow) {
  if (CRXGUI_Control* p = Query(msc_wLeaderMark)) p->Show(bShow ? 1 : 0);
}

// Holder 0 is for the looping effect and holders 1 to 3 for the item effects, which are stopped
// before the loop starts.
void CVLMClient_GUI_TeamMate::PlayLoopEffect() {
  for (int i = 1; i < 4; ++i) m_Effects[i].Stop();
  m_Effects[0].Play(msc_nLoopEffect, Query(msc_wEffectAnchor), 1, 1);
  if (const auto* pRow = g_Global.m_TableGUIEffectRes.Query(msc_nLoopEffect))
    m_Effects[0].SetOffset(static_cast<float>(pRow->m_nValue8), static_cast<float>(pRow->m_nValue9));
}

void CVLMClient_GUI_TeamMate::StopEffects() {
  for (CVLMClient_GUIEffect& effect : m_Effects) effect.Stop();
}

void CVLMClient_GUI_TeamMate::PlayItemEffect(DWORD dwItemTypeID) {
  // Recorded even when the item turns out to have no effect.
  m_dwLastItemEffect = dwItemTypeID;
  if (dwItemTypeID < msc_dwFirstEffectItem || dwItemTypeID > msc_dwFirstEffectItem + 4) return;
  // Five consecutive item types map to effects 241 to 245; the third one, two above the first,
  // plays 243.
  const int nEffect = 241 + static_cast<int>(dwItemTypeID - msc_dwFirstEffectItem);
  const auto* pRow = g_Global.m_TableGUIEffectRes.Query(nEffect);
  const float fX = pRow != nullptr ? static_cast<float>(pRow->m_nValue8) : 0.0f;
  const float fY = pRow != nullptr ? static_cast<float>(pRow->m_nValue9) : 0.0f;
  CRXGUI_Control* pAnchor = Query(msc_wEffectAnchor);
  for (int i = 1; i < 4; ++i) {
    // Takes the first free holder. They stand 65 apart, so the second one is shifted by 65 and the
    // third by 130 from the offset in the table.
    if (m_Effects[i].m_bPlaying != 0) continue;
    m_Effects[i].Play(nEffect, pAnchor, 1, 0);
    m_Effects[i].SetOffset(fX + 65.0f * static_cast<float>(i - 1), fY);
    // The search above goes by this mark, so the next item moves on to another holder while this
    // effect plays.
    m_Effects[i].m_bPlaying = 1;
    return;
  }
  // All three play: they stop, and the effect plays alone in the first holder at its offset.
  const float fOldX = m_Effects[1].m_fOffsetX, fOldY = m_Effects[1].m_fOffsetY;
  for (int i = 1; i < 4; ++i) m_Effects[i].Stop();
  m_Effects[1].Play(nEffect, pAnchor, 1, 0);
  // Uses the offset that holder 1 had before, not the one from the new effect's row.
  m_Effects[1].SetOffset(fOldX, fOldY);
  m_Effects[1].m_bPlaying = 1;
}

void CVLMClient_GUI_TeamMate::DisableControl(WORD wID) {
  if (auto* p = dynamic_cast<CRXGUI_Button*>(Query(wID))) p->Disable(1);
}

// Undoes DisableControl for the control of the last click on a frame, which OnCommand stored in
// m_wClicked.
void CVLMClient_GUI_TeamMate::EnableClickedControl() {
  if (auto* p = dynamic_cast<CRXGUI_Button*>(Query(m_wClicked))) p->Disable(0);
}

void CVLMClient_GUI_TeamMate::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow != 0) {
    const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
    if (pTeam != nullptr) {
      for (auto& entry : m_mapPortraits) {
        // Players who are no longer members keep their entry in the map, so they have to be passed
        // over here.
        if (entry.second || pTeam->GetMember(entry.first) == nullptr) continue;
        const BYTE byIndex = pTeam->GetMateIndex(entry.first);
        // A mate without a frame stays pending and is tried again at the next drawing.
        if (byIndex >= msc_dwFrames) continue;
        CVLMClient_GUI_Head::SetHeadImageFor(
            dynamic_cast<CRXGUI_Image*>(Query(static_cast<WORD>(byIndex * msc_dwFrameControls + 7))), 37, entry.first,
            pTeam->GetMember(entry.first)->dwTypeID);
        entry.second = true;
      }
    }
    m_dColorTimer += frameSeconds;
    if (m_dColorTimer > 1.0) {
      // Distances change without any message from the team, so the colours are checked again about
      // once a second rather than at every drawing.
      m_dColorTimer = 0.0;
      for (DWORD f = 0; f < msc_dwFrames && pTeam != nullptr; ++f) {
        const CVLMClient_Team::CMember* pMember = pTeam->GetMate(static_cast<BYTE>(f));
        auto* pName = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(f * msc_dwFrameControls + 1)));
        if (pMember != nullptr && pName != nullptr) pName->ChangeCharColor(NameColor(pMember->dwID), CRXGUI_Cooking::STATE_NORMAL, -1);
      }
    }
    // Drawn before the dialog, so the dialog's controls lie over the effects.
    for (CVLMClient_GUIEffect& effect : m_Effects) effect.Draw(frameSeconds);
  }
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}

int CVLMClient_GUI_TeamMate::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  if (pTeam == nullptr) return 0;
  CVLMClient_GUI_Chain& chain = MateChain();
  if (event == 1001) {
    CRXGUI_Control* p = Query(id);
    // Hovering counts just for part 0 of a visible frame; its number divided by the parts per
    // frame gives the mate for the tip.
    if (p == nullptr || p->m_bShow == 0 || id % msc_dwFrameControls != 0 || id / msc_dwFrameControls >= msc_dwFrames) return 0;
    if (chain.m_pToolTip != nullptr) chain.m_pToolTip->ShowTeamMateTip(static_cast<BYTE>(id / msc_dwFrameControls));
    m_wHovered = id;
    return 1;
  }
  if (event == 1002) {
    // Leaving a control other than the remembered one is ignored, so a late event cannot close the
    // tip of the frame entered since.
    if (id != m_wHovered) return 0;
    if (chain.m_pToolTip != nullptr) chain.m_pToolTip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHovered = 0;
    return 1;
  }
  if (event != 1101 || id >= msc_dwFrames * msc_dwFrameControls) return 0;
  const DWORD dwFrame = id / msc_dwFrameControls;
  const CVLMClient_Team::CMember* pMember = pTeam->GetMate(static_cast<BYTE>(dwFrame));
  // A click on a frame that no longer has a mate is taken as handled.
  if (pMember == nullptr) return 1;
  // Part 6 opens the player menu and is tested before the map id, so the menu also works for a
  // mate whose map id is 0.
  if (id == dwFrame * msc_dwFrameControls + 6) {
    if (chain.m_pMenu != nullptr) chain.m_pMenu->ShowForPlayer(3, pMember->dwID);
    return 1;
  }
  if (pMember->dwMapID == 0) {
    vlm_plug_text::ShowNotice(1353);
    return 1;
  }
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // The configured item decides the way: if the bag holds one, a confirmation box opens, otherwise
  // the purchase box. Both get the mate's id and the clicked control, so that the answer can be
  // tied to this frame.
  const DWORD dwItem = CVLMCommon::m_TableConfig.m_dwValue98[0];
  if (pHero != nullptr && dwItem != 0 && pHero->m_Bag.FindItemByType(dwItem) != nullptr) {
    if (CVLMClient_GUI_MsgBoxInfo* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo)
      pBox->ShowConfirmEx(vlm_plug_text::QueryText(1354), 43, static_cast<int>(pMember->dwID), id);
  } else if (CVLMClient_GUI_BuyRMBShopItem* pBuy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem) {
    pBuy->Open(2, pMember->dwID, id);
  }
  // Stored for EnableClickedControl, whichever box was opened.
  m_wClicked = id;
  return 1;
}
