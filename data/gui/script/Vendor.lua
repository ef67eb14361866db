-- Vendor.lua: the stall buyer window (dialog 1200), hand-written; the in-game chain calls
-- Vendor_Main. Another player's stall: 28 slots in a grid of 7 x 4 (slot n: button 1 + n,
-- icon 1001 + n, count 2001 + n, state frame 3001 + n), buy 100, close 110 and 140, stall
-- name 120, price of the selected slot 130, owner name 180, selection frame 300.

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

function Vendor_Main()
  local dialog = GUI_ChainDialog(NewVendor(), 1200, 440, 80, 276, 300, 6)
  Label(dialog, 120, 12, 8, 150, "")
  Label(dialog, 10, 12, 30, 60, "<Root><div Algin = Left><char>摊主：</char></div></Root>")
  Label(dialog, 180, 80, 30, 110, "")
  Caption(GUI_ChainButton(dialog, 140, 204, 6), "关闭")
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
  select:Show(0)
  -- Drawn under the icons and counts, so that the selected item shows through its frame.
  dialog:Push(10099, select)
  local row = kTop + 4 * kCell + 6
  Label(dialog, 11, 12, row + 2, 60, "<Root><div Algin = Left><char>单价：</char></div></Root>")
  Label(dialog, 130, 80, row + 2, 90, "")
  row = row + 26
  Caption(GUI_ChainButton(dialog, 100, 12, row), "购买")
  Caption(GUI_ChainButton(dialog, 110, 204, row), "离开")
  dialog:Show(0)
  return dialog
end
