-- RookieJoin.lua: the newcomer join window (dialog 7200), hand-written; the in-game chain
-- calls RookieJoin_Main. The help text 1, four rows of a running room (name 100 + 10i,
-- member count 101 + 10i, time since start 102 + 10i, average level 103 + 10i, join button
-- 10 + i), the refresh button 2 and the close buttons 0 and 3. Needs Global.lua.
local function Line(dialog, id, x, y)
  local text = GUI_MarkupText(dialog, id, 132, "<Root></Root>")
  text:SetClip(0, 0, 132, 24)
  text:SetPos(x, y)
  return text
end

function RookieJoin_Main()
  local dialog = GUI_ChainDialog(NewRookieJoin(), 7200, 230, 100, 360, 400, 6)
  GUI_CaptionText(dialog, 20, 360, "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>新手乱入</char></div></Root>")
    :SetPos(0, 8)
  GUI_Caption(GUI_ChainButton(dialog, 0, 290, 8), "关闭")
  local help = GUI_MarkupText(dialog, 1, 320, "<Root></Root>")
  help:SetClip(0, 0, 320, 95)
  help:SetPos(20, 32)
  for i = 0, 3 do
    local y = 132 + 56 * i
    Line(dialog, 100 + 10 * i, 20, y)
    Line(dialog, 101 + 10 * i, 150, y)
    Line(dialog, 102 + 10 * i, 20, y + 24)
    Line(dialog, 103 + 10 * i, 150, y + 24)
    GUI_Caption(GUI_ChainButton(dialog, 10 + i, 284, y + 12), "加入")
  end
  GUI_Caption(GUI_ChainButton(dialog, 2, 80, 364), "刷新")
  GUI_Caption(GUI_ChainButton(dialog, 3, 220, 364), "取消")
  dialog:Show(0)
  return dialog
end
