-- The play-time notice (9998): the server's notice in the rich list 2 under the caption 10,
-- the buttons 0 (OK) and 1 (close, at the top right) that hide it. Hidden until a notice
-- comes; it sits above the hero, clear of the main bar.
function AntiAddiction_Main()
  local dialog = GUI_ChainDialog(NewAntiAddiction(), 9998, 250, 140, 300, 190, 0)
  local wnd = g_RXGUI_HWND
  GUI_CaptionText(dialog, 10, 300, "<Root><div Algin = Center><char Stroke = ff221f0d>防沉迷提示</char></div></Root>")
    :SetPos(0, 8)
  local view = NewRich()
  view:SetShowType(1)
  local text = view.m_Cooking
  text:Create(2, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "110")
  view:SetSize(270, 110)
  view:SetID(2)
  view:SetPos(14, 32)
  dialog:Push(2, view)
  GUI_BoxButton(dialog, 0, 120, 156, 1):SetText("确定", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 1, 236, 4, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
