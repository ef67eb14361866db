-- The web-page dialog: the page area 1 (the placeholder picture, four 500 x 340 cells; a
-- click opens the page in the browser), the close button 0, and the addresses it opens by
-- type.
function Browse_Main()
  local dialog = GUI_EmptyBox(function() return NewClientDlg(Mgr.I_BROWSE) end, Mgr.I_BROWSE, 520, 400)
  GUI_BoxPut("c", dialog, 1, 10, 50, NewButton, g_GUIRes .. "webpage.png", GUI_Rect(0, 0, 1999, 339))
  GUI_BoxPut("b", dialog, 0, 470, 15, 1)
  dialog:Show(0)
  return dialog
end

function HS_SetWebsite()
  SetTypeWebsite(0, "https://127.0.0.1/")
end
