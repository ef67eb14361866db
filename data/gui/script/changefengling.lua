-- changefengling.lua: the spirit re-roll window (dialog 9935), hand-written; the in-game
-- chain calls ChangeFengLing_Main. Icon 1, the cost line 2, attribute lines 4-6 with their
-- lock boxes 10-12, markers 20-22, labels 50-52 and activation buttons 30-32; 3 re-rolls
-- for soul stones, 7 for yuanbao, 0 closes; 42 marks the third position of purple spirits.

local function Text(dialog, id, x, y, width, height)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML("<Root></Root>", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
end

function ChangeFengLing_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ChangeFengLing(), 9935, 260, 120, 320, 280, 6)
  GUI_CaptionText(dialog, 900, 300, "<Root><div Algin = Center><char Color = ffffd700>洗魂</char></div></Root>"):SetPos(10, 8)
  GUI_Caption(GUI_ChainButton(dialog, 0, 250, 8), "关闭")
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 64, 64, 0, 1, g_RXGUI_HWND)
  icon:SetPos(20, 40)
  dialog:Push(1, icon)
  local check = g_GUIRes .. "check.png"
  for p = 0, 2 do
    local y = 116 + p * 30
    Text(dialog, 4 + p, 20, y, 170, 20)
    GUI_CellControl(dialog, 10 + p, 200, y, NewCheckBox, check, GUI_Rect(0, 0, 15, 15))
    local marker = NewImageList()
    marker:Create(g_GUIRes .. "slot.png", 64, 64, 12, 12, 3, 20 + p, g_RXGUI_HWND)
    marker:SetPos(4, y + 2)
    marker:Show(0)
    dialog:Push(20 + p, marker)
    Text(dialog, 50 + p, 220, y, 40, 20)
    local activate = GUI_ChainButton(dialog, 30 + p, 250, y - 2)
    GUI_Caption(activate, "激活")
    activate:Show(0)
  end
  local mark = NewImageList()
  mark:Create(g_GUIRes .. "slot.png", 64, 64, 8, 8, 4, 42, g_RXGUI_HWND)
  mark:SetPos(8, 182)
  dialog:Push(42, mark)
  Text(dialog, 2, 100, 60, 200, 20)
  GUI_Caption(GUI_ChainButton(dialog, 3, 60, 240), "魂石洗魂")
  GUI_Caption(GUI_ChainButton(dialog, 7, 180, 240), "元宝洗魂")
  dialog:Show(0)
  return dialog
end
