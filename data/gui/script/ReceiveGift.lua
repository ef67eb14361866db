-- ReceiveGift.lua: the received gifts (dialog 9988), hand-written; the cash shop's gift-inbox
-- button opens it. Row r = 0-4: radio 100+r, text 200+r, time left 300+r, icon 400+r, count
-- 500+r. Close 0, previous page 1, next page 2, accept 3, page text 4. Needs Global.lua. Keys of
-- the captions from 40.

local kWidth, kHeight = 420, 340

local function InboxLabel(dialog, key, x, y, width, text)
  local label = GUI_BoxText(dialog, key, x, y, width)
  label:SetXML("<Root><div Algin = Center><char Stroke = ff1c1c1c>" .. text .. "</char></div></Root>", 0, 1, 0)
  label:SetClip(0, 0, width, 28)
  return label
end

function ReceiveGift_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ReceiveGift(), 9988, 190, 130, kWidth, kHeight, 6)
  InboxLabel(dialog, 40, 0, 8, kWidth, "礼物箱")
  GUI_Caption(GUI_ChainButton(dialog, 0, kWidth - 66, 6), "关闭")
  InboxLabel(dialog, 41, 70, 34, 180, "礼物")
  InboxLabel(dialog, 42, 260, 34, 80, "剩余时间")
  for r = 0, 4 do
    local y = 58 + r * 46
    GUI_ChainRadio(dialog, 100 + r, 14, y + 10)
    GUI_ChainIcon(dialog, 400 + r, 80, y + 4)
    GUI_BoxText(dialog, 500 + r, 62, y + 22, 50)
    GUI_BoxText(dialog, 200 + r, 118, y, 180)
    GUI_BoxText(dialog, 300 + r, 300, y + 10, 80)
  end
  GUI_Caption(GUI_ChainButton(dialog, 1, 40, kHeight - 40), "上一页")
  GUI_BoxText(dialog, 4, 120, kHeight - 38, 50)
  GUI_Caption(GUI_ChainButton(dialog, 2, 180, kHeight - 40), "下一页")
  GUI_Caption(GUI_ChainButton(dialog, 3, 300, kHeight - 40), "领取")
  dialog:Show(0)
  return dialog
end
