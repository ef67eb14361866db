-- The web-page dialog (text 1, close 2) and the addresses it opens by type.
function Browse_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_BROWSE) end, Mgr.I_BROWSE, 400, 300, 1)
end

function HS_SetWebsite()
  SetTypeWebsite(0, "http://127.0.0.1/")
end
