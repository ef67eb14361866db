-- The proposal answer window: the text 1, the ring icon 20, accept 2, refuse 3, and 0 (refuse
-- and close).
function CoupleRequest_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_CoupleRequest(), 9946, 250, 150, 300, 180, 6)
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>求婚</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 230, 8, 1), "关闭")
  GUI_BoxText(dialog, 1, 12, 40, 220)
  GUI_ChainIcon(dialog, 20, 250, 40)
  GUI_Caption(GUI_BoxButton(dialog, 2, 60, 140, 1), "接受")
  GUI_Caption(GUI_BoxButton(dialog, 3, 180, 140, 1), "拒绝")
  dialog:Show(0)
  return dialog
end
