-- ChallengeAward.lua: the challenge-award window (dialog 9992), hand-written; the in-game
-- chain calls ChallengeAward_Main, then ChallengeAwardHelp, which gives the four daily goals
-- (SetChallengeAwardParams: progress key, needed progress, text id, icon file, icon frame).
-- The close button 0, the help text 1, the claim button 2; goal place i (0-3): the icon
-- 100 + i, the text 200 + i (80 x 46) and the done mark 300 + i. Needs Global.lua.
local kGoalX, kGoalY, kGoalGap = 24, 110, 108

function ChallengeAward_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ChallengeAward(), 9992, 180, 140, 460, 300, 6)
  GUI_CaptionText(dialog, 50, 460,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>挑战奖励</char></div></Root>"):SetPos(0, 8)
  local help = GUI_MarkupText(dialog, 1, 422, "<Root></Root>")
  help:SetClip(0, 0, 422, 64)
  help:SetPos(20, 36)
  for i = 0, 3 do
    local x = kGoalX + kGoalGap * i
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 60, 60, 0, 100 + i, g_RXGUI_HWND)
    icon:SetPos(x + 10, kGoalY)
    dialog:Push(100 + i, icon)
    local text = GUI_MarkupText(dialog, 200 + i, 80, "<Root></Root>")
    text:SetClip(0, 0, 80, 46)
    text:SetPos(x, kGoalY + 66)
    local mark = GUI_MarkupText(dialog, 300 + i, 60,
      "<Root><div Algin = Center><char Stroke = ff221f0d Color = ff00ff00>已完成</char></div></Root>")
    mark:SetClip(0, 0, 60, 20)
    mark:SetPos(x + 10, kGoalY + 20)
    mark:Show(0)
  end
  GUI_BoxButton(dialog, 2, 200, 262, 1):SetText("领取", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 390, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end

function ChallengeAwardHelp()
  SetChallengeAwardParams(1, 3, 6801, g_GUIRes .. "slot.png", 0)
  SetChallengeAwardParams(2, 5, 6802, g_GUIRes .. "slot.png", 0)
  SetChallengeAwardParams(3, 1, 6803, g_GUIRes .. "slot.png", 0)
  SetChallengeAwardParams(4, 2, 6804, g_GUIRes .. "slot.png", 0)
end
