-- HuoDongTip.lua: the activity list (dialog 5400), hand-written; the in-game chain calls
-- HuoDongTip_Main. The tabs 1 (this list) and 2 (the time table), eight entry rows (choice
-- radio 50 + n, icon 200 + n, badge 250 + n, name and progress 300 + n, explanation button
-- 100 + n, walk button 150 + n), the chosen entry's time text 3, description 4 and award
-- icons 20-23, the page buttons 5 and 6 with the counter 7, and the close button 0.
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

function HuoDongTip_Main()
  local dialog = GUI_ChainDialog(NewHuoDongTip(), 5400, 120, 60, 640, 460, 6)
  Text(dialog, 10, 12, 8, 200, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>活动</char></div></Root>", 0, 1, 0)
  Button(dialog, 0, 550, 8, "关闭")
  GUI_ChainRadio(dialog, 1, 220, 8)
  GUI_ChainRadio(dialog, 2, 320, 8)
  Text(dialog, 12, 220, 12, 90, 20):SetXML(
    "<Root><div Algin = Center><char Stroke = ff221f0d>日常活动</char></div></Root>", 0, 1, 0)
  Text(dialog, 13, 320, 12, 90, 20):SetXML(
    "<Root><div Algin = Center><char Stroke = ff221f0d>活动时间表</char></div></Root>", 0, 1, 0)
  for n = 0, 7 do
    local x = 12 + 112 * (n % 4)
    local y = 40 + 190 * math.floor(n / 4)
    GUI_ChainRadio(dialog, 50 + n, x, y)
    GUI_ChainIcon(dialog, 200 + n, x + 24, y + 6)
    local badge = NewImage()
    badge:Create(g_GUIRes .. "slot.png", 55, 57, 250 + n, g_RXGUI_HWND)
    badge:SetPos(x + 56, y + 2)
    dialog:Push(250 + n, badge)
    badge:Show(0)
    Text(dialog, 300 + n, x + 20, y + 76, 70, 40)
    Button(dialog, 100 + n, x + 4, y + 122, "说明")
    Button(dialog, 150 + n, x + 4, y + 150, "前往")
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
