-- The guild challenge window (5810), made by its registered constructor: the list of
-- challengeable guilds (list control 1, ten rows with row radios), the challenge button (2),
-- the pages (3, 4), the help text (5), the challenge log (8, a scrolled text under key 108,
-- its bar 580-583) and close (0). Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

local Caption = GUI_Caption

-- A list control of rows with row radios, as the matchmaking window makes its list.
local function Rows(dialog, id, x, y, rows)
  local list = NewListCtrl()
  list:Create(id, g_RXGUI_HWND)
  list:SetPos(x, y)
  list:SetRowButtons(rows, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 239, 51), 1)
  dialog:Push(id, list)
end

function GuildChallenge_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_GuildChallenge(), 5810, 180, 60, 420, 480, 6)
  Text(dialog, 30, 16, 12, 300):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffd2d200>家族挑战</char></div></Root>", 0, 1, 0)
  Text(dialog, 31, 16, 40, 390):SetXML("<Root><div Algin = Left><char Color = ffd2d200>　　家族名称　　　　　　族长　　　　　等级　　　人数</char></div></Root>", 0, 1, 0)
  Rows(dialog, 1, 16, 60, 10)
  Caption(GUI_ChainButton(dialog, 3, 16, 290), "上页")
  Caption(GUI_ChainButton(dialog, 4, 80, 290), "下页")
  Caption(GUI_ChainButton(dialog, 2, 320, 290), "挑战")
  Text(dialog, 5, 16, 320, 386)
  GUI_ScrollText(dialog, 8, 16, 400, 386, 80, 108, 580)
  Caption(GUI_ChainButton(dialog, 0, 348, 8), "关闭")
  dialog:Show(0)
  return dialog
end
