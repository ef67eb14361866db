-- Challenge.lua: the ranking-duel window (dialog 7900), hand-written; the in-game chain calls
-- Challenge_Main. The hero's name 9, rank and streak 3, duels left 4, cooldown 5, rules 6,
-- the reward line 101 with its tips 20-29, the record 8, five opponent slots (portrait
-- 40 + i, challenge button 50 + i with its label 80 + i, name link 60 + i, level and rank
-- 70 + i), the buy-more button 100, the award button 201 and the close button 7.
-- Needs Global.lua.
local function Text(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "<Root></Root>")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

local function Button(dialog, id, x, y, caption)
  local button = GUI_BoxButton(dialog, id, x, y, 1)
  button:SetText(caption, 4, 4294967295, g_Font, 12)
  return button
end

function Challenge_Main()
  local dialog = GUI_ChainDialog(NewChallenge(), 7900, 120, 60, 560, 470, 6)
  Text(dialog, 90, 12, 8, 300, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>排名挑战</char></div></Root>", 0, 1, 0)
  Button(dialog, 7, 470, 8, "关闭")
  Text(dialog, 9, 20, 36, 110, 30)
  Text(dialog, 3, 130, 36, 200, 80)
  Text(dialog, 4, 340, 36, 200, 50)
  Text(dialog, 5, 340, 60, 200, 30)
  -- The five opponents, one column each.
  for i = 0, 4 do
    local x = 20 + 106 * i
    local portrait = NewImage()
    portrait:Create(g_GUIRes .. "slot.png", 50, 50, 40 + i, g_RXGUI_HWND)
    portrait:SetPos(x + 25, 96)
    dialog:Push(40 + i, portrait)
    Text(dialog, 60 + i, x - 45, 150, 190, 40)
    Text(dialog, 70 + i, x + 15, 176, 70, 50)
    GUI_BoxButton(dialog, 50 + i, x + 20, 228, 0)
    Text(dialog, 80 + i, x + 22, 231, 55, 20)
  end
  Text(dialog, 6, 20, 262, 395, 105)
  Text(dialog, 101, 20, 372, 246, 70)
  for i = 0, 9 do
    local tip = NewImage()
    tip:Create(g_GUIRes .. "slot.png", 24, 24, 20 + i, g_RXGUI_HWND)
    tip:SetPos(20 + 26 * i, 430)
    dialog:Push(20 + i, tip)
    tip:Show(i == 0 and 1 or 0)
  end
  Text(dialog, 8, 290, 262, 246, 160)
  Button(dialog, 100, 420, 430, "增加次数"):Show(0)
  Button(dialog, 201, 330, 430, "排名奖励")
  dialog:Show(0)
  return dialog
end
