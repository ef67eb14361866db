-- 8In1.lua: the eight-in-one merge window (dialog 9978), hand-written; the in-game chain calls
-- Main_8In1. Slot n: button 10 + n (dragable), icon 1010 + n, state frame 4010 + n. Rich text
-- 1 the hint; button 2 merges, 3 shows the help, 0 closes. Slot 0 takes nothing and lies
-- outside the window.

I_8IN1 = 9978

local function Slot(dialog, n, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, 4010 + n, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x, y)
  dialog:Push(1000 + n, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 1010 + n, g_RXGUI_HWND)
  icon:SetPos(x + 1, y + 1)
  dialog:Push(1100 + n, icon)
  local button = NewDButton()
  button:Create(g_GUIRes .. "slot.png", 10 + n, g_RXGUI_HWND)
  button:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
  button:SetPos(x, y)
  button:SetCanDrag(1)
  dialog:Push(1200 + n, button)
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

function Main_8In1()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_8In1(), I_8IN1, 280, 100, 420, 320, 6)
  Text(dialog, 20, 3000, 160, 6, 100, 20, "<Root><div Algin = Center><char>八合一</char></div></Root>")
  Slot(dialog, 0, -200, -200)
  Slot(dialog, 1, 190, 40)
  for n = 2, 8 do
    Slot(dialog, n, 30 + (n - 2) * 54, 110)
  end
  Text(dialog, 1, 3001, 14, 170, 390, 134, "")
  GUI_Caption(GUI_ChainButton(dialog, 2, 40, 286), "合成")
  GUI_Caption(GUI_ChainButton(dialog, 3, 130, 286), "说明")
  GUI_Caption(GUI_ChainButton(dialog, 0, 330, 286), "关闭")
  dialog:Show(0)
  return dialog
end
