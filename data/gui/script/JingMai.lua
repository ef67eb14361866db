-- JingMai.lua: the meridian window (dialog 9958), hand-written; the in-game chain calls
-- JingMai_Main. Meridian n (0-12): button n, icon 100 + n, name 200 + n, edges 300 + n
-- (left), 400 + n (top), 500 + n (right), 600 + n (bottom); the links 2000 + 16a + b; 1100
-- closes, 1120 opens the edge refining; help 1200; tabs 1300-1305; bonuses 1400-1405 and
-- 1700-1705; set marks 1500-1504 and 1600-1604; set bonus 1130.

I_JINGMAI = 9958

-- The board: meridians on a grid of four columns (x, y of each).
local kPlaces = {
  {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}
local kLinks = {{0, 1}, {0, 3}, {1, 2}, {1, 4}, {1, 9}, {2, 5}, {3, 4}, {3, 6}, {3, 10}, {4, 5}, {4, 7}, {5, 8},
                {5, 12}, {6, 7}, {7, 8}, {7, 11}}
local kCell, kLeft, kTop = 84, 24, 40

local function Text(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup or "<Root></Root>", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

local function Image(dialog, id, x, y, w, h)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, w, h, 0, id, g_RXGUI_HWND)
  image:SetPos(x, y)
  dialog:Push(id, image)
  return image
end

local function Centre(n)
  local p = kPlaces[n + 1]
  return kLeft + p[1] * kCell, kTop + p[2] * kCell
end

function JingMai_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_JingMai(), I_JINGMAI, 80, 50, 640, 480, 6)
  Text(dialog, 900, 260, 8, 120, 20, "<Root><div Algin = Center><char Color = ffffd700>经脉</char></div></Root>")
  GUI_Caption(GUI_ChainButton(dialog, 1100, 570, 8), "关闭")
  GUI_Caption(GUI_ChainButton(dialog, 1120, 570, 440), "洗炼")
  -- The links first, so the meridians are drawn over them.
  for _, l in ipairs(kLinks) do
    local ax, ay = Centre(l[1])
    local bx, by = Centre(l[2])
    local x, y = math.min(ax, bx) + 18, math.min(ay, by) + 18
    local w = math.max(math.abs(bx - ax), 8)
    local h = math.max(math.abs(by - ay), 8)
    if ax == bx then w = 8 else h = 8 end
    Image(dialog, 2000 + 16 * l[1] + l[2], x, y, w, h)
  end
  for n = 0, 12 do
    local x, y = Centre(n)
    Image(dialog, 300 + n, x - 6, y + 6, 6, 26)
    Image(dialog, 400 + n, x + 6, y - 6, 26, 6)
    Image(dialog, 500 + n, x + 38, y + 6, 6, 26)
    Image(dialog, 600 + n, x + 6, y + 38, 26, 6)
    Image(dialog, 100 + n, x, y, 37, 37)
    local button = NewDButton()
    button:Create(g_GUIRes .. "slot.png", n, g_RXGUI_HWND)
    button:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
    button:SetPos(x, y)
    button:SetCanDrag(1)
    dialog:Push(n, button)
    Text(dialog, 200 + n, x - 20, y + 46, 80, 20)
  end
  local rich = Text(dialog, 1200, 380, 300, 240, 120)
  local tabs = {"绿", "红", "紫", "蓝", "白", "黄"}
  for i = 0, 5 do
    local x, y = 380 + (i % 3) * 80, 40 + math.floor(i / 3) * 26
    GUI_ChainRadio(dialog, 1300 + i, x, y)
    Text(dialog, 1800 + i, x, y + 2, 60, 20, "<Root><div Algin = Center><char>" .. tabs[i + 1] .. "</char></div></Root>")
    -- Wide enough for the longest bonus ("…物理攻击 +20") on one line.
    Text(dialog, 1400 + i, 340, 100 + i * 20, 180, 20)
    Text(dialog, 1700 + i, 525, 100 + i * 20, 110, 20)
  end
  for k = 0, 4 do
    Image(dialog, 1500 + k, 380 + k * 20, 230, 16, 16):Show(0)
    Image(dialog, 1600 + k, 380 + k * 20, 230, 16, 16)
  end
  Text(dialog, 1130, 380, 256, 240, 40)
  dialog:Show(0)
  return dialog
end
