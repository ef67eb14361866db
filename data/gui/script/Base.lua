-- The main HUD bar (400) at the bottom right: the feature buttons 13-26 (one-character
-- captions; their names show as tooltips), the shared-mount leave button 73 with its frame
-- 74 (hidden), the twenty shortcut slots (slots 10-19 the second row above the first, hidden
-- until buttons 11/12 show it; per slot n the frame 201+n, the icon 1001+n, the cooldown
-- timer 3001+n and the dragable button 101+n that draws only its caption, the item count),
-- control 33 (shown with the second row), the offline-experience bars 27-29 stacked over
-- one place, the experience bar 30 and their numbers 31 and 34 (shown while the mouse is on
-- a bar), the level-skill markers 4000-4014 on bar 30, the event buttons 9000, 9002, 9004
-- (latest activity, safety gift, data vote; each with its companion image id + 1) and the
-- new-year button 9100 with its picture 9101, all hidden until shown, and the click-to-use
-- prompt 70 (frame), 71 (item icon), 72 (caption), hidden until a walk offers an item.
-- Controls are drawn in the order of the keys they are pushed under. Needs Global.lua.

local kCell = 36
local kSlotSize = 34
local kBarWidth = 448

local function Slot(dialog, n, x, y, shown)
  local wnd = g_RXGUI_HWND
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, 201 + n, wnd)
  frame:SetFrame(5)
  frame:SetPos(x, y)
  frame:Show(shown)
  dialog:Push(10000 + n, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 1001 + n, wnd)
  icon:SetPos(x + 1, y + 1)
  icon:Show(0)
  dialog:Push(12000 + n, icon)
  local timer = NewTimer()
  timer:Create(g_GUIRes .. "slot.png", 3001 + n)
  timer:SetOneSub(0, GUI_Rect(16, 16, 47, 47))
  timer:SetPos(x + 1, y + 1)
  timer:Show(0)
  dialog:Push(13000 + n, timer)
  local button = NewDButton()
  button:Create(g_GUIRes .. "slot.png", 101 + n, wnd)
  button:SetSub(GUI_Rect(128, 64, 128 + 4 * kSlotSize - 1, 64 + kSlotSize - 1), 1)
  button:SetPos(x, y)
  button:SetCanDrag(1)
  button:Show(shown)
  dialog:Push(15000 + n, button)
end

local function SmallButton(dialog, id, x, y, caption, key)
  local button = NewButton()
  button:Create(g_GUIRes .. "button.png", id, g_RXGUI_HWND)
  button:SetSub(GUI_Rect(0, 56, 63, 71), 1)
  button:SetPos(x, y)
  GUI_Caption(button, caption)
  dialog:Push(key or id, button)
  return button
end

local function Bar(dialog, id, y, top, height)
  local bar = NewProgress()
  bar:Create("gui/image/expbar.tga", id, g_RXGUI_HWND)
  bar:SetSub(GUI_Rect(0, top, 2 * kBarWidth - 1, top + height - 1), 1)
  bar:SetPos(4, y)
  dialog:Push(id, bar)
  return bar
end

function Base_Main()
  local dialog = GUI_ChainDialog(NewBase(), 400, 345, 496, 456, 104, 3)
  dialog:Draged(0)
  local captions = {"人", "包", "技", "友", "队", "改", "任", "家", "系", "商", "丹", "运", "经", "附"}
  for i = 0, 13 do
    SmallButton(dialog, 13 + i, 4 + 20 * i, 2, captions[i + 1])
  end
  SmallButton(dialog, 73, 300, 2, "离"):Show(0)
  local mount = NewImage()
  mount:Create(g_GUIRes .. "slot.png", 18, 18, 74, g_RXGUI_HWND)
  mount:SetSub(GUI_Rect(0, 0, 17, 17), 1)
  mount:SetPos(299, 1)
  mount:Show(0)
  dialog:Push(74, mount)
  for n = 0, 9 do
    Slot(dialog, n, 4 + kCell * n, 56, 1)
    Slot(dialog, 10 + n, 4 + kCell * n, 20, 0)
  end
  local mark = NewImage()
  mark:Create(g_GUIRes .. "slot.png", 4, 34, 33, g_RXGUI_HWND)
  mark:SetSub(GUI_Rect(3, 3, 6, 36), 1)
  mark:SetPos(366, 20)
  mark:Show(0)
  dialog:Push(33, mark)
  SmallButton(dialog, 11, 372, 64, "▲")
  SmallButton(dialog, 12, 372, 64, "▼"):Show(0)
  for i = 0, 2 do
    Bar(dialog, 27 + i, 92, 8 + 4 * i, 4)
  end
  Bar(dialog, 30, 96, 0, 6)
  GUI_BoxText(dialog, 31, 4, 84, 447):Show(0)
  GUI_BoxText(dialog, 34, 40, 40, 372):Show(0)
  -- The novice guide's arrow over the bag button 14, pointing down at it (hidden until the
  -- guide shows it).
  local bagArrow = NewImage()
  bagArrow:Create("gui/image/rookie.tga", 150, 150, 80, g_RXGUI_HWND)
  bagArrow:SetSub(GUI_Rect(150, 0, 299, 149), 1)
  bagArrow:SetPos(-41, -146)
  bagArrow:Show(0)
  dialog:Push(90080, bagArrow)
  local wnd = g_RXGUI_HWND
  for i = 0, 14 do
    local marker = NewImage()
    marker:Create(g_GUIRes .. "slot.png", 6, 10, 4000 + i, wnd)
    marker:SetSub(GUI_Rect(3, 3, 8, 12), 1)
    marker:SetPos(4, 94)
    marker:Show(0)
    dialog:Push(4000 + i, marker)
  end
  local events = {{9000, "活"}, {9002, "礼"}, {9004, "票"}, {9100, "年"}}
  for i, event in ipairs(events) do
    local x = 400 + 30 * ((i - 1) % 3)
    local y = i <= 3 and 20 or 44
    SmallButton(dialog, event[1], x, y, event[2]):Show(0)
    local companion = NewImage()
    companion:Create(g_GUIRes .. "slot.png", 18, 18, event[1] + 1, wnd)
    companion:SetSub(GUI_Rect(0, 0, 17, 17), 1)
    companion:SetPos(x + 2, event[1] == 9100 and y - 1 or y + 2)
    companion:Show(0)
    dialog:Push(event[1] + 1, companion)
  end
  -- The use prompt floats over the hero's head: it is placed when shown.
  local prompt = NewButton()
  prompt:Create(g_GUIRes .. "slot.png", 70, wnd)
  prompt:SetSub(GUI_Rect(128, 64, 128 + 4 * 38 - 1, 64 + 37), 1)
  prompt:Show(0)
  dialog:Push(70, prompt)
  local promptIcon = NewImageList()
  promptIcon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 71, wnd)
  promptIcon:Show(0)
  dialog:Push(71, promptIcon)
  GUI_BoxText(dialog, 72, 0, 0, 90):Show(0)
  dialog:Show(1)
  return dialog
end
