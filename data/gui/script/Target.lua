-- The selected character's portrait (700) beside the own portrait: the portrait picture 9
-- under its frame 8 (a click opens a player's menu), the frames 10 (a player or a free NPC)
-- and 11 (an NPC owned by others), the name 1 and level 2, the HP and MP bars 3 and 4 with
-- their texts 5 and 6, and the buff icons 100-109 in a row under the bars. Hidden until a
-- character is selected. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function Target_Main()
  local wnd = g_RXGUI_HWND
  local dialog = GUI_ChainDialog(NewTarget(), 700, 250, 0, 230, 88, 0)
  dialog:Draged(0)
  for k = 10, 11 do
    local frame = NewImage()
    frame:Create(g_GUIRes .. "slot.png", 54, 54, k, wnd)
    frame:SetSub(GUI_Rect(0, 0, 53, 53), 1)
    frame:SetPos(4, 4)
    dialog:Push(k, frame)
    frame:Show(k == 10 and 1 or 0)
  end
  local portrait = NewImage()
  portrait:Create(g_GUIRes .. "slot.png", 50, 50, 9, wnd)
  portrait:SetSub(GUI_Rect(0, 0, 49, 49), 1)
  portrait:SetPos(6, 6)
  dialog:Push(9, portrait)
  local click = NewImage()
  click:Create(g_GUIRes .. "slot.png", 50, 50, 8, wnd)
  click:SetSub(GUI_Rect(0, 0, 0, 0), 1)
  click:SetPos(6, 6)
  dialog:Push(8, click)
  Text(dialog, 1, 62, 4, 128)
  Text(dialog, 2, 6, 56, 30)
  for k = 3, 4 do
    local bar = NewProgress()
    bar:Create("gui/image/JingMai/01.tga", k, wnd)
    bar:SetSub(GUI_Rect(0, 0, 63, 7), 1)
    bar:SetPos(68, 8 + 12 * k)
    dialog:Push(k, bar)
    Text(dialog, k + 2, 136, 4 + 12 * k, 139)
  end
  for i = 0, 9 do
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 14, 14, 0, 100 + i, wnd)
    icon:SetPos(62 + 16 * i, 68)
    dialog:Push(100 + i, icon)
    icon:Show(0)
  end
  dialog:Show(0)
  return dialog
end
