-- The find-team window (2920): the tabs (1 the list, 2 the team window), the row radios'
-- column (9) over the team columns (10 the leader, 11 and 12 the two numbers), the member
-- columns (13 name, 14 level, 15 class) and the buttons: 0 hide, 3 and 4 the pages, 5 a new
-- list, 6 ask to join. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function FindTeam_Main()
  local dialog = GUI_ChainDialog(NewFindTeam(), 2920, 90, 90, 620, 320, 6)
  GUI_ChainRadio(dialog, 2, 8, 8)
  GUI_ChainRadio(dialog, 1, 70, 8)
  local heads = "<Root><div Algin = Left><char Stroke = ff221f0d>队长　　　　　人数　　　等级　　　队员　　　　　　等级　职业</char></div></Root>"
  Text(dialog, 20, 20, 38, 580):SetXML(heads, 0, 1, 0)
  Text(dialog, 10, 20, 60, 153)
  Text(dialog, 11, 173, 60, 101)
  Text(dialog, 12, 274, 60, 68)
  Text(dialog, 9, 20, 60, 322)
  Text(dialog, 13, 360, 60, 131)
  Text(dialog, 14, 491, 60, 49)
  Text(dialog, 15, 540, 60, 51)
  GUI_ChainButton(dialog, 3, 20, 290):SetText("上页", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 4, 84, 290):SetText("下页", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 5, 148, 290):SetText("刷新", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 6, 430, 290):SetText("申请入队", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 0, 548, 8):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
