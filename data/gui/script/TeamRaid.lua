-- The raid window (2930): fifty member lines (100 to 149) in five columns of ten, and the
-- close button (0). Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function TeamRaid_Main()
  local dialog = GUI_ChainDialog(NewTeamRaid(), 2930, 110, 120, 570, 300, 6)
  for i = 0, 49 do
    Text(dialog, 100 + i, 10 + 110 * math.floor(i / 10), 34 + 25 * (i % 10), 105)
  end
  GUI_ChainButton(dialog, 0, 500, 6):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
