-- ZuoQiQiangHua.lua: the mount enhancement window (dialog 9700), hand-written; the in-game
-- chain calls ZuoQiQiangHua_Main. The chosen mount's slot (button 2, icon 3), the worn mount's
-- (button 31, icon 32), the stars 20-24, the name and level 11, the chance and costs 4, the
-- explanation 5, the bonus 10, the progress bar 13 and its count 14; the model turn buttons 6
-- and 7, help 12, enhance 1 and close 0.
I_ZUOQIQIANGHUA = 9700

function ZuoQiQiangHua_Main()
  local dialog = GUI_ChainDialog(NewZuoQiQiangHua(), I_ZUOQIQIANGHUA, 180, 60, 360, 460, 6)
  GUI_ForgeTitle(dialog, 100, "坐骑强化")
  GUI_ForgeButton(dialog, 0, 112, 428, "关闭")
  GUI_ForgeSlot(dialog, 2, 3, nil, 40, 236)
  GUI_ForgeSlot(dialog, 31, 32, nil, 290, 236)
  for i = 0, 4 do
    local star = NewImage()
    star:Create(g_GUIRes .. "slot.png", 15, 15, 20 + i, g_RXGUI_HWND)
    star:SetPos(120 + 18 * i, 256)
    star:Show(0)
    dialog:Push(20 + i, star)
  end
  GUI_ForgeText(dialog, 11, 15, 230, 330, 20, "")
  GUI_ForgeText(dialog, 4, 90, 276, 210, 70, "")
  GUI_ForgeText(dialog, 10, 15, 346, 330, 50, "")
  GUI_ForgeText(dialog, 5, 15, 30, 330, 40, "")
  local bar = NewProgress()
  bar:Create(g_GUIRes .. "button.png", 13, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 199, 31), 1)
  bar:SetPos(80, 396)
  bar:Show(0)
  dialog:Push(13, bar)
  GUI_ForgeText(dialog, 14, 80, 400, 200, 20, "")
  GUI_ForgeButton(dialog, 1, 112, 402, "强化")
  dialog:Show(0)
  return dialog
end
