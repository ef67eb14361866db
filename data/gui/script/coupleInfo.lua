-- The couple's information page: the date 1, the hero's texts 2-5 and portrait 6, the
-- spouse's texts 12-14 and portrait 16, the log 20, the draggable button 21 with its icon
-- 24, the buttons 22 and 23, and the close button 0.
local kLabels = {"姓名", "编号", "职业", "亲密度"}

function CoupleInfo_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_CoupleInfo(), 9943, 180, 80, 440, 420, 6)
  local wnd = g_RXGUI_HWND
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>夫妻信息</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 370, 8, 1), "关闭")
  GUI_BoxText(dialog, 1, 120, 36, 200)
  for side = 0, 1 do
    local x = 12 + 214 * side
    local portrait = NewImage()
    portrait:Create("gui/image/Avatar.tga", 50, 50, 6 + 10 * side, wnd)
    portrait:SetPos(x, 64)
    dialog:Push(6 + 10 * side, portrait)
    for i = 1, 4 do
      if side == 0 or i < 4 then
        GUI_BoxText(dialog, 910 + 10 * side + i, x, 116 + 22 * i, 50):SetXML(
          "<Root><div Algin = Left><char>" .. kLabels[i] .. "</char></div></Root>", 0, 1, 0)
        GUI_BoxText(dialog, 1 + i + 10 * side, x + 56, 116 + 22 * i, 140)
      end
    end
  end
  local log = NewRich()
  log:SetShowType(2)
  local text = log.m_Cooking
  text:Create(20, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "1A0")
  log:SetSize(416, 120)
  log:SetID(20)
  log:SetPos(12, 240)
  dialog:Push(20, log)
  GUI_ChainButton(dialog, 21, 12, 376)
  GUI_ChainIcon(dialog, 24, 26, 370)
  GUI_Caption(GUI_BoxButton(dialog, 22, 240, 376, 1), "夫妻商店")
  GUI_Caption(GUI_BoxButton(dialog, 23, 320, 376, 1), "夫妻任务")
  dialog:Show(0)
  return dialog
end
