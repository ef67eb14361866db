-- EquipDurable.lua: the durability warning (dialog 5100), hand-written; the in-game chain
-- calls EquipDurable_Main. For each worn slot 1-11 a yellow mark (100 + slot, about to break)
-- and a red mark (200 + slot, broken) at the same place of a small figure of the worn slots;
-- the window shows itself while a mark shows. It keeps its distance to the right edge.
function EquipDurable_Main()
  local dialog = GUI_ChainDialog(NewEquipDurable(), 5100, 700, 160, 76, 110, 2)
  -- The places of worn slots 1-11 on the figure (head at the top, weapon on the left).
  local places = {{30, 8}, {30, 26}, {30, 44}, {30, 62}, {30, 80}, {8, 26}, {52, 26}, {8, 44}, {52, 44},
                  {8, 62}, {8, 80}}
  for slot = 1, 11 do
    local x, y = places[slot][1], places[slot][2]
    local yellow = GUI_MarkupText(dialog, 100 + slot, 16, "<Root><div><char Color = ffffd700>■</char></div></Root>")
    yellow:SetPos(x, y)
    yellow:Show(0)
    local red = GUI_MarkupText(dialog, 200 + slot, 16, "<Root><div><char Color = ffff3030>■</char></div></Root>")
    red:SetPos(x, y)
    red:Show(0)
  end
  dialog:Show(0)
  return dialog
end
