-- The model view: the backdrop (1) over the whole 800 x 600 layout, the close button (0) in
-- the top right corner and the three mount-pose buttons (2 to 4) along the bottom, hidden
-- until a mount is shown. Needs Global.lua.
function ModelView_Main()
  local wnd = g_RXGUI_HWND
  local dialog = NewClientDlg(Mgr.I_MODELVIEW)
  dialog:Create(g_GUIRes .. "box.png", Mgr.I_MODELVIEW, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 0, 0))
  dialog:SetPos(0, 0)
  dialog:SetLock(0)
  dialog:Draged(0)

  local backdrop = NewImage()
  backdrop:Create(g_GUIRes .. "box.png", 800, 600, 1, wnd)
  backdrop:SetSub(GUI_Rect(0, 0, 63, 63), 1)
  backdrop:SetPos(0, 0)
  dialog:Push(1, backdrop)

  GUI_BoxPuts(dialog, [[
    b 0 630 10 1
    b 2 130 560 0
    b 3 320 560 0
    b 4 510 560 0]])
  dialog:Show(0)
  return dialog
end
