-- RMB2YXB.lua: the exchange of the cash currency against game money (dialog 9995),
-- hand-written; the in-game chain calls RMB2YXB_Main, then the window's Init. Close 0, intro
-- text 1, buy order 2, sell order 3, offer lists 4 and 5 (5 rows x 3 columns: number, unit
-- price, quantity), own order 10-13 (unit price, quantity, total, side), cash held 14, game
-- money held 15, cash balance 16, the hero's game money 17, query 18, cancel the own order 19.
-- Needs Global.lua. Keys of the captions from 40.

local kWidth, kHeight = 640, 420
local kListX = 466

local function Label(dialog, id, x, y, width, markup, key)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, 28)
  text:SetPos(x, y)
  dialog:Push(key or id, text)
  return text
end

local function Caption(text, align)
  return "<Root><div Algin = " .. (align or "Left") .. "><char Stroke = ff1c1c1c>" .. text .. "</char></div></Root>"
end

local function OfferList(dialog, id, y, title, key)
  Label(dialog, key, kListX, y, 158, Caption(title, "Center"), key)
  local heads = {{"序号", 26}, {"单价", 66}, {"数量", 66}}
  local x = kListX
  for i, head in ipairs(heads) do
    Label(dialog, key + i, x, y + 20, head[2], Caption(head[1], "Center"), key + i)
    x = x + head[2]
  end
  local list = NewListCtrl()
  list:Create(id, g_RXGUI_HWND)
  list:SetPos(kListX, y + 40)
  list:SetRowButtons(5, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 158, 51), 1)
  dialog:Push(id, list)
end

function RMB2YXB_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_RMB2YXB(), 9995, 80, 80, kWidth, kHeight, 6)
  Label(dialog, 40, 0, 6, kWidth, Caption("元宝交易所", "Center"))
  GUI_Caption(GUI_ChainButton(dialog, 0, kWidth - 66, 6), "关闭")
  Label(dialog, 1, 16, 34, 386, "")
  OfferList(dialog, 4, 34, "出售元宝", 41)
  OfferList(dialog, 5, 180, "收购元宝", 45)
  -- The own order.
  local heads = {"单价", "数量", "总价", "类型"}
  for i, head in ipairs(heads) do
    Label(dialog, 49 + i, 16 + (i - 1) * 110, 230, 110, Caption(head, "Center"), 49 + i)
    Label(dialog, 9 + i, 16 + (i - 1) * 110, 252, 110, "")
  end
  -- The amounts.
  local amounts = {{14, "交易所元宝："}, {15, "交易所金钱："}, {16, "元宝余额："}, {17, "携带金钱："}}
  for i, amount in ipairs(amounts) do
    local x = 16 + ((i - 1) % 2) * 300
    local y = 290 + ((i - 1 - (i - 1) % 2) / 2) * 30
    Label(dialog, 53 + i, x, y, 90, Caption(amount[2]), 53 + i)
    Label(dialog, amount[1], x + 90, y, 200, "")
  end
  GUI_Caption(GUI_ChainButton(dialog, 2, 16, kHeight - 40), "买入元宝")
  GUI_Caption(GUI_ChainButton(dialog, 3, 86, kHeight - 40), "卖出元宝")
  GUI_Caption(GUI_ChainButton(dialog, 19, 156, kHeight - 40), "撤销挂单")
  GUI_Caption(GUI_ChainButton(dialog, 18, 226, kHeight - 40), "查询")
  dialog:Show(0)
  return dialog
end
