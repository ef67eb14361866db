-- YunBiaoLing.lua: the escort-token window (dialog 9996), hand-written; the in-game chain
-- calls YunBiaoLing_Main, then YunBiaoLingHelp, which gives the daily escort goals
-- (SetYaBiaoLingParams: progress key, needed progress, text id, icon file, icon frame).
-- The close button 0, the claim button 1, the claimed mark 2, the help text 3; goal place
-- i (0-9, two rows of five): the icon 100 + i, the text 200 + i (80 x 46) and the done mark
-- 300 + i. Needs Global.lua.
local kGoalX, kGoalY, kGoalGap, kRowGap = 34, 110, 108, 130

function YunBiaoLing_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_YunBiaoLing(), 9996, 150, 90, 580, 440, 6)
  GUI_CaptionText(dialog, 50, 580,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>运镖令</char></div></Root>"):SetPos(0, 8)
  local help = GUI_MarkupText(dialog, 3, 528, "<Root></Root>")
  help:SetClip(0, 0, 528, 64)
  help:SetPos(26, 36)
  for i = 0, 9 do
    local x = kGoalX + kGoalGap * (i % 5)
    local y = kGoalY + kRowGap * math.floor(i / 5)
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 60, 60, 0, 100 + i, g_RXGUI_HWND)
    icon:SetPos(x + 10, y)
    dialog:Push(100 + i, icon)
    local text = GUI_MarkupText(dialog, 200 + i, 80, "<Root></Root>")
    text:SetClip(0, 0, 80, 46)
    text:SetPos(x, y + 66)
    local mark = GUI_MarkupText(dialog, 300 + i, 60,
      "<Root><div Algin = Center><char Stroke = ff221f0d Color = ff00ff00>已完成</char></div></Root>")
    mark:SetClip(0, 0, 60, 20)
    mark:SetPos(x + 10, y + 20)
    mark:Show(0)
  end
  GUI_BoxButton(dialog, 1, 260, 400, 1):SetText("领取", 4, 4294967295, g_Font, 12)
  local taken = GUI_MarkupText(dialog, 2, 80,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffc0c0c0>已领取</char></div></Root>")
  taken:SetClip(0, 0, 80, 20)
  taken:SetPos(250, 404)
  taken:Show(0)
  GUI_BoxButton(dialog, 0, 510, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end

function YunBiaoLingHelp()
  SetYaBiaoLingParams(1, 1, 6602, g_GUIRes .. "slot.png", 0)
  SetYaBiaoLingParams(2, 3, 6602, g_GUIRes .. "slot.png", 0)
end
