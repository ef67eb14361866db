-- The quest log (1700): the tab radios 23 (accepted quests), 24 (quests offered on the maps)
-- and 25 (activity tips) under the title, the list 50 on the left and the detail 8 on the
-- right (scrolled rich texts: the list's lines are radios 228 wide, the detail's headings
-- 229), the buttons 1 (track) or 2 (stop tracking) and 3 (abandon) below the detail, the
-- close button 27 in the title strip, and the hint picture 60 with its close button 61
-- (hidden), the title 70 and the parchment 71 behind the detail. The window captions its tabs
-- and buttons when it sets itself up. Needs Global.lua.

function Task_Main()
  local dialog = GUI_ChainDialog(NewTask(), 1700, 140, 100, 520, 400, 6)
  GUI_CaptionText(dialog, 70, 520, "<Root><div Algin = Center><char Color = ffffd700>任务</char></div></Root>")
    :SetPos(0, 4)
  GUI_ChainRadio(dialog, 23, 10, 30)
  GUI_ChainRadio(dialog, 24, 72, 30)
  GUI_ChainRadio(dialog, 25, 134, 30)
  GUI_ChainButton(dialog, 27, 452, 2)
  GUI_ScrollText(dialog, 50, 10, 56, 232, 300, 50, 900)
  -- The detail's text is dark brown: it lies on the parchment of the quest pictures.
  local parchment = NewImage()
  parchment:Create("gui/image/task.tga", 248, 304, 71, g_RXGUI_HWND)
  parchment:SetSub(GUI_Rect(256, 0, 511, 319), 1)
  parchment:SetPos(256, 54)
  dialog:PushBKControl(71, parchment)
  GUI_ScrollText(dialog, 8, 262, 56, 236, 300, 8, 904)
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
