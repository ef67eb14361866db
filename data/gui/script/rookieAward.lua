-- rookieAward.lua: the novice award window (dialog 9930), hand-written; the in-game chain
-- calls RookieAward_Main. The list of the thirteen awards is the scrolled rich text 1 (the
-- window fills it in code: per award a container 100 + j with its text, icon, count, claim
-- button and stamp); 0 closes. Needs Global.lua.
function RookieAward_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_RookieAward(), 9930, 150, 70, 500, 420, 6)
  GUI_CaptionText(dialog, 10, 500, "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>新手奖励</char></div></Root>")
    :SetPos(0, 8)
  GUI_Caption(GUI_ChainButton(dialog, 0, 428, 8), "关闭")
  GUI_ScrollText(dialog, 1, 14, 36, 472, 388, 1, 900)
  dialog:Show(0)
  return dialog
end
