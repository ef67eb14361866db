-- CopyInfo.lua: the activity tracking panel (dialog 4000), hand-written; the in-game chain
-- calls CopyInfo_Main and reads the five colour globals. The background 1, the activity
-- text 2, the tab radios 5 (quests) and 6 (this panel) and the damage ranking list 7.
-- Needs Global.lua.
g_WB_TitleColor = "ffff6500"
g_WB_FirstColor = "ffffd700"
g_WB_2Color = "ffc0c0c0"
g_WB_3Color = "ffcd7f32"
g_WB_OtherColor = "ffffffff"

function CopyInfo_Main()
  -- Where the quest tracking panes stand (they hide while this panel shows).
  local dialog = GUI_ChainDialog(NewCopyInfo(), 4000, 620, 130, 186, 260, 2)
  local wnd = g_RXGUI_HWND
  local background = NewMerge()
  background:Create(GUI_FramePieces(g_GUIRes .. "box.png"), 1, wnd)
  background:ChangeMergeImage(178, 40, 1)
  background:SetPos(0, 24)
  dialog:Push(1, background)
  GUI_ChainRadio(dialog, 5, 0, 0)
  GUI_ChainRadio(dialog, 6, 60, 0)
  local text = GUI_MarkupText(dialog, 2, 170, "")
  text:SetClip(0, 0, 178, 20)
  text:SetPos(4, 28)
  local list = NewListCtrl()
  list:Create(7, wnd)
  list:SetPos(4, 60)
  list:SetRowButtons(11, g_GUIRes .. "tab.png", GUI_Rect(0, 32, 169, 49), 1)
  dialog:Push(7, list)
  dialog:Show(0)
  return dialog
end
