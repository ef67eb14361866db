-- EquipQHMove.lua: the enhancement-transfer window (dialog 9964), hand-written; the in-game
-- chain calls EquipQHMove_Main. Slot n (0 the source, 1 the target, 2-17 materials): button
-- 10 + n (dragable), icon 110 + n, state frame 210 + n; the material slots are not shown.
-- The worn list: button 50 + n, icon 150 + n, frame 250 + n for equipment slots 1-11. Rich
-- text 1 the help, 5 the hint, 13 and 14 the slots' captions; buttons 2 and 3 transfer
-- paying with currency 0 or 1; 0 closes.

I_EQUIPQHMOVE = 9964

local function Slot(dialog, button, icon, frame, key, x, y, shown)
  local f = NewImageList()
  f:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, frame, g_RXGUI_HWND)
  f:SetFrame(5)
  f:SetPos(x, y)
  f:Show(shown)
  dialog:Push(key, f)
  local i = NewImageList()
  i:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, icon, g_RXGUI_HWND)
  i:SetPos(x + 1, y + 1)
  i:Show(shown)
  dialog:Push(key + 100, i)
  local b = NewDButton()
  b:Create(g_GUIRes .. "slot.png", button, g_RXGUI_HWND)
  b:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
  b:SetPos(x, y)
  b:SetCanDrag(1)
  b:Show(shown)
  dialog:Push(key + 200, b)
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

function EquipQHMove_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_EquipQiangHuaMove(), I_EQUIPQHMOVE, 260, 100, 420, 300, 6)
  Text(dialog, 20, 5000, 160, 6, 100, 20, "<Root><div Algin = Center><char>强化转移</char></div></Root>")
  Slot(dialog, 10, 110, 210, 1000, 60, 44, 1)
  Slot(dialog, 11, 111, 211, 1001, 170, 44, 1)
  for n = 2, 17 do
    Slot(dialog, 10 + n, 110 + n, 210 + n, 1000 + n, 60 + (n - 2) * 4, 44, 0)
  end
  for n = 1, 11 do
    local x = 290 + ((n - 1) % 3) * 38
    local y = 40 + ((n - 1 - (n - 1) % 3) / 3) * 38
    Slot(dialog, 50 + n, 150 + n, 250 + n, 1500 + n, x, y, 1)
  end
  Text(dialog, 13, 5001, 50, 82, 60, 20, "")
  Text(dialog, 14, 5002, 160, 82, 60, 20, "")
  Text(dialog, 1, 5003, 14, 110, 260, 80, "")
  Text(dialog, 5, 5004, 14, 196, 260, 50, "")
  GUI_Caption(GUI_ChainButton(dialog, 2, 20, 260), "银币转移")
  GUI_Caption(GUI_ChainButton(dialog, 3, 110, 260), "银两转移")
  GUI_Caption(GUI_ChainButton(dialog, 0, 330, 260), "关闭")
  dialog:Show(0)
  return dialog
end
