// The GUI 3-D effect holder: table rows, counted and endless plays, the switch from the
// first frame range to the repeated second one, scale, the control's screen position and
// the cameras it borrows.
#include <climits>

#include "EffectTest.h"
#include "RXGUI_Control.h"
#include "RXGUI_Dialog.h"
#include "RXGraphics.h"
#include "TableSupport.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_GUIEffect.h"
#include "d3dx9math.h"

namespace {

using efftest::Effects;

class GUIEffects : public Effects {
protected:
  void SetUp() override {
    Effects::SetUp();
    tzt::TableText t = tzt::TableText::WithColumns(9);
    t.Row({L"1", L"model/none", L"1", L"0", L"30", L"0", L"0"});
    t.Row({L"2", L"model/none", L"2", L"0", L"15", L"16", L"30"});
    ASSERT_TRUE(tzt::WriteTable("table/client/GUIEffectRes.txt", t));
    ASSERT_TRUE(g_Global.m_TableGUIEffectRes.Init());
    ASSERT_EQ(g_Global.m_TableGUIEffectRes.Size(), 2u);
  }
  void TearDown() override {
    g_Global.m_TableGUIEffectRes.Quit();
    Effects::TearDown();
  }
  // Draws until the effect stops (at most n frames); the frames drawn while playing.
  static int DrawUntilStopped(CVLMClient_GUIEffect& e, double dt, int n) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
      const double before = e.m_dTime;
      e.Draw(dt);
      if (e.m_bPlaying == 0) break;
      EXPECT_EQ(e.m_dTime, before + dt);
      ++drawn;
    }
    return drawn;
  }
};

TEST_F(GUIEffects, PlaysCountedAndEndless) {
  CVLMClient_GUIEffect e;
  EXPECT_EQ(e.m_nID, 0);
  EXPECT_EQ(e.m_bPlaying, 0);
  EXPECT_EQ(e.m_fScale, 1.0f);
  // An id without a row: idle.
  EXPECT_EQ(e.Play(99, nullptr, 1, 0), 0);
  EXPECT_EQ(e.m_nID, 0);
  EXPECT_EQ(e.m_bPlaying, 0);
  // Two plays of a 1-second effect: drawn for 2 s (times 0 to 2.0 in steps of 1/8), then
  // stopped and finished.
  ASSERT_NE(e.Play(1, nullptr, 1, 2), 0);
  EXPECT_EQ(e.m_nID, 1);
  EXPECT_EQ(e.m_bPlaying, 1);
  EXPECT_EQ(e.m_Model.m_vScale, D3DXVECTOR3(1.0f, 1.0f, 0.01f));
  int first = 0, last = 0;
  e.GetRange(&first, &last);
  EXPECT_EQ(first, INT_MAX);
  EXPECT_EQ(last, INT_MAX);
  e.m_Model.m_dAnimLength = 1.0;
  EXPECT_EQ(DrawUntilStopped(e, 0.125, 100), 17);
  EXPECT_EQ(e.m_bPlaying, 0);
  EXPECT_EQ(e.IsFinished(), 1);
  // Nothing happens until the next Play.
  const double t = e.m_dTime;
  e.Draw(0.125);
  EXPECT_EQ(e.m_dTime, t);
  // Endless, and a counted play whose length is not known yet: never stop by themselves.
  const struct {
    int loops;
    double length;
  } endless[] = {{0, 1.0}, {3, 0.0}};
  for (const auto& c : endless) {
    ASSERT_NE(e.Play(1, nullptr, 1, c.loops), 0);
    EXPECT_EQ(e.m_dTime, 0.0);
    e.m_Model.m_dAnimLength = c.length;
    EXPECT_EQ(DrawUntilStopped(e, 0.125, 200), 200) << c.loops;
    EXPECT_EQ(e.IsFinished(), 0);
  }
  e.Stop();
  EXPECT_EQ(e.m_bPlaying, 0);
  EXPECT_EQ(DrawUntilStopped(e, 0.125, 5), 0);
}

// Mode 2 without a count: frames 0 to 15 once (0.5 s at 30 a second), then 16 to 30 over
// and over; with a count every frame plays.
TEST_F(GUIEffects, FirstRangeOnceThenTheSecondRepeats) {
  CVLMClient_GUIEffect e;
  ASSERT_NE(e.Play(2, nullptr, 0, 0), 0);
  EXPECT_EQ(e.m_nMode, 2);
  int first = 0, last = 0;
  for (int frame = 0; frame < 5; ++frame) {  // times 0 to 0.5
    e.Draw(0.125);
    e.GetRange(&first, &last);
    EXPECT_EQ(first, 0) << frame;
    EXPECT_EQ(last, 15) << frame;
    EXPECT_EQ(e.m_bLooping, 0);
  }
  e.Draw(0.125);  // at 0.625 the first range is over: the second starts at time 0
  EXPECT_EQ(e.m_bLooping, 1);
  EXPECT_EQ(e.m_Model.m_dTime, 0.0);
  EXPECT_EQ(e.m_dTime, 0.125);
  e.GetRange(&first, &last);
  EXPECT_EQ(first, 16);
  EXPECT_EQ(last, 30);
  for (int frame = 0; frame < 20; ++frame) e.Draw(0.125);  // it stays in the second range
  EXPECT_EQ(e.m_bLooping, 1);
  EXPECT_EQ(e.m_dTime, 21 * 0.125);
  ASSERT_NE(e.Play(2, nullptr, 0, 1), 0);
  EXPECT_EQ(e.m_bLooping, 0);
  e.GetRange(&first, &last);
  EXPECT_EQ(first, INT_MAX);
  EXPECT_EQ(last, INT_MAX);
}

TEST_F(GUIEffects, ScaleControlPositionAndCameras) {
  CVLMClient_GUIEffect e;
  const float scales[] = {0.0f, -1.0f};
  for (float s : scales) {
    e.SetScale(s);
    EXPECT_EQ(e.m_fScale, 1.0f) << s;
  }
  CRXGUI_Dialog dialog;
  dialog.m_nX = 100;
  dialog.m_nY = 50;
  CRXGUI_Control control;
  control.m_nX = 10;
  control.m_nY = 20;
  control.m_pDialog = &dialog;
  ASSERT_NE(e.Play(1, &control, 1, 0), 0);
  e.SetOffset(3.0f, 4.0f);
  CRXGraphics_Envionment& env = engine.m_pGraphics->m_Envionment;
  CRXGraphics_Camera scene;
  env.m_pCamera = &scene;
  CVLMClient_Core_3DObj::ms_pSceneCamera = &scene;
  const D3DXMATRIX guiProj = g_Global.m_GUICamera.m_Proj;
  e.Draw(0.1);
  EXPECT_EQ(e.m_Model.m_vPos, D3DXVECTOR3(113.0f, -74.0f, 0.0f));
  // Scale 2: the point in the halved screen; the shared GUI camera is left as it was.
  e.SetScale(2.0f);
  EXPECT_EQ(e.m_fScale, 2.0f);
  e.Draw(0.1);
  EXPECT_EQ(e.m_Model.m_vPos, D3DXVECTOR3(56.5f, -37.0f, 0.0f));
  EXPECT_EQ(std::memcmp(&g_Global.m_GUICamera.m_Proj, &guiProj, sizeof guiProj), 0);
  EXPECT_EQ(env.m_pCamera, &scene);
  EXPECT_EQ(CVLMClient_Core_3DObj::ms_pSceneCamera, &scene);
  // A control without a parent: its own position.
  control.m_pDialog = nullptr;
  e.SetScale(1.0f);
  e.Draw(0.1);
  EXPECT_EQ(e.m_Model.m_vPos, D3DXVECTOR3(13.0f, -24.0f, 0.0f));
  // Without a control the model stays where it was last put; Play resets the scale.
  ASSERT_NE(e.Play(1, nullptr, 1, 0), 0);
  EXPECT_EQ(e.m_fScale, 1.0f);
  EXPECT_EQ(e.m_fOffsetX, 0.0f);
  e.m_Model.SetPos(7.0f, 8.0f, 9.0f);
  e.Draw(0.1);
  EXPECT_EQ(e.m_Model.m_vPos, D3DXVECTOR3(7.0f, 8.0f, 9.0f));
  EXPECT_EQ(env.m_pCamera, &scene);
  e.Release();
  EXPECT_EQ(e.m_nID, 0);
  EXPECT_EQ(e.m_pControl, nullptr);
  env.m_pCamera = nullptr;
}

// The GUI camera puts a model at (x, -y, 0) on the screen pixel (x, y), so an effect lies on
// its control; with a scale, (x / s, -y / s, 0) is that pixel too.
TEST_F(GUIEffects, TheGuiCameraPutsTheControlsPointOnItsPixel) {
  CRXGraphics* graphics = engine.m_pGraphics;
  ASSERT_NE(graphics, nullptr);
  graphics->SetViewport(0, 0, graphics->m_Present.BackBufferWidth, graphics->m_Present.BackBufferHeight);
  const float w = static_cast<float>(graphics->m_Present.BackBufferWidth);
  const float h = static_cast<float>(graphics->m_Present.BackBufferHeight);
  ASSERT_GT(w, 200.0f);
  struct Case {
    float scale, x, y;
  } cases[] = {{1.0f, 113.0f, 74.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, w - 1.0f, h - 1.0f}, {2.0f, 113.0f, 74.0f},
               {0.5f, 40.0f, 30.0f}};
  for (const Case& c : cases) {
    CVLMClient_Core_Camera camera;
    camera.SetScreenOrtho(c.scale);
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    D3DXVECTOR3 screen, at(c.x / c.scale, -c.y / c.scale, 0.0f);
    ASSERT_NE(D3DXVec3Project(&screen, &at, &graphics->m_Viewport, &camera.m_Proj, &camera.m_View, &world), nullptr);
    EXPECT_NEAR(screen.x, c.x, 0.5f) << c.scale << " " << c.x;
    EXPECT_NEAR(screen.y, c.y, 0.5f) << c.scale << " " << c.y;
    EXPECT_GT(screen.z, 0.0f);
    EXPECT_LT(screen.z, 1.0f);
  }
}

}  // namespace
