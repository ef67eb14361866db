-- The PWD2Setting dialog: text 1 and its buttons from 2; made through the dialog factory.
function PWD2Setting_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_PWD2SETTING) end, Mgr.I_PWD2SETTING, 300, 160, 2)
end
