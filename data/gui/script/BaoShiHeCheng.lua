-- BaoShiHeCheng.lua: the gem synthesis window (dialog 4100), hand-written; the in-game chain
-- calls BaoShiHeCheng_Main. Gem slot n (0-15): button 1 + n, icon 1001 + n. Rich text 3000 the
-- chance lines and the cost; 5000 and 5100 synthesise with currency 0 or 1; 3500 and 3501
-- ask to close; 5900 the help.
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

I_BAOSHIHECHENG = 4100

function BaoShiHeCheng_Main()
  local dialog = GUI_ChainDialog(NewBaoShiHeCheng(), I_BAOSHIHECHENG, 2, 80, 360, 380, 0)
  Title(dialog, 120, "宝石合成")
  for n = 0, 15 do
    Slot(dialog, 1 + n, 1001 + n, nil, 20 + (n % 8) * 40, 36 + math.floor(n / 8) * 40)
  end
  Text(dialog, 3000, 14, 124, 332, 200, "")
  Button(dialog, 5000, 10, 340, "银币合成")
  Button(dialog, 5100, 95, 340, "银两合成")
  Button(dialog, 5900, 180, 340, "说明")
  Button(dialog, 3500, 265, 340, "关闭")
  Button(dialog, 3501, 320, 6, "X")
  dialog:Show(0)
  return dialog
end
