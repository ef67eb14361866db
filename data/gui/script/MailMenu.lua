-- The mailbox (6600): five rows (radio 100 + r, title and sender 200 + r, time left 300 + r,
-- the read mark 400 + r and the unread mark 500 + r), the page buttons (1, 2) and the page
-- counter 4, the open button 3 and close 0. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

local Caption = GUI_Caption

local function Mark(dialog, id, x, y, frame)
  local mark = GUI_ChainIcon(dialog, id, x, y)
  mark:SetFrame(frame)
  mark:Show(0)
  return mark
end

function MailMenu_Main()
  local dialog = GUI_ChainDialog(NewMailMenu(), 6600, 60, 80, 320, 330, 6)
  Text(dialog, 10, 20, 12, 200):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffd2d200>邮件</char></div></Root>", 0, 1, 0)
  for r = 0, 4 do
    local y = 44 + 50 * r
    GUI_ChainRadio(dialog, 100 + r, 12, y + 10)
    Mark(dialog, 400 + r, 76, y + 4, 0)
    Mark(dialog, 500 + r, 76, y + 4, 5)
    Text(dialog, 200 + r, 112, y, 156)
    Text(dialog, 300 + r, 264, y + 10, 50)
  end
  Caption(GUI_ChainButton(dialog, 1, 20, 296), "上页")
  Text(dialog, 4, 88, 298, 50)
  Caption(GUI_ChainButton(dialog, 2, 144, 296), "下页")
  Caption(GUI_ChainButton(dialog, 3, 240, 296), "打开")
  Caption(GUI_ChainButton(dialog, 0, 248, 8), "关闭")
  dialog:Show(0)
  return dialog
end
