-- The PWD2Cancel dialog: text 1 and its buttons from 2; made through the dialog factory.
function PWD2Cancel_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_PWD2CANCEL) end, Mgr.I_PWD2CANCEL, 300, 160, 2)
end
