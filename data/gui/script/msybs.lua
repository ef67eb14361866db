-- msybs.lua: the gem dice window (dialog 9940), hand-written; the in-game chain calls
-- MSYBS_Main. The close button 0 and the claim button 1; die j (0-2): the throw button
-- 10 + j, the die icon 20 + j and its slot 30 + j (a die item dropped on it fills it, a right
-- click takes it out); the gem icons 200 + j (six places, as many as the settings list).
-- Needs Global.lua.
local kDieX, kDieY, kDieGap, kGemX, kGemY, kGemGap = 60, 70, 130, 40, 200, 62

function MSYBS_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_MSYBS(), 9940, 200, 110, 420, 320, 6)
  GUI_CaptionText(dialog, 50, 420,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>马上有宝石</char></div></Root>"):SetPos(0, 8)
  local info = GUI_MarkupText(dialog, 51, 380,
    "<Root><div Algin = Left><char>每天放入一颗骰子投掷，投掷的骰子越多，可领取的宝石越多。</char></div></Root>")
  info:SetClip(0, 0, 380, 20)
  info:SetPos(20, 36)
  for j = 0, 2 do
    local x = kDieX + kDieGap * j
    local slot = NewDButton()
    slot:Create(g_GUIRes .. "slot.png", 30 + j, g_RXGUI_HWND)
    slot:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
    slot:SetPos(x, kDieY)
    dialog:Push(30 + j, slot)
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 20 + j, g_RXGUI_HWND)
    icon:SetPos(x + 1, kDieY + 1)
    dialog:Push(20 + j, icon)
    GUI_BoxButton(dialog, 10 + j, x - 13, kDieY + 44, 1):SetText("投掷", 4, 4294967295, g_Font, 12)
  end
  local gems = GUI_MarkupText(dialog, 52, 380,
    "<Root><div Algin = Left><char Color = ffffd700>可获得的宝石</char></div></Root>")
  gems:SetClip(0, 0, 380, 20)
  gems:SetPos(20, kGemY - 26)
  for j = 0, 5 do
    local icon = NewImageList()
    icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 200 + j, g_RXGUI_HWND)
    icon:SetPos(kGemX + kGemGap * j, kGemY)
    dialog:Push(200 + j, icon)
  end
  GUI_BoxButton(dialog, 1, 180, 280, 1):SetText("领取宝石", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 350, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
