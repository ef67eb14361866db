-- GaiZaoDlg.lua: the forging hub (dialog 9500), hand-written; the in-game chain calls
-- GaiZaoDlg_Main. Each button is a command of the hub: 1 gem synthesis, 3 and 101 the
-- server's forging functions, 102 four-in-one, 103 dismantling, 104 mount enhancement, 105
-- eight-in-one, 106 enhancement transfer; 0 only closes.
-- The forging windows' pieces (Global.lua).
local function Slot(...) return GUI_ForgeSlot(...) end
local function Text(...) return GUI_ForgeText(...) end
local function Title(...) return GUI_ForgeTitle(...) end
local function Button(...) return GUI_ForgeButton(...) end

I_GAIZAODLG = 9500

function GaiZaoDlg_Main()
  local dialog = GUI_ChainDialog(NewGaiZaoDlg(), I_GAIZAODLG, 2, 120, 200, 340, 0)
  Title(dialog, 20, "装备锻造")
  local rows = {{1, "宝石合成"}, {3, "装备改造"}, {101, "装备精炼"}, {102, "四合一"}, {103, "装备拆解"},
                {104, "坐骑强化"}, {105, "八合一"}, {106, "强化转移"}, {0, "关闭"}}
  for n, row in ipairs(rows) do
    Button(dialog, row[1], 60, 6 + n * 34, row[2])
  end
  dialog:Show(0)
  return dialog
end
