-- The friend window: the four tab radios 2-5 (friends, recent contacts, enemies, blacklist)
-- over their rich-text lists 100, 200, 300 and 400 (one shown at a time; the window fills
-- them), the close button 0, and the buttons 1 (search), 10 (matchmaking) and 11 (group
-- names) along the bottom.
local kTabs = {"好友", "最近", "仇人", "黑名单"}

function Friend_Main()
  local dialog = GUI_ChainDialog(NewFriend(), 4600, 560, 100, 220, 420, 6)
  local wnd = g_RXGUI_HWND
  local tabCell = GUI_Rect(0, 80, 175, 97)
  for i = 1, 4 do
    GUI_BoxPut("c", dialog, i + 1, 8 + (i - 1) * 50, 26, NewRadioButton, g_GUIRes .. "tab.png", tabCell)
    local label = NewCooking()
    label:Create(900 + i, wnd)
    label:SetDefault(g_Font, 12, "FFFFFFFF", "30")
    label:SetXML("<Root><div Algin = Center><char>" .. kTabs[i] .. "</char></div></Root>", 0, 1, 0)
    label:SetClip(0, 0, 48, 16)
    label:SetPos(8 + (i - 1) * 50, 28)
    dialog:Push(900 + i, label)
    local list = NewRich()
    list:SetShowType(2)
    local text = list.m_Cooking
    text:Create(i * 100, wnd)
    text:SetDefault(g_Font, 12, "FFFFFFFF", "BE")
    list:SetSize(190, 300)
    list:SetID(i * 100)
    list:SetPos(8, 50)
    list:Show(i == 1 and 1 or 0)
    dialog:Push(i * 100, list)
  end
  GUI_BoxButton(dialog, 0, 196, 2, 1):SetText("X", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 1, 8, 360, 1):SetText("查找", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 10, 8, 388, 1):SetText("征友", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 11, 120, 360, 1):SetText("分组", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
