-- The class selection (Mgr.I_CREATECLASSSELECT), laid out for a 1024 x 768 screen: 0 to 7
-- the creation entries (class 0 male, class 0 female, class 1 male, ...; empty captions are
-- filled by the dialog), 10 back to role selection, 200 to 203 the frames of the four
-- classes.
-- Pictures (g_GUIRes): button.png. Needs Global.lua.

function CreateClassSelect_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_CreateClassSelect()
  dialog:Create("", Mgr.I_CREATECLASSSELECT, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 1023, 767))
  dialog:SetPos(0, 0)
  for class = 0, 3 do
    GUI_BoxPut("t", dialog, 200 + class, 40 + 250 * class, 640, 200)
    GUI_BoxPut("b", dialog, 2 * class, 50 + 250 * class, 660, 1)
    GUI_BoxPut("b", dialog, 2 * class + 1, 130 + 250 * class, 660, 1)
  end
  GUI_BoxPut("b", dialog, 10, 432, 720, 1)
  dialog:Show(0)
  return dialog
end
