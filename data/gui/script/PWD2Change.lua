-- The PWD2Change dialog: text 1 and its buttons from 2; made through the dialog factory.
function PWD2Change_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_PWD2CHANGE) end, Mgr.I_PWD2CHANGE, 300, 160, 2)
end
