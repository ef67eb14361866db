-- ChengJiu.lua: the achievements window (dialog 9000), hand-written; the in-game chain calls
-- ChengJiu_Main. The list view 4 on the left (categories and achievement lines, filled by the
-- window), the detail on the right: the condition 40, the title type 150, the title name 50,
-- the progress bar 110 with its count 120 and the rewards 60; buttons 5 (wear), 6 (take off)
-- and 0 (close).
I_CHENGJIU = 9000

local function Text(dialog, id, x, y, width, height)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML("", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

function ChengJiu_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ChengJiu(), I_CHENGJIU, 150, 80, 560, 420, 6)
  Text(dialog, 1, 12, 8, 200, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>成就</char></div></Root>", 0, 1, 0)
  local close = GUI_ChainButton(dialog, 0, 308, 8)
  close:SetText("关闭", 4, 4294967295, g_Font, 12)
  GUI_ScrollText(dialog, 4, 12, 36, 200, 372, 4, 90)
  Text(dialog, 40, 232, 40, 316, 60)
  Text(dialog, 150, 232, 104, 316, 20)
  Text(dialog, 50, 232, 128, 316, 20)
  local bar = NewProgress()
  bar:Create(g_GUIRes .. "button.png", 110, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 199, 31), 1)
  bar:SetPos(232, 156)
  bar:Show(0)
  dialog:Push(110, bar)
  Text(dialog, 120, 232, 160, 155, 25)
  Text(dialog, 60, 232, 196, 316, 150)
  local wear = GUI_ChainButton(dialog, 5, 308, 356)
  wear:SetText("佩戴称号", 4, 4294967295, g_Font, 12)
  local remove = GUI_ChainButton(dialog, 6, 308, 384)
  remove:SetText("卸下称号", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
