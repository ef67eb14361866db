-- The text-input box: text 1, the input line (edit, control 4), OK 2 and Cancel 3.
function MsgBox_Main()
  local dialog = GUI_Box(NewMsgBoxInput, Mgr.I_MSGBOX, 260, 110, 2)
  local edit = NewEdit()
  edit:Create(4, g_RXGUI_HWND)
  edit:SetDefault(g_Font, 12, "FFFFFFFF", "200")
  edit:SetLimit(32, 1)
  edit:SetClip(0, 0, 200, 16)
  edit:SetPos(30, 44)
  dialog:Push(4, edit)
  return dialog
end
