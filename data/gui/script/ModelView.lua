-- The ModelView dialog: text 1 and its buttons from 2; made through the dialog factory.
function ModelView_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_MODELVIEW) end, Mgr.I_MODELVIEW, 300, 160, 1)
end
