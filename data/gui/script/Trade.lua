-- Trade.lua: the player trade window (dialog 500), hand-written; the in-game chain calls
-- Trade_Main. The hero's offer on the left, the partner's on the right, 21 slots each in a
-- grid of 7 x 3. Slot n of the hero: button 1 + n (dragable, draws nothing but takes the
-- clicks), icon 1001 + n, count 2001 + n, state frame 4001 + n; of the partner: button
-- 101 + n, icon 1501 + n, count 2501 + n, state frame 4501 + n. Lock 22, cancel 23,
-- confirm 24, names 25 (hero) and 26 (partner), money buttons 27 and 30, money texts 28
-- (hero) and 29 (partner), lock marks 500 (hero) and 600 (partner). Controls are drawn in
-- the order of the keys they are pushed under.

local kCell = 36
local kSlotSize = 34
local kTop = 56

local function SlotImage(dialog, key, id, x, y, frame)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, id, g_RXGUI_HWND)
  image:SetFrame(frame)
  image:SetPos(x, y)
  dialog:Push(key, image)
  return image
end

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

-- One side's 21 slots from the left edge x: buttons from button, icons from icon and so on.
local function Side(dialog, left, button, icon, count, frame, keyBase)
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  for n = 0, 20 do
    local x = left + (n % 7) * kCell
    local y = kTop + ((n - n % 7) / 7) * kCell
    SlotImage(dialog, keyBase + n, frame + n, x, y, 5)
    local image = NewImageList()
    image:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, icon + n, g_RXGUI_HWND)
    image:SetPos(x + 1, y + 1)
    image:Show(0)
    dialog:Push(keyBase + 100 + n, image)
    local text = NewCooking()
    text:Create(count + n, g_RXGUI_HWND)
    text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", 38))
    text:SetClip(0, 0, 38, 20)
    text:SetPos(x + 2, y + 18)
    text:Show(0)
    dialog:Push(keyBase + 200 + n, text)
    local slot = NewDButton()
    slot:Create(g_GUIRes .. "slot.png", button + n, g_RXGUI_HWND)
    slot:SetSub(kClearCell, 1)
    slot:SetPos(x, y)
    slot:SetCanDrag(button == 1 and 1 or 0)
    dialog:Push(keyBase + 300 + n, slot)
  end
end

function Trade_Main()
  local dialog = GUI_ChainDialog(NewTrade(), 500, 120, 90, 540, 290, 6)
  Label(dialog, 10, 220, 6, 100, "<Root><div Algin = Center><char>交易</char></div></Root>")
  Label(dialog, 25, 12, 30, 240, "")
  Label(dialog, 26, 282, 30, 240, "")
  Side(dialog, 12, 1, 1001, 2001, 4001, 10000)
  Side(dialog, 282, 101, 1501, 2501, 4501, 20000)
  local moneyY = kTop + 3 * kCell + 8
  Caption(GUI_ChainButton(dialog, 27, 12, moneyY), "金钱")
  Caption(GUI_ChainButton(dialog, 30, 12, moneyY + 24), "修改")
  Label(dialog, 28, 80, moneyY + 4, 93, "")
  Label(dialog, 29, 350, moneyY + 4, 93, "")
  Label(dialog, 500, 190, moneyY + 4, 60,
        "<Root><div Algin = Center><char Color = ffffd700 Stroke = ff1c1c1c>已锁定</char></div></Root>"):Show(0)
  Label(dialog, 600, 460, moneyY + 4, 60,
        "<Root><div Algin = Center><char Color = ffffd700 Stroke = ff1c1c1c>已锁定</char></div></Root>"):Show(0)
  local row = moneyY + 56
  Caption(GUI_ChainButton(dialog, 22, 150, row), "锁定")
  Caption(GUI_ChainButton(dialog, 24, 238, row), "确认"):Disable(1)
  Caption(GUI_ChainButton(dialog, 23, 326, row), "取消")
  dialog:Show(0)
  return dialog
end
