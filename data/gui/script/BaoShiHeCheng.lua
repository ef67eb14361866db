-- BaoShiHeCheng.lua: the gem synthesis window (dialog 4100), hand-written; the in-game chain
-- calls BaoShiHeCheng_Main. Gem slot n (0-15): button 1 + n, icon 1001 + n. Rich text 3000 the
-- chance lines and the cost; 5000 and 5100 synthesise with currency 0 or 1; 3500 and 3501
-- ask to close; 5900 the help.
-- The forging windows' pieces (Global.lua).
local function Slot(...) return GUI_ForgeSlot(...) end
local function Text(...) return GUI_ForgeText(...) end
local function Title(...) return GUI_ForgeTitle(...) end
local function Button(...) return GUI_ForgeButton(...) end

I_BAOSHIHECHENG = 4100

function BaoShiHeCheng_Main()
  local dialog = GUI_ChainDialog(NewBaoShiHeCheng(), I_BAOSHIHECHENG, 2, 80, 360, 380, 0)
  Title(dialog, 120, "宝石合成")
  for n = 0, 15 do
    Slot(dialog, 1 + n, 1001 + n, nil, 20 + (n % 8) * 40, 36 + math.floor(n / 8) * 40)
  end
  Text(dialog, 3000, 14, 124, 332, 200, "")
  Button(dialog, 5000, 10, 340, "银币合成")
  Button(dialog, 5100, 95, 340, "银两合成")
  Button(dialog, 5900, 180, 340, "说明")
  Button(dialog, 3500, 265, 340, "关闭")
  Button(dialog, 3501, 320, 6, "X")
  dialog:Show(0)
  return dialog
end
