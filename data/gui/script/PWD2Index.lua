-- The PWD2Index dialog: text 1 and its buttons from 2; made through the dialog factory.
function PWD2Index_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_PWD2INDEX) end, Mgr.I_PWD2INDEX, 300, 160, 2)
end
