-- The text-input box: 1 OK, 2 Cancel, 3 the edit, 4 a one-line prompt, 6 a two-line
-- prompt, 7 the large prompt.
function MsgBox_Main()
  local dialog = GUI_EmptyBox(NewMsgBoxInput, Mgr.I_MSGBOX, 312, 130)
  GUI_BoxPut("t", dialog, 4, 10, 10, 292)
  GUI_BoxPut("t", dialog, 6, 13, 10, 285)
  GUI_BoxPut("t", dialog, 7, 10, 10, 292)
  GUI_BoxPut("e", dialog, 3, 56, 62, 200, 0, 10)
  GUI_BoxPut("b", dialog, 1, 46, 100, 1)
  GUI_BoxPut("b", dialog, 2, 186, 100, 1)
  dialog:Show(0)
  return dialog
end
