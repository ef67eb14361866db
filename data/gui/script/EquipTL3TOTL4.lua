-- EquipTL3TOTL4.lua: the tier-upgrade window (dialog 9962), hand-written; the in-game chain
-- calls EquipTL3TOTL4_Main. Slot n (0 the peerless piece, 1 the legendary one): button
-- 10 + n (dragable), icon 110 + n, state frame 210 + n. Rich text 1 the help, 2 the hint,
-- button 3 upgrades, 0 closes.

I_EQUIPTL3TOTL4 = 9962

local function Slot(dialog, n, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, 210 + n, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x, y)
  dialog:Push(1000 + n, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 110 + n, g_RXGUI_HWND)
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

function EquipTL3TOTL4_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_EquipTL3TOTL4(), I_EQUIPTL3TOTL4, 300, 120, 300, 260, 6)
  Text(dialog, 20, 100, 6, 100, 20, "<Root><div Algin = Center><char>装备升阶</char></div></Root>")
  Slot(dialog, 0, 70, 40)
  Slot(dialog, 1, 196, 40)
  Text(dialog, 1, 14, 90, 272, 80, "")
  Text(dialog, 2, 14, 176, 272, 40, "")
  GUI_Caption(GUI_ChainButton(dialog, 3, 110, 224), "升阶")
  GUI_Caption(GUI_ChainButton(dialog, 0, 200, 224), "关闭")
  dialog:Show(0)
  return dialog
end
