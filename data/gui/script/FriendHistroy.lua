-- The private chat's history window: the view 2 and the close button 1; the window places
-- itself beside the private chat when it opens.
function FriendHistroy_Main()
  local dialog = GUI_ChainDialog(NewFriendHistroy(), 4900, 560, 120, 300, 270, 6)
  local wnd = g_RXGUI_HWND
  local view = NewRich()
  view:SetShowType(2)
  local text = view.m_Cooking
  text:Create(2, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "110")
  view:SetSize(276, 226)
  view:SetID(2)
  view:SetPos(10, 28)
  dialog:Push(2, view)
  GUI_BoxButton(dialog, 1, 216, 2, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
