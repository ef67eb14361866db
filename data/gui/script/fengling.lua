-- fengling.lua: the spirit-seal window (dialog 9936), hand-written; the in-game chain calls
-- FengLing_Main. Bag slots 10-25 (icons + 100, state frames + 200), worn rows 60-69, worn
-- columns 80-85 (icons 180-185, frames 280-285) with their re-roll buttons 90-95, names
-- 300-305 and attribute lines 400/500/600 + column; 0 closes, 1 help, 2 sells the picked
-- spirit, 3 the soul stones, 4 buys, 5 sells every blue spirit, 6 the summary.

I_FENGLING = 9936

local function Text(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
end

local function Slot(dialog, id, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, id + 200, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x - 1, y - 1)
  dialog:Push(id + 200, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, id + 100, g_RXGUI_HWND)
  icon:SetPos(x, y)
  dialog:Push(id + 100, icon)
  local button = NewDButton()
  button:Create(g_GUIRes .. "slot.png", id, g_RXGUI_HWND)
  button:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
  button:SetPos(x, y)
  button:SetCanDrag(1)
  dialog:Push(id, button)
end

local rowNames = {"武器", "头盔", "项链", "衣服", "戒指", "腰带", "护腿", "鞋子", "护手", "时装"}

function FengLing_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_FengLing(), I_FENGLING, 120, 70, 560, 440, 6)
  Text(dialog, 900, 230, 8, 100, 20, "<Root><div Algin = Center><char Color = ffffd700>封灵</char></div></Root>")
  GUI_Caption(GUI_ChainButton(dialog, 0, 490, 8), "关闭")
  GUI_Caption(GUI_ChainButton(dialog, 1, 420, 8), "说明")
  -- The bag: four rows of four.
  for i = 0, 15 do
    Slot(dialog, 10 + i, 20 + (i % 4) * 40, 40 + math.floor(i / 4) * 40)
  end
  Text(dialog, 3, 20, 206, 160, 20, "")
  GUI_Caption(GUI_ChainButton(dialog, 2, 20, 232), "出售")
  GUI_Caption(GUI_ChainButton(dialog, 5, 90, 232), "出售蓝色")
  GUI_Caption(GUI_ChainButton(dialog, 4, 20, 262), "购买灵件")
  GUI_Caption(GUI_ChainButton(dialog, 6, 90, 262), "属性总览")
  -- The worn rows.
  for r = 0, 9 do
    local x, y = 200 + (r % 5) * 70, 36 + math.floor(r / 5) * 26
    GUI_ChainRadio(dialog, 60 + r, x, y)
    Text(dialog, 700 + r, x, y + 2, 60, 20, "<Root><div Algin = Center><char>" .. rowNames[r + 1] .. "</char></div></Root>")
  end
  -- The worn columns of the selected row.
  for c = 0, 5 do
    local y = 100 + c * 52
    Slot(dialog, 80 + c, 200, y)
    Text(dialog, 300 + c, 240, y - 2, 120, 20, "")
    for p = 0, 2 do Text(dialog, 400 + 100 * p + c, 240 + p * 78, y + 16, 78, 20, "") end
    GUI_Caption(GUI_ChainButton(dialog, 90 + c, 480, y + 4), "洗魂")
  end
  dialog:Show(0)
  return dialog
end
