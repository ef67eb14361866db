-- GMWnd.lua: the GM console and text panel (dialog 9993), hand-written; the in-game chain
-- calls GMWnd_Main. The menu page and panel text 200 (a rich text the window fills), the
-- item-name input 300 of the item-creation page (hidden elsewhere), the question panel's
-- confirm 10 and cancel 11 (hidden until a question is asked) and the close button 100.
-- Needs Global.lua.
function GMWnd_Main()
  local dialog = GUI_ChainDialog(NewGMWnd(), 9993, 240, 80, 300, 440, 6)
  local title = GUI_MarkupText(dialog, 50, 200,
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>GM</char></div></Root>")
  title:SetClip(0, 0, 200, 18)
  title:SetPos(12, 8)
  GUI_BoxButton(dialog, 100, 260, 4, 1):SetText("X", 4, 4294967295, g_Font, 12)
  local menu = NewRich()
  menu:SetShowType(1)
  local text = menu.m_Cooking
  text:Create(200, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "F0")
  menu:SetSize(260, 330)
  menu:SetID(200)
  menu:SetPos(12, 34)
  menu:Show(1)
  dialog:Push(200, menu)
  GUI_BoxEdit(dialog, 300, 20, 372, 240, 0, 20):Show(0)
  GUI_BoxButton(dialog, 10, 40, 404, 0):SetText("确定", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 11, 180, 404, 0):SetText("取消", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
