/*
 * Covers the screen during a map switch as a small state machine that Draw advances: Start enters
 * the loading state, one second later it counts as shown, Finish moves it to closing, and there it
 * waits for the map, fades and goes idle. The loading second and the fade share m_dTimer, which is
 * why Finish zeroes it. The end of the fade also turns message receiving back on.
 */
#include "VLMClient_GUI_LoadingMap.h"

#include "RXGUI_Cooking.h"
#include "RXGraphics_SpriteMgr.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"

namespace {

CRXGUI_Cooking* TipLine(CRXGUI_Dialog& dialog) { return dynamic_cast<CRXGUI_Cooking*>(dialog.Query(0)); }

// The map whose scene objects end the wait: the challenge scene's in the challenge.
bool SceneLoaded() {
  CVLMClient_Map& map = g_Global.GetState() == F_CHALLENGE ? g_Global.m_Map2 : g_Global.m_Map;
  return map.IsAllLoaded() != 0;
}

}  // namespace

void CVLMClient_GUI_LoadingMap::Start() {
  const int id = m_Random.Die(msc_nFirstTip, msc_nLastTip);
  const DWORD width = g_Global.m_GUI_Mgr.m_nScreenWidth;
  CRXGUI_Cooking* tip = TipLine(*this);
  // Without a table row or a tip control the cover is still shown, with whatever text the tip had
  // before.
  if (const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(id); row != nullptr && tip != nullptr) {
    wchar_t head[96];
    swprintf(head, 96, L"<Root><Default Width = %u>", static_cast<unsigned>(width));
    const std::wstring markup = std::wstring(head) + L"<div Algin = Center Color = ffa8ff00 Stroke = ff221f0d><char>" +
                                vlm_markup::MarkupText(row->m_wstrText) + L"</char></div></Default></Root>";
    tip->SetXML(markup.c_str(), 0, 1, 0);
    // The height is known only once the markup has been set.
    tip->SetClip(0, 0, width, tip->GetXMLHeight());
  }
  m_nLoadState = S_LOADING;
  Show(1);
}

void CVLMClient_GUI_LoadingMap::PlaceTip(DWORD dwWidth, DWORD dwHeight) {
  (void)dwWidth;
  CRXGUI_Cooking* tip = TipLine(*this);
  if (tip == nullptr) return;
  // A tip 20 high on a screen of 768 goes to y 668. The casts come before the subtraction, so a
  // very low screen gives a negative y instead of a wrapped unsigned one.
  tip->SetPos(0, static_cast<int>(dwHeight) - static_cast<int>(tip->GetXMLHeight()) - msc_nTipAboveBottom);
}

void CVLMClient_GUI_LoadingMap::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  if (oldWidth == newWidth && oldHeight == newHeight) return;
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  PlaceTip(newWidth, newHeight);
}

void CVLMClient_GUI_LoadingMap::SetImagePath(const char* pszPath) {
  if (pszPath != nullptr && pszPath[0] != '\0') m_ImagePaths.emplace_back(pszPath);
}

void CVLMClient_GUI_LoadingMap::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // While hidden no timer runs, so a state cannot move on unseen.
  if (m_bShow == 0) return;
  BYTE alpha = 255;
  switch (m_nLoadState) {
    case S_LOADING:
      m_dTimer += frameSeconds;
      if (m_dTimer > 1.0) {
        m_dTimer = 0.0;
        m_nLoadState = S_SHOWN;
      }
      break;
    case S_CLOSING:
      // Once m_dWaited has passed the limit this branch is not entered again, so the timeout is
      // logged once and the fade starts on the next frame.
      if (m_dWaited <= msc_dLoadTimeout && !SceneLoaded()) {
        m_dWaited += frameSeconds;
        if (m_dWaited > msc_dLoadTimeout) g_Global.WriteClientLog("地图加载超时，关闭切屏图片！");
        break;
      }
      // A frame of 4 seconds counts as 0.1, so the fade takes at least ten frames.
      m_dTimer += frameSeconds < msc_dMaxFadeStep ? frameSeconds : msc_dMaxFadeStep;
      if (m_dTimer > msc_dFadeSeconds) {
        m_dTimer = 0.0;
        // Idle also skips the layer further down in this same frame; alpha is still 255 here and
        // would flash full black once more.
        m_nLoadState = S_IDLE;
        Show(0);
        g_Global.m_bRecvEnable = 1;
      } else {
        // At 0.25 seconds this is 0.75 * 255, cut to 191.
        alpha = FadeAlpha(m_dTimer);
      }
      break;
    default:
      break;
  }
  if (m_nLoadState != S_IDLE) {
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) {
      sprites->Draw(nullptr, 0, 0, 0, 0, 0, 0, g_Global.m_GUI_Mgr.m_nScreenWidth, g_Global.m_GUI_Mgr.m_nScreenHeight, 0.0f,
                    0, 0, 0, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, alpha, 0);
    }
    if (CRXGUI_Cooking* tip = TipLine(*this)) {
      // The alpha goes into the top byte: 191 with a8ff00 makes bfa8ff00, so the text fades
      // together with the layer.
      const DWORD top = static_cast<DWORD>(alpha) << 24;
      tip->ChangeCharColor(top | 0xa8ff00, CRXGUI_Cooking::STATE_NORMAL, -1);
      tip->ChangeStrokeColor(top | 0x1c1c1c, -1);
    }
  }
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
