-- The money-input box: text 1, OK 2, Cancel 3 and the amount (digits only, control 4).
function MsgMoneyInput_Main()
  local dialog = GUI_Box(NewMsgMoneyInput, Mgr.I_MONEYINPUT, 260, 110, 2)
  local edit = NewEdit()
  edit:Create(4, g_RXGUI_HWND)
  edit:SetDefault(g_Font, 12, "FFFFFFFF", "120")
  edit:SetStyle(2, 1)
  edit:SetLimit(10, 1)
  edit:SetClip(0, 0, 120, 16)
  edit:SetPos(70, 44)
  dialog:Push(4, edit)
  return dialog
end
