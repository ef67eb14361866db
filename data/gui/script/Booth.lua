-- Booth.lua: the hero's own stall window (dialog 1100), hand-written; the in-game chain
-- calls Booth_Main. 28 slots in a grid of 7 x 4: slot n is button 1 + n (draws nothing but
-- takes the clicks and drops), icon 1001 + n, count 2001 + n, state frame 3001 + n. Close
-- stall 120, stall name 130, price of the selected slot 140, take off 150, re-price 160,
-- rename 170, owner name 180, help 190, hide 200, selection frame 300, sale-log toggle 310,
-- sale log 320 (rich view with a slider, above the help text) and its frame 330.

local kCell = 36
local kSlotSize = 34
local kLeft = 12
local kTop = 56

local function Label(dialog, id, x, y, width, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, 20)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

local Caption = GUI_Caption

local function Slots(dialog)
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  for n = 0, 27 do
    local x = kLeft + (n % 7) * kCell
    local y = kTop + ((n - n % 7) / 7) * kCell
    local frame = NewImageList()
    frame:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, 3001 + n, g_RXGUI_HWND)
    frame:SetFrame(5)
    frame:SetPos(x, y)
    dialog:Push(10000 + n, frame)
    local image = NewImageList()
    image:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 1001 + n, g_RXGUI_HWND)
    image:SetPos(x + 1, y + 1)
    image:Show(0)
    dialog:Push(10100 + n, image)
    local text = NewCooking()
    text:Create(2001 + n, g_RXGUI_HWND)
    text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", 38))
    text:SetClip(0, 0, 38, 20)
    text:SetPos(x - 4, y + 18)
    text:Show(0)
    dialog:Push(10200 + n, text)
    local slot = NewDButton()
    slot:Create(g_GUIRes .. "slot.png", 1 + n, g_RXGUI_HWND)
    slot:SetSub(kClearCell, 1)
    slot:SetPos(x, y)
    dialog:Push(10300 + n, slot)
  end
  local select = NewImageList()
  select:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, 300, g_RXGUI_HWND)
  select:SetFrame(4)
  select:SetPos(kLeft, kTop)
  -- Drawn under the icons and counts, so that the selected item shows through its frame.
  dialog:Push(10099, select)
end

function Booth_Main()
  local dialog = GUI_ChainDialog(NewBooth(), 1100, 150, 80, 276, 380, 6)
  Label(dialog, 130, 80, 8, 110, "")
  Label(dialog, 10, 12, 30, 60, "<Root><div Algin = Left><char>摊主：</char></div></Root>")
  Label(dialog, 180, 80, 30, 110, "")
  Slots(dialog)
  local row = kTop + 4 * kCell + 6
  Label(dialog, 11, 12, row + 2, 60, "<Root><div Algin = Left><char>单价：</char></div></Root>")
  Label(dialog, 140, 80, row + 2, 90, "")
  row = row + 26
  Caption(GUI_ChainButton(dialog, 150, 12, row), "下架")
  Caption(GUI_ChainButton(dialog, 160, 76, row), "改价")
  Caption(GUI_ChainButton(dialog, 170, 140, row), "改名")
  Caption(GUI_ChainButton(dialog, 310, 204, row), "记录")
  row = row + 26
  Caption(GUI_ChainButton(dialog, 120, 12, row), "收摊")
  Caption(GUI_ChainButton(dialog, 200, 204, row), "隐藏")
  local help = NewCooking()
  help:Create(190, g_RXGUI_HWND)
  help:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", 252))
  help:SetClip(0, 0, 252, 32)
  help:SetPos(12, row + 90)
  dialog:Push(190, help)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, 330, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(280, 8)
  frame:Show(0)
  dialog:Push(330, frame)
  local log = NewRich()
  log:SetShowType(1)
  local text = log.m_Cooking
  text:Create(320, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "FA")
  log:SetSize(250, 62)
  log:SetID(320)
  log:SetPos(12, row + 26)
  log:Show(0)
  dialog:Push(320, log)
  dialog:Show(0)
  return dialog
end
