-- The private chat window: the title 6, the message view 5 (the window lowers its height by
-- 16 for the notice band it makes at 22, 176), the input line 4 (Enter sends), and the
-- buttons 1 (send), 7 (emoticons), 2 (history), 3 (add as friend, shown by the window for
-- contacts), 0 and 8 (close).
function FriendChat_Main()
  local dialog = GUI_ChainDialog(NewFriendChat(), 4800, 200, 120, 360, 270, 6)
  local wnd = g_RXGUI_HWND
  local title = GUI_BoxText(dialog, 6, 100, 6, 154)
  title:SetClip(0, 0, 154, 20)
  local view = NewRich()
  view:SetShowType(2)
  local text = view.m_Cooking
  text:Create(5, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "148")
  view:SetSize(336, 160)
  view:SetID(5)
  view:SetPos(10, 28)
  dialog:Push(5, view)
  GUI_BoxEdit(dialog, 4, 10, 202, 250, 0, 70)
  GUI_BoxButton(dialog, 1, 270, 198, 1):SetText("发送", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 7, 10, 236, 1):SetText("表情", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 96, 236, 1):SetText("记录", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 3, 182, 236, 0):SetText("加为好友", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 8, 270, 236, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 336, 2, 1):SetText("X", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
