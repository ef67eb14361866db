-- The confirm and info box: 0 OK, 1 Cancel, 2 single OK, 3 the text, 5 and 6 the pay
-- buttons, 9 and 10 the arena buttons, 12 the countdown line, 13 and 14 the two choices.
-- Built four times; every button starts hidden, the openers show those of the box type.
-- The buttons' captions, centred: OK, Cancel, the skill upgrade's two ways to pay (money of
-- kind 0, kind 1), the arena's wait and leave-the-queue, the two network lines.
local kCaptions = {[0] = "确定", [1] = "取消", [2] = "确定", [5] = "银币支付", [6] = "银两支付", [9] = "继续等待",
                   [10] = "取消排队", [13] = "线路一", [14] = "线路二"}

function MsgBox_Main()
  local dialog = GUI_EmptyBox(NewMsgBoxInfo, Mgr.I_MSGINFO, 312, 130)
  GUI_BoxPuts(dialog, [[
    t 3 10 10 292
    t 12 10 72 292]])
  local buttons = {{0, 46}, {1, 186}, {2, 116}, {5, 16}, {6, 116}, {9, 186}, {10, 46}, {13, 46}, {14, 186}}
  for _, b in ipairs(buttons) do
    GUI_BoxButton(dialog, b[1], b[2], 100):SetText(kCaptions[b[1]], 4, 4294967295, g_Font, 12)
  end
  dialog:Show(0)
  return dialog
end
