-- buyfengling.lua: the buy-spirit window (dialog 9934), hand-written; the in-game chain calls
-- BuyFengLing_Main. Entries 0-11: button 1 + j, icon 1001 + j, text 2001 + j; 3500 closes.

function BuyFengLing_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_BuyFengLing(), 9934, 250, 100, 300, 380, 6)
  GUI_CaptionText(dialog, 900, 280, "<Root><div Algin = Center><char Color = ffffd700>购买灵件</char></div></Root>"):SetPos(10, 8)
  GUI_Caption(GUI_ChainButton(dialog, 3500, 230, 346), "关闭")
  for j = 0, 11 do
    local x, y = 14 + (j % 2) * 140, 36 + math.floor(j / 2) * 50
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 1001 + j, g_RXGUI_HWND)
    icon:SetPos(x, y)
    dialog:Push(1001 + j, icon)
    local button = NewDButton()
    button:Create(g_GUIRes .. "slot.png", 1 + j, g_RXGUI_HWND)
    button:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
    button:SetPos(x, y)
    dialog:Push(1 + j, button)
    local text = NewCooking()
    text:Create(2001 + j, g_RXGUI_HWND)
    text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", 100))
    text:SetPos(x + 36, y)
    dialog:Push(2001 + j, text)
  end
  dialog:Show(0)
  return dialog
end
