-- GetZhenQi.lua: the true-qi notice panel (dialog 9981), hand-written; the in-game chain
-- calls GetZhenQi_Main. A short notice of the true qi the award panel gives, with the close
-- button 0 (the panel's effect is drawn over it by the window). Needs Global.lua.
function GetZhenQi_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_GetZhenQi(), 9981, 280, 180, 240, 140, 6)
  local text = GUI_MarkupText(dialog, 10, 220,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>真气奖励</char><br Gap = 8/>" ..
    "<char Stroke = ff221f0d>装备评分越高，每日可领取的真气越多。</char></div></Root>")
  text:SetClip(0, 0, 220, 80)
  text:SetPos(10, 16)
  GUI_Caption(GUI_ChainButton(dialog, 0, 90, 104), "确定")
  dialog:Show(0)
  return dialog
end
