-- HuoDongTipTime.lua: the activity time table (dialog 5410), hand-written; the in-game chain
-- calls HuoDongTipTime_Main. The tabs 1 (the activity list) and 2 (this table), the list 8
-- of ten rows (start, name, second text, count; its row radios are raised to 200-209 by the
-- window), per row the running mark 50 + n, the explanation button 100 + n, the walk button
-- 150 + n and the arena button 250 + n; the chosen row's time text 3, description 4 and
-- award icons 20-23, the page buttons 5 and 6 with the counter 7, and the close button 0.
-- Needs Global.lua.
local function Text(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

local function Button(dialog, id, x, y, caption)
  local button = GUI_BoxButton(dialog, id, x, y, 1)
  button:SetText(caption, 4, 4294967295, g_Font, 12)
  return button
end

function HuoDongTipTime_Main()
  local dialog = GUI_ChainDialog(NewHuoDongTipTime(), 5410, 120, 60, 640, 460, 6)
  Text(dialog, 10, 12, 8, 200, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>活动</char></div></Root>", 0, 1, 0)
  Button(dialog, 0, 550, 8, "关闭")
  GUI_ChainRadio(dialog, 1, 220, 8)
  GUI_ChainRadio(dialog, 2, 320, 8)
  Text(dialog, 12, 220, 12, 90, 20):SetXML(
    "<Root><div Algin = Center><char Stroke = ff221f0d>日常活动</char></div></Root>", 0, 1, 0)
  Text(dialog, 13, 320, 12, 90, 20):SetXML(
    "<Root><div Algin = Center><char Stroke = ff221f0d>活动时间表</char></div></Root>", 0, 1, 0)
  Text(dialog, 11, 12, 40, 463, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>时间      活动名称      活动内容      次数</char></div></Root>", 0, 1, 0)
  local list = NewListCtrl()
  list:Create(8, g_RXGUI_HWND)
  list:SetPos(12, 64)
  list:SetRowButtons(10, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 239, 51), 1)
  dialog:Push(8, list)
  for n = 0, 9 do
    local y = 64 + 29 * n
    local mark = NewImage()
    mark:Create(g_GUIRes .. "slot.png", 12, 12, 50 + n, g_RXGUI_HWND)
    mark:SetPos(2, y + 8)
    dialog:Push(50 + n, mark)
    mark:Show(0)
    Button(dialog, 100 + n, 380, y + 2, "说明"):Show(0)
    Button(dialog, 150 + n, 420, y + 2, "前往"):Show(0)
    Button(dialog, 250 + n, 380, y + 2, "竞技场"):Show(0)
  end
  Text(dialog, 3, 462, 40, 168, 60)
  Text(dialog, 4, 462, 104, 168, 180)
  for p = 0, 3 do GUI_ChainIcon(dialog, 20 + p, 466 + 40 * p, 300) end
  Button(dialog, 5, 200, 424, "上一页")
  Text(dialog, 7, 290, 428, 50, 20)
  Button(dialog, 6, 346, 424, "下一页")
  dialog:Show(0)
  return dialog
end
