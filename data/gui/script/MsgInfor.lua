-- The confirm and info box: text 1, OK 2 and Cancel 3. Built four times.
function MsgBox_Main()
  return GUI_Box(NewMsgBoxInfo, Mgr.I_MSGINFO, 260, 110, 2)
end
