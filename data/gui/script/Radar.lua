-- The radar (1800) in the top-right corner: the map name 0 above the circle (centred at
-- 693, 80 on an 800-pixel screen; the window draws the picture, the markers and the frame
-- itself), the clock 9 below it, and the buttons around it: 1 zoom out, 2 zoom in, 3 the
-- mini map, 4 the NPC search, 5 activities, 6 help, 7 rankings, 8 mail, 10-12 the labelled
-- buttons, 13 the automatic-fight settings, 14 item recovery (hidden until there is
-- something to recover) and 100 the map information. Kept at the right edge when the
-- screen is resized. Needs Global.lua.
-- Each button captioned with its whole name, centred.
local function Button(dialog, id, x, y, caption)
  local button = GUI_ChainButton(dialog, id, x, y)
  button:SetText(caption, 4, 4294967295, g_Font, 12)
  return button
end

function Radar_Main()
  local dialog = GUI_ChainDialog(NewRadar(), 1800, 490, 0, 310, 172, 2)
  GUI_MarkupText(dialog, 0, 160, "<Root></Root>"):SetPos(123, 0)
  GUI_MarkupText(dialog, 9, 40, "<Root></Root>"):SetPos(183, 150)
  local left = {{1, "缩小"}, {2, "放大"}, {3, "小地图"}, {4, "NPC"}, {5, "活动"}, {6, "成长手册"}, {7, "排行榜"}}
  for row, b in ipairs(left) do Button(dialog, b[1], 10, 22 * row - 6, b[2]) end
  local right = {{8, "邮件"}, {10, "BUG"}, {11, "节日"}, {12, "问卷"}, {13, "挂机"}, {100, "说明"}}
  for row, b in ipairs(right) do Button(dialog, b[1], 72, 22 * row - 6, b[2]) end
  Button(dialog, 14, 72, 148, "找回"):Show(0)
  return dialog
end
