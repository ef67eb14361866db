-- avatarSouls.lua: the avatar-souls window (dialog 9954, AvatarSouls_Main) and the souls window
-- of an inspected player (9950, WatchAvatarSouls_Main), hand-written; SetAvatarSoulsRes_Help
-- registers the soul resources. One layout (700 x 470, where the character window lies):
-- * top: soul radios 1 and 2, the third-soul button 3, the tab radios 5 (character) and 6
--   (souls), close 0; the class and level 810, the switch button 4 and the soul icon 7.
-- * left: the attribute rows 0-8, each a clear button 30 + r over its caption and its value
--   10 + r; the blessing lines 700 and 800 under them.
-- * middle: worn slots 0-7 in the left column, 8-14 in the right one (button 100 + n, icon
--   200 + n, state frame 300 + n), the model between them (drawn by the window), the turn
--   buttons 90 and 91 under it, the soul pictures 96-98 and the hint areas 500 and 600.
-- * right: the elixir labels 40-44 and totals 50-54, the fate-star slots 70-77 with their lock
--   marks 80-87 and star texts 400-407.

I_AVATARSOULS = 9954
I_WATCHSOUL = 9950

local kSoulsSlot = 34

local function SoulsCell()
  return GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
end

local function SoulsFrame(dialog, key, id, x, y, frame)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, kSoulsSlot, kSoulsSlot, 0, id, g_RXGUI_HWND)
  image:SetFrame(frame)
  image:SetPos(x, y)
  dialog:Push(key, image)
  return image
end

local function SoulsIcon(dialog, key, id, x, y)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, id, g_RXGUI_HWND)
  icon:SetPos(x + 1, y + 1)
  icon:Show(0)
  dialog:Push(key, icon)
  return icon
end

local function SoulsArea(dialog, key, id, x, y, factory)
  local button = (factory or NewButton)()
  button:Create(g_GUIRes .. "slot.png", id, g_RXGUI_HWND)
  button:SetSub(SoulsCell(), 1)
  button:SetPos(x, y)
  dialog:Push(key, button)
  return button
end

local function SoulsText(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup or "", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

local function SoulsLabel(text)
  return "<Root><div Algin = Left><char>" .. text .. "</char></div></Root>"
end

local kSoulsRows = {"生命", "法力", "攻击", "物理防御", "法术防御", "命中", "闪避", "暴击", "继承"}
local kSoulsElixirs = {"力量丹", "智力丹", "敏捷丹", "精神丹", "体质丹"}

local function SoulsWindow(dialog, id)
  dialog = GUI_ChainDialog(dialog, id, 50, 65, 700, 470, 6)
  local tabs = {{5, 12, "人物"}, {6, 76, "元神"}, {1, 200, "元神一"}, {2, 264, "元神二"}}
  for _, tab in ipairs(tabs) do
    GUI_ChainRadio(dialog, tab[1], tab[2], 8)
    SoulsText(dialog, 9000 + tab[1], tab[2] + 6, 11, 50, 20, SoulsLabel(tab[3]))
  end
  GUI_Caption(GUI_ChainButton(dialog, 3, 328, 8), "元神三")
  GUI_Caption(GUI_ChainButton(dialog, 0, 628, 8), "关闭")
  SoulsText(dialog, 810, 200, 40, 200, 30)
  GUI_Caption(GUI_ChainButton(dialog, 4, 420, 40), "出战")
  SoulsFrame(dialog, 7007, 7007, 500, 36, 0)
  SoulsArea(dialog, 7, 7, 500, 36, NewDButton):SetCanDrag(1)
  for r = 0, 8 do
    local y = 44 + r * 30
    SoulsText(dialog, 1100 + r, 12, y, 70, 20, SoulsLabel(kSoulsRows[r + 1]))
    SoulsText(dialog, 10 + r, 70, y, 100, 20)
    local row = NewButton()
    row:Create(g_GUIRes .. "slot.png", 30 + r, g_RXGUI_HWND)
    row:SetSub(GUI_Rect(128, 64, 128 + 4 * 160 - 1, 64 + 19), 1)
    row:SetPos(10, y)
    dialog:Push(30 + r, row)
  end
  SoulsText(dialog, 700, 12, 330, 170, 30)
  SoulsText(dialog, 800, 12, 356, 170, 30)
  for n = 0, 14 do
    local x = n < 8 and 190 or 456
    local y = 80 + (n < 8 and n or n - 8) * 42
    SoulsFrame(dialog, 2300 + n, 300 + n, x, y, 5)
    SoulsIcon(dialog, 2200 + n, 200 + n, x, y)
    SoulsArea(dialog, 2100 + n, 100 + n, x, y, NewDButton)
  end
  GUI_Caption(GUI_ChainButton(dialog, 90, 270, 380), "左转")
  GUI_Caption(GUI_ChainButton(dialog, 91, 350, 380), "右转")
  for n = 96, 98 do
    local picture = NewImage()
    picture:Create(g_GUIRes .. "slot.png", 40, 20, n, g_RXGUI_HWND)
    picture:SetSub(GUI_Rect(128, 64, 167, 83), 1)
    picture:SetPos(232, 60)
    picture:Show(0)
    dialog:Push(n, picture)
  end
  SoulsText(dialog, 500, 232, 410, 100, 20, SoulsLabel("元神说明"))
  SoulsText(dialog, 600, 340, 410, 100, 20, SoulsLabel("元神属性"))
  for i = 0, 4 do
    local y = 44 + i * 26
    SoulsText(dialog, 40 + i, 520, y, 60, 20, SoulsLabel(kSoulsElixirs[i + 1]))
    SoulsText(dialog, 50 + i, 590, y, 100, 30)
  end
  for s = 0, 7 do
    local x = 520 + (s % 4) * 42
    local y = 200 + math.floor(s / 4) * 60
    SoulsFrame(dialog, 8000 + s, 8000 + s, x, y, 5)
    SoulsArea(dialog, 70 + s, 70 + s, x, y):Show(0)
    local lock = NewImage()
    lock:Create(g_GUIRes .. "slot.png", 34, 34, 80 + s, g_RXGUI_HWND)
    lock:SetSub(GUI_Rect(0, 64, 33, 97), 1)
    lock:SetPos(x, y)
    dialog:Push(80 + s, lock)
    SoulsText(dialog, 400 + s, x - 30, y + 36, 100, 40)
  end
  dialog:Show(0)
  return dialog
end

function AvatarSouls_Main()
  return SoulsWindow(CVLMClient_GUI_AvatarSouls(), I_AVATARSOULS)
end

function WatchAvatarSouls_Main()
  return SoulsWindow(NewClientDlg(I_WATCHSOUL), I_WATCHSOUL)
end

function SetAvatarSoulsRes_Help()
  SetYuanShenRes(0, 0, "gui/res/slot.png", "元神", "元神之力", 2.0)
  SetYuanShenRes(1, 1, "gui/res/slot.png", "战魂", "战魂之力", 2.0)
  SetYuanShenRes(2, 2, "gui/res/slot.png", "灵魄", "灵魄之力", 2.0)
end
