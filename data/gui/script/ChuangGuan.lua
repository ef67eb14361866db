-- ChuangGuan.lua: the dice-board window of the stage challenge (dialog 9967), hand-written;
-- the in-game chain calls ChuangGuan_Main and ChuangGuanHelp. The close button 0, the
-- information text 1, the roll button 2, the task text 3, the hand-in button 4, the give-up
-- button 5, the finish-with-item button 6, the roll hint 7, image 8 (always hidden), the
-- rolling die 9, the die faces 10 and the lap marks 100-105 (open) and 200-205 (reached).
-- Needs Global.lua.
local function Text(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "<Root></Root>")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

local function Button(dialog, id, x, y, caption, shown)
  local button = GUI_BoxButton(dialog, id, x, y, shown or 1)
  button:SetText(caption, 4, 4294967295, g_Font, 12)
  return button
end

-- The ring's squares: the start, then 20 squares around the board (corners at 5, 10, 15, 20).
local function Square(i)
  if i <= 5 then return 49 + 90 * i, 165 end
  if i <= 10 then return 499, 165 + 42 * (i - 5) end
  if i <= 15 then return 499 - 90 * (i - 10), 375 end
  return 49, 375 - 42 * (i - 15)
end

function ChuangGuan_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ChuangGuan(), 9967, 80, 50, 720, 480, 6)
  Text(dialog, 50, 12, 8, 300, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>玲珑台闯关</char></div></Root>", 0, 1, 0)
  Button(dialog, 0, 640, 8, "关闭")
  for i = 0, 20 do
    local x, y = Square(i)
    if i == 0 then x, y = 49, 120 end
    local mark = Text(dialog, 300 + i, x - 12, y - 10, 40, 20)
    mark:SetXML("<Root><div Algin = Center><char Color = ff9bd7ff>" .. (i == 0 and "起" or tostring(i)) ..
      "</char></div></Root>", 0, 1, 0)
  end
  Text(dialog, 1, 140, 220, 300, 40)
  Button(dialog, 2, 240, 270, "掷骰子")
  local hint = NewImage()
  hint:Create(g_GUIRes .. "slot.png", 20, 20, 7, g_RXGUI_HWND)
  hint:SetPos(300, 272)
  dialog:Push(7, hint)
  local spare = NewImage()
  spare:Create(g_GUIRes .. "slot.png", 20, 20, 8, g_RXGUI_HWND)
  spare:SetPos(320, 272)
  dialog:Push(8, spare)
  spare:Show(0)
  local rolling = NewImage()
  rolling:Create(g_GUIRes .. "slot.png", 48, 48, 9, g_RXGUI_HWND)
  rolling:SetPos(250, 300)
  dialog:Push(9, rolling)
  rolling:Show(0)
  local faces = NewImageList()
  faces:Create(g_GUIRes .. "slot.png", 64, 64, 48, 48, 0, 10, g_RXGUI_HWND)
  faces:SetPos(250, 300)
  dialog:Push(10, faces)
  Text(dialog, 3, 560, 60, 136, 333)
  Button(dialog, 4, 560, 400, "完成", 0)
  Button(dialog, 5, 560, 430, "放弃", 0)
  Button(dialog, 6, 630, 400, "立即完成", 0)
  for i = 1, 6 do
    local open = Text(dialog, 99 + i, 140 + 40 * i, 420, 36, 20)
    open:SetXML("<Root><div Algin = Center><char Color = ff808080>" .. i .. "圈</char></div></Root>", 0, 1, 0)
    local reached = Text(dialog, 199 + i, 140 + 40 * i, 420, 36, 20)
    reached:SetXML("<Root><div Algin = Center><char Color = ffffd700>" .. i .. "圈</char></div></Root>", 0, 1, 0)
    reached:Show(0)
  end
  dialog:Show(0)
  return dialog
end

-- The die point, the walking model's viewport and the squares of the ring in order.
function ChuangGuanHelp()
  SetDicePos(274, 324)
  SetModal(80, 110, 0, 1.0)
  for i = 0, 20 do
    local x, y = Square(i)
    if i == 0 then x, y = 49, 120 end
    local corner = 0
    if i == 5 or i == 10 or i == 15 or i == 20 then corner = 1 end
    SetMapPos(x + 20, y + 20, corner)
  end
end

-- The award of a lap mark for a level.
function HS_getChuangGuanAwardByQuan(lap, level)
  return 1000 * lap + 10 * level
end
