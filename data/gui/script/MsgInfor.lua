-- The confirm and info box: 0 OK, 1 Cancel, 2 single OK, 3 the text, 5 and 6 the pay
-- buttons, 9 and 10 the arena buttons, 12 the countdown line, 13 and 14 the two choices.
-- Built four times; every button starts hidden, the openers show those of the box type.
function MsgBox_Main()
  local dialog = GUI_EmptyBox(NewMsgBoxInfo, Mgr.I_MSGINFO, 312, 130)
  GUI_BoxPuts(dialog, [[
    t 3 10 10 292
    t 12 10 72 292
    b 0 46 100
    b 1 186 100
    b 2 116 100
    b 5 16 100
    b 6 116 100
    b 9 186 100
    b 10 46 100
    b 13 46 100
    b 14 186 100]])
  dialog:Show(0)
  return dialog
end
