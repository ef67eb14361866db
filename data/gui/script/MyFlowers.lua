-- The own-flowers window: the total 1, the last five flowers received 10-50, the text 2 and
-- the close button 0.
function MyFlowers_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_MyFlowers(), 9982, 250, 120, 260, 240, 6)
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>我的鲜花</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 190, 8, 1), "关闭")
  GUI_BoxText(dialog, 1, 12, 36, 200)
  for i = 0, 4 do GUI_BoxText(dialog, 10 + 10 * i, 12, 64 + 22 * i, 200) end
  GUI_BoxText(dialog, 2, 12, 180, 200)
  dialog:Show(0)
  return dialog
end
