-- LeiTaiResult.lua: the arena result list (dialog 5000), hand-written; the in-game chain
-- calls LeiTaiResult_Main. The list 6 with the titles and column heads of its two forms
-- (10 and 20: the arena list; 11 and 21: the damage ranking) and the close button 5.
-- Needs Global.lua.
local function Text(dialog, id, x, y, width, height, markup)
  local text = GUI_MarkupText(dialog, id, width, markup)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function LeiTaiResult_Main()
  local dialog = GUI_ChainDialog(NewLeiTaiResult(), 5000, 260, 140, 340, 250, 6)
  Text(dialog, 10, 12, 8, 240, 20,
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>竞技场名单</char></div></Root>")
  Text(dialog, 11, 12, 8, 240, 20,
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>伤害排行</char></div></Root>"):Show(0)
  Text(dialog, 20, 12, 36, 316, 20,
    "<Root><div Algin = Left><char Stroke = ff221f0d>名次    职业          名字                  积分</char></div></Root>")
  Text(dialog, 21, 12, 36, 316, 20,
    "<Root><div Algin = Left><char Stroke = ff221f0d>名次        名字                  伤害</char></div></Root>"):Show(0)
  local list = NewListCtrl()
  list:Create(6, g_RXGUI_HWND)
  list:SetPos(12, 60)
  list:SetRowButtons(5, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 239, 51), 1)
  dialog:Push(6, list)
  local close = GUI_BoxButton(dialog, 5, 250, 214, 1)
  close:SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
