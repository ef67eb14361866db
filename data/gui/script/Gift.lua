-- Gift.lua: the gift window (dialog 9989), hand-written; the cash shop's gift buttons open it.
-- Recipient-id edit 1 ("object-server"), item name 2, unit price 3, count edit 4, total 6,
-- confirm 7, close 0 and 8, plus 9, minus 10, check recipient 11, change recipient 12,
-- recipient name 13. Needs Global.lua. Keys of the captions from 40.

local kWidth, kHeight = 340, 260

local function GiftLabel(dialog, key, x, y, width, text)
  local label = GUI_BoxText(dialog, key, x, y, width)
  label:SetXML("<Root><div Algin = Left><char Stroke = ff1c1c1c>" .. text .. "</char></div></Root>", 0, 1, 0)
  label:SetClip(0, 0, width, 28)
  return label
end

function Gift_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Gift(), 9989, 230, 160, kWidth, kHeight, 6)
  GiftLabel(dialog, 40, 140, 8, 100, "赠送礼物")
  GUI_Caption(GUI_ChainButton(dialog, 0, kWidth - 66, 6), "关闭")
  GiftLabel(dialog, 41, 16, 40, 80, "物品：")
  GUI_BoxText(dialog, 2, 96, 40, 220)
  GiftLabel(dialog, 42, 16, 68, 80, "单价：")
  GUI_BoxText(dialog, 3, 96, 68, 220)
  GiftLabel(dialog, 43, 16, 96, 80, "数量：")
  GUI_Caption(GUI_ChainButton(dialog, 10, 96, 94), "－")
  GUI_BoxEdit(dialog, 4, 166, 98, 60, 2, 3)
  GUI_Caption(GUI_ChainButton(dialog, 9, 236, 94), "＋")
  GUI_BoxText(dialog, 6, 16, 126, 300)
  GiftLabel(dialog, 44, 16, 158, 80, "赠送对象：")
  GUI_BoxEdit(dialog, 1, 96, 162, 120, 4, 20)
  GUI_BoxText(dialog, 13, 96, 158, 100)
  GUI_Caption(GUI_ChainButton(dialog, 11, 236, 156), "确认对象")
  GUI_Caption(GUI_ChainButton(dialog, 12, 236, 156), "更换对象"):Show(0)
  GUI_Caption(GUI_ChainButton(dialog, 7, 90, kHeight - 40), "赠送")
  GUI_Caption(GUI_ChainButton(dialog, 8, 190, kHeight - 40), "取消")
  dialog:Show(0)
  return dialog
end
