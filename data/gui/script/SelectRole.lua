-- Role selection (Mgr.I_SELECTROLE), laid out for a 1024 x 768 screen: 0 to 4 the slot
-- radios with their info texts 100 to 104, 20 enter the world, 21 create, 22 delete, 23
-- back to the server list, 24 and 25 the previous and next page, 27 exit, 200 the preview
-- backdrop, 2000 and 2100 the turn buttons.
-- Pictures (g_GUIRes): roleslot.png (four 180 x 60 states), button.png. Needs Global.lua.

-- The cell every role slot takes copies (made once).
local kSlotCell = GUI_Rect(0, 0, 719, 59)

function SelectRole_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_SelectRole()
  dialog:Create("", Mgr.I_SELECTROLE, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 1023, 767))
  dialog:SetPos(0, 0)

  for i = 0, 4 do
    GUI_BoxPut("c", dialog, i, 20, 120 + 70 * i, NewRadioButton, g_GUIRes .. "roleslot.png", kSlotCell)
    GUI_BoxPut("t", dialog, 100 + i, 30, 126 + 70 * i, 160)
  end
  -- The buttons with their captions: id, place, shown, caption.
  local buttons = {
    {20, 472, 700, 1, "进入游戏"}, {21, 20, 480, 1, "创建角色"}, {22, 20, 510, 0, "删除角色"},
    {23, 840, 700, 1, "返回"}, {24, 20, 90, 0, "上一页"}, {25, 120, 90, 0, "下一页"},
    {27, 840, 730, 1, "退出游戏"}, {2000, 440, 640, 1, "左转"}, {2100, 560, 640, 1, "右转"}}
  for _, b in ipairs(buttons) do
    GUI_BoxButton(dialog, b[1], b[2], b[3], b[4]):SetText(b[5], 4, 4294967295, g_Font, 12)
  end
  GUI_BoxPut("t", dialog, 200, 400, 100, 200)
  dialog:Show(0)
  return dialog
end
