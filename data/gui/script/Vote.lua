-- The vote dialog (text 1, vote 2, close 3) and its page.
function Vote_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_VOTE) end, Mgr.I_VOTE, 300, 160, 2)
end

function HS_VoteSetWebsite()
  SetWebsite("http://127.0.0.1/vote")
end
