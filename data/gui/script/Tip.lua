-- The pending notices' window (800), hidden: the award bar shows the notices as its icons.
-- The answer buttons of the fixed notices 2 (trade), 4 (team), 6 (teammates' proposals),
-- 8 (friends) and 10 (guild summons) in one column, the notice buttons 100-104 beside them.
-- Needs Global.lua.
function Tip_Main()
  local dialog = GUI_ChainDialog(NewTip(), 800, 700, 300, 96, 184, 3)
  dialog:Draged(0)
  for i, id in ipairs({2, 4, 6, 8, 10}) do
    GUI_ChainButton(dialog, id, 8, 8 + (i - 1) * 34)
  end
  for i = 0, 4 do
    GUI_ChainButton(dialog, 100 + i, 52, 8 + i * 34)
  end
  dialog:Show(0)
  return dialog
end
