-- ActiveCodeWnd.lua: the gift-code window (dialog 9926, tab 11 of the award hall),
-- hand-written; the in-game chain calls ActiveCodeWnd_Main. The hall's tabs (10-16, from
-- fiveDayAward.lua), the code box (1), the send button (2) and the close button (0).
-- Needs Global.lua.
function ActiveCodeWnd_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ActiveCodeWnd(), 9926, 180, 100, 460, 320, 6)
  GUI_AwardHallTabs(dialog)
  local hint = GUI_MarkupText(dialog, 20, 300, "<Root><div Algin = Left><char>请输入9位礼品码：</char></div></Root>")
  hint:SetClip(0, 0, 300, 20)
  hint:SetPos(40, 100)
  GUI_BoxEdit(dialog, 1, 40, 130, 200, 0, 9)
  GUI_BoxButton(dialog, 2, 260, 126, 1):SetText("兑换", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
