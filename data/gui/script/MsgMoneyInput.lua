-- The money-input box: 0 OK, 1 Cancel, 2 the amount (digits only, 10 at most), 4 the prompt.
function MsgMoneyInput_Main()
  local dialog = GUI_EmptyBox(NewMsgMoneyInput, Mgr.I_MONEYINPUT, 312, 110)
  GUI_BoxPuts(dialog, [[
    t 4 10 10 292
    e 2 96 52 120 2 10]])
  GUI_BoxButton(dialog, 0, 46, 80, 1):SetText("确定", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 1, 186, 80, 1):SetText("取消", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
