-- The quest log (1700): the tab radios 23 (accepted quests), 24 (quests offered on the maps)
-- and 25 (activity tips) under the title, the list 50 on the left and the detail 8 on the
-- right (scrolled rich texts: the list's lines are radios 228 wide, the detail's headings
-- 229), the buttons 1 (track) or 2 (stop tracking) and 3 (abandon) below the detail, the
-- close button 27 in the title strip, and the hint picture 60 with its close button 61
-- (hidden), the title 70 and the parchment 71 behind the detail. The window captions its tabs
-- and buttons when it sets itself up. Needs Global.lua.

-- A rich text of width x height pixels scrolled by a bar on its right (its parts the ids
-- part .. part + 3; its buttons take 20 of the height), pushed under its id at x, y.
local function Scrolled(dialog, id, x, y, width, height, part)
  local wnd = g_RXGUI_HWND
  local view = NewRich()
  view:SetShowType(1)
  local bar = view.m_ScrollBar
  local up = bar:GetButton(0)
  up:Create(g_GUIRes .. "scroll.png", part, wnd)
  up:SetSub(GUI_Rect(0, 0, 39, 9), 1)
  local down = bar:GetButton(1)
  down:Create(g_GUIRes .. "scroll.png", part + 1, wnd)
  down:SetSub(GUI_Rect(0, 10, 39, 19), 1)
  local thumb = bar.m_Slider
  thumb:Create(g_GUIRes .. "scroll.png", part + 2, wnd)
  thumb:SetSub(GUI_Rect(0, 20, 9, 29))
  thumb:SetHV(0)
  thumb.m_BKImage:Create(g_GUIRes .. "track.png", 10, 20, part + 3, wnd)
  bar:SetMoveOffset(12)
  local text = view.m_Cooking
  text:Create(id, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  view:SetSize(width, height - 20)
  view:SetID(id)
  view:SetPos(x, y)
  dialog:Push(id, view)
  return view
end

function Task_Main()
  local dialog = GUI_ChainDialog(NewTask(), 1700, 140, 100, 520, 400, 6)
  GUI_CaptionText(dialog, 70, 520, "<Root><div Algin = Center><char Color = ffffd700>任务</char></div></Root>")
    :SetPos(0, 4)
  GUI_ChainRadio(dialog, 23, 10, 30)
  GUI_ChainRadio(dialog, 24, 72, 30)
  GUI_ChainRadio(dialog, 25, 134, 30)
  GUI_ChainButton(dialog, 27, 452, 2)
  Scrolled(dialog, 50, 10, 56, 232, 300, 900)
  -- The detail's text is dark brown: it lies on the parchment of the quest pictures.
  local parchment = NewImage()
  parchment:Create("gui/image/task.tga", 248, 304, 71, g_RXGUI_HWND)
  parchment:SetSub(GUI_Rect(256, 0, 511, 319), 1)
  parchment:SetPos(256, 54)
  dialog:PushBKControl(71, parchment)
  Scrolled(dialog, 8, 262, 56, 236, 300, 904)
  GUI_ChainButton(dialog, 1, 318, 368)
  GUI_ChainButton(dialog, 2, 318, 368)
  GUI_ChainButton(dialog, 3, 384, 368)
  GUI_ChainIcon(dialog, 60, 10, 362):Show(0)
  GUI_ChainButton(dialog, 61, 46, 368):Show(0)
  dialog:Show(0)
  return dialog
end

function H_Task()
  SetTaskAutoInfoByMap(1, "，村里人都认得路。")
end
