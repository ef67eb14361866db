/*
 * Keeps the hero's tower counters in step with the messages and moves the window to match. Each
 * handler stores the new values before it calls the window, because the window reads them back
 * from this object. ShowFloor jumps to a floor, while Climb starts an animated walk.
 */
#include "VLMClient_Six.h"

#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FengLing.h"
#include "VLMClient_GUI_Six.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_SpecialTask.h"

namespace {

CVLMClient_GUI_Six* Window() { return g_Global.m_GUI_Mgr.m_Chain.m_pSix; }

}  // namespace

void CVLMClient_Six::ShowFloor(BYTE byFloor) {
  if (CVLMClient_GUI_Six* wnd = Window()) {
    wnd->SetFloor(byFloor);
    wnd->RefreshProgress();
  }
}

void CVLMClient_Six::Climb() {
  if (CVLMClient_GUI_Six* wnd = Window()) wnd->StepToNextFloor();
}

void CVLMClient_Six::OpenWindow() {
  if (CVLMClient_GUI_Six* wnd = Window()) wnd->Open();
}

// Acts once, when the best passes from below 40 to 40 or more. It compares with the old m_byBest,
// so callers must run it before storing the new one.
void CVLMClient_Six::BestCrossing(BYTE byBest) {
  if (m_byBest < 40 && byBest >= 40) {
    g_Global.m_SpecialTask.ShowHint(1032, -1, g_Global.m_GUI_Mgr.m_Chain.m_pBase);
    if (CRXGUI_Dialog* fengLing = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing)
      if (CRXGUI_Control* c = fengLing->Query(4)) c->Show(0);
  }
}

void CVLMClient_Six::OnState(BYTE byUsed, BYTE byCounter) {
  m_byUsed = byUsed;
  m_byCounter = byCounter;
  ShowFloor(static_cast<BYTE>(byCounter % 20));
}

void CVLMClient_Six::OnCounter(BYTE byCounter) {
  if (byCounter == m_byCounter) return;
  m_byCounter = byCounter;
  // The window must be opened first: SetFloor does nothing until the tower is built.
  OpenWindow();
  ShowFloor(byCounter == msc_byTop ? 20 : static_cast<BYTE>(byCounter % 20));
}

void CVLMClient_Six::OnClimb(BYTE byCounter, BYTE byBest) {
  BestCrossing(byBest);
  m_byCounter = byCounter;
  m_byBest = byBest;
  // A multiple of 20 begins a new cycle, so 39 to 40 jumps to floor 0 instead of climbing. 140 is
  // the exception, as it is floor 20 of the last cycle.
  if (byCounter == msc_byTop || byCounter % 20 != 0)
    Climb();
  else
    ShowFloor(0);
}

void CVLMClient_Six::OnEntered(BYTE byCounter) {
  if (byCounter == m_byCounter) return;
  m_byCounter = byCounter;
  OpenWindow();
  Climb();
}

void CVLMClient_Six::OnClimbAgain(BYTE byCounter, BYTE byBest) {
  BestCrossing(byBest);
  m_byCounter = byCounter;
  m_byBest = byBest;
  if (byCounter != 0)
    Climb();
  else
    ShowFloor(0);
}

void CVLMClient_Six::OnReset(BYTE byUsed) {
  m_byUsed = byUsed;
  m_byCounter = 0;
  ShowFloor(0);
}

void CVLMClient_Six::SendEnter() const {
  CVLMCommon_Msg_C2G_SixEnter msg;
  msg.Fill(m_byCounter);
  g_Global.Send(&msg);
}
