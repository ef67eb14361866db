-- Bag.lua: the bag window (dialog 200), hand-written; the in-game chain calls Bag_Main.
-- Slot n (0-146) lies on page n / 49 at column n % 7, row (n % 49) / 7 of the grid; its
-- controls share its place: background 4001 + n, state frame 5001 + n, icon 1001 + n,
-- cooldown timer 3001 + n, purchase highlight 6001 + n and the dragable button 1 + n, which
-- draws nothing (clear cells of slot.png) but its caption (the stack count) and takes the clicks (drawn and asked last).
-- Page radios 250-252 (their captions 196-198 drawn over them), marker 290, guide arrow 300,
-- the labels 210-213 (the three currencies' names, the item lock's) under their hover hints
-- 200-203 (clear areas the window shows texts 3301-3304 for), item-lock marks 3200-3202,
-- buttons 3400 (second password), 3500 (stall), 3600 (split), 3800 (sort), 3900 (VIP shop),
-- the currency amounts 3700-3702 (3703 their frame), close 0.
-- Controls are drawn in the order of the keys they are pushed under: a caption over a
-- picture is pushed under a larger key than the picture.

local kCell = 36
local kSlotSize = 34
local kGridX, kGridY = 12, 52

local function SlotImage(dialog, key, id, x, y, frame, shown)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, id, g_RXGUI_HWND)
  image:SetFrame(frame)
  image:SetPos(x, y)
  image:Show(shown)
  dialog:Push(key, image)
  return image
end

-- A one-line text of the width (a block holding the characters), pushed under key (its id
-- unless given).
local function Label(dialog, id, x, y, width, markup, key)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, 20)
  text:SetPos(x, y)
  dialog:Push(key or id, text)
  return text
end

local function Caption(button, text)
  button:SetText(text, 4, 4294967295, g_Font, 12)
end

-- A hover hint: a clear area of width x 20 over a label, pushed above the texts.
local function Hint(dialog, id, x, y, width, key)
  local area = NewImage()
  area:Create(g_GUIRes .. "slot.png", width, 20, id, g_RXGUI_HWND)
  area:SetSub(GUI_Rect(128, 64, 128 + width - 1, 64 + 19), 1)
  area:SetPos(x, y)
  dialog:Push(key, area)
  return area
end

function Bag_Main()
  local wnd = g_RXGUI_HWND
  -- Four clear 34 x 34 states from the empty part of slot.png's second row.
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  local dialog = GUI_ChainDialog(NewBag(), 200, 500, 70, 276, 430, 6)
  Label(dialog, 199, 110, 4, 60, "<Root><div Algin = Center><char>背包</char></div></Root>")
  GUI_BoxPut("c", dialog, 0, 252, 4, NewButton, g_GUIRes .. "button.png", GUI_Rect(0, 56, 63, 71))
  local pages = {"一", "二", "三"}
  for i = 0, 2 do
    GUI_ChainRadio(dialog, 250 + i, 12 + i * 62, 26)
    Label(dialog, 196 + i, 12 + i * 62, 28, 60, "<Root><div Algin = Center><char>" .. pages[i + 1] .. "</char></div></Root>",
          260 + i)
  end
  for n = 0, 146 do
    local p = n % 49
    local x = kGridX + (p % 7) * kCell
    local y = kGridY + ((p - p % 7) / 7) * kCell
    local shown = n < 49 and 1 or 0
    SlotImage(dialog, 10000 + n, 4001 + n, x, y, 5, shown)
    SlotImage(dialog, 11000 + n, 5001 + n, x, y, 5, shown)
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 1001 + n, wnd)
    icon:SetPos(x + 1, y + 1)
    icon:Show(0)
    dialog:Push(12000 + n, icon)
    local timer = NewTimer()
    timer:Create(g_GUIRes .. "slot.png", 3001 + n)
    timer:SetOneSub(0, GUI_Rect(16, 16, 47, 47))
    timer:SetPos(x + 1, y + 1)
    timer:Show(0)
    dialog:Push(13000 + n, timer)
    SlotImage(dialog, 14000 + n, 6001 + n, x, y, 1, 0)
    local button = NewDButton()
    button:Create(g_GUIRes .. "slot.png", 1 + n, wnd)
    button:SetSub(kClearCell, 1)
    button:SetPos(x, y)
    button:SetCanDrag(1)
    button:Show(shown)
    dialog:Push(15000 + n, button)
  end
  SlotImage(dialog, 16000, 290, kGridX, kGridY, 2, 0)
  -- The novice guide's arrow (its picture and text are set when the guide shows it).
  local arrow = NewImage()
  arrow:Create("gui/image/rookie.tga", 150, 150, 300, wnd)
  arrow:SetSub(GUI_Rect(0, 0, 149, 149), 1)
  arrow:Show(0)
  dialog:Push(19000, arrow)
  local row = kGridY + 7 * kCell + 4
  local buttons = {{3600, "拆分"}, {3800, "整理"}, {3500, "摆摊"}, {3900, "商城"}}
  for i, b in ipairs(buttons) do
    Caption(GUI_ChainButton(dialog, b[1], 12 + (i - 1) * 64, row), b[2])
  end
  Caption(GUI_ChainButton(dialog, 3400, 196, row + 26), "密码")
  local names = {"银币", "银两", "元宝"}
  for i = 0, 2 do
    Label(dialog, 210 + i, 12, row + 28 + i * 22, 40, "<Root><div><char>" .. names[i + 1] .. "</char></div></Root>")
    Hint(dialog, 200 + i, 12, row + 28 + i * 22, 40, 17000 + i)
    local money = GUI_BoxText(dialog, 3700 + i, 56, row + 26 + i * 22, 85)
    money:SetClip(0, 0, 85, 28)
  end
  Label(dialog, 213, 150, row + 74, 40, "<Root><div><char>物品锁</char></div></Root>")
  Hint(dialog, 203, 150, row + 74, 40, 17003)
  GUI_BoxText(dialog, 3703, 56, row + 26, 85):Show(0)
  local locks = {"<Root><div><char Color = ff9d9d9d>未设</char></div></Root>",
                 "<Root><div><char Color = ffff4040>已锁</char></div></Root>",
                 "<Root><div><char Color = ff40ff40>已开</char></div></Root>"}
  for i = 0, 2 do
    Label(dialog, 3200 + i, 196, row + 74, 60, locks[i + 1]):Show(i == 0 and 1 or 0)
  end
  dialog:Show(0)
  return dialog
end
