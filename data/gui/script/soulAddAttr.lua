-- soulAddAttr.lua: the soul attribute strengthening window (dialog 9951), hand-written; the
-- in-game chain calls SoulAddAttrs_Main. Texts 3 name and level, 4 coefficient, 5 next level,
-- 6 next coefficient, 8 value, 9 next value, 7 success chance, 2 cost. Stone slot n (0-4):
-- button 10 + n (dragable), icon 20 + n. Button 1 strengthens, 0 closes.

I_SOULADDATTR = 9951

local function Slot(dialog, n, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, 300 + n, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x, y)
  dialog:Push(1000 + n, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 20 + n, g_RXGUI_HWND)
  icon:SetPos(x + 1, y + 1)
  dialog:Push(1100 + n, icon)
  local button = NewDButton()
  button:Create(g_GUIRes .. "slot.png", 10 + n, g_RXGUI_HWND)
  button:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
  button:SetPos(x, y)
  button:SetCanDrag(1)
  dialog:Push(1200 + n, button)
end

local function Text(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(2000 + id, text)
end

function SoulAddAttrs_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_AvatarAddAttrs(), I_SOULADDATTR, 300, 110, 320, 300, 6)
  Text(dialog, 20, 110, 6, 100, 20, "<Root><div Algin = Center><char>属性强化</char></div></Root>")
  Text(dialog, 3, 20, 34, 150, 20, "")
  Text(dialog, 21, 180, 34, 60, 20, "<Root><div Algin = Left><char>下一级</char></div></Root>")
  Text(dialog, 5, 250, 34, 50, 20, "")
  Text(dialog, 4, 20, 58, 150, 20, "")
  Text(dialog, 6, 180, 58, 120, 20, "")
  Text(dialog, 8, 20, 82, 150, 20, "")
  Text(dialog, 9, 180, 82, 120, 20, "")
  for n = 0, 4 do
    Slot(dialog, n, 30 + n * 54, 116)
  end
  Text(dialog, 7, 20, 166, 280, 20, "")
  Text(dialog, 22, 20, 192, 60, 20, "<Root><div Algin = Left><char>费用：</char></div></Root>")
  Text(dialog, 2, 80, 192, 220, 20, "")
  GUI_Caption(GUI_ChainButton(dialog, 1, 70, 260), "强化")
  GUI_Caption(GUI_ChainButton(dialog, 0, 190, 260), "关闭")
  dialog:Show(0)
  return dialog
end
