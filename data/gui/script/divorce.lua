-- The divorce window: the text 200, the buttons 300 (cancel), 400 (agree) and 500 (divorce
-- alone), and the close button 100.
function Divorce_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Divorce(), 9941, 260, 160, 280, 170, 6)
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>离婚</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 100, 210, 8, 1), "关闭")
  GUI_BoxText(dialog, 200, 12, 40, 256)
  GUI_Caption(GUI_BoxButton(dialog, 300, 40, 130, 1), "取消")
  GUI_Caption(GUI_BoxButton(dialog, 400, 170, 130, 1), "同意")
  GUI_Caption(GUI_BoxButton(dialog, 500, 105, 130, 0), "离婚")
  dialog:Show(0)
  return dialog
end
