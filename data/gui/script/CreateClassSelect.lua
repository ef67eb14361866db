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
  -- Each class's frame and its two entries, 250 pixels apart.
  GUI_BoxPuts(dialog, [[
    t 200 40 640 200
    b 0 50 660 1
    b 1 130 660 1
    t 201 290 640 200
    b 2 300 660 1
    b 3 380 660 1
    t 202 540 640 200
    b 4 550 660 1
    b 5 630 660 1
    t 203 790 640 200
    b 6 800 660 1
    b 7 880 660 1]])
  GUI_BoxButton(dialog, 10, 472, 720, 1):SetText("返回", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
