-- The item-lock cancellation dialog (Mgr.I_PWD2CANCEL), made through the dialog factory:
-- text 1, 2 unlock now, 3 change, 4 apply for the cancellation, 5 withdraw it (4 and 5
-- take turns), 0 close. Pictures (g_GUIRes): box.png, button.png. Needs Global.lua.
function PWD2Cancel_Main()
  local dialog = GUI_EmptyBox(function() return NewClientDlg(Mgr.I_PWD2CANCEL) end, Mgr.I_PWD2CANCEL, 300, 180)
  GUI_BoxPuts(dialog, [[
    t 1 10 10 280
    b 2 10 150 1
    b 3 80 150 1
    b 4 150 150 1
    b 5 150 150 0
    b 0 270 5 1]])
  dialog:Show(0)
  return dialog
end
