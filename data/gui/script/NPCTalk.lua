-- The NPC talk (modal chain): the bars 0 and 1 (made to the screen's width when the talk
-- opens), the pictures 2 and 3, the line 5 and the next-line marker 6. Needs Global.lua.
function NPCTalk_Main()
  local wnd = g_RXGUI_HWND
  local dialog = GUI_EmptyBox(NewNPCTalk, Mgr.I_NPCTALK, 800, 600)
  for id = 0, 1 do
    local bar = NewImageColor()
    bar:Create(800, 123, id, wnd)
    dialog:Push(id, bar)
  end
  GUI_BoxButton(dialog, 2, 350, 520, 0)
  GUI_BoxButton(dialog, 3, 450, 520, 0)
  GUI_BoxText(dialog, 5, 80, 490, 640)
  GUI_BoxButton(dialog, 6, 700, 490, 0)
  dialog:Show(0)
  return dialog
end
