-- The confirm and info box: 0 OK, 1 Cancel, 2 single OK, 3 the text, 5 and 6 the pay
-- buttons, 9 and 10 the arena buttons, 12 the countdown line, 13 and 14 the two choices.
-- Built four times; every button starts hidden, the openers show those of the box type.
function MsgBox_Main()
  local dialog = GUI_EmptyBox(NewMsgBoxInfo, Mgr.I_MSGINFO, 312, 130)
  GUI_BoxPut("t", dialog, 3, 10, 10, 292)
  GUI_BoxPut("t", dialog, 12, 10, 72, 292)
  GUI_BoxPut("b", dialog, 0, 46, 100)
  GUI_BoxPut("b", dialog, 1, 186, 100)
  GUI_BoxPut("b", dialog, 2, 116, 100)
  GUI_BoxPut("b", dialog, 5, 16, 100)
  GUI_BoxPut("b", dialog, 6, 116, 100)
  GUI_BoxPut("b", dialog, 9, 186, 100)
  GUI_BoxPut("b", dialog, 10, 46, 100)
  GUI_BoxPut("b", dialog, 13, 46, 100)
  GUI_BoxPut("b", dialog, 14, 186, 100)
  dialog:Show(0)
  return dialog
end
