-- The matchmaking window: the explanation 15, the list 3 of ten rows (name, level, class),
-- the buttons 2 (search) and 1 (hide).
function CuoHe_Main()
  local dialog = GUI_ChainDialog(NewCuoHe(), 7600, 110, 90, 580, 400, 6)
  local wnd = g_RXGUI_HWND
  GUI_BoxText(dialog, 15, 16, 10, 545)
  local heads = {"名字", "等级", "职业"}
  local x = 16
  for i, w in ipairs({122, 68, 68}) do
    GUI_OneLine(GUI_BoxText(dialog, 900 + i, x, 64, w), w, "<Root><div Algin = Center><char>" .. heads[i] .. "</char></div></Root>")
    x = x + w
  end
  local list = NewListCtrl()
  list:Create(3, wnd)
  list:SetPos(16, 84)
  list:SetRowButtons(10, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 239, 51), 1)
  dialog:Push(3, list)
  GUI_BoxButton(dialog, 2, 16, 366, 1):SetText("搜索", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 1, 480, 366, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
