-- Storage.lua: the warehouse (dialog 2000), hand-written; the in-game chain calls
-- Storage_Main, then the window's InitPageTabs. Slot n (0-83) lies on page n / 28 at column
-- n % 7, row (n % 28) / 7 of the grid; its controls share its place: background 601 + n,
-- state frame 3001 + n, icon 1001 + n, count text 2001 + n and the dragable button 1 + n,
-- which draws nothing (clear cells of slot.png) and takes the clicks (drawn and asked last).
-- Page radios 500-502 (their captions drawn over them), split 3600, sort 3800, close 3500;
-- below them the money kept (3702) and the money buttons: deposit 3700, withdrawal 3701.
-- Controls are drawn in the order of the keys they are pushed under.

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

function Storage_Main()
  local wnd = g_RXGUI_HWND
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  local dialog = GUI_ChainDialog(NewStorage(), 2000, 210, 70, 276, 280, 6)
  Label(dialog, 9999, 108, 4, 60, "<Root><div Algin = Center><char>仓库</char></div></Root>", 9999)
  local pages = {"一", "二", "三"}
  for i = 0, 2 do
    GUI_ChainRadio(dialog, 500 + i, 12 + i * 62, 26)
    Label(dialog, 9990 + i, 12 + i * 62, 28, 60, "<Root><div Algin = Center><char>" .. pages[i + 1] .. "</char></div></Root>",
          9990 + i)
  end
  for n = 0, 83 do
    local p = n % 28
    local x = kGridX + (p % 7) * kCell
    local y = kGridY + ((p - p % 7) / 7) * kCell
    local shown = n < 28 and 1 or 0
    SlotImage(dialog, 10000 + n, 601 + n, x, y, 5, shown)
    SlotImage(dialog, 11000 + n, 3001 + n, x, y, 5, shown)
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 1001 + n, wnd)
    icon:SetPos(x + 1, y + 1)
    icon:Show(0)
    dialog:Push(12000 + n, icon)
    local count = NewCooking()
    count:Create(2001 + n, wnd)
    count:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", 38))
    count:SetClip(0, 0, 38, 20)
    count:SetPos(x + 2, y + 18)
    count:Show(0)
    dialog:Push(13000 + n, count)
    local button = NewDButton()
    button:Create(g_GUIRes .. "slot.png", 1 + n, wnd)
    button:SetSub(kClearCell, 1)
    button:SetPos(x, y)
    button:SetCanDrag(1)
    button:Show(shown)
    dialog:Push(15000 + n, button)
  end
  local row = kGridY + 4 * kCell + 8
  GUI_Caption(GUI_ChainButton(dialog, 3600, 12, row), "拆分")
  GUI_Caption(GUI_ChainButton(dialog, 3800, 76, row), "整理")
  GUI_Caption(GUI_ChainButton(dialog, 3500, 204, row), "关闭")
  local money = row + 30
  Label(dialog, 3702, 12, money + 4, 124, "<Root></Root>", 3702)
  GUI_Caption(GUI_ChainButton(dialog, 3700, 140, money), "存钱")
  GUI_Caption(GUI_ChainButton(dialog, 3701, 204, money), "取钱")
  dialog:Show(0)
  return dialog
end
