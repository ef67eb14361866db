-- The hero's portrait (600) at the top left: the portrait 11, the name 1 and level 2, the HP
-- and MP bars 3 and 4 with their texts 5 and 6 (shown while the mouse is on a bar), the
-- fight-power anchor 8, the PK mode icons 100-104 (one shown) that open the mode list
-- (background 13, rows 300-304 with their texts 400-404, footer 410, hidden until opened) and
-- the team mark 150, and the buttons 7 (recharge page), 12 (own menu), 14 (flowers) and 15
-- (achievements). Shown from the start. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function Head_Main()
  local wnd = g_RXGUI_HWND
  local dialog = GUI_ChainDialog(NewHead(), 600, 0, 0, 240, 72, 0)
  dialog:Draged(0)
  local portrait = NewImage()
  portrait:Create(g_GUIRes .. "slot.png", 50, 50, 11, wnd)
  portrait:SetSub(GUI_Rect(0, 0, 49, 49), 1)
  portrait:SetPos(6, 6)
  dialog:Push(11, portrait)
  Text(dialog, 1, 62, 4, 115)
  Text(dialog, 2, 6, 56, 30)
  for k = 3, 4 do
    local bar = NewProgress()
    bar:Create("gui/image/JingMai/01.tga", k, wnd)
    bar:SetSub(GUI_Rect(0, 0, 63, 7), 1)
    bar:SetPos(68, 8 + 12 * k)
    dialog:Push(k, bar)
    Text(dialog, k + 2, 150, 4 + 12 * k, 139):Show(0)
  end
  Text(dialog, 8, 70, 58, 8)
  for i = 0, 4 do
    local icon = NewImage()
    icon:Create(g_GUIRes .. "slot.png", 16, 16, 100 + i, wnd)
    icon:SetSub(GUI_Rect(16 * i, 0, 16 * i + 15, 15), 1)
    icon:SetPos(40, 40)
    dialog:Push(100 + i, icon)
    icon:Show(i == 0 and 1 or 0)
  end
  -- The buttons: recharge page 7, own menu 12, flowers 14, achievements 15.
  -- Buttons, so that a click reaches the window as a button click.
  for i, id in ipairs({7, 12, 14, 15}) do
    local button = NewButton()
    button:Create(g_GUIRes .. "slot.png", id, wnd)
    button:SetSub(GUI_Rect(16 * i, 16, 16 * i + 13, 29), 1)
    button:SetPos(160 + 18 * (i - 1), 52)
    dialog:Push(id, button)
  end
  local team = Text(dialog, 150, 200, 4, 30)
  team:SetXML("<Root><div Algin = Left><char Color = ffffd200>队</char></div></Root>", 0, 1, 0)
  team:Show(0)
  GUI_ChainFrame(dialog, 13, 0, 60):Show(0)
  for i = 0, 4 do
    GUI_ChainRadio(dialog, 300 + i, 8, 68 + 23 * i):Show(0)
    Text(dialog, 400 + i, 34, 72 + 23 * i, 280):Show(0)
  end
  Text(dialog, 410, 8, 152, 280):Show(0)
  dialog:Show(1)
  return dialog
end
