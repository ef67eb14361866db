// The true-qi notice panel: its close button and Esc hide it; drawing it shown or hidden
// draws no effect that was never started.
#include "ActorTest_Player.h"
#include "VLMClient_GUI_GetZhenQi.h"

using namespace actor_player_test;

namespace {

class GetZhenQi : public PlayerTest {};

}  // namespace

TEST_F(GetZhenQi, CloseAndEscHideThePanel) {
  CVLMClient_GUI_GetZhenQi panel;
  panel.Show(1);
  EXPECT_EQ(panel.OnCommand(0u << 16, static_cast<long>(1101u << 16)), 1);
  EXPECT_EQ(panel.IsShow(), 0);
  EXPECT_EQ(panel.OnKeyDown(VK_ESCAPE, 0), 0);  // hidden: not taken
  panel.Show(1);
  EXPECT_EQ(panel.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(panel.IsShow(), 0);
  panel.Show(1);
  panel.Draw(0.5, 0, nullptr);
  EXPECT_EQ(panel.m_Effect.m_bPlaying, 0);
  EXPECT_EQ(panel.IsShow(), 1);
}
