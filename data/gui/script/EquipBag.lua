-- EquipBag.lua: the character window (dialog 100, EquipBag_Main), the window of an inspected
-- player's equipment and attributes (140, WathEquipBagAll_Main) and the inspect panel (110,
-- WatchOther_Main; the chain makes 120 and 130 from it too), hand-written.
--
-- The two character windows share one layout (700 x 470; the own window opens where the
-- avatar-souls window lies):
-- * left: the attribute page. ID line 30, class 19, the primary attributes 20, 22, 21, 23, 24
--   (strength, intellect, agility, spirit, constitution), maximum HP 7000 and MP 7001, attack 31,
--   defences 32 and 33, hit 34, dodge 35, critical 36, PK 45, vitality 46, achievement points 44,
--   each right of its caption; the captions 25-29 and 47-49 show hover hints. The blessing lines
--   50 and 51 under them, the level-up button 37 at the bottom.
-- * middle: worn slots 0-7 in the left column, 8-14 in the right one, the hero's preview
--   between them (drawn by the window at +232, +92, 218 x 318); per slot n the background
--   8100 + n, the worn mark 3000 + n, the image 2000 + n, the state frame 4000 + n, the icon
--   1000 + n and the dragable button 100 + n, which draws nothing but takes the clicks (drawn and
--   asked last). Above the preview the fashion boxes 70 (own fashion item) and 71 (fixed outfit)
--   and the soul-look box 74, their captions 72, 73 and 75; below it the turn buttons 42 and 43,
--   the fight-power caption 78 and the digits' place 77 (both hidden in the own window), the
--   buttons 60-62 (achievements, elixirs, fate stars) and 10012 (couple).
-- * right: the elixir rows (labels 85-89, bonuses 80-84, hover areas 10000-10004) and the eight
--   fate-star slots 5000-5007 with their lock marks 5100-5107 and star texts 5200-5207.
-- The page radios 10010 (equipment) and 10011 (soul page) at the top left with their captions
-- 10020 and 10021 (drawn after them), close 39 top right; the other captions 8000 and up.

local kSlotSize = 34

-- Four clear 34 x 34 states from the empty part of slot.png's second row, made by the main
-- functions: the helpers need not exist while this file loads.
local function ClearCell()
  return GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
end

-- The controls are drawn in the order of their keys and asked for the mouse in the reverse
-- order; where a control lies over another its key is set apart from its id (the window finds
-- every control by its id).
local function SlotImage(dialog, key, id, x, y, frame, shown)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, id, g_RXGUI_HWND)
  image:SetFrame(frame)
  image:SetPos(x, y)
  image:Show(shown)
  dialog:Push(key, image)
  return image
end

local function Icon(dialog, key, id, x, y)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, id, g_RXGUI_HWND)
  icon:SetPos(x + 1, y + 1)
  icon:Show(0)
  dialog:Push(key, icon)
  return icon
end

-- A clear button over a place: it draws nothing but its caption and takes the hover and the
-- clicks.
local function Area(dialog, key, id, x, y, factory)
  local button = (factory or NewButton)()
  button:Create(g_GUIRes .. "slot.png", id, g_RXGUI_HWND)
  button:SetSub(ClearCell(), 1)
  button:SetPos(x, y)
  dialog:Push(key, button)
  return button
end

-- A text the window writes later, hidden until then, of the width.
local function Value(dialog, id, x, y, width, key)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetPos(x, y)
  text:Show(0)
  dialog:Push(key or id, text)
  return text
end

local function Label(dialog, id, x, y, width, markup)
  local text = GUI_MarkupText(dialog, id, width, markup)
  text:SetClip(0, 0, width, 20)
  text:SetPos(x, y)
  return text
end

local function Caption(button, text)
  button:SetText(text, 0, 4294967295, g_Font, 12)
end

-- A caption's markup (a text needs its div to be laid out).
local function Plain(text)
  return "<Root><div Algin = Left><char>" .. text .. "</char></div></Root>"
end

local function CharacterWindow(dialog, id, title)
  dialog = GUI_ChainDialog(dialog, id, 50, 65, 700, 470, 6)
  Label(dialog, 9, 310, 4, 80, "<Root><div Algin = Center><char>" .. title .. "</char></div></Root>")
  GUI_BoxPut("c", dialog, 39, 676, 4, NewButton, g_GUIRes .. "button.png", GUI_Rect(0, 56, 63, 71))
  local pages = {"装备", "元神"}
  for i = 0, 1 do
    GUI_ChainRadio(dialog, 10010 + i, 12 + i * 62, 24)
    Label(dialog, 10020 + i, 12 + i * 62, 26, 60, "<Root><div Algin = Center><char>" .. pages[i + 1] .. "</char></div></Root>")
  end

  -- The attribute page: a caption (hover hints for some) and the value right of it.
  Value(dialog, 30, 12, 50, 150)
  Label(dialog, 8019, 12, 68, 40, Plain("职业"))
  Value(dialog, 19, 56, 68, 60)
  local rows = {
    {8020, "力量", 20}, {8022, "智力", 22}, {8021, "敏捷", 21}, {8023, "精神", 23}, {8024, "体质", 24},
    {25, "生命", 7000}, {26, "法力", 7001}, {27, "攻击", 31}, {28, "物防", 32}, {8033, "法防", 33},
    {29, "命中", 34}, {8035, "闪避", 35}, {8036, "暴击", 36}, {48, "PK值", 45}, {49, "活力", 46},
    {47, "成就", 44}}
  for i, row in ipairs(rows) do
    local y = 70 + i * 18
    Label(dialog, row[1], 12, y, 44, Plain(row[2]))
    Value(dialog, row[3], 56, y, 120)
  end
  Value(dialog, 50, 12, 384, 200)
  Value(dialog, 51, 12, 404, 200)
  Caption(GUI_ChainButton(dialog, 37, 12, 440), "升级")

  -- The worn slots around the preview: background, worn mark, image, state frame, icon, button.
  for n = 0, 14 do
    local x = n < 8 and 190 or 456
    local y = 48 + (n < 8 and n or n - 8) * 44
    SlotImage(dialog, 11000 + n, 8100 + n, x, y, 5, 1)
    SlotImage(dialog, 12000 + n, 3000 + n, x, y, 2, 0)
    SlotImage(dialog, 12100 + n, 2000 + n, x, y, 5, 0)
    SlotImage(dialog, 12200 + n, 4000 + n, x, y, 5, 1)
    Icon(dialog, 12300 + n, 1000 + n, x, y)
    Area(dialog, 13000 + n, 100 + n, x, y, NewDButton):SetCanDrag(1)
  end

  -- Above the preview: the display boxes and their captions.
  local boxes = {{70, 72, 236, "时装"}, {71, 73, 306, "套装"}, {74, 75, 376, "元神外观"}}
  for _, b in ipairs(boxes) do
    GUI_BoxPut("c", dialog, b[1], b[3], 68, NewCheckBox, g_GUIRes .. "check.png", GUI_Rect(0, 0, 63, 15))
    Label(dialog, b[2], b[3] + 20, 68, 60, Plain(b[4]))
  end

  -- Below the preview: turning, the fight power, the buttons to the other windows.
  Caption(GUI_ChainButton(dialog, 42, 236, 414), "左转")
  Caption(GUI_ChainButton(dialog, 43, 390, 414), "右转")
  Label(dialog, 78, 300, 416, 44, Plain("战斗力"))
  Value(dialog, 77, 344, 416, 40)
  local buttons = {{60, "成就"}, {61, "丹药"}, {62, "运势"}, {10012, "伴侣"}}
  for i, b in ipairs(buttons) do
    local button = GUI_ChainButton(dialog, b[1], 236 + (i - 1) * 62, 442)
    Caption(button, b[2])
    if b[1] == 10012 then button:Show(0) end
  end

  -- The elixir rows.
  Label(dialog, 8080, 500, 48, 100, Plain("丹药加成"))
  for i = 0, 4 do
    local y = 76 + i * 34
    Value(dialog, 85 + i, 500, y, 100)
    Value(dialog, 80 + i, 590, y, 100)
    Area(dialog, 10000 + i, 10000 + i, 500, y - 8)
  end

  -- The fate stars, two columns of four: background, star text, lock mark, hover area.
  Label(dialog, 8050, 500, 248, 100, Plain("命格"))
  for i = 0, 7 do
    local x = 500 + (i % 2) * 95
    local y = 272 + ((i - i % 2) / 2) * 48
    SlotImage(dialog, 11100 + i, 8200 + i, x + 30, y, 5, 1)
    Value(dialog, 5200 + i, x - 3, y, 100, 14000 + i)
    local lock = Value(dialog, 5100 + i, x + 40, y + 8, 20, 14100 + i)
    lock:SetXML("<Root><div Algin = Left><char Color = ff9d9d9d>锁</char></div></Root>", 0, 1, 0)
    lock:SetClip(0, 0, 20, 20)
    Area(dialog, 14200 + i, 5000 + i, x + 30, y)
  end
  dialog:Show(0)
  return dialog
end

function EquipBag_Main()
  return CharacterWindow(CVLMClient_GUI_EquipBag(), 100, "角色")
end

function WathEquipBagAll_Main()
  return CharacterWindow(CVLMClient_GUI_WatchEquipAll(), 140, "查看装备")
end

-- The inspect panel (300 x 400): the player's id 95 under the title 1, the worn slots in two
-- columns beside the watched player's preview (slots 0-7 left, 8-14 right; button 100 + n,
-- icon 1000 + n, count 2000 + n, quality frame 4000 + n over the background 8100 + n; the
-- preview is drawn by the window at +59, +71, 181 x 275), the turn buttons 42 and 43, the
-- score caption 79 and the score digits' place 96 below the preview, the anchor 53 of the
-- fourth window effect, close 39.
function WatchOther_Main()
  local dialog = GUI_ChainDialog(NewWatchOther(), 110, 250, 80, 300, 400, 6)
  Label(dialog, 1, 110, 4, 80, "<Root><div Algin = Center><char>查看装备</char></div></Root>")
  GUI_BoxPut("c", dialog, 39, 276, 4, NewButton, g_GUIRes .. "button.png", GUI_Rect(0, 56, 63, 71))
  Value(dialog, 95, 12, 28, 280)
  for n = 0, 14 do
    local x = n < 8 and 12 or 254
    local y = 56 + (n < 8 and n or n - 8) * 40
    SlotImage(dialog, 11000 + n, 8100 + n, x, y, 5, 1)
    SlotImage(dialog, 12200 + n, 4000 + n, x, y, 5, 1)
    Icon(dialog, 12300 + n, 1000 + n, x, y)
    local count = Value(dialog, 2000 + n, x + 2, y + 20, 38, 12400 + n)
    count:SetClip(0, 0, 38, 20)
    Area(dialog, 13000 + n, 100 + n, x, y)
  end
  Caption(GUI_ChainButton(dialog, 42, 12, 370), "左转")
  Caption(GUI_ChainButton(dialog, 43, 228, 370), "右转")
  Label(dialog, 79, 90, 350, 60, Plain("装备评分")):Show(0)
  Value(dialog, 96, 150, 350, 60)
  Value(dialog, 53, 0, 0, 10)
  dialog:Show(0)
  return dialog
end
