-- The vote dialog: the page area 1 (the placeholder picture, four 500 x 340 cells; a click
-- opens the vote page in the browser) and the close button 0. The address given to
-- SetWebsite is not used: the vote page's address is a setting.
function Vote_Main()
  local dialog = GUI_EmptyBox(function() return NewClientDlg(Mgr.I_VOTE) end, Mgr.I_VOTE, 520, 400)
  GUI_BoxPut("c", dialog, 1, 10, 50, NewButton, g_GUIRes .. "webpage.png", GUI_Rect(0, 0, 1999, 339))
  GUI_BoxPut("b", dialog, 0, 470, 15, 1)
  dialog:Show(0)
  return dialog
end

function HS_VoteSetWebsite()
  SetWebsite("https://127.0.0.1/vote")
end
