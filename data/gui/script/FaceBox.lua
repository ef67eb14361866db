-- The emoticon box: the smiley pictures 1 with their invisible buttons 2 over them (the
-- window fills both), the tab radios 3 (ordinary) and 4 (VIP), the background 100, the
-- close button 0 and the button 5 to the page of more smileys. The window places them
-- beside the chat's emoticon button when it opens.
g_downloadurl_smile = "https://127.0.0.1/smile"
g_downloadurl_vipsmile = "https://127.0.0.1/vipsmile"

function FaceBox_Main()
  local dialog = GUI_ChainDialog(NewFaceBox(), 6300, 300, 300, 355, 150, 6)
  local wnd = g_RXGUI_HWND
  local background = NewMerge()
  background:Create(GUI_FramePieces(g_GUIRes .. "box.png"), 100, wnd)
  background:ChangeMergeImage(395, 190, 1)
  background:SetPos(-20, -20)
  dialog:Push(1, background)
  for id = 1, 2 do
    local view = NewRich()
    view:SetShowType(2)
    local text = view.m_Cooking
    text:Create(id, wnd)
    text:SetDefault(g_Font, 12, "FFFFFFFF", "15E")
    view:SetSize(350, 150)
    view:SetID(id)
    view:SetPos(0, 0)
    dialog:Push(100 + id, view)
  end
  local tabCell = GUI_Rect(0, 80, 175, 97)
  GUI_BoxPut("c", dialog, 3, 6, -28, NewRadioButton, g_GUIRes .. "tab.png", tabCell)
  GUI_BoxPut("c", dialog, 4, 76, -28, NewRadioButton, g_GUIRes .. "tab.png", tabCell)
  GUI_OneLine(GUI_BoxText(dialog, 903, 6, -26, 44), 44, "<Root><div Algin = Center><char>表情</char></div></Root>")
  GUI_OneLine(GUI_BoxText(dialog, 904, 76, -26, 44), 44, "<Root><div Algin = Center><char>VIP</char></div></Root>")
  GUI_BoxButton(dialog, 0, 352, -15, 1):SetText("X", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 5, 283, 140, 1):SetText("更多", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
