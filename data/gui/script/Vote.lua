-- The vote dialog: the page area 1 (the placeholder picture, four 500 x 340 cells; a click
-- opens the vote page in the browser) and the close button 0. The address given to
-- SetWebsite is not used: the vote page's address is a setting.
function Vote_Main()
  local dialog = GUI_EmptyBox(function() return NewClientDlg(Mgr.I_VOTE) end, Mgr.I_VOTE, 520, 400)
  local page = NewButton()
  page:Create(g_GUIRes .. "webpage.png", 1, g_RXGUI_HWND)
  page:SetSub(GUI_Rect(0, 0, 1999, 339), 1)
  page:SetPos(10, 50)
  dialog:Push(1, page)
  GUI_BoxButton(dialog, 0, 470, 15, 1)
  dialog:Show(0)
  return dialog
end

function HS_VoteSetWebsite()
  SetWebsite("https://127.0.0.1/vote")
end
