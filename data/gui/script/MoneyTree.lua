-- MoneyTree.lua: the lucky-tree window (dialog 9900), hand-written, made by its factory; the
-- in-game chain calls MoneyTree_Main. The information text (1), the shake buttons of money (2)
-- and true qi (4) with their price texts (5, 6), and the close button (0). Needs Global.lua.
local function TreeText(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function MoneyTree_Main()
  local dialog = GUI_ChainDialog(NewMoneyTree(), 9900, 250, 140, 300, 230, 6)
  GUI_CaptionText(dialog, 20, 200, "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>摇钱树</char></div></Root>"):SetPos(12, 8)
  GUI_BoxButton(dialog, 0, 230, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  TreeText(dialog, 1, 12, 36, 276, 100)
  GUI_BoxButton(dialog, 2, 30, 150, 1):SetText("摇钱", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 4, 170, 150, 1):SetText("摇真气", 4, 4294967295, g_Font, 12)
  TreeText(dialog, 5, 30, 180, 120, 20)
  TreeText(dialog, 6, 170, 180, 120, 20)
  dialog:Show(0)
  return dialog
end
