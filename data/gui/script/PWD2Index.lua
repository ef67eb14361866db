-- The item-lock menu (Mgr.I_PWD2INDEX), made through the dialog factory: texts 1 and 2,
-- 6 set the second password, 0 close. Pictures (g_GUIRes): box.png, button.png.
-- Needs Global.lua.
function PWD2Index_Main()
  local dialog = GUI_EmptyBox(function() return NewClientDlg(Mgr.I_PWD2INDEX) end, Mgr.I_PWD2INDEX, 300, 160)
  GUI_BoxPuts(dialog, [[
    t 1 10 10 280
    t 2 10 60 280
    b 6 70 130 1
    b 0 270 5 1]])
  dialog:Show(0)
  return dialog
end
