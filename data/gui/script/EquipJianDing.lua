-- EquipJianDing.lua: the equipment refining window (dialog 9400), hand-written; the in-game
-- chain calls EquipJianDing_Main. Buttons 0-2 (icons 1000-1002, frame 4000) the equipment and
-- the two materials; the worn list is buttons 100 + p, icons 1100 + p, frames 4100 + p; 2000
-- help, 2001 cost, 2002 and 2003 the attributes; 3600 refine, 3700 keep, 3800 drop; 3500,
-- 3501 close; 3900 the progress bar.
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

I_EQUIPJIANDING = 9400

function EquipJianDing_Main()
  local dialog = GUI_ChainDialog(NewEquipJianDing(), I_EQUIPJIANDING, 2, 60, 360, 470, 0)
  Title(dialog, 100, "装备精炼")
  Slot(dialog, 0, 1000, 4000, 60, 40)
  Slot(dialog, 1, 1001, nil, 150, 40)
  Slot(dialog, 2, 1002, nil, 240, 40)
  for p = 1, 11 do
    Slot(dialog, 100 + p, 1100 + p, 4100 + p, 20 + ((p - 1) % 6) * 54, 86 + math.floor((p - 1) / 6) * 40)
  end
  Text(dialog, 2000, 14, 166, 302, 60, "")
  Text(dialog, 2001, 14, 228, 248, 30, "")
  Text(dialog, 2002, 14, 258, 138, 117, "")
  Text(dialog, 2003, 190, 258, 138, 117, "")
  Text(dialog, 2004, 14, 376, 100, 20, "")
  local bar = NewProgress()
  bar:Create(g_GUIRes .. "button.png", 3900, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 199, 31), 1)
  bar:SetPos(80, 390)
  bar:Show(0)
  dialog:Push(3900, bar)
  Button(dialog, 3600, 20, 430, "精炼")
  Button(dialog, 3700, 20, 430, "保留")
  Button(dialog, 3800, 120, 430, "放弃")
  Button(dialog, 3501, 220, 430, "关闭")
  Button(dialog, 3500, 320, 6, "X")
  dialog:Show(0)
  return dialog
end
