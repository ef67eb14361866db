-- The PWD2Protected dialog: text 1 and its buttons from 2; made through the dialog factory.
function PWD2Protected_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_PWD2PROTECTED) end, Mgr.I_PWD2PROTECTED, 300, 160, 2)
end
