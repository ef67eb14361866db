// The front-end camera's moves and phases, and the window modes with their render-scale
// factors.
#include <cmath>

#include "RXGraphics.h"
#include "VLClient_Engine.h"

namespace {

// Distinct poses: the login view, the role view, the class view.
void SetPoses(CVLMClient_Global& g) {
  g.m_Map.m_vPoseEye[0] = D3DXVECTOR3(0.0f, 5.0f, -30.0f);
  g.m_Map.m_vPoseAt[0] = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  g.m_Map.m_vPoseEye[1] = D3DXVECTOR3(30.0f, 5.0f, -30.0f);
  g.m_Map.m_vPoseAt[1] = D3DXVECTOR3(30.0f, 1.0f, 0.0f);
  g.m_Map.m_vPoseEye[2] = D3DXVECTOR3(30.0f, 5.0f, -20.0f);
  g.m_Map.m_vPoseAt[2] = D3DXVECTOR3(30.0f, 2.0f, 0.0f);
  g.m_bFrontEndScene = 1;
}

void ExpectVec(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

// Each move: its start, its duration from the distance of the eyes, a midway frame, the
// arrival's phase, pose and dialog.
TEST(VLClientCamera, FrontEndMovesRunTheirPathsAndArrive) {
  CVLMClient_Global& g = g_Global;
  SetPoses(g);
  const D3DXVECTOR3 eye4(34.0f, 3.0f, -14.0f), at4(34.0f, 2.0f, -10.0f);
  struct Case {
    int phase;
    int from;  // pose the move starts from
    int to;
    double duration;
    int arrival;
  };
  const Case cases[] = {
      {5, 1, 2, 30.0 / 30.0, 2}, {6, 2, 1, 30.0 / 30.0, 1},  {7, 2, 3, 10.0 / 10.0, 3},
      {8, 3, 2, 10.0 / 10.0, 2}, {9, 3, 4, 2.0 * std::sqrt(16.0f + 4.0f + 36.0f) / 10.0, 4},
      {10, 4, 3, 2.0 * std::sqrt(16.0f + 4.0f + 36.0f) / 10.0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    g.m_GUI_Mgr.m_LoginChain.SelectRole().Show(0);
    g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().Show(0);
    g.m_GUI_Mgr.m_LoginChain.CreateRole().Show(0);
    g.m_GUI_Mgr.m_LoginChain.ServerList().Show(0);
    g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().m_nChoice = 3;
    switch (c.phase) {
      case 5: g.StartLoginToRoles(); break;
      case 6: g.StartRolesToLogin(); break;
      case 7: g.StartRolesToClasses(); break;
      case 8: g.FlyToRoleView(); break;
      case 9: g.StartClassCloseUp(&eye4, &at4); break;
      default: g.FlyBackFromEntry(); break;
    }
    EXPECT_EQ(g.m_nFrontPhase, c.phase);
    EXPECT_NEAR(g.m_dFrontDuration, c.duration, 1e-5);
    D3DXVECTOR3 fromEye, fromAt, toEye, toAt;
    g.FrontPose(c.from, &fromEye, &fromAt);
    g.FrontPose(c.to, &toEye, &toAt);
    // The first frame starts the clock at 0; then half the duration is halfway.
    g.BuildCamera(0.25);
    ExpectVec(g.m_Camera.m_Eye, fromEye);
    g.BuildCamera(c.duration / 2.0);
    ExpectVec(g.m_Camera.m_Eye, fromEye + (toEye - fromEye) * 0.5f);
    ExpectVec(g.m_Camera.m_At, fromAt + (toAt - fromAt) * 0.5f);
    EXPECT_EQ(g.m_nFrontPhase, c.phase);
    g.BuildCamera(c.duration);
    EXPECT_EQ(g.m_nFrontPhase, c.arrival);
    ExpectVec(g.m_Camera.m_Eye, toEye);
    ExpectVec(g.m_Camera.m_At, toAt);
    EXPECT_EQ(g.m_dFrontTime, -1.0);
    switch (c.phase) {
      case 5: EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.SelectRole().IsShow(), 1); break;
      case 6: EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.ServerList().IsShow(), 1); break;  // game state 0
      case 7: EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().IsShow(), 1); break;
      case 8:
        EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.SelectRole().IsShow(), 1);
        EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().m_nChoice, -1);
        break;
      case 9:
        EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateRole().IsShow(), 1);
        EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().m_nChoice, -1);
        break;
      default: EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().IsShow(), 1); break;
    }
    // The front-end projection.
    EXPECT_NE(g.m_Camera.m_Proj._11, 0.0f);
  }
}

TEST(VLClientCamera, EqualEyesEndAMoveInItsFirstFrame) {
  CVLMClient_Global& g = g_Global;
  SetPoses(g);
  g.m_Map.m_vPoseEye[1] = g.m_Map.m_vPoseEye[0];
  g.StartLoginToRoles();
  EXPECT_EQ(g.m_dFrontDuration, 0.0);
  g.BuildCamera(0.0);
  EXPECT_EQ(g.m_nFrontPhase, 2);
}

// Back to the login view while connected (state 3 and above) does not offer the server
// list on arrival.
TEST(VLClientCamera, TheServerListComesBackOnlyBeforeConnecting) {
  CVLMClient_Global& g = g_Global;
  SetPoses(g);
  for (int state : {F_LOGIN, F_WAITTINGCONNECT, F_CONNECTED}) {
    SCOPED_TRACE(state);
    g.CVLMClient_Core_Global::SetState(state);
    g.m_GUI_Mgr.m_LoginChain.ServerList().Show(0);
    g.StartRolesToLogin();
    g.BuildCamera(0.0);
    g.BuildCamera(10.0);
    EXPECT_EQ(g.m_nFrontPhase, 1);
    EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.ServerList().IsShow(), state <= F_LOGIN ? 1 : 0);
  }
}

// The role screen from the connected login view animates; from anywhere else it jumps.
// Any other change resets the phase to the login view, except a move back to it.
TEST(VLClientCamera, SetStateDrivesThePhase) {
  CVLMClient_Global& g = g_Global;
  SetPoses(g);
  g.SetState(F_CONNECTED);
  g.SetState(F_SELECTROLE);
  EXPECT_EQ(g.m_nFrontPhase, 5);
  EXPECT_EQ(g.GetState(), F_SELECTROLE);
  g.SetState(F_LOGIN);
  EXPECT_EQ(g.m_nFrontPhase, 1);
  g.SetState(F_SELECTROLE);
  EXPECT_EQ(g.m_nFrontPhase, 2);
  g.StartRolesToLogin();
  g.SetState(F_LOGIN);
  EXPECT_EQ(g.m_nFrontPhase, 6);
  g.m_dwFramesInState = 40;
  g.SetState(F_WAITTINGCONNECT);
  EXPECT_EQ(g.m_dwFramesInState, 0u);
}

// The world camera follows the hero; outside the world the target is (0, 1, 0).
TEST(VLClientCamera, TheWorldCameraTargetsFollowTheState) {
  CVLMClient_Global& g = g_Global;
  g.m_bFrontEndScene = 0;
  g.CVLMClient_Core_Global::SetState(F_WAITMAPLOADING);
  g.m_Camera.m_vTarget = D3DXVECTOR3(5.0f, 5.0f, 5.0f);
  g.BuildCamera(0.1);
  ExpectVec(g.m_Camera.m_vTarget, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
}

// Framed and full-window modes: styles, window rectangles and the render-scale factors.
TEST(VLClientWindow, FullWindowAndFramedModes) {
  vlt::Engine engine("window_modes");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  const int sw = g.m_nScreenSize[0], sh = g.m_nScreenSize[1];
  ASSERT_GT(sw, 0);
  g.SetFullWindow(1, 0);
  LONG style = GetWindowLongW(g.m_hWnd, GWL_STYLE);
  EXPECT_NE(static_cast<DWORD>(style) & WS_POPUP, 0u);
  EXPECT_EQ(static_cast<DWORD>(style) & WS_CAPTION, 0u);
  EXPECT_NE(static_cast<DWORD>(style) & WS_MAXIMIZEBOX, 0u);
  RECT window{0, 0, 0, 0};
  GetWindowRect(g.m_hWnd, &window);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right, sw);
  EXPECT_EQ(window.bottom, sh);
  // Rendering at a smaller size over the whole screen scales the input.
  g.SetClientSize(800, 600);
  EXPECT_FLOAT_EQ(g.m_fRenderScale[0], 800.0f / static_cast<float>(sw));
  EXPECT_FLOAT_EQ(g.m_fRenderScale[1], 600.0f / static_cast<float>(sh));
  EXPECT_EQ(CRXGraphics::getSingleton().m_Present.BackBufferWidth, 800u);
  EXPECT_EQ(CRXGraphics::getSingleton().m_Present.BackBufferHeight, 600u);
  EXPECT_EQ(g.m_dwHalfSize[0], 400u);
  // Forced: the same mode is applied again.
  const DWORD resets = g.m_dwResetCount;
  g.SetFullWindow(1, 1);
  EXPECT_GT(g.m_dwResetCount, resets);
  // Framed again: caption, factors 1, the window centred around the client size.
  g.SetFullWindow(0, 1);
  style = GetWindowLongW(g.m_hWnd, GWL_STYLE);
  EXPECT_NE(static_cast<DWORD>(style) & WS_CAPTION, 0u);
  EXPECT_EQ(static_cast<DWORD>(style) & WS_POPUP, 0u);
  EXPECT_FLOAT_EQ(g.m_fRenderScale[0], 1.0f);
  EXPECT_FLOAT_EQ(g.m_fRenderScale[1], 1.0f);
  RECT client{0, 0, 0, 0};
  GetClientRect(g.m_hWnd, &client);
  if (g.m_bPendingWindowMode == 0) {
    EXPECT_EQ(client.right - client.left, g.m_nClientSize[0]);
    EXPECT_EQ(client.bottom - client.top, g.m_nClientSize[1]);
  }
  // Without a change nothing happens.
  const DWORD again = g.m_dwResetCount;
  g.SetFullWindow(0, 0);
  EXPECT_EQ(g.m_dwResetCount, again);
}

// Maximising with an unknown client size does nothing; restoring an unchanged client
// rectangle keeps the maximised state.
TEST(VLClientWindow, MaximiseAndRestoreEdges) {
  vlt::Engine engine("window_max");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  const int width = g.m_nClientSize[0], height = g.m_nClientSize[1];
  g.m_nClientSize[0] = g.m_nClientSize[1] = 0;
  g.OnMaximize();
  EXPECT_EQ(g.m_nSizeState, 1);
  g.m_nClientSize[0] = width;
  g.m_nClientSize[1] = height;
  g.OnMaximize();
  EXPECT_EQ(g.m_nSizeState, 2);
  EXPECT_EQ(g.m_nRestoreSize[0], width);
  EXPECT_EQ(g.m_nRestoreSize[1], height);
  RECT client{0, 0, 0, 0};
  GetClientRect(g.m_hWnd, &client);
  g.m_nClientSize[0] = client.right - client.left;
  g.m_nClientSize[1] = client.bottom - client.top;
  g.OnRestore();
  EXPECT_EQ(g.m_nSizeState, 2);
}

// A click during a flight skips it: the next frame arrives at the target pose and shows
// what the arrival shows; a click at rest changes nothing of the camera.
TEST(VLClientCamera, AClickSkipsAFlight) {
  CVLMClient_Global& g = g_Global;
  SetPoses(g);
  const D3DXVECTOR3 eye4(34.0f, 3.0f, -14.0f), at4(34.0f, 2.0f, -10.0f);
  g.m_GUI_Mgr.m_LoginChain.CreateRole().Show(0);
  g.m_nFrontPhase = 3;
  g.StartClassCloseUp(&eye4, &at4);
  g.BuildCamera(0.016);
  ASSERT_EQ(g.m_nFrontPhase, 9);
  g.OnLButtonDown(MK_LBUTTON, MAKELPARAM(400, 300));
  g.BuildCamera(0.016);
  EXPECT_EQ(g.m_nFrontPhase, 4);
  ExpectVec(g.m_Camera.m_Eye, eye4);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateRole().IsShow(), 1);
  // Skipped before its first frame, too.
  g.StartFrontMove(10);
  g.OnLButtonDown(MK_LBUTTON, MAKELPARAM(400, 300));
  g.BuildCamera(0.016);
  EXPECT_EQ(g.m_nFrontPhase, 3);
  // At rest a click leaves the pose.
  g.OnLButtonDown(MK_LBUTTON, MAKELPARAM(400, 300));
  g.BuildCamera(0.016);
  EXPECT_EQ(g.m_nFrontPhase, 3);
  g.m_GUI_Mgr.m_LoginChain.CreateRole().Show(0);
  g.m_GUI_Mgr.m_LoginChain.CreateClassSelect().Show(0);
  g.m_nFrontPhase = 1;
}
