-- GMWatchItem.lua: the GM item-watch window (dialog 9961), hand-written; the in-game chain
-- calls GMWatchItem_Main. The view 200 (a rich text of three titled slot sections that the
-- window fills), the role-id input 300 ("object id-server id"), the look-up button 400 and
-- the close button 100. Needs Global.lua.
function GMWatchItem_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_GMWatchItem(), 9961, 200, 70, 420, 460, 6)
  local title = GUI_MarkupText(dialog, 50, 300,
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>查看物品</char></div></Root>")
  title:SetClip(0, 0, 300, 18)
  title:SetPos(12, 8)
  GUI_BoxButton(dialog, 100, 380, 4, 1):SetText("X", 4, 4294967295, g_Font, 12)
  local label = GUI_MarkupText(dialog, 51, 80,
    "<Root><div Algin = Left><char Stroke = ff221f0d>角色ID:</char></div></Root>")
  label:SetClip(0, 0, 80, 18)
  label:SetPos(12, 36)
  GUI_BoxEdit(dialog, 300, 80, 36, 200, 0, 24)
  GUI_BoxButton(dialog, 400, 300, 32, 1):SetText("查看", 4, 4294967295, g_Font, 12)
  local view = NewRich()
  view:SetShowType(1)
  local text = view.m_Cooking
  text:Create(200, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "17C")
  view:SetSize(380, 390)
  view:SetID(200)
  view:SetPos(12, 62)
  view:Show(1)
  dialog:Push(200, view)
  dialog:Show(0)
  return dialog
end
