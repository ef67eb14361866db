-- six.lua: the tower window (dialog 9937), hand-written; the in-game chain calls Six_Main and
-- SixHelp. The close button 0, the explanation button 1, the floor text 2, the best-floor
-- text 3, the award text 4, the catch-up button 5, the new-attempt button 6, the attempts
-- text 7 and the two marks of each of the seven cycles (1000 + r and 1100 + r). The floors'
-- controls are built by the window itself. Needs Global.lua.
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

local kCycles = {"一", "二", "三", "四", "五", "六", "七"}

function Six_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Six(), 9937, 130, 40, 660, 470, 6)
  Text(dialog, 50, 12, 8, 300, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>通天塔</char></div></Root>", 0, 1, 0)
  Button(dialog, 0, 580, 8, "关闭")
  Button(dialog, 1, 500, 8, "说明")
  Text(dialog, 2, 480, 60, 160, 20)
  Text(dialog, 3, 480, 90, 160, 20)
  Text(dialog, 4, 480, 120, 170, 80)
  Text(dialog, 7, 480, 210, 170, 20)
  Button(dialog, 5, 480, 250, "追赶")
  Button(dialog, 6, 560, 250, "重新挑战")
  for r = 0, 6 do
    local mark = Text(dialog, 1000 + r, 480 + 24 * r, 300, 24, 20)
    mark:SetXML("<Root><div Algin = Left><char Color = ffffd700>" .. kCycles[r + 1] .. "</char></div></Root>", 0, 1, 0)
    local lit = Text(dialog, 1100 + r, 480, 330, 170, 20)
    lit:SetXML("<Root><div Algin = Left><char Color = ff00ff00>第" .. kCycles[r + 1] .. "轮</char></div></Root>", 0, 1, 0)
  end
  dialog:Show(0)
  return dialog
end

-- The awards of the first floors of each cycle and the climbing model's viewport.
function SixHelp()
  for cycle = 0, 6 do
    for floor = 0, 19 do
      SetSixAward(cycle, floor, 100 * (cycle + 1) * (floor + 1), 50 * (floor + 1), 0, 0)
    end
  end
  SetSixAward(6, 20, 50000, 20000, 0, 0)
  SetSixModal(120, 160, 120, 1.0)
end
