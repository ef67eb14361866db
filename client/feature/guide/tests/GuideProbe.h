#pragma once
// Test support of the novice guide: what a feature reports to the game object's guide, seen
// through the guide's own answer. A probe puts a shown scratch dialog into the in-game chain
// and gives the guide, for each watched trigger value, one step per trigger kind 0-20 that
// places the stage arrow in that dialog at x = the kind; Kind() is then the kind whose step
// the guide showed last (-1: none). PlaceArrowIn(d) puts the stage arrow into a feature's
// dialog, EndedBy() tells whether an event took it out again. The destructor ends the stage
// and gives the guide back its steps and registrations.
#include <windows.h>

#include <initializer_list>
#include <map>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_SpecialTask.h"

namespace guide_probe {

class GuideProbe {
public:
  static constexpr WORD msc_wDialog = 47001;
  static constexpr DWORD msc_dwFirstStep = 990000;

  explicit GuideProbe(std::initializer_list<DWORD> values = {}) {
    CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
    m_Steps = guide.m_mapSteps;
    m_Registrations = guide.m_mapRegistrations;
    guide.FinishStepOnEvent(CVLMClient_SpecialTask::EV_GUIDE);
    m_Dialog.Create(nullptr, msc_wDialog, 0);
    m_Dialog.Show(1);
    g_Global.m_GUI_Mgr.m_Chain.Push(&m_Dialog, CRXGUI_Chain::LAYER_MIDDLE);
    for (int kind = 0; kind <= 20; ++kind) {
      const DWORD step = msc_dwFirstStep + static_cast<DWORD>(kind);
      guide.SetDiv(step, L"probe", 0, msc_wDialog, kind, 0, 0, 0, 0);
      for (DWORD value : values) guide.SetRookie(value, static_cast<BYTE>(kind), step);
    }
  }
  ~GuideProbe() {
    CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
    guide.FinishStepOnEvent(CVLMClient_SpecialTask::EV_GUIDE);
    g_Global.m_GUI_Mgr.m_Chain.Pop(msc_wDialog);
    guide.m_mapSteps = m_Steps;
    guide.m_mapRegistrations = m_Registrations;
    guide.m_dwStage = 0;
  }
  GuideProbe(const GuideProbe&) = delete;
  GuideProbe& operator=(const GuideProbe&) = delete;

  int Kind() const {
    const CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
    return guide.ArrowDialog() == &m_Dialog ? guide.m_nArrowHomeX : -1;
  }
  void Forget() { g_Global.m_SpecialTask.FinishStepOnEvent(CVLMClient_SpecialTask::EV_GUIDE); }
  static void PlaceArrowIn(CRXGUI_Dialog* pDialog) { g_Global.m_SpecialTask.PlaceArrowOnDialog(pDialog, 0, 0); }
  static bool EndedBy() {
    const CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
    return guide.ArrowDialog() == nullptr && guide.m_dwStage == 0;
  }

  CRXGUI_Dialog m_Dialog;

private:
  std::map<DWORD, CVLMClient_SpecialTask::StepDef> m_Steps;
  std::map<DWORD, CVLMClient_SpecialTask::CRegistration> m_Registrations;
};

}  // namespace guide_probe
