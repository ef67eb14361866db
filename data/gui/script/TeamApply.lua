-- The application window (2910): five applicant rows (name 4 + r, row radio 9 + r, level
-- 100 + r, the empty-row mark 200 + r; the window draws each applicant's model above its
-- row), the tabs (1 the team, 14 the applications) and the buttons: 2 accept, 3 refuse,
-- 15 hide, 16 refuse all, 17 and 18 the pages. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function TeamApply_Main()
  local dialog = GUI_ChainDialog(NewTeamApply(), 2910, 100, 90, 600, 340, 6)
  GUI_ChainRadio(dialog, 1, 8, 8)
  GUI_ChainRadio(dialog, 14, 70, 8)
  for r = 0, 4 do
    local x = 25 + 114 * r
    Text(dialog, 4 + r, x - 6, 276, 110)
    Text(dialog, 100 + r, x - 6, 292, 110)
    GUI_ChainRadio(dialog, 9 + r, x + 19, 254)
    GUI_OneLine(Text(dialog, 200 + r, x + 24, 160, 60), 60, "<Root><div Algin = Center><char Color = ff828282>空位</char></div></Root>")
  end
  GUI_ChainButton(dialog, 2, 12, 312):SetText("同意", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 3, 76, 312):SetText("拒绝", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 16, 140, 312):SetText("全部拒绝", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 17, 400, 312):SetText("上页", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 18, 464, 312):SetText("下页", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 15, 528, 8):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
