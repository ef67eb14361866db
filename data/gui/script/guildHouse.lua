-- The guild house window (9948), made by its registered constructor: the three ranked guilds
-- (texts 20 to 22) with a button each to go to its house (10 to 12), and close (0).
-- Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function GuildHouse_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_GuildHouse(), 9948, 260, 160, 340, 200, 6)
  Text(dialog, 30, 16, 12, 300):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffd2d200>家族领地</char></div></Root>", 0, 1, 0)
  for i = 0, 2 do
    Text(dialog, 20 + i, 16, 50 + 40 * i, 230)
    GUI_ChainButton(dialog, 10 + i, 260, 46 + 40 * i):SetText("前往", 4, 4294967295, g_Font, 12)
  end
  GUI_ChainButton(dialog, 0, 270, 8):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
