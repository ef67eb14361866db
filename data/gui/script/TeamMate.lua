-- The team-member frames of the HUD (1500): four frames one under the other, frame f owning
-- controls 11 f + k: 0 the frame's area, 1 the name, 2 the level, 3 and 4 the health and mana
-- bars, 5 the offline mark, 6 the menu button, 7 the portrait, 8 to 10 its frame parts;
-- 150 the leader mark beside the first frame, 151 the anchor of its effects. Shown from the
-- start (the frames without a member stay hidden). Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

function TeamMate_Main()
  local wnd = g_RXGUI_HWND
  local dialog = NewTeamMate()
  dialog:Create(g_GUIRes .. "box.png", 1500, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 0, 0))
  dialog:SetPos(4, 110)
  dialog:SetLock(0)
  dialog:Draged(0)
  for f = 0, 3 do
    local b, y = 11 * f, 64 * f
    local parts = {}
    local area = Text(dialog, b, 0, y, 160)
    parts[#parts + 1] = area
    area:SetXML("<Root><div Algin = Left><char Color = 60000000>　　　　　　　　</char></div></Root>", 0, 1, 0)
    parts[#parts + 1] = Text(dialog, b + 1, 40, y + 2, 112)
    parts[#parts + 1] = Text(dialog, b + 2, 4, y + 40, 30)
    for k = 3, 4 do
      local bar = NewProgress()
      bar:Create("gui/image/JingMai/01.tga", b + k, wnd)
      bar:SetSub(GUI_Rect(0, 0, 63, 7), 1)
      bar:SetPos(44, y + 8 + 10 * k)
      dialog:Push(b + k, bar)
      parts[#parts + 1] = bar
    end
    local offline = Text(dialog, b + 5, 110, y + 40, 40)
    offline:SetXML("<Root><div Algin = Left><char Color = ff949494>离线</char></div></Root>", 0, 1, 0)
    parts[#parts + 1] = offline
    local menu = GUI_ChainButton(dialog, b + 6, 120, y + 40)
    menu:SetText("菜单", 4, 4294967295, g_Font, 12)
    parts[#parts + 1] = menu
    parts[#parts + 1] = GUI_ChainIcon(dialog, b + 7, 4, y + 4)
    for k = 8, 10 do parts[#parts + 1] = Text(dialog, b + k, 0, y, 8) end
    for _, part in ipairs(parts) do part:Show(0) end
  end
  local leader = Text(dialog, 150, 150, 2, 30)
  leader:SetXML("<Root><div Algin = Left><char Color = ffffd200>队长</char></div></Root>", 0, 1, 0)
  leader:Show(0)
  Text(dialog, 151, 0, 0, 8)
  dialog:Show(1)
  return dialog
end
