-- CopyTip.lua: the dungeon tip (dialog 7800), hand-written; the in-game chain calls
-- CopyTip_Main. The background 10, the tip text 0, the second text 9 of a level tip, the
-- close buttons 1 (corner) and 2 (placed by the window), the level-tip buttons 20 and 21 and
-- the banner image 150. Needs Global.lua.
function CopyTip_Main()
  local dialog = GUI_ChainDialog(NewCopyTip(), 7800, 140, 120, 519, 305, 6)
  local wnd = g_RXGUI_HWND
  local background = NewMerge()
  background:Create(GUI_FramePieces(g_GUIRes .. "box.png"), 10, wnd)
  background:ChangeMergeImage(519, 305, 1)
  dialog:Push(10, background)
  local text = GUI_MarkupText(dialog, 0, 480, "")
  text:SetClip(0, 0, 480, 220)
  text:SetPos(20, 36)
  local second = GUI_MarkupText(dialog, 9, 480, "")
  second:SetPos(20, 260)
  second:Show(0)
  GUI_BoxButton(dialog, 1, 480, 8, 1):SetText("×", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 228, 275, 1):SetText("确定", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 20, 120, 275, 0):SetText("查看", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 21, 340, 275, 0):SetText("前往", 4, 4294967295, g_Font, 12)
  local banner = NewImage()
  banner:Create(g_GUIRes .. "slot.png", 126, 19, 150, wnd)
  banner:SetPos(197, 5)
  dialog:Push(150, banner)
  banner:Show(0)
  dialog:Show(0)
  return dialog
end
