-- The guild list window (5800): twelve rows (radio 1000 + r; 1100 + r the guild, 1200 + r the
-- leader, 1300 + r the level, 1400 + r the members), the selected guild's bulletin (6) or
-- facts (7) in text 1500, the pages (4, 5), apply (2) and close (0); control 8 is the hint
-- line the server may hide. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

local Caption = GUI_Caption

function GuildQuery_Main()
  local dialog = GUI_ChainDialog(NewGuildQuery(), 5800, 100, 60, 600, 440, 6)
  Text(dialog, 30, 20, 12, 380):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffd2d200>家族列表</char></div></Root>", 0, 1, 0)
  Text(dialog, 31, 20, 40, 400):SetXML("<Root><div Algin = Left><char Color = ffd2d200>家族名称　　　　　　族长　　　　　　　等级　　　　人数</char></div></Root>", 0, 1, 0)
  for r = 0, 11 do
    local y = 62 + 26 * r
    GUI_ChainRadio(dialog, 1000 + r, 12, y - 2)
    Text(dialog, 1100 + r, 24, y, 125)
    Text(dialog, 1200 + r, 150, y, 125)
    Text(dialog, 1300 + r, 276, y, 69)
    Text(dialog, 1400 + r, 346, y, 69)
  end
  GUI_ChainRadio(dialog, 6, 430, 36)
  Text(dialog, 32, 450, 38, 40):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d>公告</char></div></Root>", 0, 1, 0)
  GUI_ChainRadio(dialog, 7, 492, 36)
  Text(dialog, 33, 512, 38, 40):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d>资料</char></div></Root>", 0, 1, 0)
  Text(dialog, 1500, 430, 66, 150)
  Text(dialog, 8, 20, 382, 400):SetXML("<Root><div Algin = Left><char Color = ffa0a0a0>选择一个家族，查看它的公告与资料，然后申请加入。</char></div></Root>", 0, 1, 0)
  Caption(GUI_ChainButton(dialog, 4, 20, 406), "上页")
  Caption(GUI_ChainButton(dialog, 5, 84, 406), "下页")
  Caption(GUI_ChainButton(dialog, 2, 440, 406), "申请加入")
  Caption(GUI_ChainButton(dialog, 0, 528, 8), "关闭")
  dialog:Show(0)
  return dialog
end
