-- The friend search window: the name edit 3, the buttons 1 (search), 2 (add the found
-- player) and 0 (close), the found player's details 4 and the "not found" text 5.
function SearchFriend_Main()
  local dialog = GUI_ChainDialog(NewSearchFriend(), 4700, 270, 200, 260, 190, 6)
  GUI_BoxText(dialog, 900, 10, 8, 120):SetXML("<Root><div Algin = Left><char>查找玩家</char></div></Root>", 0, 1, 0)
  GUI_BoxEdit(dialog, 3, 10, 34, 150, 0, 6)
  GUI_BoxButton(dialog, 1, 170, 30, 1):SetText("查找", 4, 4294967295, g_Font, 12)
  GUI_BoxText(dialog, 4, 10, 62, 220)
  GUI_BoxText(dialog, 5, 10, 62, 220)
  GUI_BoxButton(dialog, 2, 10, 160, 1):SetText("加为好友", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 170, 160, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
