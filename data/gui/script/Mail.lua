-- The mail window (6700): the title 1, the body 2 (sender, send time and text), five attachment
-- slots (icons 3-7 with their count texts 103-107), take the attachments 8, delete the mail 9
-- and close 0. Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

local Caption = GUI_Caption

function Mail_Main()
  local dialog = GUI_ChainDialog(NewMail(), 6700, 380, 80, 260, 330, 6)
  Text(dialog, 1, 20, 14, 200)
  Text(dialog, 2, 20, 44, 220)
  Text(dialog, 10, 20, 218, 200):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffa8ff00>附件:</char></div></Root>", 0, 1, 0)
  for s = 0, 4 do
    local x = 20 + 44 * s
    GUI_ChainIcon(dialog, 3 + s, x, 240):Show(0)
    local count = Text(dialog, 103 + s, x, 256, 32)
    count:SetClip(0, 0, 32, 32)
  end
  Caption(GUI_ChainButton(dialog, 8, 40, 296), "收取附件")
  Caption(GUI_ChainButton(dialog, 9, 160, 296), "删除邮件")
  Caption(GUI_ChainButton(dialog, 0, 188, 8), "关闭")
  dialog:Show(0)
  return dialog
end
