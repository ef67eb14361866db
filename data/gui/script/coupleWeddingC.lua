-- The 婚礼 choice window: the radios 1 and 2, the confirm button 3 and the close button 0.
function CoupleWeddingC_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_CoupleWeddingC(), 9945, 270, 160, 260, 160, 6)
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>婚礼</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 190, 8, 1), "关闭")
  GUI_ChainRadio(dialog, 1, 20, 50)
  GUI_ChainRadio(dialog, 2, 140, 50)
  GUI_BoxText(dialog, 901, 20, 76, 100):SetXML("<Root><div Algin = Left><char>普通婚礼</char></div></Root>", 0, 1, 0)
  GUI_BoxText(dialog, 902, 140, 76, 100):SetXML("<Root><div Algin = Left><char>豪华婚礼</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 3, 100, 120, 1), "确定")
  dialog:Show(0)
  return dialog
end
