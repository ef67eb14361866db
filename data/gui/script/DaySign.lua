-- DaySign.lua: the daily sign-in window (dialog 9965), hand-written; the in-game chain calls
-- DaySign_Main. The days signed (digit images 18 and 19 with the signed-today mark 9 and
-- the sign button 8), the tier radios 10-14 with the selected tier's item slots (icon
-- 100 + i, frame 110 + i, count 120 + i) and its claim button 5 (claimed mark 20), the two
-- level-rush rows (slots from 200 and 300, texts 2 and 3, claim buttons 6 and 7, claimed
-- marks 21 and 22, expired marks 30 and 31), the special gift's pages 1001 and 1003 with
-- their switches 1005 and 1006, claim states 40-42 and text 1004, the special item 400,
-- the help text 1 and the close button 0. Needs Global.lua.
local kDigits = "gui/FlyFont/BigNumber.tga"

local function Slot(dialog, base, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 36, 36, 0, base + 10, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x - 2, y - 2)
  dialog:Push(base + 10, frame)
  GUI_ChainIcon(dialog, base, x, y):Show(0)
  local count = GUI_MarkupText(dialog, base + 20, 38, "")
  count:SetClip(0, 0, 38, 20)
  count:SetPos(x - 6, y + 18)
end

local function Mark(dialog, id, x, y, text)
  local mark = GUI_MarkupText(dialog, id, 80,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>" .. text .. "</char></div></Root>")
  mark:SetClip(0, 0, 80, 20)
  mark:SetPos(x, y)
  mark:Show(0)
  return mark
end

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

local function Digit(dialog, id, x, y)
  local image = NewImage()
  image:Create(kDigits, 35, 45, id, g_RXGUI_HWND)
  image:SetSub(GUI_Rect(0, 0, 34, 44), 1)
  image:SetPos(x, y)
  dialog:Push(id, image)
  return image
end

function DaySign_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_DaySign(), 9965, 150, 80, 500, 420, 6)
  Text(dialog, 50, 12, 8, 300, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>每日签到</char></div></Root>", 0, 1, 0)
  Button(dialog, 0, 410, 8, "关闭")
  Text(dialog, 1, 12, 34, 476, 40)
  -- The days signed this month, and today's sign.
  Text(dialog, 51, 170, 340, 60, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d>已签到</char></div></Root>", 0, 1, 0)
  Digit(dialog, 18, 226, 330):Show(0)
  Digit(dialog, 19, 226, 330)
  Text(dialog, 52, 305, 340, 30, 20):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d>天</char></div></Root>", 0, 1, 0)
  Button(dialog, 8, 12, 340, "签到")
  Mark(dialog, 9, 12, 364, "今日已签")
  -- The tiers and the selected tier's items.
  for t = 0, 4 do
    GUI_ChainRadio(dialog, 10 + t, 12 + 64 * t, 80):Show(0)
    Text(dialog, 60 + t, 12 + 64 * t, 82, 60, 20):SetXML(
      "<Root><div Algin = Center><char Stroke = ff221f0d>第" .. (t + 1) .. "档</char></div></Root>", 0, 1, 0)
  end
  for i = 0, 4 do Slot(dialog, 100 + i, 20 + 44 * i, 110) end
  Button(dialog, 5, 240, 116, "领取")
  Mark(dialog, 20, 240, 118, "已领取")
  -- The two level-rush awards.
  for r = 0, 1 do
    local y = 170 + 70 * r
    Text(dialog, 2 + r, 12, y, 300, 20)
    for i = 0, 4 do Slot(dialog, 200 + 100 * r + i, 20 + 44 * i, y + 24) end
    Button(dialog, 6 + r, 240, y + 30, "领取")
    Mark(dialog, 21 + r, 240, y + 32, "已领取")
    Mark(dialog, 30 + r, 240, y + 32, "已过期")
  end
  -- The special gifts: the pages, the switches, the claim states and the deadline text.
  Text(dialog, 1001, 340, 80, 150, 20):SetXML(
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>战力礼包一</char></div></Root>", 0, 1, 0)
  Text(dialog, 1003, 340, 80, 150, 20):SetXML(
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>战力礼包二</char></div></Root>", 0, 1, 0)
  Button(dialog, 1005, 340, 300, "礼包一")
  Button(dialog, 1006, 420, 300, "礼包二")
  Button(dialog, 40, 380, 270, "领取"):Show(0)
  Mark(dialog, 41, 380, 272, "已领取")
  Mark(dialog, 42, 380, 272, "已过期")
  Text(dialog, 1004, 340, 330, 150, 60)
  GUI_ChainIcon(dialog, 400, 400, 380)
  dialog:Show(0)
  return dialog
end

-- Run by the in-game chain after the window is made: the places of the two gifts' previews
-- (x, y, width, height relative to the window, facing angle, scale, gift kind).
function DaySignHelp()
  SetDaySignModelParmas(340, 110, 150, 150, 0.0, 1.0, 0)
  SetDaySignModelParmas(340, 110, 150, 150, 0.0, 1.0, 1)
end
