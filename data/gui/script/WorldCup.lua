-- WorldCup.lua: the world-cup window (dialog 9922), hand-written; the in-game chain calls
-- WorldCup_Main, then WorldCup_Help for the schedule's address and the event's open period.
-- For each of the two match slots (base b = 0 or 10) the bet buttons (b+10, b+11), the sides'
-- names (b+12, b+13), the game masters' id text (b+14) and the betting time (b+15); button 1
-- asks the server, 2 fetches the schedule, 0 closes. Needs Global.lua.
local function CupText(dialog, id, x, y, width)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, 20)
  text:SetPos(x, y)
  return text
end

function WorldCup_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_WorldCup(), 9922, 200, 110, 400, 300, 6)
  GUI_CaptionText(dialog, 30, 200, "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>世界杯竞猜</char></div></Root>"):SetPos(12, 8)
  GUI_BoxButton(dialog, 0, 330, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  for k = 0, 1 do
    local b = 10 * k
    local y = 50 + k * 100
    CupText(dialog, b + 12, 20, y, 150)
    CupText(dialog, b + 13, 230, y, 150)
    CupText(dialog, b + 14, 20, y + 22, 360)
    CupText(dialog, b + 15, 20, y + 44, 360)
    GUI_BoxButton(dialog, b + 10, 60, y + 66, 0):SetText("押注", 4, 4294967295, g_Font, 12)
    GUI_BoxButton(dialog, b + 11, 270, y + 66, 0):SetText("押注", 4, 4294967295, g_Font, 12)
  end
  GUI_BoxButton(dialog, 1, 60, 260, 1):SetText("我的竞猜", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 270, 260, 1):SetText("赛程", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end

function WorldCup_Help()
  SetWorldCupURL("http://127.0.0.1/worldcup")
  SetWorldCupTime(0, 0)
end
