-- fengLingAttr.lua: the summary of the worn spirits' attributes (dialog 9929), hand-written;
-- the in-game chain calls FengLingAttr_Main. Rich text 200 the sums, button 100 closes.

function FengLingAttr_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_FengLingAttr(), 9929, 300, 100, 220, 400, 6)
  GUI_CaptionText(dialog, 900, 200, "<Root><div Algin = Center><char Color = ffffd700>灵件属性总览</char></div></Root>"):SetPos(10, 8)
  GUI_Caption(GUI_ChainButton(dialog, 100, 150, 366), "关闭")
  local text = GUI_MarkupText(dialog, 200, 200, "<Root></Root>")
  text:SetPos(12, 34)
  dialog:Show(0)
  return dialog
end
