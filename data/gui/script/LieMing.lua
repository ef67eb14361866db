-- LieMing.lua: the fate-hunting window (dialog 9990), hand-written; the in-game chain calls
-- LieMing_Main, then LieMingSetLaHelp, which names the five hunters (SetNPCInfo: index, name,
-- portrait picture, its column) and the five junk results (SetLaJiInfo: id 0-4, the results 65535-65531, effect, name
-- colour, name, description). Hunter i: button 100 + i, portrait 200 + i, text 300 + i,
-- closed mark 400 + i. Result j (0-19): caption button 500 + j, image 600 + j (its tooltip),
-- link text 700 + j. Rich texts 3 (true-qi), 4 and 11 (hints); buttons 0 close, 6 sell all
-- junk, 7 pick all stars, 8 the fate-star window, 12 the money tree, 13 summon.

I_LIEMING = 9990

local function ClearCell() return GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33) end
local kHunters = {"陈抟", "袁天罡", "李淳风", "邵康节", "刘伯温"}

local function Text(dialog, id, key, x, y, width)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetPos(x, y)
  dialog:Push(key, text)
  return text
end

local function Picture(dialog, id, key, x, y, frame, shown)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, id, g_RXGUI_HWND)
  image:SetFrame(frame)
  image:SetPos(x, y)
  image:Show(shown)
  dialog:Push(key, image)
  return image
end

function LieMing_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_LieMing(), I_LIEMING, 90, 50, 620, 460, 6)
  local title = Text(dialog, 9, 9000, 240, 8, 140)
  title:SetXML("<Root><div Algin = Center><char Color = ffffd700>猎命</char></div></Root>", 0, 1, 0)
  title:SetClip(0, 0, 140, 20)
  for i = 0, 4 do
    local x = 24 + i * 118
    local portrait = NewImageList()
    portrait:Create(g_GUIRes .. "slot.png", 64, 64, 50, 50, 0, 200 + i, g_RXGUI_HWND)
    portrait:SetPos(x + 5, 36)
    dialog:Push(200 + i, portrait)
    Picture(dialog, 400 + i, 400 + i, x + 13, 44, 2, 1)
    GUI_Caption(GUI_ChainButton(dialog, 100 + i, x, 92), "猎命")
    Text(dialog, 300 + i, 300 + i, x - 10, 116, 110)
  end
  for j = 0, 19 do
    local x = 24 + (j % 10) * 58
    local y = 170 + math.floor(j / 10) * 90
    local button = NewButton()
    button:Create(g_GUIRes .. "slot.png", 500 + j, g_RXGUI_HWND)
    button:SetSub(ClearCell(), 1)
    button:SetPos(x, y)
    button:Disable(1)
    button:Show(0)
    dialog:Push(1500 + j, button)
    Picture(dialog, 600 + j, 1400 + j, x, y, 5, 0)
    Text(dialog, 700 + j, 1700 + j, x - 10, y + 40, 60)
  end
  Text(dialog, 3, 9003, 24, 360, 200)
  Text(dialog, 4, 9004, 24, 384, 400)
  Text(dialog, 11, 9011, 300, 360, 300)
  local buttons = {{6, "一键卖出"}, {7, "一键拾取"}, {8, "命格"}, {12, "摇钱树"}, {13, "召唤"}}
  for i, b in ipairs(buttons) do
    GUI_Caption(GUI_ChainButton(dialog, b[1], 24 + (i - 1) * 72, 420), b[2])
  end
  GUI_Caption(GUI_ChainButton(dialog, 0, 550, 8), "关闭")
  dialog:Show(0)
  return dialog
end

function LieMingSetLaHelp()
  for i = 0, 4 do
    SetNPCInfo(i, kHunters[i + 1], "gui/image/main.tga", i)
  end
  SetLaJiInfo(0, 0, 4288256409, "破碎星辰", "一块失去光芒的星辰碎片")
  SetLaJiInfo(1, 0, 4288256409, "暗淡星砂", "黯淡无光的星砂")
  SetLaJiInfo(2, 0, 4288256409, "残缺命盘", "残缺不全的命盘")
  SetLaJiInfo(3, 0, 4288256409, "枯竭灵石", "灵气耗尽的石头")
  SetLaJiInfo(4, 0, 4288256409, "迷雾之尘", "迷雾中飘散的尘埃")
end
