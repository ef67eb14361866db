-- Shop.lua: the NPC shop (dialog 2100), hand-written; the in-game chain calls Shop_Main.
-- Twelve goods a page in two columns of six; goods slot n (0-11): its slot picture 4001 + n,
-- icon 1001 + n, the button 1 + n over them (draws nothing but its caption, the stack count,
-- and takes the clicks and drops), the name and price text 2001 + n (100 x 40) beside it.
-- Previous page 21, the page text 80, next page 22; the buy-back row: slot b (0-3) icon
-- 1050 + b (its picture 4101 + b) under the button 3000 + b; repair one 23, repair all 24,
-- close 3500.
-- Controls are drawn in the order of the keys they are pushed under.

local kCell = 36
local kSlotSize = 34
local kTop = 30
local kRow = 44
local kColumn = 150

local function SlotImage(dialog, key, id, x, y)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, id, g_RXGUI_HWND)
  image:SetFrame(5)
  image:SetPos(x, y)
  dialog:Push(key, image)
end

local function Label(dialog, id, x, y, width, height, markup, key)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(key or id, text)
  return text
end

-- A slot: the picture, the icon (hidden until filled) and the clear button over them.
local function Slot(dialog, key, button, icon, back, x, y)
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  SlotImage(dialog, key, back, x, y)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, icon, g_RXGUI_HWND)
  image:SetPos(x + 1, y + 1)
  image:Show(0)
  dialog:Push(key + 100, image)
  local slot = NewDButton()
  slot:Create(g_GUIRes .. "slot.png", button, g_RXGUI_HWND)
  slot:SetSub(kClearCell, 1)
  slot:SetPos(x, y)
  slot:SetCanDrag(0)
  dialog:Push(key + 300, slot)
end

function Shop_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Shop(), 2100, 190, 70, 310, 440, 6)
  Label(dialog, 9999, 95, 6, 120, 20, "<Root><div Algin = Center><char>商店</char></div></Root>", 9999)
  for n = 0, 11 do
    local x = 12 + (n % 2) * kColumn
    local y = kTop + ((n - n % 2) / 2) * kRow
    Slot(dialog, 10000 + n, 1 + n, 1001 + n, 4001 + n, x, y)
    Label(dialog, 2001 + n, x + kCell + 2, y, 100, 40, "", 11000 + n):Show(0)
  end
  local paging = kTop + 6 * kRow + 2
  GUI_Caption(GUI_ChainButton(dialog, 21, 12, paging), "上一页")
  Label(dialog, 80, 128, paging + 2, 50, 15, "<Root><div Algin = Center><char>1/1</char></div></Root>")
  GUI_Caption(GUI_ChainButton(dialog, 22, 238, paging), "下一页")
  local back = paging + 26
  Label(dialog, 9998, 12, back, 60, 20, "<Root><div><char>回购</char></div></Root>", 9998)
  for b = 0, 3 do
    Slot(dialog, 12000 + b, 3000 + b, 1050 + b, 4101 + b, 12 + b * kCell, back + 20)
  end
  local row = back + 20 + kCell + 8
  GUI_Caption(GUI_ChainButton(dialog, 23, 12, row), "修理")
  GUI_Caption(GUI_ChainButton(dialog, 24, 76, row), "全部修理")
  GUI_Caption(GUI_ChainButton(dialog, 3500, 238, row), "关闭")
  dialog:Show(0)
  return dialog
end
