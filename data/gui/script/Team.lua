-- The team window (2900): five member rows (row radio 15 + r, name 30 + r, level 90 + r and
-- the empty-row mark 200 + r; the window draws each member's model above its row), the tabs
-- (21 and 22 the team, 20 the find-team list, 5 the applications), the team level (27), the
-- loot label (44) and menu (41 opens 42 and 43), and the buttons: 1 create, 3 disband,
-- 11 remove the member, 13 appoint the leader, 28 rename, 36 hide, 38 leave, 39 add as friend.
-- 40 and 150 are shown only in a team. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

local Caption = GUI_Caption

function Team_Main()
  local dialog = GUI_ChainDialog(NewTeam(), 2900, 100, 90, 600, 340, 6)
  GUI_ChainRadio(dialog, 21, 8, 8)
  GUI_ChainRadio(dialog, 22, 8, 8)
  GUI_ChainRadio(dialog, 20, 70, 8)
  GUI_ChainRadio(dialog, 5, 70, 8)
  Text(dialog, 40, 140, 10, 300):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d>队伍</char></div></Root>", 0, 1, 0)
  for r = 0, 4 do
    local x = 23 + 114 * r
    Text(dialog, 30 + r, x - 6, 276, 110)
    Text(dialog, 90 + r, x - 6, 292, 110)
    GUI_ChainRadio(dialog, 15 + r, x + 19, 254)
    GUI_OneLine(Text(dialog, 200 + r, x + 24, 160, 60), 60, "<Root><div Algin = Center><char Color = ff828282>空位</char></div></Root>")
  end
  Text(dialog, 27, 12, 40, 95)
  Text(dialog, 150, 120, 40, 200):SetXML("<Root><div Algin = Left><char Color = ffd2d200>队伍成员</char></div></Root>", 0, 1, 0)
  Text(dialog, 44, 440, 316, 90)
  Caption(GUI_ChainButton(dialog, 1, 528, 312), "创建")
  Caption(GUI_ChainButton(dialog, 3, 460, 40), "解散")
  Caption(GUI_ChainButton(dialog, 11, 12, 312), "请离")
  Caption(GUI_ChainButton(dialog, 13, 76, 312), "任命")
  Caption(GUI_ChainButton(dialog, 28, 140, 312), "改名")
  Caption(GUI_ChainButton(dialog, 36, 528, 8), "关闭")
  Caption(GUI_ChainButton(dialog, 38, 528, 312), "离队")
  Caption(GUI_ChainButton(dialog, 39, 204, 312), "加好友")
  Caption(GUI_ChainButton(dialog, 41, 376, 312), "分配")
  Caption(GUI_ChainButton(dialog, 42, 376, 270), "轮流拾取"):Show(0)
  Caption(GUI_ChainButton(dialog, 43, 376, 290), "自由拾取"):Show(0)
  dialog:Show(0)
  return dialog
end
