-- The mini map (1900), the portal map (1910) and the world transport map (1920). Needs
-- Global.lua.
-- Mini map: the map picture 0 (485 x 485, its picture set by the window), the local-view
-- button 1 and the world-view button 2, the filters 3 (all), 4 (function NPCs) and 5
-- (monsters), the NPC list 7 on the right, the world picture 8 (made by the window), the
-- close buttons 15 and 16 and the region buttons 17-25 over the world picture (captioned by
-- the window with their maps' names). Hidden until the radar's button or M opens it.
-- Portal map: the world picture 0 with the destination buttons 17-25 at the same places
-- as the mini map's region buttons (the same pairing of buttons and maps; the window sets
-- the picture), 15 closes.
-- World transport map: a portal map of dialog id 1920, made through the dialog factory
-- (NewClientDlg), laid out as the portal map; each button stands for its map + 1000 (the
-- window shows and captions the buttons whose map has a row). The mini map's world view
-- opens it with its button 26.
local kRegions = {
  {17, 110, 90}, {18, 300, 70}, {19, 500, 100},
  {20, 120, 230}, {21, 320, 210}, {22, 520, 240},
  {23, 130, 370}, {24, 330, 360}, {25, 530, 380},
}

local function Button(dialog, id, x, y, caption)
  local button = GUI_ChainButton(dialog, id, x, y)
  if caption then GUI_Caption(button, caption) end
  return button
end

local function Picture(dialog, id, x, y, width, height)
  local image = NewImage()
  image:Create("", width, height, id, g_RXGUI_HWND)
  image:SetPos(x, y)
  dialog:Push(id, image)
  return image
end

function MiniMap_Main()
  local dialog = GUI_ChainDialog(NewMiniMap(), 1900, 50, 20, 700, 540, 6)
  GUI_CaptionText(dialog, 30, 700, "<Root><div Algin = Center><char Stroke = ff221f0d>小地图</char></div></Root>")
  Picture(dialog, 0, 8, 28, 485, 485)
  -- The filters (radio tabs take no caption: a label over each).
  for i, f in ipairs({{3, "全部"}, {4, "NPC"}, {5, "怪物"}}) do
    local x = 500 + (i - 1) * 62
    GUI_ChainRadio(dialog, f[1], x, 28)
    GUI_CaptionText(dialog, 30 + i, 60, "<Root><div Algin = Center><char Stroke = ff221f0d>" .. f[2] ..
      "</char></div></Root>"):SetPos(x, 30)
  end
  GUI_MarkupText(dialog, 7, 190, "<Root></Root>"):SetPos(500, 56)
  Button(dialog, 1, 8, 514, "本地图"):Show(0)
  Button(dialog, 2, 70, 514, "世界地图")
  Button(dialog, 15, 632, 514, "关闭")
  Button(dialog, 16, 676, 2, "X")
  for _, r in ipairs(kRegions) do Button(dialog, r[1], r[2], r[3]):Show(0) end
  Button(dialog, 26, 570, 514, "传送"):Show(0)
  dialog:Show(0)
  return dialog
end

function PortalMap_Main()
  local dialog = GUI_ChainDialog(NewPortalMap(), 1910, 50, 40, 700, 500, 6)
  GUI_CaptionText(dialog, 30, 700, "<Root><div Algin = Center><char Stroke = ff221f0d>传送</char></div></Root>")
  Picture(dialog, 0, 4, 28, 691, 460)
  for _, r in ipairs(kRegions) do Button(dialog, r[1], r[2], r[3]):Show(0) end
  Button(dialog, 15, 632, 474, "关闭")
  dialog:Show(0)
  return dialog
end

function WorldMap_Main()
  local dialog = GUI_ChainDialog(NewClientDlg(1920), 1920, 50, 40, 700, 500, 6)
  GUI_CaptionText(dialog, 30, 700, "<Root><div Algin = Center><char Stroke = ff221f0d>世界传送</char></div></Root>")
  Picture(dialog, 0, 4, 28, 691, 460)
  for _, r in ipairs(kRegions) do Button(dialog, r[1], r[2], r[3]):Show(0) end
  Button(dialog, 15, 632, 474, "关闭")
  dialog:Show(0)
  return dialog
end
