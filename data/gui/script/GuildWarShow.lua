-- The guild war result window (9200): the rank of the hero's guild (1) and the hero's own
-- rank (2), the five best guilds (list control 3) and the five best persons (list control 4),
-- and close (0). Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

-- A list control of rows, as the matchmaking window makes its list.
local function Rows(dialog, id, x, y, rows)
  local list = NewListCtrl()
  list:Create(id, g_RXGUI_HWND)
  list:SetPos(x, y)
  list:SetRowButtons(rows, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 239, 51), 1)
  dialog:Push(id, list)
end

function GuildWarShow_Main()
  local dialog = GUI_ChainDialog(NewGuildWarShow(), 9200, 200, 80, 360, 420, 6)
  Text(dialog, 30, 16, 12, 300):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffd2d200>家族战结果</char></div></Root>", 0, 1, 0)
  Text(dialog, 31, 16, 40, 330):SetXML("<Root><div Algin = Left><char Color = ffd2d200>排名　　　　　　家族　　　　　　　积分</char></div></Root>", 0, 1, 0)
  Rows(dialog, 3, 16, 62, 5)
  Text(dialog, 32, 16, 186, 330):SetXML("<Root><div Algin = Left><char Color = ffd2d200>排名　职业　　　　名字　　　　　积分</char></div></Root>", 0, 1, 0)
  Rows(dialog, 4, 16, 208, 5)
  Text(dialog, 1, 16, 336, 324)
  Text(dialog, 2, 16, 360, 324)
  GUI_ChainButton(dialog, 0, 290, 8):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
