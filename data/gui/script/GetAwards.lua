-- GetAwards.lua: the award bar (dialog 9100), hand-written; the in-game chain calls
-- GetAwards_Main. The bar is a transparent point below the task panes that keeps its distance to
-- the right edge; its icons are laid out by the client leftwards from the anchor (control 1,
-- hidden), 52 pixels apart in rows 64 apart: the first group 2-62 (even), the invitation
-- and cross-server icons 1030-1046 (even) and the notice icons 2000-2009. Icon k of the
-- sheet gui/image/huodong.tga is the k-th place's picture (four 48 x 48 states). Rich text
-- 3 lies under icon 2 (the card draw's wait), 49 under icon 48 (the online award); the
-- number badges 500-505; the award panel: buttons 100-105, labels 200-205, pieces 300-302.
-- Needs Global.lua.
local kSheet = "gui/image/huodong.tga"

local function Icon(dialog, id, place, shown)
  local x = 192 * (place % 5)
  local y = 512 + 48 * math.floor(place / 5)
  local button = GUI_CellControl(dialog, id, 0, 0, NewButton, kSheet, GUI_Rect(x, y, x + 191, y + 47))
  button:Show(shown)
  return button
end

local function Picture(dialog, id, left, top, right, bottom, x, y, shown)
  local image = NewImage()
  image:Create(kSheet, right - left + 1, bottom - top + 1, id, g_RXGUI_HWND)
  image:SetSub(GUI_Rect(left, top, right, bottom), 1)
  image:SetPos(x, y)
  image:Show(shown)
  dialog:Push(id, image)
  return image
end

local function Caption(dialog, id, x, y)
  local text = GUI_MarkupText(dialog, id, 80, "")
  text:SetClip(0, 0, 80, 20)
  text:SetPos(x, y)
  return text
end

function GetAwards_Main()
  local dialog = NewGetAwards()
  dialog:Create("gui/image/storage.tga", 9100, g_RXGUI_HWND)
  dialog:SetOneSub(0, GUI_Rect(400, 0, 400, 0))
  dialog:SetPos(500, 316)
  dialog:SetLock(2)
  dialog:Draged(0)
  -- The anchor: the rightmost place of the first row (hidden: the first icon takes it).
  Picture(dialog, 1, 400, 409, 449, 460, 248, 0, 0)
  -- The icons of the first group; the activity list, the six-hourly refresh and the award
  -- hall stay as made here: only the award hall shown.
  for i = 0, 30 do
    local id = 2 + 2 * i
    local shown = id == 54 and 1 or 0
    Icon(dialog, id, i, shown)
  end
  for i = 0, 8 do Icon(dialog, 1030 + 2 * i, 31 + i, 0) end
  for i = 0, 9 do Icon(dialog, 2000 + i, 40 + i, 0) end
  -- The texts under icons 2 and 48 (captions: kept at their offset below the icon).
  Caption(dialog, 3, 0, 46)
  Caption(dialog, 49, 0, 46)
  -- The number badges.
  for id = 500, 505 do Picture(dialog, id, 600, 0, 619, 19, 30, 0, 0) end
  -- The award panel: a button and its label per kind, the background pieces behind them.
  local names = {"图纸", "回魂玉", "挑战", "运镖令", "真气", "微博"}
  Picture(dialog, 300, 640, 0, 647, 29, 0, 0, 0)
  Picture(dialog, 301, 650, 0, 713, 29, 0, 0, 0)
  Picture(dialog, 302, 716, 0, 723, 29, 0, 0, 0)
  for i = 0, 5 do
    local button = Icon(dialog, 100 + i, 44 + i, 0)
    local label = GUI_MarkupText(dialog, 200 + i, 48,
      "<Root><div Algin = Center><char Stroke = ff221f0d>" .. names[i + 1] .. "</char></div></Root>")
    label:SetClip(0, 0, 48, 16)
    label:SetPos(0, 48)
    label:Show(0)
  end
  -- The activities the remote sign-up offers and counts (key, daily allowance, NPC text,
  -- activity-open bit) and their options.
  dialog:SetHuoDongCount(33, 3, "妖猴之乱正在进行，选择要前往的场次：", 1)
  dialog:SetHuoDongTitle(33, 1, "妖猴之乱（一）")
  dialog:SetHuoDongTitle(33, 2, "妖猴之乱（二）")
  dialog:SetHuoDongCount(39, 2, "心魔阵已经开启，选择要挑战的阵法：", 2)
  dialog:SetHuoDongTitle(39, 1, "心魔阵")
  dialog:SetHuoDongCount(15, 1, "千妖冢的入口已经打开：", 4)
  dialog:SetHuoDongTitle(15, 1, "进入千妖冢")
  dialog:SetHuoDongCount(49, 10, "拔草活动：", 8)
  dialog:SetHuoDongTitle(49, 1, "前去拔草")
  dialog:SetHuoDongCount(51, 1, "家族领域：", 16)
  dialog:SetHuoDongTitle(51, 1, "进入家族领域")
  dialog:Show(1)
  return dialog
end
