-- fiveDayAward.lua: the five-day login award (dialog 9931, tab 10 of the award hall),
-- hand-written; the in-game chain calls FiveDayAward_Main. The hall's tabs (10-16) with their
-- captions (900-906), the day radios (100-104) with their reward names (200-204), the selected day's slots (buttons
-- 300-303, icons 400-403, frames 600-603), the claim button (1), the claimed (2) and missed
-- (3) marks, and the close button (0). Needs Global.lua.
local kHallTabs = {"登录奖励", "礼品码", "", "", "", "", "开服抽奖"}

function GUI_AwardHallTabs(dialog)
  for k = 0, 6 do
    local x = 12 + k * 62
    local tab = GUI_ChainRadio(dialog, 10 + k, x, 30)
    if kHallTabs[k + 1] == "" then
      tab:Show(0)
    else
      -- The tab's caption (900 + k) over its radio.
      local label = GUI_MarkupText(dialog, 900 + k, 60,
        "<Root><div Algin = Center><char Stroke = ff221f0d>" .. kHallTabs[k + 1] .. "</char></div></Root>")
      label:SetClip(0, 0, 60, 18)
      label:SetPos(x, 33)
    end
  end
  GUI_BoxButton(dialog, 0, 390, 6, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
end

function FiveDayAward_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_FiveDayAward(), 9931, 180, 100, 460, 320, 6)
  GUI_AwardHallTabs(dialog)
  for day = 0, 4 do
    GUI_ChainRadio(dialog, 100 + day, 12, 62 + day * 46)
    local names = GUI_MarkupText(dialog, 200 + day, 120, "")
    names:SetClip(0, 0, 120, 44)
    names:SetPos(80, 60 + day * 46)
  end
  for p = 0, 3 do
    local x = 220 + p * 56
    local frame = GUI_ChainIcon(dialog, 600 + p, x, 90)
    GUI_ChainIcon(dialog, 400 + p, x, 90)
    GUI_BoxButton(dialog, 300 + p, x, 90, 1)
  end
  GUI_BoxButton(dialog, 1, 280, 200, 1):SetText("领取", 4, 4294967295, g_Font, 12)
  GUI_CaptionText(dialog, 2, 80, "<Root><div Algin = Center><char Color = ff00ff00>已领取</char></div></Root>"):SetPos(270, 204)
  GUI_CaptionText(dialog, 3, 80, "<Root><div Algin = Center><char Color = ff9a9a9a>已错过</char></div></Root>"):SetPos(270, 204)
  dialog:Show(0)
  return dialog
end
