-- The proposal window: the three ring radios 10-12 with their icons 20-22, the chosen ring's
-- text 1, the propose button 2 and the close button 0.
function CouplePropose_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_CouplePropose(), 9947, 250, 130, 300, 220, 6)
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>求婚</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 230, 8, 1), "关闭")
  for i = 0, 2 do
    GUI_ChainRadio(dialog, 10 + i, 20 + 90 * i, 40)
    GUI_ChainIcon(dialog, 20 + i, 34 + 90 * i, 66)
  end
  GUI_BoxText(dialog, 1, 12, 120, 276)
  GUI_Caption(GUI_BoxButton(dialog, 2, 120, 180, 1), "求婚")
  dialog:Show(0)
  return dialog
end
