-- The password keyboard (Mgr.I_PASSWORDKEYBOARD): keys 0 to 47 (13 Backspace), the Shift
-- box 48, and over every key k its label k + 500. The keys start on the places of their own
-- ids; the dialog lays them out again whenever it shows and after every typed character.
-- Pictures (g_GUIRes): keyboard.png, key.png (four 22 x 22 states, also the Shift box).
-- Needs Global.lua.

-- The cell every key takes copies (made once).
local kKeyCell = GUI_Rect(0, 0, 87, 21)

-- The keys by id: each one's place (the first row from 12, 12; the others from 35 and 23
-- pixels apart, a row 23 pixels below the one before) and what it types with Shift off.
local kKeys = [==[
  0 12 12 `
  1 35 12 1
  2 58 12 2
  3 81 12 3
  4 104 12 4
  5 127 12 5
  6 150 12 6
  7 173 12 7
  8 196 12 8
  9 219 12 9
  10 242 12 0
  11 265 12 -
  12 288 12 =
  13 311 12 <-
  14 35 35 a
  15 58 35 b
  16 81 35 c
  17 104 35 d
  18 127 35 e
  19 150 35 f
  20 173 35 g
  21 196 35 h
  22 219 35 i
  23 242 35 j
  24 265 35 [
  25 288 35 ]
  26 35 58 k
  27 58 58 l
  28 81 58 m
  29 104 58 n
  30 127 58 o
  31 150 58 p
  32 173 58 q
  33 196 58 r
  34 219 58 s
  35 242 58 ;
  36 265 58 '
  37 288 58 \
  38 35 81 t
  39 58 81 u
  40 81 81 v
  41 104 81 w
  42 127 81 x
  43 150 81 y
  44 173 81 z
  45 196 81 ,
  46 219 81 .
  47 242 81 /
]==]

local kLabelStart = "<Root><div Algin = Center><char><![CDATA["
local kLabelEnd = "]]></char></div></Root>"

-- A key's label: its text centred in the key's 22 pixels (the wrap width "16" is read as
-- hexadecimal), its view the key's square with the text 4 pixels down, so that the text shows
-- whole and inside the key wherever the dialog moves the label. A text wider than the key is
-- cut at the key's edges.
local function Label(dialog, id, x, y, text, size)
  local label = GUI_BoxText(dialog, id, x, y, 16)
  if size then label:SetDefault(g_Font, size, "FFFFFFFF", "16") end
  label:SetXML(kLabelStart .. text .. kLabelEnd, 0, 1, 0)
  label:SetClip(0, -4, 22, 22)
end

function PassWordKeyBoard_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_PassWordKeyBoard()
  dialog:Create(g_GUIRes .. "keyboard.png", Mgr.I_PASSWORDKEYBOARD, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 339, 115))
  dialog:SetPos(175, 260)
  local picture = g_GUIRes .. "key.png"
  for id, x, y, text in string.gmatch(kKeys, "(%d+) (%d+) (%d+) (%S+)") do
    id, x, y = tonumber(id), tonumber(x), tonumber(y)
    GUI_BoxPut("c", dialog, id, x, y, NewButton, picture, kKeyCell)
    Label(dialog, id + 500, x, y, text)
  end
  GUI_BoxPut("c", dialog, 48, 265, 81, NewCheckBox, picture, kKeyCell)
  Label(dialog, 548, 265, 81, "Shift", 9)
  dialog:Show(0)
  return dialog
end
