-- MingGeBag.lua: the fate-star window (dialog 9991), hand-written; the in-game chain calls
-- MingGeBag_Main. Bag slot n (0-19): frame 400 + n, dragable button 300 + n; worn slot n (0-7):
-- frame 200 + n, dragable button 100 + n, in two columns beside the hero's model (drawn by the
-- window at 354, 119, 270 x 274). Rich text 1 the power of the worn stars, 4 the hint; buttons
-- 0 close, 2 the hunting window, 3 merge-all, 5 the exchange window.

I_MINGGEBAG = 9991

local kStep = 64
local function ClearCell() return GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33) end

local function StarSlot(dialog, frameID, buttonID, key, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, frameID, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x, y)
  frame:Show(0)
  dialog:Push(key, frame)
  local button = NewDButton()
  button:Create(g_GUIRes .. "slot.png", buttonID, g_RXGUI_HWND)
  button:SetSub(ClearCell(), 1)
  button:SetPos(x, y)
  button:SetCanDrag(1)
  dialog:Push(key + 1000, button)
end

local function Text(dialog, id, key, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(key, text)
end

function MingGeBag_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_MingGeBag(), I_MINGGEBAG, 100, 60, 660, 440, 6)
  Text(dialog, 9, 9000, 260, 8, 140, 20, "<Root><div Algin = Center><char Color = ffffd700>命格</char></div></Root>")
  for n = 0, 19 do
    StarSlot(dialog, 400 + n, 300 + n, 1000 + n, 24 + (n % 5) * kStep, 60 + math.floor(n / 5) * kStep)
  end
  for n = 0, 7 do
    local x = n < 4 and 330 or 610
    StarSlot(dialog, 200 + n, 100 + n, 3000 + n, x, 130 + (n % 4) * kStep)
  end
  Text(dialog, 8, 9001, 354, 60, 100, 20, "<Root><div Algin = Left><char Color = ffffd700>命格战力</char></div></Root>")
  Text(dialog, 1, 9002, 430, 60, 200, 40, "")
  Text(dialog, 4, 9003, 24, 330, 255, 30, "")
  local buttons = {{2, "猎命"}, {3, "一键合成"}, {5, "命格兑换"}}
  for i, b in ipairs(buttons) do
    GUI_Caption(GUI_ChainButton(dialog, b[1], 24 + (i - 1) * 72, 390), b[2])
  end
  GUI_Caption(GUI_ChainButton(dialog, 0, 590, 8), "关闭")
  dialog:Show(0)
  return dialog
end
