/*
 * Plays a table row's model over a GUI control. Play copies the row's settings and creates the
 * model; each Draw then places it at the control, picks the frame range, and draws it under a GUI
 * camera that is put in place only for that call. The play time drives both the animation and the
 * end of a counted play.
 */
#include "VLMClient_GUIEffect.h"

#include <climits>
#include <string>

#include "RXGUI_Control.h"
#include "RXGUI_Dialog.h"
#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Global.h"

namespace {

constexpr double kFrameTime = 1.0 / 30.0;

}  // namespace

CVLMClient_GUIEffect::CVLMClient_GUIEffect()
    : m_nID(0), m_bPlaying(0), m_dTime(0.0), m_nLoops(0), m_nMode(0), m_nFirstFrame(0), m_nLastFrame(0),
      m_nLoopFirst(0), m_nLoopLast(0), m_bLooping(0), m_pControl(nullptr), m_fOffsetX(0.0f), m_fOffsetY(0.0f),
      m_fScale(1.0f) {
  Reset();
}

CVLMClient_GUIEffect::~CVLMClient_GUIEffect() { Release(); }

// The play count, mode and frame ranges are left alone, as Play sets them all before they are
// used.
void CVLMClient_GUIEffect::Reset() {
  m_dTime = 0.0;
  m_nID = 0;
  m_bPlaying = 0;
  m_pControl = nullptr;
  m_fOffsetX = 0.0f;
  m_fOffsetY = 0.0f;
  m_fScale = 1.0f;
}

void CVLMClient_GUIEffect::Release() {
  m_Model.Release();
  Reset();
}

int CVLMClient_GUIEffect::Play(int nID, CRXGUI_Control* pControl, int nLoadFlag, int nLoops) {
  // This also resets offset and scale, so SetOffset and SetScale have to be called after Play.
  Release();
  const CVLMClient_Table_GUIEffectRes::CGUIEffect* row = g_Global.m_TableGUIEffectRes.Query(nID);
  if (row == nullptr) return 0;
  m_nID = nID;
  m_pControl = pControl;
  m_bPlaying = 1;
  m_nLoops = nLoops;
  m_nMode = row->m_nPlayMode;
  m_nFirstFrame = row->m_nStart1;
  m_nLastFrame = row->m_nEnd1;
  m_nLoopFirst = row->m_nStart2;
  m_nLoopLast = row->m_nEnd2;
  m_bLooping = 0;
  g_Global.m_Effect3DObjMgr.Load(row->m_wstrModel, nLoadFlag);
  const wchar_t* file = row->m_wstrModel.c_str();
  // The load flag goes only to the shared manager above; this effect's own model always uses 1.
  if (m_Model.Create(file, file, 1) != 0) {
    m_Model.SetScale(1.0f, 1.0f, 0.01f);  // flat toward the screen
  } else {
    MessageBoxW(g_Global.m_hWnd, file, file, MB_OK);
  }
  return 1;
}

// A model of unknown length (0) never finishes. With a length of 2 s and 3 plays, the end comes
// once the time passes 6 s.
int CVLMClient_GUIEffect::IsFinished() const {
  const double length = m_Model.GetAnimLength();
  return m_nLoops != 0 && length != 0.0 && m_dTime > length * m_nLoops ? 1 : 0;
}

void CVLMClient_GUIEffect::GetRange(int* pFirst, int* pLast) const {
  if (m_nLoops != 0 || m_nMode != 2) {
    *pFirst = INT_MAX;
    *pLast = INT_MAX;
  } else if (m_bLooping != 0) {
    *pFirst = m_nLoopFirst;
    *pLast = m_nLoopLast;
  } else {
    *pFirst = m_nFirstFrame;
    *pLast = m_nLastFrame;
  }
}

void CVLMClient_GUIEffect::Draw(double dt) {
  if (m_bPlaying == 0) return;
  if (IsFinished() != 0) {
    m_bPlaying = 0;
    return;
  }
  if (m_pControl != nullptr) {
    float x = static_cast<float>(m_pControl->m_nX);
    float y = static_cast<float>(m_pControl->m_nY);
    // A control's position is relative to its dialog, so the dialog's own position is added.
    if (const CRXGUI_Dialog* parent = m_pControl->m_pDialog) {
      x += static_cast<float>(parent->m_nX);
      y += static_cast<float>(parent->m_nY);
    }
    x += m_fOffsetX;
    y += m_fOffsetY;
    if (m_fScale != 1.0f) {
      // The camera below gets the same scale, so the position is divided by it: at scale 2, x =
      // 300 becomes 150.
      m_Model.SetPos(x / m_fScale, -y / m_fScale, 0.0f);
    } else {
      m_Model.SetPos(x, -y, 0.0f);
    }
  }
  // The first range plays once, then the second range repeats.
  if (m_nMode == 2 && m_nLoops == 0 && m_bLooping == 0 && (m_nLastFrame - m_nFirstFrame) * kFrameTime < m_dTime) {
    // The clock restarts so that the second range begins at its own start. A first range of 0 to
    // 45 gets here after 1.5 s.
    m_dTime = 0.0;
    m_bLooping = 1;
  }
  // Sprites queued so far are drawn first, so that the effect lands on top of them.
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->Process();
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_Camera* saved = graphics != nullptr ? graphics->m_Envionment.m_pCamera : nullptr;
  CRXGraphics_Camera* savedScene = CVLMClient_Core_3DObj::ms_pSceneCamera;
  // A scaled effect draws with a screen camera of its own, so the shared one stays as it is.
  CVLMClient_Core_Camera scaled;
  CRXGraphics_Camera* camera = &g_Global.m_GUICamera;
  if (m_fScale != 1.0f) {
    scaled = g_Global.m_GUICamera;
    scaled.SetScreenOrtho(m_fScale);
    camera = &scaled;
  }
  if (graphics != nullptr) graphics->m_Envionment.m_pCamera = camera;
  CVLMClient_Core_3DObj::ms_pSceneCamera = camera;
  int first = INT_MAX, last = INT_MAX;
  GetRange(&first, &last);
  m_Model.Process(m_dTime, first, last);
  m_Model.Draw();
  // The queue has to be drawn before the cameras are put back and before the local scaled camera
  // goes out of scope, since queued work may point to it.
  if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
  if (graphics != nullptr) graphics->m_Envionment.m_pCamera = saved;
  CVLMClient_Core_3DObj::ms_pSceneCamera = savedScene;
  // Time moves on after drawing, so the first frame shows time 0.
  m_dTime += dt;
}
