-- EquipGaiZao.lua: the equipment remodel window (dialog 4200), the exchange window (4400) and
-- the equipment-soul window (4500), hand-written; the in-game chain calls EquipGaiZao_Main,
-- EquipChange_Main and EquipHun_Main.
-- Remodel: slot n (0 the equipment, 1-16 materials) is button 1 + n, icon 1001 + n, state
-- frame 4001 + n; the worn list is buttons 100 + p, icons 1100 + p, frames 4100 + p (p 1-11);
-- rich text 3000; 3700 and 3800 remodel; 3500, 3501 close; 200 help; 300 to the transfer.
-- Exchange: buttons 1, 2 with icons 1001, 1002; 2000 help; the preview panel 50-58; 1100 the
-- effect anchor; 3600 converts; 3500, 3501 close.
-- Equipment soul: buttons 1-3 with icons 1001-1003 and frames 4001-4003; 2000 help and cost;
-- 3000/3900/3600 extracting, 3001/3901/3700 attaching; 3500, 3501 close.
-- The forging windows' pieces (Global.lua).
local function Slot(...) return GUI_ForgeSlot(...) end
local function Text(...) return GUI_ForgeText(...) end
local function Title(...) return GUI_ForgeTitle(...) end
local function Button(...) return GUI_ForgeButton(...) end

I_EQUIPGAIZAO = 4200
I_EQUIPCHANGE = 4400
I_EQUIPHUN = 4500

function EquipGaiZao_Main()
  local dialog = GUI_ChainDialog(NewEquipGaiZao(), I_EQUIPGAIZAO, 2, 60, 360, 470, 0)
  Title(dialog, 100, "装备改造")
  Slot(dialog, 1, 1001, 4001, 164, 36)
  for n = 1, 16 do
    Slot(dialog, 1 + n, 1001 + n, 4001 + n, 20 + ((n - 1) % 8) * 40, 80 + math.floor((n - 1) / 8) * 40)
  end
  for p = 1, 11 do
    Slot(dialog, 100 + p, 1100 + p, 4100 + p, 20 + ((p - 1) % 6) * 54, 166 + math.floor((p - 1) / 6) * 40)
  end
  Text(dialog, 3000, 14, 250, 332, 160, "")
  Button(dialog, 3700, 10, 420, "银币改造")
  Button(dialog, 3800, 95, 420, "银两改造")
  Button(dialog, 200, 180, 420, "说明")
  Button(dialog, 300, 265, 420, "强化转移")
  Button(dialog, 3500, 265, 390, "关闭")
  Button(dialog, 3501, 320, 6, "X")
  dialog:Show(0)
  return dialog
end

function EquipChange_Main()
  local dialog = GUI_ChainDialog(NewEquipChange(), I_EQUIPCHANGE, 2, 80, 360, 360, 0)
  Title(dialog, 130, "装备转换")
  Slot(dialog, 1, 1001, nil, 60, 50)
  Slot(dialog, 2, 1002, nil, 140, 50)
  Text(dialog, 2000, 14, 100, 140, 180, "")
  local back = NewImageList()
  back:Create(g_GUIRes .. "box.png", 64, 64, 200, 160, 0, 54, g_RXGUI_HWND)
  back:SetPos(150, 40)
  dialog:Push(54, back)
  Text(dialog, 50, 160, 44, 190, 40, "")
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 51, g_RXGUI_HWND)
  icon:SetPos(160, 84)
  dialog:Push(51, icon)
  Text(dialog, 52, 200, 84, 150, 40, "")
  Text(dialog, 53, 160, 124, 190, 120, "")
  Text(dialog, 55, 160, 244, 190, 40, "")
  for n = 56, 58 do
    local star = NewImageList()
    star:Create(g_GUIRes .. "slot.png", 64, 64, 16, 16, 0, n, g_RXGUI_HWND)
    star:SetPos(24, 200 + (n - 56) * 17)
    dialog:Push(n, star)
  end
  Text(dialog, 1100, 100, 50, 32, 32, "")
  Button(dialog, 3600, 60, 320, "转换")
  Button(dialog, 3500, 160, 320, "关闭")
  Button(dialog, 3501, 320, 6, "X")
  dialog:Show(0)
  return dialog
end

function EquipHun_Main()
  local dialog = GUI_ChainDialog(NewEquipHun(), I_EQUIPHUN, 2, 100, 300, 300, 0)
  Title(dialog, 70, "装备魂")
  Slot(dialog, 1, 1001, 4001, 60, 60)
  Slot(dialog, 2, 1002, 4002, 180, 60)
  Slot(dialog, 3, 1003, 4003, 120, 60)
  Text(dialog, 3000, 100, 40, 80, 20, "<Root><div Algin = Center><char>抽魂</char></div></Root>")
  Text(dialog, 3001, 100, 40, 80, 20, "<Root><div Algin = Center><char>附魂</char></div></Root>")
  Text(dialog, 3900, 120, 100, 32, 32, "")
  Text(dialog, 3901, 120, 100, 32, 32, "")
  Text(dialog, 2000, 14, 140, 248, 103, "")
  Button(dialog, 3600, 30, 260, "抽魂")
  Button(dialog, 3700, 30, 260, "附魂")
  Button(dialog, 3500, 180, 260, "关闭")
  Button(dialog, 3501, 270, 6, "X")
  dialog:Show(0)
  return dialog
end
