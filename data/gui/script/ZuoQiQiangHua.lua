-- ZuoQiQiangHua.lua: the mount enhancement window (dialog 9700), hand-written; the in-game
-- chain calls ZuoQiQiangHua_Main. The preview model is drawn by the window at (64, 50),
-- 243 x 170, turned by the buttons 6 and 7 below it. The window stands at the left edge, so
-- that the centred bag beside it takes the bag's right clicks. The chosen mount's slot (button
-- 2, icon 3), the worn mount's (button 31, icon 32), the name and level 11, the stars 20-24, the
-- chance and costs 4, the bonus 10, the explanation 5, the progress bar 13 and its count 14;
-- help 12, enhance 1 and close 0.
I_ZUOQIQIANGHUA = 9700

function ZuoQiQiangHua_Main()
  local dialog = GUI_ChainDialog(NewZuoQiQiangHua(), I_ZUOQIQIANGHUA, 2, 16, 360, 568, 0)
  GUI_ForgeTitle(dialog, 100, "坐骑强化")
  GUI_ForgeButton(dialog, 12, 290, 24, "帮助")
  GUI_ForgeButton(dialog, 6, 64, 224, "左转")
  GUI_ForgeButton(dialog, 7, 247, 224, "右转")
  GUI_ForgeText(dialog, 11, 15, 250, 330, 20, "")
  GUI_ForgeSlot(dialog, 2, 3, nil, 40, 276)
  GUI_ForgeSlot(dialog, 31, 32, nil, 290, 276)
  for i = 0, 4 do
    local star = NewImage()
    star:Create("gui/image/zuoqiqianghua.tga", 15, 15, 20 + i, g_RXGUI_HWND)
    star:SetSub(GUI_Rect(459, 0, 473, 14), 1)
    star:SetPos(135 + 18 * i, 286)
    star:Show(0)
    dialog:Push(20 + i, star)
  end
  GUI_ForgeText(dialog, 4, 90, 318, 210, 70, "")
  GUI_ForgeText(dialog, 10, 15, 390, 330, 50, "")
  GUI_ForgeText(dialog, 5, 15, 440, 330, 68, "")
  local bar = NewProgress()
  bar:Create(g_GUIRes .. "button.png", 13, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 199, 31), 1)
  bar:SetPos(80, 504)
  bar:Show(0)
  dialog:Push(13, bar)
  GUI_ForgeText(dialog, 14, 80, 510, 200, 20, "")
  GUI_ForgeButton(dialog, 1, 90, 540, "强化")
  GUI_ForgeButton(dialog, 0, 210, 540, "关闭")
  dialog:Show(0)
  return dialog
end
