-- Skill.lua: the skill window (dialog 1300), hand-written; the in-game chain calls Skill_Main.
-- 16 columns in two rows of eight (columns 0-10 the class's skills, 11-15 the guild skills).
-- Column c: the icon 100 + c with its cooldown timer 350 + c over it, the name text 150 + c,
-- the level text 200 + c, the upgrade button 250 + c and the column control 300 + c, a clear
-- button over the icon that takes the hover, the click and the drag (drawn and asked last).
-- Close button 0. Controls are drawn in the order of the keys they are pushed under: the
-- timers under 120 + c, between the icons and the column controls.

local kCellW, kCellH = 250, 46
local kLeft, kTop = 12, 36

local function Text(dialog, id, x, y, width)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML("", 0, 1, 0)
  text:SetClip(0, 0, width, 20)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

function Skill_Main()
  local wnd = g_RXGUI_HWND
  local dialog = GUI_ChainDialog(NewSkill(), 1300, 140, 70, 524, 420, 6)
  local title = Text(dialog, 1, 12, 8, 200)
  title:SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>技能</char></div></Root>", 0, 1, 0)
  local close = GUI_ChainButton(dialog, 0, 452, 8)
  close:SetText("关闭", 4, 4294967295, g_Font, 12)
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  for c = 0, 15 do
    local x = kLeft + (c - c % 8) / 8 * kCellW
    local y = kTop + (c % 8) * kCellH
    GUI_ChainIcon(dialog, 100 + c, x + 1, y + 1)
    local timer = NewTimer()
    timer:Create(g_GUIRes .. "slot.png", 350 + c)
    timer:SetOneSub(0, GUI_Rect(16, 16, 47, 47))
    timer:SetPos(x + 1, y + 1)
    timer:Show(0)
    dialog:Push(120 + c, timer)
    Text(dialog, 150 + c, x + 40, y, 98)
    Text(dialog, 200 + c, x + 40, y + 20, 80)
    local upgrade = GUI_ChainButton(dialog, 250 + c, x + 170, y + 6)
    upgrade:SetText("升级", 4, 4294967295, g_Font, 12)
    upgrade:Show(0)
    local column = NewDButton()
    column:Create(g_GUIRes .. "slot.png", 300 + c, wnd)
    column:SetSub(kClearCell, 1)
    column:SetPos(x, y)
    column:SetCanDrag(1)
    dialog:Push(300 + c, column)
  end
  dialog:Show(0)
  return dialog
end
