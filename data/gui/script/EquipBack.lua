-- EquipBack.lua: the equipment dismantle window (dialog 9600), hand-written; the in-game
-- chain calls EquipBack_Main. Button 0 the equipment (icon 100, frame 200); icons 101-116
-- and counts 301-316 the preview; the worn list is buttons 50 + p, icons 150 + p, frames
-- 250 + p (p 1-11); 23 the help; 21 dismantles; 20, 22 close; 40 the help tip.
local function Slot(dialog, button, icon, frame, x, y)
  if frame ~= nil then
    local f = NewImageList()
    f:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, frame, g_RXGUI_HWND)
    f:SetFrame(5)
    f:SetPos(x, y)
    dialog:Push(frame, f)
  end
  local i = NewImageList()
  i:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, icon, g_RXGUI_HWND)
  i:SetPos(x + 1, y + 1)
  dialog:Push(icon, i)
  if button ~= nil then
    local b = NewDButton()
    b:Create(g_GUIRes .. "slot.png", button, g_RXGUI_HWND)
    b:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
    b:SetPos(x, y)
    b:SetCanDrag(1)
    dialog:Push(button, b)
  end
end

local function Text(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
end

local function Title(dialog, x, caption)
  Text(dialog, 9999, x, 6, 160, 20, "<Root><div Algin = Center><char>" .. caption .. "</char></div></Root>")
end

local function Button(dialog, id, x, y, caption)
  GUI_Caption(GUI_ChainButton(dialog, id, x, y), caption)
end

I_EQUIPBACK = 9600

function EquipBack_Main()
  local dialog = GUI_ChainDialog(NewEquipBack(), I_EQUIPBACK, 2, 80, 360, 430, 0)
  Title(dialog, 100, "装备拆解")
  Slot(dialog, 0, 100, 200, 164, 36)
  for n = 1, 16 do
    local x = 20 + ((n - 1) % 8) * 40
    local y = 84 + math.floor((n - 1) / 8) * 44
    Slot(dialog, nil, 100 + n, nil, x, y)
    Text(dialog, 300 + n, x - 4, y + 22, 38, 20, "")
  end
  for p = 1, 11 do
    Slot(dialog, 50 + p, 150 + p, 250 + p, 20 + ((p - 1) % 6) * 54, 184 + math.floor((p - 1) / 6) * 40)
  end
  Text(dialog, 23, 14, 268, 257, 95, "")
  Button(dialog, 21, 20, 390, "拆解")
  Button(dialog, 40, 120, 390, "说明")
  Button(dialog, 22, 220, 390, "关闭")
  Button(dialog, 20, 320, 6, "X")
  dialog:Show(0)
  return dialog
end
