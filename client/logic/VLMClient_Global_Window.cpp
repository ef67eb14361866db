// Camera, window modes and device loss: the scene camera of each game state, the
// front-end camera moves, framed and full-window modes with the render-scale factors,
// maximise and restore, and the recovery of a lost device in its fixed order.
#include <algorithm>
#include <cstdio>
#include <string>

#include "RXGraphics.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXSound_MP3_Sound.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  D3DXVECTOR3 d = b - a;
  return D3DXVec3Length(&d);
}

}  // namespace

// ---- the scene camera ----

void CVLMClient_Global::BuildCamera(double dt) {
  D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  if (m_bPathPlaying != 0) {
    m_PathObj.SetPos(m_vPathAnchor.x, m_vPathAnchor.y, m_vPathAnchor.z);
    // The path is sampled before dt is added, so the frame shows the time reached by the previous
    // call.
    m_PathObj.Process(m_dPathTime, 0x7FFFFFFF, 0x7FFFFFFF);
    D3DXVECTOR3 eye;
    m_PathObj.GetBonePos("Box01", &eye);
    m_dPathTime += dt;
    m_Camera.Set(&eye, &m_vPathAnchor, &up);
    // A path that does not loop switches itself off once its time reaches m_dPathEnd. This frame
    // still uses the path's view; the next call falls through to the other cameras.
    if (m_bPathLoop == 0 && m_dPathEnd <= m_dPathTime) m_bPathPlaying = 0;
    return;
  }
  if (m_bFrontEndScene != 0) {
    if (m_nState == 11) {
      // no change of the view
    } else if (m_nState == F_CHALLENGE) {
      m_Camera.Set(&m_vChallengeEye, &m_vChallengeAt, &up);
    } else {
      // Phases 1 to 4 are resting poses, copied again each frame, and 5 to 10 are moves between
      // them. With any other value the last eye and target stay in use.
      if (m_nFrontPhase >= 1 && m_nFrontPhase <= 4) {
        if (m_nFrontPhase == 4) {
          m_vFrontEye = m_vPose4Eye;
          m_vFrontAt = m_vPose4At;
        } else {
          m_vFrontEye = m_Map.m_vPoseEye[m_nFrontPhase - 1];
          m_vFrontAt = m_Map.m_vPoseAt[m_nFrontPhase - 1];
        }
      } else if (m_nFrontPhase >= 5 && m_nFrontPhase <= 10) {
        StepFrontMove(dt);
      }
      m_Camera.Set(&m_vFrontEye, &m_vFrontAt, &up);
      m_Camera.ShakeStep(dt);
    }
    DWORD width = 1024, height = 768;
    if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
      // The lower bound of 1 keeps a zero back buffer size out of the projection, where width and
      // height form a ratio.
      width = std::max<DWORD>(1, graphics->m_Present.BackBufferWidth);
      height = std::max<DWORD>(1, graphics->m_Present.BackBufferHeight);
    }
    // The angle is pi / 4 radians, which is 45 degrees.
    m_Camera.Perspective(0.7853982f, width, height, 0.1f, 399.99f);
    return;
  }
  int follow = 0;
  switch (m_nState) {
    case F_GAME:
    case F_RECONNECT1:
    case F_RECONNECT2:
    case F_RECONNECT3:
      // With the camera locked or no hero present, the target keeps its last value, yet the camera
      // still runs in follow mode.
      if (m_bCameraLock == 0 && m_pHero != nullptr) {
        m_Camera.m_vTarget = m_pHero->GetPos();
        m_Camera.m_vTarget.y += m_pHero->m_bMounted != 0 ? 1.5f : 1.0f;
      }
      follow = 1;
      break;
    case F_CHALLENGE:
      m_Camera.m_vTarget = m_Challenge.GetArenaCenter();
      follow = 1;
      break;
    default:
      m_Camera.m_vTarget = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
      follow = 0;
      break;
  }
  m_Camera.Update(dt, follow, up);
}

// Pose n (1 to 4) of the front end.
void CVLMClient_Global::FrontPose(int nPose, D3DXVECTOR3* pEye, D3DXVECTOR3* pAt) const {
  // Poses 1 to 3 come from the map at index nPose - 1. Pose 4 is held in this class, because
  // StartClassCloseUp lets its caller replace it.
  if (nPose == 4) {
    *pEye = m_vPose4Eye;
    *pAt = m_vPose4At;
  } else {
    *pEye = m_Map.m_vPoseEye[nPose - 1];
    *pAt = m_Map.m_vPoseAt[nPose - 1];
  }
}

namespace {

// The moves 5 to 10: from pose, to pose, duration divisor and factor.
struct FrontMove {
  int from;
  int to;
  float divisor;
};
// Indexed by phase - 5, in pairs of there and back: 5 and 6 join poses 1 and 2, 7 and 8 join 2 and
// 3, 9 and 10 join 3 and 4. A larger divisor makes a faster move.
const FrontMove kMoves[6] = {{1, 2, 30.0f}, {2, 1, 30.0f}, {2, 3, 10.0f}, {3, 2, 10.0f}, {3, 4, 5.0f}, {4, 3, 5.0f}};

}  // namespace

// nPhase must lie in 5 to 10, since it indexes kMoves directly. The starting pose is copied here
// and stays fixed for the move, while StepFrontMove looks up the destination again on each step.
void CVLMClient_Global::StartFrontMove(int nPhase) {
  const FrontMove& move = kMoves[nPhase - 5];
  D3DXVECTOR3 toEye, toAt;
  FrontPose(move.from, &m_vFrontFromEye, &m_vFrontFromAt);
  FrontPose(move.to, &toEye, &toAt);
  m_nFrontPhase = nPhase;
  // The value -1 marks a move that has not been stepped yet. The first StepFrontMove turns it into
  // 0 instead of adding dt, so a long frame before the start does not cut the move short.
  m_dFrontTime = -1.0;
  // 5, 6: d / 30; 7, 8: d / 10; 9, 10: 2d / 10.
  m_dFrontDuration = static_cast<double>(Distance(m_vFrontFromEye, toEye)) / static_cast<double>(move.divisor);
  m_vFrontEye = m_vFrontFromEye;
  m_vFrontAt = m_vFrontFromAt;
}

void CVLMClient_Global::StepFrontMove(double dt) {
  const FrontMove& move = kMoves[m_nFrontPhase - 5];
  D3DXVECTOR3 toEye, toAt;
  FrontPose(move.to, &toEye, &toAt);
  if (m_dFrontTime == -1.0) {
    m_dFrontTime = 0.0;
  } else {
    m_dFrontTime += dt;
  }
  // This test stands before the division below: two equal poses give a duration of 0, and the move
  // then arrives on its first step without dividing by zero.
  if (m_dFrontDuration <= m_dFrontTime) {
    // The move's number is saved because m_nFrontPhase becomes the resting pose before the arrival
    // is handled. In that order, a move started by the handler would not be overwritten here.
    const int phase = m_nFrontPhase;
    m_vFrontEye = toEye;
    m_vFrontAt = toAt;
    m_dFrontTime = -1.0;
    m_nFrontPhase = move.to;
    OnFrontArrival(phase);
    return;
  }
  // Here t runs from 0 to just under 1, and eye and target are both interpolated linearly with it.
  const float t = static_cast<float>(m_dFrontTime / m_dFrontDuration);
  m_vFrontEye = m_vFrontFromEye + (toEye - m_vFrontFromEye) * t;
  m_vFrontAt = m_vFrontFromAt + (toAt - m_vFrontFromAt) * t;
}

// Takes the number of the finished move, not the pose reached, because the same pose can call for
// different dialogs: pose 2 is reached by 5 and by 8, and only 8 clears the class choice.
void CVLMClient_Global::OnFrontArrival(int nPhase) {
  switch (nPhase) {
    case 5:
      m_GUI_Mgr.m_LoginChain.SelectRole().Show(1);
      break;
    case 6:
      // The state may have moved past the login while the camera was flying back, and the server
      // list must not open then.
      if (m_nState <= F_LOGIN) m_GUI_Mgr.m_LoginChain.ShowServerList();
      break;
    case 7:
      m_GUI_Mgr.m_LoginChain.CreateClassSelect().Show(1);
      break;
    case 8:
      m_GUI_Mgr.m_LoginChain.CreateClassSelect().m_nChoice = -1;
      m_GUI_Mgr.m_LoginChain.SelectRole().Show(1);
      break;
    case 9:
      m_GUI_Mgr.m_LoginChain.CreateRole().ShowAfterZoom();
      break;
    case 10:
      m_GUI_Mgr.m_LoginChain.CreateRole().ResetAndOpenClassSelect();
      break;
    default:
      break;
  }
}

void CVLMClient_Global::StartLoginToRoles() { StartFrontMove(5); }
void CVLMClient_Global::StartRolesToLogin() { StartFrontMove(6); }
void CVLMClient_Global::StartRolesToClasses() { StartFrontMove(7); }
void CVLMClient_Global::FlyToRoleView() { StartFrontMove(8); }
void CVLMClient_Global::FlyBackFromEntry() { StartFrontMove(10); }

void CVLMClient_Global::StartClassCloseUp(const D3DXVECTOR3* pEye, const D3DXVECTOR3* pLookAt) {
  if (pEye != nullptr) m_vPose4Eye = *pEye;
  if (pLookAt != nullptr) m_vPose4At = *pLookAt;
  StartFrontMove(9);
}

void CVLMClient_Global::SetState(int nState) {
  // Move 6, the flight back to the login pose, survives a state change. Any other phase snaps to
  // pose 1, or to pose 2 for the role selection.
  if (m_nFrontPhase != 6) m_nFrontPhase = 1;
  if (nState == F_SELECTROLE) {
    m_nFrontPhase = 2;
    // Coming from F_CONNECTED, the phase 2 just set is replaced by move 5, so the camera flies
    // from pose 1 to pose 2 instead of jumping there.
    if (m_nState == F_CONNECTED) StartLoginToRoles();
  }
  // The login music stops only on the step from a state below F_GAME into the range F_GAME to
  // F_ENTERCHALLENGE. IsValidMP3 checks the stored pointer before it is used.
  if (m_pLoginMusic != nullptr && m_SoundMgr.IsValidMP3(m_pLoginMusic) != 0 && nState >= F_GAME &&
      nState <= F_ENTERCHALLENGE && m_nState < F_GAME) {
    m_pLoginMusic->Stop();
  }
  if ((m_nState == F_CHALLENGE || m_nState == F_ENTERCHALLENGE) && (nState == F_GAME || nState == F_WAITMAPLOADING)) {
    m_Challenge.Leave();
  }
  m_dwFramesInState = 0;
  m_PickList.clear();
  m_pPickMapItem = nullptr;
  // Every change of the game state is logged on stderr.
  if (nState != m_nState) fprintf(stderr, "state %d\n", nState);
  // The base call comes last because the tests above need m_nState to still hold the state being
  // left.
  CVLMClient_Core_Global::SetState(nState);
}

// ---- window modes ----

void CVLMClient_Global::SetClientSize(int nWidth, int nHeight) {
  if (nWidth == m_nClientSize[0] && nHeight == m_nClientSize[1]) return;
  m_nClientSize[0] = nWidth;
  m_nClientSize[1] = nHeight;
  // Besides releasing the device's resources, DeviceLost reads the screen size again, and the
  // calculations below depend on it.
  DeviceLost();
  if (m_bFullWindow != 0) {
    // The factor is the client size over the screen size: 960 on a screen 1920 wide gives 0.5.
    m_fRenderScale[0] = m_nScreenSize[0] > 0 ? static_cast<float>(nWidth) / static_cast<float>(m_nScreenSize[0]) : 1.0f;
    m_fRenderScale[1] =
        m_nScreenSize[1] > 0 ? static_cast<float>(nHeight) / static_cast<float>(m_nScreenSize[1]) : 1.0f;
  } else {
    int W = std::min(nWidth + m_nBorderSize[0], m_nScreenSize[0]);
    int H = std::min(nHeight + m_nBorderSize[1], m_nScreenSize[1]);
    const int x = std::max(0, (m_nScreenSize[0] - W) / 2);
    // The taskbar counts as part of the height to be centred: H = 800 with a taskbar of 40 on a
    // screen of 1080 gives y = (1080 - 840) / 2 = 120.
    const int y = std::max(0, (m_nScreenSize[1] - (H + m_nTaskbarSize[1])) / 2);
    if (H >= m_nScreenSize[1]) H = m_nScreenSize[1] - m_nTaskbarSize[1];
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, x, y, W, H, SWP_SHOWWINDOW);
    RECT client{0, 0, 0, 0};
    // The size is read back because the clamping above can leave a client area smaller than
    // requested.
    GetClientRect(m_hWnd, &client);
    m_nClientSize[0] = client.right - client.left;
    m_nClientSize[1] = client.bottom - client.top;
    RECT window{0, 0, 0, 0};
    GetWindowRect(m_hWnd, &window);
    // If the window did not take the requested rectangle, the mode is marked as pending. Zeroing
    // the client size keeps a later call with the same size from being dropped by the first test,
    // and the device is not reset on this path.
    if (window.left != x || window.top != y || window.right - window.left != W || window.bottom - window.top != H) {
      m_bPendingWindowMode = 1;
      m_nClientSize[0] = m_nClientSize[1] = 0;
      return;
    }
  }
  ApplyRenderSize(m_nClientSize[0], m_nClientSize[1]);
}

// Callers must have run DeviceLost first, as Direct3D 9 refuses a reset while default-pool
// resources exist. The back buffer size is stored before DeviceReset, which sets the viewport from
// it.
void CVLMClient_Global::ApplyRenderSize(int nWidth, int nHeight) {
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    graphics->m_Present.BackBufferWidth = static_cast<UINT>(std::max(1, nWidth));
    graphics->m_Present.BackBufferHeight = static_cast<UINT>(std::max(1, nHeight));
    m_dwHalfSize[0] = graphics->m_Present.BackBufferWidth / 2;
    m_dwHalfSize[1] = graphics->m_Present.BackBufferHeight / 2;
  }
  DeviceReset();
  m_GUI_Mgr.SetScreenSize(nWidth, nHeight);
}

void CVLMClient_Global::SetFullWindow(int bOn, int bForce) {
  if (bForce == 0 && bOn == m_bFullWindow) return;
  m_bFullWindow = bOn != 0 ? 1 : 0;
  LONG style = GetWindowLongW(m_hWnd, GWL_STYLE);
  RECT expected{0, 0, 0, 0};
  if (m_bFullWindow != 0) {
    // Clears the caption, system menu and minimise box, then sets the popup style and puts the
    // minimise box back. The framed branch below does the reverse.
    style = static_cast<LONG>((static_cast<DWORD>(style) & 0xFF35FFFFu) | 0x80020000u);
    SetWindowLongW(m_hWnd, GWL_STYLE, style);
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_nScreenSize[0], m_nScreenSize[1], SWP_NOZORDER | SWP_SHOWWINDOW);
    expected = RECT{0, 0, m_nScreenSize[0], m_nScreenSize[1]};
    m_fRenderScale[0] =
        m_nScreenSize[0] > 0 ? static_cast<float>(m_nClientSize[0]) / static_cast<float>(m_nScreenSize[0]) : 1.0f;
    m_fRenderScale[1] =
        m_nScreenSize[1] > 0 ? static_cast<float>(m_nClientSize[1]) / static_cast<float>(m_nScreenSize[1]) : 1.0f;
  } else {
    style = static_cast<LONG>((static_cast<DWORD>(style) & 0x7FFDFFFFu) | 0x00CA0000u);
    SetWindowLongW(m_hWnd, GWL_STYLE, style);
    const int x = std::max(0, (m_nScreenSize[0] - m_nClientSize[0] - m_nBorderSize[0]) / 2);
    const int y = std::max(0, (m_nScreenSize[1] - m_nClientSize[1] - m_nBorderSize[1] - m_nTaskbarSize[1]) / 2);
    const int W = m_nClientSize[0] + m_nBorderSize[0];
    const int H = m_nClientSize[1] + m_nBorderSize[1];
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, x, y, W, H, SWP_SHOWWINDOW);
    expected = RECT{x, y, x + W, y + H};
    m_fRenderScale[0] = m_fRenderScale[1] = 1.0f;
  }
  const int width = m_nClientSize[0], height = m_nClientSize[1];
  // A zero width gets SetClientSize past its test for an unchanged size, so the device is reset
  // for the new mode even when the size stays the same.
  m_nClientSize[0] = 0;
  SetClientSize(width, height);
  RECT window{0, 0, 0, 0};
  GetWindowRect(m_hWnd, &window);
  if (window.left != expected.left || window.top != expected.top || window.right != expected.right ||
      window.bottom != expected.bottom) {
    m_bPendingWindowMode = 1;
  }
}

void CVLMClient_Global::OnMaximize() {
  if (m_nClientSize[0] == 0 || m_nClientSize[1] == 0) return;
  // Half the total side border moves the window up and left, so a border total of 16 gives -8, -8
  // and the left edge of the frame lies off the screen.
  SetWindowPos(m_hWnd, nullptr, -m_nBorderSize[0] / 2, -m_nBorderSize[0] / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The size is remembered only when coming from state 1. A repeated maximise would otherwise
  // overwrite it with the maximised size.
  if (m_nSizeState == 1) {
    m_nRestoreSize[0] = m_nClientSize[0];
    m_nRestoreSize[1] = m_nClientSize[1];
  }
  m_nSizeState = 2;
  RECT client{0, 0, 0, 0};
  GetClientRect(m_hWnd, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width != m_nClientSize[0] || height != m_nClientSize[1]) {
    DeviceLost();
    ApplyRenderSize(width, height);
    m_nClientSize[0] = width;
    m_nClientSize[1] = height;
  }
}

void CVLMClient_Global::OnRestore() {
  if (m_nSizeState != 2 || (m_nClientSize[0] == 0 && m_nClientSize[1] == 0)) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(m_hWnd, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width == m_nClientSize[0] && height == m_nClientSize[1]) return;
  DeviceLost();
  // The device is first matched to the window as it now stands. The remembered size is requested
  // afterwards if it differs, which can mean a second reset.
  ApplyRenderSize(width, height);
  m_nClientSize[0] = width;
  m_nClientSize[1] = height;
  if (width != m_nRestoreSize[0] || height != m_nRestoreSize[1]) SetClientSize(m_nRestoreSize[0], m_nRestoreSize[1]);
  if (m_Config.GetFlag(3) != 0) SetFullWindow(1, 1);
  m_nSizeState = 1;
}

// ---- device loss ----

void CVLMClient_Global::DeviceLost() {
  m_nScreenSize[0] = GetSystemMetrics(SM_CXSCREEN);
  m_nScreenSize[1] = GetSystemMetrics(SM_CYSCREEN);
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeviceLost();
  m_GUI_Mgr.DeviceLost();
  m_RenderTexture.Release();
  m_SecondTexture.Release();
  m_Compositor.Device_Lost();
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->DeviceLost();
}

// Returns 0 without rebuilding anything if there is no graphics object or its reset fails. The
// viewport and GUI camera are set before the other holders of device resources rebuild theirs.
int CVLMClient_Global::DeviceReset() {
  ++m_dwResetCount;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->Reset() == 0) return 0;
  graphics->SetViewport(0, 0, graphics->m_Present.BackBufferWidth, graphics->m_Present.BackBufferHeight);
  m_GUICamera.SetScreenOrtho(1.0f);
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeviceRest();
  m_GUI_Mgr.DeviceReset();
  // If the 32-bit float render target cannot be created, m_bShadow is cleared and the reset still
  // counts as successful.
  if (m_RenderTexture.Create(512, 512, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT) == 0) m_bShadow = 0;
  m_Compositor.Device_Rest();
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->DeviceRest();
  return 1;
}

int CVLMClient_Global::ResetDevice() {
  DeviceLost();
  return DeviceReset();
}

// Turns effect 0 off whatever the configuration says; ApplyPostEffects takes it from configuration
// flag 1 again.
void CVLMClient_Global::ResetPostEffects() {
  m_bShadow = 0;
  m_Compositor.SetEffect(0, 0);
}

void CVLMClient_Global::ApplyPostEffects() { m_Compositor.SetEffect(0, m_Config.GetFlag(1)); }

// Draws and presents one complete frame by itself. The sprites and the render pool must be
// processed before End, or what the loading screen queued would miss the frame.
void CVLMClient_Global::DrawLoadingFrame(int bOn) {
  if (bOn == 0) return;
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  graphics.Fill(0, 0, 1, 0xFF000000);
  graphics.Begin();
  m_GUI_Mgr.LoadingMap().Draw(0.0, 0, nullptr);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  CRXGraphics_RenderPool::getSingleton().Process();
  graphics.End();
  graphics.Swap(nullptr, nullptr);
}
