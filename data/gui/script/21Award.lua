-- 21Award.lua: the lottery award (dialog 9923, tab 16 of the award hall), hand-written; the
-- in-game chain calls LotteryAward_Main. The hall's tabs (10-16, from fiveDayAward.lua), the
-- rules (200-205) with the winners button (1), the winners (100-105, lists 103-105 by prize
-- class) with the back button (2), and the close button (0). Needs Global.lua.
local kRules = {"开服抽奖规则", "1. 开服期间在线即可参与抽奖。", "2. 每轮依次抽出三等奖、二等奖、一等奖。",
                "3. 中奖名单将在抽奖结束后公布。", "4. 奖励通过邮件发放。", ""}
local kClasses = {"一等奖", "二等奖", "三等奖"}

local function AwardText(dialog, id, x, y, width, height, markup)
  local text = GUI_MarkupText(dialog, id, width, markup)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function LotteryAward_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_21Award(), 9923, 180, 100, 460, 320, 6)
  GUI_AwardHallTabs(dialog)
  for k = 0, 5 do
    AwardText(dialog, 200 + k, 24, 62 + k * 24, 400, 20, "<Root><div Algin = Left><char>" .. kRules[k + 1] .. "</char></div></Root>")
  end
  for k = 0, 2 do
    AwardText(dialog, 100 + k, 24, 62 + k * 70, 80, 20,
      "<Root><div Algin = Left><char Color = ffffd700>" .. kClasses[k + 1] .. "</char></div></Root>"):Show(0)
    AwardText(dialog, 103 + k, 24, 82 + k * 70, 420, 48, ""):Show(0)
  end
  GUI_BoxButton(dialog, 1, 360, 280, 1):SetText("中奖名单", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 2, 360, 280, 0):SetText("返回", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
