// The model view and the preview manager's render passes, in the offline world on the
// recording back end: which items are previewed and how (the fashion and the mount looks,
// the refusal by the hero's type), the pose buttons, closing, dragging the camera within its
// pitch limits, the layout on a resize, and the passes that draw a model into a rectangle
// (viewport, clears, the preview camera in the scene camera's place for the draw and the
// scene camera back after it); the hero's soul model standing in for its own preview.
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Modal.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_ModelView.h"

namespace {

constexpr DWORD kFashion41 = 541001, kFashion42 = 542001, kFashion43 = 543001, kEquip44 = 544001;
constexpr DWORD kMount = 701001, kConsumable = 301001;
constexpr WORD kClick = 1101;

class ModelView : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>(std::string("modelview_") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              true);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // map 1 with the offline hero (type 101001: type index 1)
    ASSERT_NE(g.m_pHero, nullptr);
    const std::u16string rows = u"1550\t穿不上\t1\r\n";
    {
      std::ofstream file(m_pEngine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
      file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
    }
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    ASSERT_NE(g.m_GUI_Mgr.m_ModalChain.m_pModelView, nullptr);
  }
  void TearDown() override {
    g.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
    m_pEngine.reset();
  }
  CVLMClient_GUI_ModelView& View() { return *g.m_GUI_Mgr.m_ModalChain.m_pModelView; }
  void Click(WORD control) {
    View().OnCommand(MAKEWPARAM(I_MODELVIEW, control), static_cast<long>(MAKELPARAM(0, kClick)));
  }
  bool PoseButtonsShown() {
    for (WORD id = 2; id <= 4; ++id) {
      CRXGUI_Control* button = View().Query(id);
      if (button == nullptr || button->m_bShow == 0) return false;
    }
    return true;
  }
  static long Point(int x, int y) { return static_cast<long>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); }
  // The recorded viewports and clears since the log was cleared.
  std::vector<tzp::D3D9Call> Recorded(const char* method) {
    std::vector<tzp::D3D9Call> out;
    for (const tzp::D3D9Call& call : m_pEngine->Raw())
      if (call.method == method) out.push_back(call);
    return out;
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  CVLMClient_Global& g = g_Global;
};

}  // namespace

// Only fashion of the sub-sorts 41 to 43 and mounts open the view; the hero of type index 1
// cannot try sub-sort 43 (text 1550 in red, the view stays closed); a fashion preview hides
// the pose buttons and shows the item, a mount preview rides it in pose 1 with the buttons.
TEST_F(ModelView, PreviewRulesByItemSortAndTheHerosType) {
  CVLMClient_GUI_ModelView& view = View();
  ASSERT_EQ(CVLMCommon_Animal::Index(g.m_pHero->GetTypeID()), 1);
  struct Case {
    DWORD dwType;
    bool bOpens;
  } cases[] = {{kEquip44, false}, {kConsumable, false}, {kFashion43, false}, {kFashion41, true}, {kFashion42, true},
               {kMount, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwType);
    view.Show(0);
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    view.Preview(c.dwType);
    EXPECT_EQ(view.m_bShow != 0, c.bOpens);
    EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), c.dwType == kFashion43 ? 1u : 0u);
  }
  // The refusal's text is red.
  g.m_GUI_Mgr.m_FlyTextTip.Clear();
  view.Show(0);
  view.Preview(kFashion43);
  ASSERT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 1u);
  EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.front()->dwColor, 0xff0000u);
  EXPECT_EQ(view.m_bShow, 0);

  // Fashion: a fresh copy of the hero wearing it, shown, the pose buttons hidden.
  view.Preview(kFashion41);
  CVLMClient_Modal* model = view.m_pModel;
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTypeID(), g.m_pHero->GetTypeID());
  EXPECT_EQ(model->m_dwID, g.m_pHero->m_dwID);
  EXPECT_EQ(model->m_dwFashionItemTypeID, kFashion41);
  EXPECT_EQ(model->m_dwFashionMode, 1u);
  EXPECT_FALSE(PoseButtonsShown());
  // The backdrop covers the GUI screen.
  const auto* backdrop = dynamic_cast<CRXGUI_Image*>(view.Query(CVLMClient_GUI_ModelView::C_BACKDROP));
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->m_dwDestWidth, g.m_GUI_Mgr.m_nScreenWidth);
  EXPECT_EQ(backdrop->m_dwDestHeight, g.m_GUI_Mgr.m_nScreenHeight);
  // A mount: a new model riding it in pose 1, the pose buttons shown.
  view.Preview(kMount);
  ASSERT_NE(view.m_pModel, nullptr);
  EXPECT_EQ(view.m_pModel->m_byMountGrade, 1);
  EXPECT_EQ(view.m_pModel->m_Zuoqi.m_dwItemTypeID, kMount);
  EXPECT_TRUE(PoseButtonsShown());
}

// Pose buttons 2, 3, 4 give the mount states 1, 3, 5 and mount again, but not for the state
// the model already has; other events and controls change nothing and every command is
// consumed; the close button and Esc hide the view and keep the model.
TEST_F(ModelView, PoseButtonsCloseAndEsc) {
  CVLMClient_GUI_ModelView& view = View();
  view.Preview(kMount);
  CVLMClient_Modal* model = view.m_pModel;
  ASSERT_NE(model, nullptr);
  const DWORD kMark = 0xBADu;
  Click(3);
  EXPECT_EQ(model->m_byMountGrade, 3);
  EXPECT_EQ(model->m_Zuoqi.m_dwItemTypeID, kMount);
  model->m_Zuoqi.m_dwActionFirst = kMark;  // a new mounting resets it
  Click(3);
  EXPECT_EQ(model->m_Zuoqi.m_dwActionFirst, kMark);
  // Another event, another control: nothing, but consumed.
  EXPECT_EQ(view.OnCommand(MAKEWPARAM(I_MODELVIEW, 4), static_cast<long>(MAKELPARAM(0, 1001))), 1);
  EXPECT_EQ(view.OnCommand(MAKEWPARAM(I_MODELVIEW, 9), static_cast<long>(MAKELPARAM(0, kClick))), 1);
  EXPECT_EQ(model->m_byMountGrade, 3);
  Click(4);
  EXPECT_EQ(model->m_byMountGrade, 5);
  EXPECT_NE(model->m_Zuoqi.m_dwActionFirst, kMark);
  EXPECT_EQ(model->m_Zuoqi.m_dwItemTypeID, kMount);
  Click(2);
  EXPECT_EQ(model->m_byMountGrade, 1);
  for (WORD id : {WORD(0), WORD(1), WORD(5)}) EXPECT_EQ(CVLMClient_GUI_ModelView::PoseState(id), 0) << id;

  // Esc hides the view while shown (consumed); hidden, it goes to the dialog.
  EXPECT_EQ(view.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(view.m_bShow, 0);
  EXPECT_EQ(view.m_pModel, model);  // kept until the next preview
  view.Preview(kMount);
  Click(0);
  EXPECT_EQ(view.m_bShow, 0);
  EXPECT_NE(view.m_pModel, nullptr);
}

// Dragging with the left button turns the camera by pi / 360 a pixel; the pitch stops at its
// limits; without the button the cursor turns nothing.
TEST_F(ModelView, DraggingTurnsTheCameraWithinThePitchLimits) {
  CVLMClient_GUI_ModelView& view = View();
  view.Preview(kFashion41);
  CVLMClient_Core_Camera& camera = view.m_Camera;
  EXPECT_FLOAT_EQ(camera.m_fDistance, 8.0f);
  EXPECT_FLOAT_EQ(camera.m_vTarget.y, 0.8f);
  const float yaw = camera.m_fYaw, pitch = camera.m_fPitch;
  view.OnMouseMove(0, Point(300, 300));
  EXPECT_FLOAT_EQ(camera.m_fYaw, yaw);
  view.OnLButtonDown(MK_LBUTTON, Point(300, 300));
  view.OnMouseMove(MK_LBUTTON, Point(340, 310));
  EXPECT_NEAR(camera.m_fYaw, yaw - 40 * 0.008726646f, 1e-5);
  EXPECT_NEAR(camera.m_fPitch, pitch + 10 * 0.008726646f, 1e-5);
  view.OnMouseMove(MK_LBUTTON, Point(340, 2000));
  EXPECT_FLOAT_EQ(camera.m_fPitch, CVLMClient_GUI_ModelView::msc_fPitchLimit);
  view.OnMouseMove(MK_LBUTTON, Point(340, 0));
  view.OnMouseMove(MK_LBUTTON, Point(340, 0));
  view.OnMouseMove(MK_LBUTTON, Point(340, 1));
  view.OnMouseMove(MK_LBUTTON, Point(340, 0));
  view.OnLButtonUp(0, Point(340, 0));
  view.OnLButtonDown(MK_LBUTTON, Point(340, 1500));
  view.OnMouseMove(MK_LBUTTON, Point(340, 0));
  EXPECT_FLOAT_EQ(camera.m_fPitch, -CVLMClient_GUI_ModelView::msc_fPitchLimit);
  view.OnLButtonUp(0, Point(340, 0));
  const float after = camera.m_fYaw;
  view.OnMouseMove(0, Point(100, 100));
  EXPECT_FLOAT_EQ(camera.m_fYaw, after);
}

// A resize stretches the backdrop to the new screen and keeps the buttons where they were
// relative to it; drawing the shown view renders the model over the whole screen, black
// behind it, then the buttons again, and gives the scene camera back unchanged.
TEST_F(ModelView, ResizeAndTheFullScreenPreview) {
  CVLMClient_GUI_ModelView& view = View();
  view.Preview(kMount);
  CRXGUI_Control* close = view.Query(CVLMClient_GUI_ModelView::C_CLOSE);
  ASSERT_NE(close, nullptr);
  // The centre keeps its place relative to the screen.
  const int halfW = static_cast<int>(close->Width() / 2), halfH = static_cast<int>(close->Height() / 2);
  const int expectX = static_cast<int>(std::trunc((close->m_nX + halfW) / 800.0 * 1280)) - halfW;
  const int expectY = static_cast<int>(std::trunc((close->m_nY + halfH) / 600.0 * 1024)) - halfH;
  view.SetSize(800, 600, 1280, 1024);
  const auto* backdrop = dynamic_cast<CRXGUI_Image*>(view.Query(CVLMClient_GUI_ModelView::C_BACKDROP));
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->m_dwDestWidth, 1280u);
  EXPECT_EQ(backdrop->m_dwDestHeight, 1024u);
  EXPECT_EQ(backdrop->m_rcClip.right - backdrop->m_rcClip.left, 1280);
  EXPECT_EQ(close->m_nX, expectX);
  EXPECT_EQ(close->m_nY, expectY);

  const D3DXVECTOR3 eye = g.m_Camera.m_Eye;
  const D3DXMATRIX proj = g.m_Camera.m_Proj;
  tzp::D3D9ClearCalls(m_pEngine->Device());
  CRXGUI_TextureCache::MAP cache;
  view.Draw(0.05, 0, &cache);
  EXPECT_EQ(view.m_nRendered, 1);
  EXPECT_DOUBLE_EQ(view.m_dFrameTime, 0.05);
  bool black = false;
  for (const tzp::D3D9Call& clear : Recorded("Clear")) {
    ASSERT_GE(clear.args.size(), 4u);
    if (clear.args[2] == (D3DCLEAR_ZBUFFER | D3DCLEAR_TARGET) && clear.args[3] == 0xFF000000u) black = true;
  }
  EXPECT_TRUE(black);
  EXPECT_EQ(g.m_Camera.m_Eye, eye);
  EXPECT_EQ(std::memcmp(&g.m_Camera.m_Proj, &proj, sizeof proj), 0);
  // The preview camera orbits its target at its distance.
  const D3DXVECTOR3 d = view.m_Camera.m_Eye - view.m_Camera.m_vTarget;
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 8.0f, 1e-4);
  // Hidden, or without a model, nothing is rendered.
  view.Show(0);
  view.Draw(0.05, 0, &cache);
  EXPECT_EQ(view.m_nRendered, 1);
}

// The four preview cameras look at (0, 0.9, 0) from 2.5, 3.0, 4.3 and 5.3; a pass draws into
// its rectangle (viewport, depth cleared alone) with the camera's perspective of the
// rectangle's aspect in the scene camera's place and gives the scene camera back; passes
// without a model run only where the manager says so.
TEST_F(ModelView, PreviewPassesDrawIntoTheirRectangle) {
  CVLMClient_GUI_ModelMgr& models = g.m_GUI_Mgr.m_ModelMgr;
  const float eyes[] = {2.5f, 3.0f, 4.3f, 5.3f};
  for (DWORD i = 0; i < CVLMClient_GUI_ModelMgr::msc_dwCameras; ++i) {
    EXPECT_FLOAT_EQ(models.m_Camera[i].m_Eye.z, eyes[i]) << i;
    EXPECT_FLOAT_EQ(models.m_Camera[i].m_Eye.y, 0.9f) << i;
    EXPECT_FLOAT_EQ(models.m_Camera[i].m_At.y, 0.9f) << i;
    EXPECT_FLOAT_EQ(models.m_Camera[i].m_At.z, 0.0f) << i;
  }
  models.AddModel(101001, 77, 0, 0);
  CVLMClient_Modal* model = models.FindModel(77);
  ASSERT_NE(model, nullptr);
  const D3DXVECTOR3 eye = g.m_Camera.m_Eye;
  const RECT rc{100, 50, 300, 450};  // 200 x 400
  tzp::D3D9ClearCalls(m_pEngine->Device());
  models.DrawModelFar(rc, model, 0.02, 90.0f);
  EXPECT_EQ(models.m_nPasses, 1);
  EXPECT_EQ(g.m_Camera.m_Eye, eye);
  EXPECT_NEAR(model->GetDir(), 3.14159265f / 2, 1e-5);
  EXPECT_NEAR(model->m_fDisplayDir, 3.14159265f / 2, 1e-5);
  // The projection has the rectangle's aspect (1 : 2): x is scaled twice as much as y.
  const D3DXMATRIX& proj = models.m_Camera[3].m_Proj;
  EXPECT_NEAR(proj._11 / proj._22, 2.0f, 1e-4);
  const std::vector<tzp::D3D9Call> viewports = Recorded("SetViewport");
  ASSERT_FALSE(viewports.empty());
  ASSERT_GE(viewports.front().args.size(), 4u);
  EXPECT_EQ(viewports.front().args[0], 100u);
  EXPECT_EQ(viewports.front().args[1], 50u);
  EXPECT_EQ(viewports.front().args[2], 200u);
  EXPECT_EQ(viewports.front().args[3], 400u);
  const std::vector<tzp::D3D9Call> clears = Recorded("Clear");
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].args[2], static_cast<uint64_t>(D3DCLEAR_ZBUFFER));
  // Null models: the near and object passes draw nothing at all; DrawModel runs its pass.
  models.DrawModelNear(rc, 0.02, nullptr, 0.0f);
  models.DrawObjectModel(rc, 1, 0.02, nullptr, 0.0f);
  EXPECT_EQ(models.m_nPasses, 1);
  models.DrawModel(rc, nullptr, 0.02, 0.0f);
  EXPECT_EQ(models.m_nPasses, 2);
  // An empty rectangle draws nothing.
  models.DrawModel(RECT{10, 10, 10, 40}, model, 0.02, 0.0f);
  EXPECT_EQ(models.m_nPasses, 2);
  models.DrawModelByID(rc, 77, 0.02, 0.0f, 0);
  models.DrawModelByID(rc, 77, 0.02, 0.0f, 1);  // no role model 77: an empty pass
  EXPECT_EQ(models.m_nPasses, 4);
  models.ReleaseModel(77);
}

// The hero without a preview of its own is found as its active soul's model, so adding a
// preview for the hero adds a holder to that model; others are not found.
TEST_F(ModelView, TheHerosSoulModelStandsInForItsPreview) {
  CVLMClient_GUI_ModelMgr& models = g.m_GUI_Mgr.m_ModelMgr;
  const DWORD hero = g.m_pHero->m_dwID;
  const BYTE soul = static_cast<BYTE>(g.m_pHero->m_YuanShen.GetCurrentIndex());
  EXPECT_EQ(models.FindModel(hero), nullptr);
  CVLMClient_Modal* kind = models.AddModelByKind(soul, 101001, hero, 0, 0);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(models.FindModel(hero), kind);
  EXPECT_EQ(models.FindModel(hero + 1), nullptr);
  models.AddModelByKind(static_cast<BYTE>(soul + 1), 101001, hero + 1, 0, 0);
  EXPECT_EQ(models.FindModel(hero + 1), nullptr);  // not the hero's id
  models.AddModel(101001, hero, 0, 0);
  EXPECT_TRUE(models.m_mapModels.empty());
  EXPECT_EQ(models.m_mapKindModels[std::make_pair(hero, soul)].dwCount, 1u);
  // The hero's kind model through camera 1.
  models.DrawHeroKindModel(RECT{0, 0, 64, 64}, soul, 0.02, 0.0f);
  EXPECT_EQ(models.m_nPasses, 1);
  // Another look for the kind: the new model keeps the holders counted on the old one.
  CVLMClient_Modal* other = models.AddModelByKind(soul, 101002, hero, 0, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->m_dwTypeID, 101002u);
  EXPECT_EQ(models.FindModel(hero), other);
  EXPECT_EQ(models.m_mapKindModels[std::make_pair(hero, soul)].dwCount, 2u);
  // The hero's preview holders release through the kind map: the model goes with the last.
  for (int i = 0; i < 2; ++i) {
    models.ReleaseModel(hero);
    EXPECT_EQ(models.FindModel(hero), other) << i;
  }
  models.ReleaseModel(hero);
  EXPECT_EQ(models.FindModel(hero), nullptr);
  EXPECT_EQ(models.m_mapKindModels.count(std::make_pair(hero, soul)), 0u);
  models.ReleaseModel(hero);  // nothing left: nothing happens
  EXPECT_EQ(models.FindModelByKind(hero + 1, static_cast<BYTE>(soul + 1)) != nullptr, true);
}
