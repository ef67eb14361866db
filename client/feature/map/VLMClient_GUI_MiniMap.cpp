#include "VLMClient_GUI_MiniMap.h"

#include <cmath>

#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"

int CVLMClient_GUI_MiniMap::QuestMarkFrame(int nMark, double dTime) {
  if (nMark <= 0) return -1;
  if (nMark > 10) return 0;
  static const int kFirst[11] = {0, 48, 48, 48, 16, 16, 8, 0, 40, 32, 24};
  constexpr int kCount = 8;
  constexpr double kFrame = 0.1;
  const double t = dTime < 0.0 ? 0.0 : std::fmod(dTime, kCount * kFrame);
  int step = static_cast<int>(t / kFrame);
  if (step >= kCount) step = kCount - 1;
  return kFirst[nMark] + step;
}

void CVLMClient_GUI_MiniMap::DrawQuestMark(int nMark, int x, int y, double dTime) {
  const int frame = QuestMarkFrame(nMark, dTime);
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (frame < 0 || sprites == nullptr) return;
  static CRXGraphics_Texture* s_pSheet = nullptr;
  if (s_pSheet == nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr())
      s_pSheet = mgr->NewTexture(L"gui/image/TaskFlag_s.tga", CRXGraphics_Texture::TYPE_2D,
                                 CRXGraphics_Texture::Callback(), CRXGraphics_Texture::Callback());
  }
  if (s_pSheet == nullptr || s_pSheet->m_Loaded == 0 || s_pSheet->m_pTexture == nullptr || s_pSheet->m_Width < 40) return;
  const DWORD perRow = s_pSheet->m_Width / 40;
  const DWORD cell = static_cast<DWORD>(frame);
  sprites->Draw(s_pSheet, cell % perRow * 40, cell / perRow * 40, 40, 40, x, y, 40, 40, 0.0f, 255, 255, 255,
                CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_LINEAR,
                CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
}
