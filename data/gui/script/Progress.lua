-- The casting bar (900) in the middle of the screen, hidden until an action runs: the tip
-- line 2 above the timer bar 1 (the experience bar's picture: empty look left, full right).
-- Needs Global.lua.
function Progress_Main()
  local dialog = GUI_ChainDialog(NewProgressDlg(), 900, 164, 400, 472, 52, 5)
  dialog:Draged(0)
  local tip = GUI_BoxText(dialog, 2, 50, 4, 373)
  tip:SetClip(0, 0, 373, 20)
  local bar = NewTimerProgress()
  bar:Create("gui/image/expbar.tga", 1, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 2 * 448 - 1, 7), 1)
  bar:SetPos(12, 30)
  bar:Show(0)
  dialog:Push(1, bar)
  dialog:Show(0)
  return dialog
end
