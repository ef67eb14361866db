-- Role creation (Mgr.I_CREATEROLE), laid out for a 1024 x 768 screen: 22 the name edit, 23
-- create, 24 back, 62 the class description, 63 the class name; 72 the description's
-- frame, 220 to 222 the name line's frame and labels.
-- Pictures (g_GUIRes): button.png. Needs Global.lua.

function CreateRole_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_CreateRole()
  dialog:Create("", Mgr.I_CREATEROLE, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 1023, 767))
  dialog:SetPos(0, 0)

  GUI_BoxPuts(dialog, [[
    t 72 680 120 320
    t 63 690 130 300]])
  GUI_BoxText(dialog, 62, 690, 170, 300):Show(0)

  GUI_BoxPuts(dialog, [[
    t 220 392 660 240
    t 221 452 40 120
    t 222 392 690 60
    e 22 452 690 120 0 14]])
  GUI_BoxButton(dialog, 23, 472, 720, 1):SetText("创建角色", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 24, 840, 720, 1):SetText("返回", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
