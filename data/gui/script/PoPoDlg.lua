-- The speech bubbles that point at a button of the HUD (8400; the chain makes 8410 and 8420
-- from the same main function): a dialog kept at (0, 0) with a background of one pixel, the
-- bubble's frame 1 (nine pieces of box.png), its text 2 and its close button 0 (a small 16 x 16 one, inside the frame's corner). The window
-- places the three beside the HUD control the bubble points at; until it finds that control
-- they stay above the middle of the main bar. Hidden until a bubble is shown. Needs Global.lua.
function PoPoDlg_Main()
  local dialog = GUI_ChainDialog(NewPoPoDlg(), 8400, 0, 0, 1, 1, 0)
  local frame = GUI_ChainFrame(dialog, 1, 230, 470)
  frame:ChangeMergeImage(340, 56, 1)
  GUI_MarkupText(dialog, 2, 300, "<Root></Root>"):SetPos(240, 490)
  local close = NewButton()
  close:Create(g_GUIRes .. "button.png", 0, g_RXGUI_HWND)
  close:SetSub(GUI_Rect(0, 56, 63, 71), 1)
  close:SetPos(548, 472)
  dialog:Push(0, close)
  close:SetText("X", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
