-- YaBao.lua: the dice-guessing window (dialog 5200), hand-written; the in-game chain calls
-- YaBao_Main. The roll button 2, the close button 3, the ask button 4 and the rule text 5;
-- the window draws the three dice itself into its viewports at (325, 90), (220, 220) and
-- (450, 220), each 250 x 250. It stands below the quiz stage (y 156, centred across). Needs
-- Global.lua.
function YaBao_Main()
  local dialog = GUI_ChainDialog(NewYaBao(), 5200, 40, 156, 720, 480, 4)
  GUI_CaptionText(dialog, 50, 640,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>押宝</char></div></Root>"):SetPos(0, 8)
  local rule = GUI_MarkupText(dialog, 5, 190, "")
  rule:SetClip(0, 0, 190, 200)
  rule:SetPos(16, 40)
  GUI_BoxButton(dialog, 2, 300, 440, 1):SetText("开始", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 4, 300, 440, 0):SetText("开宝", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 3, 660, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
