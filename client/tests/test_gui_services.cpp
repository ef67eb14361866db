// The shared services of the feature windows: the item icon of a slot and the text tooltip
// beside a control.
#include <memory>
#include <string>

#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Table_ActorModels.h"

namespace {

TEST(GuiItemIcon, AnIconIsTheRowsCellsOf64DrawnAt32) {
  CVLMClient_Table_ItemRes row;
  row.m_strIcon = "gui/image/icon/7.tga";
  row.m_nIconIndex = 13;
  CRXGUI_ImageList icon;
  ASSERT_TRUE(CVLMClient_GUI_ItemIcon::Create(icon, &row, 401, 5));
  EXPECT_EQ(icon.m_strTexture, "gui/image/icon/7.tga");
  EXPECT_EQ(icon.m_dwFrameWidth, 64u);
  EXPECT_EQ(icon.m_dwFrameHeight, 64u);
  EXPECT_EQ(icon.m_dwDestWidth, 32u);
  EXPECT_EQ(icon.m_dwDestHeight, 32u);
  EXPECT_EQ(icon.m_dwFirstFrame, 26u);  // twice the index: frame 0 normal, 1 greyed
  EXPECT_EQ(icon.m_dwFrame, 0u);
  EXPECT_EQ(static_cast<WORD>(icon.m_wID), 401);
  EXPECT_EQ(icon.m_dwWnd, 5u);
  EXPECT_EQ(icon.m_bShow, 1);
  CVLMClient_GUI_ItemIcon::SetGreyed(icon, true);
  EXPECT_EQ(icon.m_dwFrame, 1u);
  CVLMClient_GUI_ItemIcon::SetGreyed(icon, false);
  EXPECT_EQ(icon.m_dwFrame, 0u);

  // Another size where a window gives one; a negative index is the first cell.
  row.m_nIconIndex = -3;
  ASSERT_TRUE(CVLMClient_GUI_ItemIcon::Create(icon, &row, 402, 5, 37));
  EXPECT_EQ(icon.m_dwDestWidth, 37u);
  EXPECT_EQ(icon.m_dwFirstFrame, 0u);

  // No row or no picture: the icon released and hidden.
  EXPECT_FALSE(CVLMClient_GUI_ItemIcon::Create(icon, nullptr, 403, 5));
  EXPECT_TRUE(icon.m_strTexture.empty());
  EXPECT_EQ(icon.m_bShow, 0);
  row.m_strIcon.clear();
  EXPECT_FALSE(CVLMClient_GUI_ItemIcon::Create(icon, &row, 403, 5));
  EXPECT_EQ(icon.m_bShow, 0);
}

TEST(GuiTipPlace, TheTipPointIsBesideTheControlInTheWindow) {
  CRXGUI_ImageList window, control;
  window.Create("w.tga", 300, 200, 300, 200, 0, 1, 0);
  control.Create("c.tga", 40, 20, 40, 20, 0, 7, 0);
  window.SetPos(100, 50);
  control.SetPos(30, 12);
  const POINT p = CVLMClient_GUI_TipPlace::Beside(window, control);
  EXPECT_EQ(p.x, 100 + 30 + 40);
  EXPECT_EQ(p.y, 50 + 12);
}

class GuiTipInWorld : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>("tipplace", true, tzp::D3D9Backend::GL);
    ASSERT_TRUE(m_pEngine->Start());
    g_Global.Process();
    ASSERT_NE(g_Global.m_GUI_Mgr.m_Chain.m_pToolTip, nullptr);
  }
  void TearDown() override { m_pEngine.reset(); }
  std::unique_ptr<vlt::Engine> m_pEngine;
};

TEST_F(GuiTipInWorld, HoverShowsTheTipBesideAndLeavingOnlyTheHoveredControlHidesIt) {
  CVLMClient_GUI_ToolTip& tip = *g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_ImageList window, control;
  window.Create("w.tga", 300, 200, 300, 200, 0, 1, 0);
  control.Create("c.tga", 40, 20, 40, 20, 0, 7, 0);
  window.SetPos(100, 50);
  control.SetPos(30, 12);
  WORD hovered = CVLMClient_GUI_TipPlace::Show(
      window, control, L"<Root><div Algin = Left><char>提示</char></div></Root>", 120);
  EXPECT_EQ(hovered, 7);
  EXPECT_EQ(tip.m_bShow, 1);
  EXPECT_EQ(tip.m_nX, 170);  // right of the control: room enough on an ordinary screen
  EXPECT_EQ(tip.m_nY, 62);
  CVLMClient_GUI_TipPlace::Leave(hovered, 8);  // another control's 1002
  EXPECT_EQ(tip.m_bShow, 1);
  EXPECT_EQ(hovered, 7);
  CVLMClient_GUI_TipPlace::Leave(hovered, 7);
  EXPECT_EQ(tip.m_bShow, 0);
  EXPECT_EQ(hovered, 0);
}

}  // namespace
