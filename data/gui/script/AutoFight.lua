-- The automatic-fight settings (9800): the range radios 1-3, the check boxes 4-15 (team
-- invitations and applications, the kinds of loot, the potions from the bag), the HP and MP
-- sliders 16 and 17 (0-100 per cent), the start button 18, the hint 19 and the close
-- button 0; the captions 101-117 are filled by the window. Pictures: check.png (four 16 x 16
-- states), slider.png (the 8 x 8 thumb), track.png, button.png.
-- The novice quests that the automatic play reports on: quest, NPC type, map.
function HS_SetAutoRookieTask()
  SetAutoRookieTask(100001, 201001, 1)
  SetAutoRookieTask(100002, 201002, 1)
end


local function Caption(dialog, id, x, y, width)
  local text = GUI_MarkupText(dialog, id, width, "<Root></Root>")
  text:SetPos(x, y)
end

local function Slider(dialog, id, x, y)
  local wnd = g_RXGUI_HWND
  local slider = NewSlider()
  slider:Create(g_GUIRes .. "slider.png", id, wnd)
  slider:SetHV(1)
  slider:SetSub(GUI_Rect(0, 0, 7, 7))
  slider.m_BKImage:Create(g_GUIRes .. "track.png", 150, 8, 0, wnd)
  slider:SetPixels(150)
  slider:SetRange(0, 100)
  slider:SetPos(x, y)
  dialog:Push(id, slider)
end

function AutoFight_Main()
  local dialog = GUI_ChainDialog(NewAutoFight(), 9800, 240, 110, 320, 380, 6)
  local check = g_GUIRes .. "check.png"
  local kCheckCell = GUI_Rect(0, 0, 63, 15)
  -- The range: three radios in a row.
  for i = 1, 3 do
    GUI_BoxPut("c", dialog, i, 16 + (i - 1) * 100, 36, NewRadioButton, check, kCheckCell)
    Caption(dialog, 100 + i, 36 + (i - 1) * 100, 36, 80)
  end
  -- The team: 4 and 5.
  for i = 4, 5 do
    GUI_BoxPut("c", dialog, i, 16 + (i - 4) * 150, 66, NewCheckBox, check, kCheckCell)
    Caption(dialog, 100 + i, 36 + (i - 4) * 150, 66, 128)
  end
  -- The loot: 6-14, three to a row.
  for i = 6, 14 do
    local k = i - 6
    local x, y = 16 + (k % 3) * 100, 96 + math.floor(k / 3) * 26
    GUI_BoxPut("c", dialog, i, x, y, NewCheckBox, check, kCheckCell)
    Caption(dialog, 100 + i, x + 20, y, 80)
  end
  -- The potions: 15, and the sliders with their captions.
  GUI_BoxPut("c", dialog, 15, 16, 180, NewCheckBox, check, kCheckCell)
  Caption(dialog, 115, 36, 180, 200)
  Caption(dialog, 116, 16, 206, 200)
  Slider(dialog, 16, 16, 226)
  Caption(dialog, 117, 16, 246, 200)
  Slider(dialog, 17, 16, 266)
  -- The hint, the start and close buttons.
  Caption(dialog, 19, 16, 290, 288)
  local start = GUI_ChainButton(dialog, 18, 130, 346)
  start:SetText("开始挂机", 1, 4294967295, g_Font, 12)
  local close = GUI_ChainButton(dialog, 0, 254, 6)
  close:SetText("关闭", 1, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
