-- The group-name window: the edits 5, 6 and 7 of the three group names, and the buttons 1
-- (save), 2 (reset) and 0 (close).
function FriendSetting_Main()
  local dialog = GUI_ChainDialog(NewFriendSetting(), 4910, 290, 200, 220, 170, 6)
  for i = 0, 2 do
    GUI_BoxText(dialog, 900 + i, 10, 14 + i * 30, 60):SetXML(
      "<Root><div Algin = Left><char>分组" .. (i + 1) .. "</char></div></Root>", 0, 1, 0)
    GUI_BoxEdit(dialog, 5 + i, 70, 14 + i * 30, 130, 0, 6)
  end
  GUI_BoxButton(dialog, 1, 10, 110, 1):SetText("保存", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 110, 110, 1):SetText("重置", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 10, 138, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
