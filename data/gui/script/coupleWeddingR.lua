-- The wedding slots window: for each of three slots its button 10-12, names 20-22, a text
-- 30-32, the time 40-42 and the kind 50-52; the close button 0.
function CoupleWeddingR_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_CoupleWeddingR(), 9944, 200, 120, 420, 220, 6)
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>婚礼场次</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 350, 8, 1), "关闭")
  for i = 0, 2 do
    local y = 40 + 56 * i
    GUI_Caption(GUI_BoxButton(dialog, 10 + i, 340, y, 1), "预约")
    GUI_BoxText(dialog, 20 + i, 12, y, 160)
    GUI_BoxText(dialog, 30 + i, 180, y, 150)
    GUI_BoxText(dialog, 40 + i, 12, y + 22, 160)
    GUI_BoxText(dialog, 50 + i, 180, y + 22, 150)
  end
  dialog:Show(0)
  return dialog
end
