-- The text-input box: 1 OK, 2 Cancel, 3 the edit, 4 a one-line prompt, 6 a two-line
-- prompt, 7 the large prompt.
function MsgBox_Main()
  local dialog = GUI_EmptyBox(NewMsgBoxInput, Mgr.I_MSGBOX, 312, 130)
  GUI_BoxPuts(dialog, [[
    t 4 10 10 292
    t 6 13 10 285
    t 7 10 10 292
    e 3 56 62 200 0 10]])
  GUI_BoxButton(dialog, 1, 46, 100, 1):SetText("确定", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 186, 100, 1):SetText("取消", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
