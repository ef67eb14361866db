-- JueZhanTianJingCheng.lua: the decisive-battle window (dialog 9932), hand-written; the
-- in-game chain calls JueZhanTianJingCheng_Main, then JZTJC_Help, which places the three
-- figures (SetModalViews: place, x, y, width, height, scale). The background 100, the close
-- button 0, the explanation button 2, the info button 3; for place i (0-2) the frame 10 + i,
-- the winner's name 20 + i and guild 30 + i, the empty place's frame 40 + i. Needs Global.lua.
local kPlaces = { { 210, 60 }, { 30, 110 }, { 390, 110 } }

-- A place's frame: the box's border around a clear middle (a cell slot.png leaves empty), so
-- that the figure drawn before it shows through when the window draws the frame on top.
local function JZTJC_OpenFrame()
  local pieces = {}
  for row = 0, 2 do
    for col = 0, 2 do
      local path, left, top = g_GUIRes .. "box.png", col * 8, row * 8
      if row == 1 and col == 1 then path, left, top = g_GUIRes .. "slot.png", 128, 64 end
      pieces[#pieces + 1] = string.format(
        '<control ID = %d Path = "%s" Left = %d Top = %d Right = %d Bottom = %d HV = 0/>',
        row * 3 + col + 1, path, left, top, left + 7, top + 7)
    end
  end
  return "<Frame>" .. table.concat(pieces) .. "</Frame>"
end

function JueZhanTianJingCheng_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_JueZhanTianJingCheng(), 9932, 100, 60, 580, 420, 6)
  local wnd = g_RXGUI_HWND
  local background = NewMerge()
  background:Create(GUI_FramePieces(g_GUIRes .. "box.png"), 100, wnd)
  background:ChangeMergeImage(580, 420, 1)
  dialog:Push(100, background)
  GUI_CaptionText(dialog, 50, 500,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>决战天镜城</char></div></Root>"):SetPos(0, 8)
  GUI_BoxButton(dialog, 0, 520, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 20, 385, 1):SetText("说明", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 3, 500, 385, 1):SetText("奖励", 4, 4294967295, g_Font, 12)
  for i = 0, 2 do
    local x, y = kPlaces[i + 1][1], kPlaces[i + 1][2]
    local frame = NewMerge()
    frame:Create(JZTJC_OpenFrame(), 10 + i, wnd)
    frame:ChangeMergeImage(160, 250, 1)
    frame:SetPos(x, y)
    dialog:Push(10 + i, frame)
    frame:Show(0)
    local name = GUI_MarkupText(dialog, 20 + i, 160, "")
    name:SetClip(0, 0, 160, 20)
    name:SetPos(x, y + 226)
    local guild = GUI_MarkupText(dialog, 30 + i, 160, "")
    guild:SetClip(0, 0, 160, 20)
    guild:SetPos(x, y + 250)
    local empty = GUI_MarkupText(dialog, 40 + i, 160,
      "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffc0c0c0>虚位以待</char></div></Root>")
    empty:SetClip(0, 0, 160, 20)
    empty:SetPos(x, y + 226)
    empty:Show(0)
  end
  dialog:Show(0)
  return dialog
end

function JZTJC_Help()
  for i = 0, 2 do
    SetModalViews(i, kPlaces[i + 1][1], kPlaces[i + 1][2], 160, 220, 1.0)
  end
end
