-- answer.lua: the quiz window (dialog 9928), hand-written; the in-game chain calls
-- Answer_Main. The question 0, the answer radios 1-4 with their texts 5-8, the rules text
-- (id 2, under key 102: radio 2 has the key 2), the questions-left text 11, the result 12,
-- the countdown digit images 20 (one digit) and 21, 22 (tens and units). Esc does not close
-- it. Needs Global.lua.
local kDigits = "gui/FlyFont/BigNumber.tga"

local function Text(dialog, key, id, x, y, width, height)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML("<Root></Root>", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(key, text)
  return text
end

local function Digit(dialog, id, x, y)
  local image = NewImage()
  image:Create(kDigits, 35, 45, id, g_RXGUI_HWND)
  image:SetSub(GUI_Rect(0, 0, 34, 44), 1)
  image:SetPos(x, y)
  dialog:Push(id, image)
  image:Show(0)
  return image
end

function Answer_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Answer(), 9928, 200, 120, 420, 330, 6)
  GUI_CaptionText(dialog, 50, 420,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>答题</char></div></Root>"):SetPos(0, 8)
  Text(dialog, 0, 0, 20, 36, 380, 40)
  for i = 1, 4 do
    local y = 84 + 30 * (i - 1)
    GUI_ChainRadio(dialog, i, 20, y)
    Text(dialog, 4 + i, 4 + i, 90, y + 4, 300, 20)
  end
  Text(dialog, 102, 2, 20, 214, 380, 60)
  Text(dialog, 11, 11, 20, 290, 200, 20)
  Text(dialog, 12, 12, 20, 120, 380, 40):Show(0)
  Digit(dialog, 20, 340, 270)
  Digit(dialog, 21, 320, 270)
  Digit(dialog, 22, 356, 270)
  dialog:Show(0)
  return dialog
end
