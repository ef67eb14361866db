-- EquipJianDing.lua: the equipment refining window (dialog 9400), hand-written; the in-game
-- chain calls EquipJianDing_Main. Buttons 0-2 (icons 1000-1002, frame 4000) the equipment and
-- the two materials; the worn list is buttons 100 + p, icons 1100 + p, frames 4100 + p; 2000
-- help, 2001 cost, 2002 and 2003 the attributes; 3600 refine, 3700 keep, 3800 drop; 3500,
-- 3501 close; 3900 the progress bar.
-- The forging windows' pieces (Global.lua).
local function Slot(...) return GUI_ForgeSlot(...) end
local function Text(...) return GUI_ForgeText(...) end
local function Title(...) return GUI_ForgeTitle(...) end
local function Button(...) return GUI_ForgeButton(...) end

I_EQUIPJIANDING = 9400

function EquipJianDing_Main()
  local dialog = GUI_ChainDialog(NewEquipJianDing(), I_EQUIPJIANDING, 2, 60, 360, 470, 0)
  Title(dialog, 100, "装备精炼")
  Slot(dialog, 0, 1000, 4000, 60, 40)
  Slot(dialog, 1, 1001, nil, 150, 40)
  Slot(dialog, 2, 1002, nil, 240, 40)
  for p = 1, 11 do
    Slot(dialog, 100 + p, 1100 + p, 4100 + p, 20 + ((p - 1) % 6) * 54, 86 + math.floor((p - 1) / 6) * 40)
  end
  Text(dialog, 2000, 14, 166, 302, 60, "")
  Text(dialog, 2001, 14, 228, 248, 30, "")
  Text(dialog, 2002, 14, 258, 138, 117, "")
  Text(dialog, 2003, 190, 258, 138, 117, "")
  Text(dialog, 2004, 14, 376, 100, 20, "")
  local bar = NewProgress()
  bar:Create(g_GUIRes .. "button.png", 3900, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 199, 31), 1)
  bar:SetPos(80, 390)
  bar:Show(0)
  dialog:Push(3900, bar)
  Button(dialog, 3600, 20, 430, "精炼")
  Button(dialog, 3700, 20, 430, "保留")
  Button(dialog, 3800, 120, 430, "放弃")
  Button(dialog, 3501, 220, 430, "关闭")
  Button(dialog, 3500, 320, 6, "X")
  dialog:Show(0)
  return dialog
end
