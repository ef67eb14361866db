-- EquipBack.lua: the equipment dismantle window (dialog 9600), hand-written; the in-game
-- chain calls EquipBack_Main. Button 0 the equipment (icon 100, frame 200); icons 101-116
-- and counts 301-316 the preview; the worn list is buttons 50 + p, icons 150 + p, frames
-- 250 + p (p 1-11); 23 the help; 21 dismantles; 20, 22 close; 40 the help tip.
-- The forging windows' pieces (Global.lua).
local function Slot(...) return GUI_ForgeSlot(...) end
local function Text(...) return GUI_ForgeText(...) end
local function Title(...) return GUI_ForgeTitle(...) end
local function Button(...) return GUI_ForgeButton(...) end

I_EQUIPBACK = 9600

function EquipBack_Main()
  local dialog = GUI_ChainDialog(NewEquipBack(), I_EQUIPBACK, 2, 80, 360, 430, 0)
  Title(dialog, 100, "装备拆解")
  Slot(dialog, 0, 100, 200, 164, 36)
  for n = 1, 16 do
    local x = 20 + ((n - 1) % 8) * 40
    local y = 84 + math.floor((n - 1) / 8) * 44
    Slot(dialog, nil, 100 + n, nil, x, y)
    Text(dialog, 300 + n, x - 4, y + 22, 38, 20, "")
  end
  for p = 1, 11 do
    Slot(dialog, 50 + p, 150 + p, 250 + p, 20 + ((p - 1) % 6) * 54, 184 + math.floor((p - 1) / 6) * 40)
  end
  Text(dialog, 23, 14, 268, 257, 95, "")
  Button(dialog, 21, 20, 390, "拆解")
  Button(dialog, 40, 120, 390, "说明")
  Button(dialog, 22, 220, 390, "关闭")
  Button(dialog, 20, 320, 6, "X")
  dialog:Show(0)
  return dialog
end
