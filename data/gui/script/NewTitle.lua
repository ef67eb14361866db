-- NewTitle.lua: the new-title window (dialog 8600), hand-written; the in-game chain calls
-- NewTitle_Main. The title 3, the achievement name 4 (under "达成条件") and the bonuses 6,
-- the wear button 1 and the close button 2 (every button moves on to the next title).
I_NEWTITLE = 8600

local function Text(dialog, id, x, y, width, height)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML("", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

function NewTitle_Main()
  local dialog = GUI_ChainDialog(NewNewTitle(), I_NEWTITLE, 270, 150, 260, 240, 6)
  Text(dialog, 10, 12, 8, 236, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>获得新称号</char></div></Root>", 0, 1, 0)
  Text(dialog, 3, 12, 34, 236, 20)
  Text(dialog, 11, 12, 58, 80, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffffff>达成条件</char></div></Root>", 0, 1, 0)
  Text(dialog, 4, 12, 78, 236, 20)
  Text(dialog, 6, 12, 104, 236, 96)
  local wear = GUI_ChainButton(dialog, 1, 60, 208)
  wear:SetText("佩戴", 4, 4294967295, g_Font, 12)
  local close = GUI_ChainButton(dialog, 2, 140, 208)
  close:SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
