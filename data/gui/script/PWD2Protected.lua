-- The item-lock prompt (Mgr.I_PWD2PROTECTED), made through the dialog factory: text 1, edit
-- 2 the second password, 3 submit, 0 and 4 close, the keypad keys 100 to 109 with their
-- labels 1100 to 1109 (laid out by the dialog). Pictures (g_GUIRes): box.png, button.png,
-- key.png. Needs Global.lua.

-- The cell every key takes copies (made once).
local kKeyCell = GUI_Rect(0, 0, 87, 21)

-- The keys by id, each with the digit it types.
local kKeys = [[
  100 1
  101 2
  102 3
  103 4
  104 5
  105 6
  106 7
  107 8
  108 9
  109 0]]

local function Keypad(dialog)
  GUI_BoxPadKeys(dialog, kKeys, NewButton, g_GUIRes .. "key.png", kKeyCell, 1000, 20, "<Root><div><char>",
                 "</char></div></Root>")
end

function PWD2Protected_Main()
  local dialog = GUI_EmptyBox(function() return NewClientDlg(Mgr.I_PWD2PROTECTED) end, Mgr.I_PWD2PROTECTED, 400, 160)
  GUI_BoxPuts(dialog, [[
    t 1 10 10 230
    e 2 10 99 120 3 16
    b 3 120 135 1
    b 4 240 135 1
    b 0 370 5 1]])
  Keypad(dialog)
  dialog:Show(0)
  return dialog
end
