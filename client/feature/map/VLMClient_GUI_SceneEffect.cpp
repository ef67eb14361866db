/*
 * Starts GUI effects on the dialog's four controls when the game reports map entries, quest
 * results or automatic actions, then draws them frame by frame. The Start, Show and Play methods
 * only set state and hand an effect its control; nothing appears until Draw passes time to it. The
 * walk and collect flags decide whether the two head effects are drawn, and both share control 0,
 * which is moved to the hero's projected head first. The list of failed quests governs button 3
 * and its effect.
 */
#include "VLMClient_GUI_SceneEffect.h"

#include <algorithm>

#include "RXGUI_Cooking.h"
#include "RXGraphics.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_Tips.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Map.h"
#include "d3dx9math.h"

namespace {
bool MapLoaded() { return g_Global.m_Map.IsAllLoaded() != 0; }
}  // namespace

bool (*CVLMClient_GUI_SceneEffect::ms_pfnMapLoaded)() = MapLoaded;

void CVLMClient_GUI_SceneEffect::OnEnterMap(DWORD dwMapTypeID) {
  // The wait restarts only together with a new effect; an early return leaves a running wait
  // untouched.
  const CVLMCommon_Table_Map* row = CVLMCommon::m_TableMapMgr.Query(dwMapTypeID);
  if (row == nullptr || row->m_dwEntryEffect == 0) return;
  m_MapEffect.Play(static_cast<int>(row->m_dwEntryEffect), Query(C_SCREEN), 0, 1);
  m_dEntryDelay = 0.0;
}

void CVLMClient_GUI_SceneEffect::ShowQuestDoneEffect() {
  m_DoneEffect.Play(msc_nDoneEffect, Query(C_BANNER), 0, 1);
  m_DoneEffect.SetOffset(0.0f, -50.0f);
}

void CVLMClient_GUI_SceneEffect::ShowQuestHandedInEffect() {
  m_HandedInEffect.Play(msc_nHandedInEffect, Query(C_BANNER), 0, 1);
  m_HandedInEffect.SetOffset(0.0f, -50.0f);
}

// Ids are not checked for duplicates, so a quest added twice is listed twice. Each addition plays
// its own row's effect, so the button carries the latest one.
void CVLMClient_GUI_SceneEffect::AddFailedQuest(DWORD dwQuestID) {
  const CVLMClient_Table_TipQuest* row = g_Global.m_TipQuestMgr.Query(static_cast<int>(dwQuestID));
  if (row == nullptr || row->m_nKind != 5) return;
  m_vecFailedQuests.push_back(dwQuestID);
  CRXGUI_Control* button = Query(C_FAILED);
  if (button != nullptr) button->Show(1);
  m_FailedEffect.Play(row->m_nEffectID, button, 1, 0);
}

void CVLMClient_GUI_SceneEffect::RemoveFailedQuest(DWORD dwQuestID) {
  auto it = std::find(m_vecFailedQuests.begin(), m_vecFailedQuests.end(), dwQuestID);
  if (it == m_vecFailedQuests.end()) return;
  // Only the first match goes. While other ids remain, the button keeps its current effect, even
  // if that came from the removed quest.
  m_vecFailedQuests.erase(it);
  if (!m_vecFailedQuests.empty()) return;
  m_FailedEffect.Stop();
  if (CRXGUI_Control* button = Query(C_FAILED)) button->Show(0);
}

void CVLMClient_GUI_SceneEffect::StartWalkEffect() {
  m_bWalk = 1;
  if (!m_bWalkStarted) {
    m_WalkEffect.Play(msc_nWalkEffect, Query(C_HEAD), 1, 0);
    m_bWalkStarted = true;
  }
}

// Clears only the flag, so Draw skips the effect without stopping it and StartWalkEffect need not
// play it again.
void CVLMClient_GUI_SceneEffect::StopWalkEffect() { m_bWalk = 0; }

void CVLMClient_GUI_SceneEffect::StartCollectEffect() {
  m_bCollect = 1;
  m_CollectEffect.Play(msc_nCollectEffect, Query(C_HEAD), 1, 0);
}

void CVLMClient_GUI_SceneEffect::StopCollectEffect() {
  m_bCollect = 0;
  m_CollectEffect.Stop();
}

// For example, kind 8 gives 202 + 8 = 210; 0 means no effect.
int CVLMClient_GUI_SceneEffect::ScreenEffectOf(int nKind) { return nKind >= 8 && nKind <= 10 ? 202 + nKind : 0; }

void CVLMClient_GUI_SceneEffect::PlayScreenEffect(int nKind) {
  const int effect = ScreenEffectOf(nKind);
  if (effect != 0) m_ScreenEffect.Play(effect, Query(C_SCREEN), 1, 1);
}

int CVLMClient_GUI_SceneEffect::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  if (event == CRXGUI_Control::EVENT_FOCUS && id == C_FAILED) {
    CRXGUI_Control* button = Query(C_FAILED);
    if (tip != nullptr && button != nullptr) {
      tip->SetText(L"<Root><div Algin = Left><char Stroke = ff221f0d>有任务失败了,请点击查看</char></Root>", 94);
      // The button's position is relative to the window, so the window's own is added.
      tip->PlaceBeside(m_nX + button->m_nX, m_nY + button->m_nY, static_cast<int>(button->Width()));
      tip->Show(1);
      m_wHovered = id;
    }
  } else if (event == CRXGUI_Control::EVENT_KILLFOCUS && id == m_wHovered && m_wHovered != 0) {
    if (tip != nullptr) tip->Show(0);
    // 0 can mean that nothing is hovered because only C_FAILED is ever stored here.
    m_wHovered = 0;
  } else if (event == CRXGUI_Control::EVENT_BUTTON_CLICK && id == C_FAILED && !m_vecFailedQuests.empty()) {
    if (CVLMClient_GUI_CopyTip* copyTip = g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip)
      copyTip->ShowTip(static_cast<DWORD>(msc_nFailedTip));
  }
  return 1;
}

// Changes only the control's y. If the hero, control, graphics or projection is unavailable, the
// last position stays. With the head at screen y 300, a board 40 high and the window at y 0, the
// result is 300 - 20 - 40 = 240.
void CVLMClient_GUI_SceneEffect::PlaceAtHead() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CRXGUI_Control* head = Query(C_HEAD);
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (hero == nullptr || head == nullptr || graphics == nullptr) return;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3DXVECTOR3 screen, world = hero->GetPos();
  world.y += hero->GetHeight();
  if (D3DXVec3Project(&screen, &world, &graphics->m_Viewport, &g_Global.m_Camera.m_Proj, &g_Global.m_Camera.m_View,
                      &identity) == nullptr)
    return;
  int board = 0;
  // A suppressed or ownerless board counts as height 0, so the indicator sits directly above the
  // head.
  if (hero->m_bBoardSuppressed == 0 && hero->m_Board.m_pOwner != nullptr)
    if (auto* text = dynamic_cast<CRXGUI_Cooking*>(hero->m_Board.Query(CVLMClient_GUI_Board::C_TEXT)))
      board = static_cast<int>(text->GetXMLHeight());
  head->m_nY = HeadY(static_cast<int>(screen.y), board);
}

void CVLMClient_GUI_SceneEffect::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // Loading time counts towards the delay: after a 5 s load the banner is drawn on the first
  // loaded frame.
  if (ms_pfnMapLoaded != nullptr && ms_pfnMapLoaded() && m_dEntryDelay > msc_dEntryDelay)
    m_MapEffect.Draw(dt);
  else
    m_dEntryDelay += dt;
  if (m_bWalk != 0) {
    PlaceAtHead();
    m_WalkEffect.Draw(dt);
  }
  if (m_bCollect != 0) {
    PlaceAtHead();
    m_CollectEffect.Draw(dt);
  }
  m_DoneEffect.Draw(dt);
  m_HandedInEffect.Draw(dt);
  m_FailedEffect.Draw(dt);
  m_ScreenEffect.Draw(dt);
}
