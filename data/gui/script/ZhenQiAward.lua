-- ZhenQiAward.lua: the true-qi award window (dialog 9968), hand-written; the in-game chain
-- calls ZhenQiAward_Main. The award text (1) with the claim button (2), the explanation (4),
-- and the close buttons 0 and 3. Needs Global.lua.
local function Text(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function ZhenQiAward_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ZhenQiAward(), 9968, 250, 160, 300, 220, 6)
  Text(dialog, 10, 12, 8, 200, 20):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>真气奖励</char></div></Root>", 0, 1, 0)
  GUI_BoxButton(dialog, 0, 210, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  Text(dialog, 4, 12, 36, 276, 60)
  Text(dialog, 1, 12, 100, 276, 60)
  GUI_BoxButton(dialog, 2, 40, 180, 1):SetText("领取", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 3, 180, 180, 1):SetText("取消", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
