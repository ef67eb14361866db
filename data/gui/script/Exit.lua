-- The system menu (7700): a column of five buttons, re-select role (0), log out (1), settings
-- (2), quit the client (3) and close (4), under its caption 10. Hidden until the main bar's
-- system button or Esc opens it; it keeps its place at the screen's centre.
function Exit_Main()
  local dialog = GUI_ChainDialog(NewExit(), 7700, 330, 180, 140, 200, 0)
  GUI_CaptionText(dialog, 10, 140, "<Root><div Algin = Center><char Stroke = ff221f0d>系统菜单</char></div></Root>")
    :SetPos(0, 8)
  local captions = {"重选角色", "退出登录", "游戏设置", "退出游戏", "返回游戏"}
  for i = 1, 5 do
    local button = GUI_BoxButton(dialog, i - 1, 30, 4 + 32 * i, 1)
    button:SetText(captions[i], 4, 4294967295, g_Font, 12)
  end
  dialog:Show(0)
  return dialog
end
