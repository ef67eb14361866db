-- The hero's buff icons (3400) under the own portrait: for each display slot n (buffs 0-4,
-- debuffs 5-9, the bonus experience 10) the frame 300+n, the icon 100+n and a second
-- picture 200+n, all hidden until a buff takes the slot. Needs Global.lua.
function Buffer_Main()
  local wnd = g_RXGUI_HWND
  local dialog = GUI_ChainDialog(NewBuffer(), 3400, 0, 74, 240, 20, 0)
  dialog:Draged(0)
  for n = 0, 10 do
    local x = 4 + 20 * n
    local frame = NewImage()
    frame:Create(g_GUIRes .. "slot.png", 18, 18, 300 + n, wnd)
    frame:SetSub(GUI_Rect(0, 0, 17, 17), 1)
    frame:SetPos(x, 1)
    dialog:Push(300 + n, frame)
    frame:Show(0)
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 14, 14, 0, 100 + n, wnd)
    icon:SetPos(x + 2, 3)
    dialog:Push(100 + n, icon)
    icon:Show(0)
    local second = NewImage()
    second:Create(g_GUIRes .. "slot.png", 14, 14, 200 + n, wnd)
    second:SetSub(GUI_Rect(0, 0, 13, 13), 1)
    second:SetPos(x + 2, 3)
    dialog:Push(200 + n, second)
    second:Show(0)
  end
  dialog:Show(1)
  return dialog
end
