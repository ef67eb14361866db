-- The settings window (6200), two pages chosen by the radios 50 (display) and 51 (sound).
-- Display: the radios 1 (window) and 2 (full screen), the size shown in 62 over its frame 60,
-- the button 61 that opens the list of display modes 63, the check boxes 3-11 and the hint
-- 80. Sound: the check boxes 12 (music) and 13 (sound effects) with the volume sliders 55 and
-- 56 (0-100) over their frames 400 and 401. OK 64, cancel 65, close 0. The option labels
-- 100-112 are filled and placed by the window. Pictures: tab.png, check.png (four 16 x 16
-- states), slider.png, track.png, box.png (the frames), button.png.

local function Label(dialog, id)
  GUI_MarkupText(dialog, id, 100, "<Root></Root>")
end

local function Frame(dialog, key, id, x, y, width, height)
  local frame = NewMerge()
  frame:Create(GUI_FramePieces(g_GUIRes .. "box.png"), id, g_RXGUI_HWND)
  frame:ChangeMergeImage(width, height, 1)
  frame:SetPos(x, y)
  dialog:Push(key, frame)
end

local function Volume(dialog, id, x, y)
  local wnd = g_RXGUI_HWND
  local slider = NewSlider()
  slider:Create(g_GUIRes .. "slider.png", id, wnd)
  slider:SetHV(1)
  slider:SetSub(GUI_Rect(0, 0, 7, 7))
  slider.m_BKImage:Create(g_GUIRes .. "track.png", 200, 8, 0, wnd)
  slider:SetPixels(200)
  slider:SetRange(0, 100)
  slider:SetPos(x, y)
  dialog:Push(id, slider)
end

local function Button(dialog, id, x, y, text)
  local button = GUI_ChainButton(dialog, id, x, y)
  button:SetText(text, 1, 4294967295, g_Font, 12)
end

function SettingWnd_Main()
  local dialog = GUI_ChainDialog(NewSettingWnd(), 6200, 190, 130, 420, 340, 6)
  local check = g_GUIRes .. "check.png"
  local kCheckCell = GUI_Rect(0, 0, 63, 15)
  -- The pages.
  GUI_ChainRadio(dialog, 50, 12, 8)
  GUI_CaptionText(dialog, 70, 60, "<Root><div Algin = Center><char>画面</char></div></Root>"):SetPos(12, 10)
  GUI_ChainRadio(dialog, 51, 76, 8)
  GUI_CaptionText(dialog, 71, 60, "<Root><div Algin = Center><char>声音</char></div></Root>"):SetPos(76, 10)
  Button(dialog, 0, 350, 8, "关闭")
  -- Display: the window mode and the size.
  GUI_BoxPut("c", dialog, 1, 20, 40, NewRadioButton, check, kCheckCell)
  GUI_BoxPut("c", dialog, 2, 150, 40, NewRadioButton, check, kCheckCell)
  Frame(dialog, 20, 60, 20, 66, 128, 24)
  local size = GUI_MarkupText(dialog, 62, 128, "<Root></Root>")
  size:SetPos(20, 70)
  Button(dialog, 61, 156, 68, "选择")
  -- Display: the options (8 is never shown).
  local places = {[3] = {20, 100}, [4] = {210, 100}, [5] = {20, 128}, [11] = {210, 128}, [6] = {20, 156},
                  [7] = {210, 156}, [9] = {20, 184}, [10] = {210, 184}, [8] = {20, 212}}
  for id = 3, 11 do
    GUI_BoxPut("c", dialog, id, places[id][1], places[id][2], NewCheckBox, check, kCheckCell)
  end
  local hint = GUI_MarkupText(dialog, 80, 380, "<Root></Root>")
  hint:SetPos(20, 240)
  -- Sound: the switches and the volumes over their frames.
  GUI_BoxPut("c", dialog, 12, 20, 56, NewCheckBox, check, kCheckCell)
  GUI_BoxPut("c", dialog, 13, 20, 116, NewCheckBox, check, kCheckCell)
  Frame(dialog, 21, 400, 110, 48, 220, 24)
  Frame(dialog, 22, 401, 110, 108, 220, 24)
  Volume(dialog, 55, 120, 56)
  Volume(dialog, 56, 120, 116)
  for id = 100, 112 do Label(dialog, id) end
  -- The mode list over everything else (drawn last, asked first).
  local modes = NewCooking()
  modes:Create(63, g_RXGUI_HWND)
  modes:SetDefault(g_Font, 12, "FFFFFFFF", "180")
  modes:SetPos(20, 92)
  dialog:Push(1000, modes)
  Button(dialog, 64, 250, 306, "确定")
  Button(dialog, 65, 330, 306, "取消")
  dialog:Show(0)
  return dialog
end
