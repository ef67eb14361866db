-- GaiZaoDlg.lua: the forging hub (dialog 9500), hand-written; the in-game chain calls
-- GaiZaoDlg_Main. Each button is a command of the hub: 1 gem synthesis, 3 and 101 the
-- server's forging functions, 102 four-in-one, 103 dismantling, 104 mount enhancement, 105
-- eight-in-one, 106 enhancement transfer; 0 only closes.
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

I_GAIZAODLG = 9500

function GaiZaoDlg_Main()
  local dialog = GUI_ChainDialog(NewGaiZaoDlg(), I_GAIZAODLG, 2, 120, 200, 340, 0)
  Title(dialog, 20, "装备锻造")
  local rows = {{1, "宝石合成"}, {3, "装备改造"}, {101, "装备精炼"}, {102, "四合一"}, {103, "装备拆解"},
                {104, "坐骑强化"}, {105, "八合一"}, {106, "强化转移"}, {0, "关闭"}}
  for n, row in ipairs(rows) do
    Button(dialog, row[1], 60, 6 + n * 34, row[2])
  end
  dialog:Show(0)
  return dialog
end
