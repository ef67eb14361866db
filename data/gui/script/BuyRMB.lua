-- BuyRMB.lua: the cash market's buy order window (dialog 9985), hand-written; the exchange
-- window's button 2 opens it. Close 0, unit price edit 1, quantity edit 2 (digits, at most 9),
-- total text 3, confirm 4, cancel 5. Needs Global.lua. Keys of the captions from 40.

local kWidth, kHeight = 300, 190

local function OrderLabel(dialog, key, x, y, width, text)
  local label = GUI_BoxText(dialog, key, x, y, width)
  label:SetXML("<Root><div Algin = Left><char Stroke = ff1c1c1c>" .. text .. "</char></div></Root>", 0, 1, 0)
  label:SetClip(0, 0, width, 28)
  return label
end

function BuyRMB_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_BuyRMB(), 9985, 250, 200, kWidth, kHeight, 6)
  OrderLabel(dialog, 40, 110, 8, 120, "买入元宝")
  GUI_Caption(GUI_ChainButton(dialog, 0, kWidth - 66, 6), "关闭")
  OrderLabel(dialog, 41, 16, 44, 90, "单价（金钱）：")
  GUI_BoxEdit(dialog, 1, 110, 46, 150, 2, 9)
  OrderLabel(dialog, 42, 16, 76, 90, "数量（元宝）：")
  GUI_BoxEdit(dialog, 2, 110, 78, 150, 2, 9)
  OrderLabel(dialog, 43, 16, 108, 90, "总价：")
  GUI_BoxText(dialog, 3, 110, 108, 180)
  GUI_Caption(GUI_ChainButton(dialog, 4, 60, kHeight - 40), "确定")
  GUI_Caption(GUI_ChainButton(dialog, 5, 170, kHeight - 40), "取消")
  dialog:Show(0)
  return dialog
end
