-- YYSG.lua: the quiz stage (dialog 7500), hand-written; the in-game chain calls YYSG_Main.
-- The typed question or the host's line 0, the answers 1 (both one line of 800 x 35), and
-- the anchors 2 and 3 of the answer and question effects (the window moves them). No
-- buttons. Needs Global.lua.
function YYSG_Main()
  local dialog = GUI_ChainDialog(NewYYSGDialog(), 7500, 0, 60, 800, 90, 4)
  dialog:Draged(0)
  local wnd = g_RXGUI_HWND
  local question = GUI_MarkupText(dialog, 0, 800, "")
  question:SetClip(0, 0, 800, 35)
  question:SetPos(0, 12)
  question:Show(0)
  local answers = GUI_MarkupText(dialog, 1, 800, "")
  answers:SetClip(0, 0, 800, 35)
  answers:SetPos(0, 50)
  answers:Show(0)
  for id = 2, 3 do
    local anchor = NewImage()
    anchor:Create(g_GUIRes .. "slot.png", 1, 1, id, wnd)
    anchor:SetPos(400, 0)
    dialog:Push(id, anchor)
    anchor:Show(0)
  end
  dialog:Show(0)
  return dialog
end
