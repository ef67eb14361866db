-- GuaJiMap.lua: the idle map (dialog 9971), hand-written; the in-game chain calls
-- GuaJiMap_Main, then the window's InitControls fills the texts. The cancel button 0, the
-- start button 1, the close button 2; the explanation 3, the headings 4 and 5 and the cost
-- line 6; the spots 10-13; the duration radios 100-105 with their labels 20-25. The
-- count-down's length is g_GuaJiMapWaitTime (Global.lua). Needs Global.lua.
local function Text(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function GuaJiMap_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_GuaJiMap(), 9971, 230, 110, 340, 330, 6)
  GUI_CaptionText(dialog, 50, 340,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>挂机</char></div></Root>"):SetPos(0, 8)
  GUI_BoxButton(dialog, 2, 290, 6, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  Text(dialog, 3, 15, 34, 310, 36)
  Text(dialog, 4, 15, 76, 310, 20)
  for i = 0, 3 do
    Text(dialog, 10 + i, 30 + (i % 2) * 150, 98 + math.floor(i / 2) * 22, 150, 20)
  end
  Text(dialog, 5, 15, 150, 310, 20)
  local check = g_GUIRes .. "check.png"
  local kCheckCell = GUI_Rect(0, 0, 63, 15)
  for k = 0, 5 do
    local x, y = 30 + (k % 3) * 100, 174 + math.floor(k / 3) * 26
    GUI_BoxPut("c", dialog, 100 + k, x, y, NewRadioButton, check, kCheckCell)
    Text(dialog, 20 + k, x + 20, y, 70, 20)
  end
  Text(dialog, 6, 15, 232, 310, 20)
  GUI_BoxButton(dialog, 1, 70, 286, 1):SetText("开始", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 200, 286, 1):SetText("取消", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
