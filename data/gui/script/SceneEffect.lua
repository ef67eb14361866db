-- The scene-effect window (4300): transparent, only the anchors of its GUI effects: 0 over
-- the hero's head (its height set by the window each frame), 1 the quest banners, 2 the
-- screen effects and the map's entry banner, and the failed-quest button 3 (hidden until a
-- quest fails). Shown all the time. Needs Global.lua.
local function Anchor(dialog, id, x, y)
  local image = NewImage()
  image:Create("", 1, 1, id, g_RXGUI_HWND)
  image:SetPos(x, y)
  dialog:Push(id, image)
end

function SceneEffect_Main()
  local dialog = NewSceneEffect()
  dialog:Create("", 4300, g_RXGUI_HWND)
  dialog:SetPos(0, 0)
  dialog:SetLock(0)
  Anchor(dialog, 0, 400, 250)
  Anchor(dialog, 1, 400, 200)
  Anchor(dialog, 2, 400, 150)
  GUI_Caption(GUI_ChainButton(dialog, 3, 620, 420), "任务失败"):Show(0)
  dialog:Show(1)
  return dialog
end
