-- The horn window: three one-line rich views 0, 1 and 2 (2 the lowest) that the window
-- stacks above the chat panes; the window itself is a point at the left edge, so it never
-- takes the mouse away from the world.
function Horn_Main()
  local dialog = GUI_ChainDialog(NewHorn(), 5300, 0, 300, 1, 1, 1)
  local wnd = g_RXGUI_HWND
  for id = 0, 2 do
    local view = NewRich()
    view:SetShowType(2)
    local text = view.m_Cooking
    text:Create(id, wnd)
    text:SetDefault(g_Font, 12, "FFFFFFFF", "1F4")
    view:SetSize(500, 20)
    view:SetID(id)
    view:SetPos(0, 0)
    view:Show(0)
    dialog:Push(10 + id, view)
  end
  dialog:Show(0)
  return dialog
end
