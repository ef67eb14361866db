-- DrawCard.lua: the card-draw window (dialog 8800), hand-written; the in-game chain calls
-- DrawCard_Main. Card slot i (0-4): the pick button i under the card, the reward icon
-- 200 + i (52 x 52), the reward text 400 + i (74 x 45), the preview frame 500 + i, the drawn
-- card's frame 600 + i (its x is the card's home) and the card back 700 + i, which the window
-- spins and moves while it shuffles. The close button 1000, the start button 1001 and the
-- help text 1002. Needs Global.lua.
local kCardX, kCardY, kCardW, kCardH, kCardGap = 28, 60, 84, 110, 104

local function Frame(dialog, id, x, y, left, top, right, bottom)
  local frame = NewImage()
  frame:Create(g_GUIRes .. "slot.png", kCardW, kCardH, id, g_RXGUI_HWND)
  frame:SetSub(GUI_Rect(left, top, right, bottom), 1)
  frame:SetPos(x, y)
  dialog:Push(id, frame)
  frame:Show(0)
  return frame
end

local function Card(dialog, i)
  local x = kCardX + kCardGap * i
  Frame(dialog, 500 + i, x, kCardY, 0, 0, 63, 63)      -- the preview
  Frame(dialog, 600 + i, x, kCardY, 64, 0, 127, 63)    -- a drawn card
  local back = Frame(dialog, 700 + i, x, kCardY, 0, 64, 49, 113)
  back:Show(1)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 52, 52, 0, 200 + i, g_RXGUI_HWND)
  icon:SetPos(x + 16, kCardY + 8)
  dialog:Push(200 + i, icon)
  icon:Show(0)
  local text = GUI_MarkupText(dialog, 400 + i, 74, "<Root></Root>")
  text:SetClip(0, 0, 74, 45)
  text:SetPos(x + 5, kCardY + 62)
  local pick = GUI_BoxButton(dialog, i, x + 12, kCardY + kCardH + 6, 0)
  pick:SetText("翻牌", 4, 4294967295, g_Font, 12)
end

function DrawCard_Main()
  local dialog = GUI_ChainDialog(NewDrawCard(), 8800, 120, 120, 560, 300, 6)
  GUI_CaptionText(dialog, 50, 560,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>仙履奇缘</char></div></Root>"):SetPos(0, 8)
  local help = GUI_MarkupText(dialog, 1002, 520, "<Root></Root>")
  help:SetClip(0, 0, 520, 20)
  help:SetPos(20, 34)
  for i = 0, 4 do Card(dialog, i) end
  GUI_BoxButton(dialog, 1001, 250, 262, 1):SetText("开始", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 1000, 490, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
