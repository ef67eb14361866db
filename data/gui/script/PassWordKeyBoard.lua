-- The password keyboard (Mgr.I_PASSWORDKEYBOARD): keys 0 to 47 (13 Backspace), the Shift
-- box 48, and over every key k its label k + 500. The keys start on the places of their own
-- ids; the dialog lays them out again whenever it shows and after every typed character.
-- Pictures (g_GUIRes): keyboard.png, key.png (four 22 x 22 states, also the Shift box).
-- Needs Global.lua.

-- What the keys type (Shift off), by id.
local KeyText = {
  [0] = "`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "<-",
  "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "[", "]",
  "k", "l", "m", "n", "o", "p", "q", "r", "s", ";", "'", "\\",
  "t", "u", "v", "w", "x", "y", "z", ",", ".", "/",
}

-- The cell every key takes copies (made once).
local kKeyCell = GUI_Rect(0, 0, 87, 21)

-- The first key of each row after the first.
local kRowFirsts = {14, 26, 38}

local function Place(id)
  if id <= 13 then return 12 + 23 * id, 12 end
  local firsts = kRowFirsts
  local row = id >= 38 and 3 or (id >= 26 and 2 or 1)
  return 35 + 23 * (id - firsts[row]), 12 + 23 * row
end

local function Label(dialog, id, text)
  GUI_BoxPut("m", dialog, id, 20, "<Root><div Algin = Center><char><![CDATA[" .. text .. "]]></char></div></Root>")
end

function PassWordKeyBoard_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_PassWordKeyBoard()
  dialog:Create(g_GUIRes .. "keyboard.png", Mgr.I_PASSWORDKEYBOARD, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 339, 115))
  dialog:SetPos(175, 260)
  for id = 0, 47 do
    local x, y = Place(id)
    GUI_BoxPut("c", dialog, id, x, y, NewButton, g_GUIRes .. "key.png", kKeyCell)
    Label(dialog, id + 500, KeyText[id])
  end
  GUI_BoxPut("c", dialog, 48, 265, 81, NewCheckBox, g_GUIRes .. "key.png", kKeyCell)
  Label(dialog, 548, "Shift")
  dialog:Show(0)
  return dialog
end
