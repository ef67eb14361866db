/*
 * Runs a timed progress bar with one effect riding on its head and another flashed at the end.
 * Start loads the bar and shows the window, Draw moves the head effect each frame, and Stop takes
 * it all down. The completion flag, set between Start and Stop, decides whether Stop plays the end
 * effect.
 */
#include "VLMClient_GUI_Progress.h"

#include <cmath>

#include "RXGUI_Progress.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

CVLMClient_GUI_Progress::CVLMClient_GUI_Progress() {}

CVLMClient_GUI_Progress::~CVLMClient_GUI_Progress() {}

CRXGUI_TimerProgress* CVLMClient_GUI_Progress::Bar() { return dynamic_cast<CRXGUI_TimerProgress*>(Query(C_BAR)); }

float CVLMClient_GUI_Progress::HeadX(double dElapsed, double dTotal, long lWidth) {
  // The negated test also turns away a NaN total, which a plain "dTotal <= 0.0" would let through.
  // An elapsed 1.5 of 3.0 at width 200 gives 100.
  if (!(dTotal > 0.0) || !std::isfinite(dTotal) || !std::isfinite(dElapsed) || lWidth <= 0) return 0.0f;
  const double share = std::fmin(std::fmax(dElapsed / dTotal, 0.0), 1.0);
  return static_cast<float>(static_cast<double>(lWidth) * share);
}

void CVLMClient_GUI_Progress::Start(double dSeconds, int nFill, int nKind) {
  m_dSeconds = dSeconds;
  m_nFill = nFill;
  m_nKind = nKind;
  if (nKind == msc_nTipKind) SetTipText(msc_dwTipText);
  if (CRXGUI_TimerProgress* bar = Bar()) {
    bar->SetTotalSec(dSeconds);
    bar->SetNowSec(0.0);
    bar->SetIsAdd(nFill != 0 ? 1 : 0);
    bar->Show(1);
    m_HeadEffect.Play(msc_nHeadEffect, bar, 0, 0);
  }
  m_dwEndEffect = 0;
  Show(1);
}

void CVLMClient_GUI_Progress::Stop() {
  CRXGUI_TimerProgress* bar = Bar();
  if (bar != nullptr) bar->Show(0);
  if (CRXGUI_Control* tip = Query(C_TIP)) tip->Release();
  m_HeadEffect.Stop();
  // Comes before the flag is looked at, so that the flash started below is not cut off at once.
  m_EndEffect.Stop();
  if (m_dwEndEffect != 0) {
    m_dwEndEffect = 0;
    if (bar != nullptr) m_EndEffect.Play(msc_nEndEffect, bar, 1, 1);
  }
  Show(0);
}

void CVLMClient_GUI_Progress::SetTipText(DWORD dwTextID) {
  auto* tip = dynamic_cast<CRXGUI_Cooking*>(Query(C_TIP));
  if (tip == nullptr) return;
  tip->SetXML(vlm_markup::Fill(L"<Root><div Algin = Center>%s</Root>", ClientText(dwTextID)).c_str(), 0, 1, 0);
  tip->SetClip(0, 0, 373, 20);
}

void CVLMClient_GUI_Progress::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // Stop starts the end effect and then hides the window, so the flash has to be drawn while
  // hidden too.
  if (m_bShow == 0) {
    m_EndEffect.Draw(frameSeconds);
    return;
  }
  if (CRXGUI_TimerProgress* bar = Bar()) {
    long width = 0;
    // Both edges belong to the picture: 0 to 199 is 200 wide. Without a picture the width stays 0
    // and so does HeadX.
    if (bar->m_vSub.Size() >= 1) width = bar->m_vSub.Data()[0].right - bar->m_vSub.Data()[0].left + 1;
    m_HeadEffect.SetOffset(HeadX(bar->m_dNowSec, bar->m_dTotalSec, width), -1.0f);
  }
  m_HeadEffect.Draw(frameSeconds);
  m_EndEffect.Draw(frameSeconds);
}

int CVLMClient_GUI_Progress::OnCommand(DWORD wParam, long lParam) {
  (void)wParam;
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event != 1501) return 0;
  auto* tip = dynamic_cast<CRXGUI_Cooking*>(Query(C_TIP));
  if (tip == nullptr || tip->m_listClickData.empty()) return 1;
  // Copied before the list is cleared, because back() refers into it.
  const std::wstring link = tip->m_listClickData.back();
  tip->m_listClickData.clear();
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoWalk.DoLink(link);
  return 0;
}
