-- The raid window (2930): fifty member lines (100 to 149) in five columns of ten, and the
-- close button (0). Needs Global.lua.
-- A text of the width: SetDefault reads its width as hexadecimal digits.
local function Text(dialog, id, x, y, width)
  local text = GUI_BoxText(dialog, id, x, y, width)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  return text
end

function TeamRaid_Main()
  local dialog = GUI_ChainDialog(NewTeamRaid(), 2930, 110, 120, 570, 300, 6)
  for i = 0, 49 do
    Text(dialog, 100 + i, 10 + 110 * math.floor(i / 10), 34 + 25 * (i % 10), 105)
  end
  GUI_ChainButton(dialog, 0, 500, 6):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
