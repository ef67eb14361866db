-- rmbShop.lua: the cash shop (dialog 9999), hand-written; the in-game chain calls RMBShop_Main
-- (which builds it through NewRMBShop), then the window's Init. Twelve goods in a grid of
-- 3 x 4; goods slot n: icon n * 1000 + 100 (42 x 42), buy 102, try-on 103 (fashion) and 111
-- (mounts) in one place, gift 110, name 104, price 105, badges 106, 107, 108, 112, 113, 114,
-- 115. Close 0, page text 1, previous 2, next 3, recharge 4, balance 6, notice 8, gift inbox
-- 9, tabs 10-14, exchange 44. Pictures (g_GUIRes): box.png, button.png, tab.png, slot.png.
-- Needs Global.lua. Keys: the ids, the tab labels 60-64, the slots' controls from 20000.

local kWidth, kHeight = 600, 440
local kSlotW, kSlotH = 195, 78
local kGridX, kGridY = 10, 66

local function Label(dialog, id, x, y, width, markup, key)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, 25)
  text:SetPos(x, y)
  dialog:Push(key or id, text)
  return text
end

local function Centred(text)
  return "<Root><div Algin = Center><char Stroke = ff1c1c1c>" .. text .. "</char></div></Root>"
end

-- The badges: goods types 1, 3 and 4, the discount, 7 and 30 days, no time limit.
local kBadges = {{106, "热销", "ffff6000"}, {108, "新品", "ff00ff00"}, {115, "推荐", "ff00ffff"},
                 {107, "折扣", "ffff0000"}, {112, "7天", "ffffd700"}, {113, "30天", "ffffd700"},
                 {114, "永久", "ffffd700"}}

local function Slot(dialog, n)
  local x = kGridX + (n % 3) * kSlotW
  local y = kGridY + ((n - n % 3) / 3) * kSlotH
  local base = n * 1000
  local key = 20000 + n * 20
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 46, 46, 0, base + 99, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x + 2, y + 2)
  dialog:Push(key, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 42, 42, 0, base + 100, g_RXGUI_HWND)
  icon:SetPos(x + 4, y + 4)
  icon:Show(0)
  dialog:Push(key + 1, icon)
  Label(dialog, base + 104, x + 52, y + 2, 110, "", key + 2):Show(0)
  Label(dialog, base + 105, x + 52, y + 24, 110, "", key + 3):Show(0)
  for i, badge in ipairs(kBadges) do
    local row = (i - 1) % 4
    local col = (i - 1 - row) / 4
    Label(dialog, base + badge[1], x + 150 + col * 22, y + 2 + row * 12, 40,
          "<Root><div Algin = Left><char Color = " .. badge[3] .. " Stroke = ff1c1c1c>" .. badge[2] .. "</char></div></Root>",
          key + 3 + i):Show(0)
  end
  local buttons = {{102, 4, "购买"}, {110, 66, "赠送"}, {103, 128, "试穿"}, {111, 128, "试骑"}}
  for i, b in ipairs(buttons) do
    local button = GUI_ChainButton(dialog, base + b[1], x + b[2], y + 52)
    GUI_Caption(button, b[3])
    button:Show(0)
  end
end

function RMBShop_Main()
  local dialog = GUI_ChainDialog(NewRMBShop(), 9999, 100, 80, kWidth, kHeight, 6)
  Label(dialog, 7, 0, 6, kWidth, Centred("元宝商城"))
  GUI_Caption(GUI_ChainButton(dialog, 0, kWidth - 66, 6), "关闭")
  local tabs = {"推荐", "道具", "时装", "坐骑", "其他"}
  for t = 0, 4 do
    GUI_ChainRadio(dialog, 10 + t, 10 + t * 64, 30)
    Label(dialog, 15 + t, 10 + t * 64, 32, 60, Centred(tabs[t + 1]), 60 + t)
  end
  Label(dialog, 8, 340, 32, 210, "")
  Label(dialog, 45, 10, kHeight - 44, 60, "<Root><div Algin = Left><char Stroke = ff1c1c1c>元宝余额：</char></div></Root>")
  Label(dialog, 6, 70, kHeight - 46, 96, "")
  for n = 0, 11 do Slot(dialog, n) end
  GUI_Caption(GUI_ChainButton(dialog, 2, 220, kHeight - 48), "上一页")
  Label(dialog, 1, 285, kHeight - 44, 45, "")
  GUI_Caption(GUI_ChainButton(dialog, 3, 334, kHeight - 48), "下一页")
  GUI_Caption(GUI_ChainButton(dialog, 4, kWidth - 200, kHeight - 48), "充值")
  GUI_Caption(GUI_ChainButton(dialog, 9, kWidth - 134, kHeight - 48), "礼物箱")
  GUI_Caption(GUI_ChainButton(dialog, 44, kWidth - 68, kHeight - 48), "兑换")
  dialog:Show(0)
  return dialog
end
