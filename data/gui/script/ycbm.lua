-- ycbm.lua: the sign-up page of a timed activity (dialog 9921), hand-written; the in-game
-- chain calls YCBM_Main, then YCBM_Help, which registers the page of each activity
-- (SetYCBMParams: activity, description markup, award item types joined by x). The close
-- button 0, the sign-up button 1, the description 2, the award icons 10-13. Needs Global.lua.
function YCBM_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_YCBM(), 9921, 250, 120, 320, 300, 6)
  GUI_CaptionText(dialog, 50, 320,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffffd700>活动报名</char></div></Root>"):SetPos(0, 8)
  local text = GUI_MarkupText(dialog, 2, 290, "")
  text:SetClip(0, 0, 290, 150)
  text:SetPos(15, 36)
  GUI_CaptionText(dialog, 51, 290,
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>活动奖励：</char></div></Root>"):SetPos(15, 190)
  for i = 0, 3 do
    GUI_ChainIcon(dialog, 10 + i, 30 + i * 70, 214)
  end
  GUI_BoxButton(dialog, 1, 60, 262, 1):SetText("报名", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 0, 200, 262, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end

local function Page(text)
  return "<Root><div Algin = Left><char Stroke = ff221f0d>" .. text .. "</char></div></Root>"
end

function YCBM_Help()
  SetYCBMParams(34, Page("阵营战每晚开启，三方阵营在战场中争夺积分，积分最高的阵营获胜。报名后活动开始时将自动传送入场。"), "301001x301002")
  SetYCBMParams(42, Page("智力问答：主持人出题，站到正确答案的区域即可得分。答对越多，奖励越丰厚。"), "301001x301002x301003")
  SetYCBMParams(46, Page("魔人快跑：报名后与其他玩家一同赛跑，率先抵达终点者获得奖励。"), "301001")
  SetYCBMParams(49, Page("家族活动：家族成员一同挑战，报名后等待活动开始。"), "301002")
  SetYCBMParams(54, Page("跨服活动：与其他服务器的玩家同场竞技，报名后等待传送。"), "301001x301003")
  SetYCBMParams(56, Page("二人竞技：两人组队报名，与其他队伍在擂台上一决高下。"), "301001x301002")
end
