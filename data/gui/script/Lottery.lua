-- Lottery.lua: the lottery window (dialog 9927), hand-written; the in-game chain calls
-- Lottery_Main. The grade and countdown text (3), the winner's portrait (2) and name (4), the
-- drawing's timer bar (1), the draw picture (10) and the marks of grades 1-3 (11-13), and the
-- close button (0). Needs Global.lua.
local function LotteryText(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function Lottery_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Lottery(), 9927, 160, 120, 480, 200, 6)
  GUI_CaptionText(dialog, 20, 200, "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>开服抽奖</char></div></Root>"):SetPos(12, 8)
  GUI_BoxButton(dialog, 0, 410, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  local draw = NewImage()
  draw:Create(g_GUIRes .. "slot.png", 40, 20, 10, g_RXGUI_HWND)
  draw:SetSub(GUI_Rect(128, 64, 167, 83), 1)
  draw:SetPos(20, 40)
  draw:Show(0)
  dialog:Push(10, draw)
  for grade = 1, 3 do
    local mark = GUI_CaptionText(dialog, 10 + grade, 60,
      "<Root><div Algin = Left><char Color = ffffd700>" .. ({"一等奖", "二等奖", "三等奖"})[grade] .. "</char></div></Root>")
    mark:SetPos(70, 40)
    mark:Show(0)
  end
  LotteryText(dialog, 3, 16, 66, 448, 40)
  local portrait = NewImage()
  portrait:Create("gui/image/Avatar.tga", 50, 50, 2, g_RXGUI_HWND)
  portrait:SetPos(215, 100)
  dialog:Push(2, portrait)
  LotteryText(dialog, 4, 16, 152, 448, 20)
  local bar = NewTimerProgress()
  bar:Create("gui/image/expbar.tga", 1, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, 0, 2 * 448 - 1, 7), 1)
  bar:SetPos(16, 180)
  bar:Show(0)
  dialog:Push(1, bar)
  dialog:Show(0)
  return dialog
end
