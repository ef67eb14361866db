-- MingGeChange.lua: the fate-star exchange window (dialog 9960), hand-written; the in-game
-- chain calls MingGeChange_Main. Slot button 100 the star dropped on the window, 101 the star
-- it becomes (their frames 200 and 201); rich text 1 the hint; button 2 exchanges, 0 and 3
-- close.

I_MINGGECHANGE = 9960

local function ClearCell() return GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33) end

local function StarSlot(dialog, id, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, id + 100, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x, y)
  dialog:Push(1000 + id, frame)
  local button = NewDButton()
  button:Create(g_GUIRes .. "slot.png", id, g_RXGUI_HWND)
  button:SetSub(ClearCell(), 1)
  button:SetPos(x, y)
  dialog:Push(2000 + id, button)
end

function MingGeChange_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_MingGeChange(), I_MINGGECHANGE, 420, 120, 360, 280, 6)
  GUI_CaptionText(dialog, 9, 360, "<Root><div Algin = Center><char Color = ffffd700>命格兑换</char></div></Root>")
    :SetPos(0, 8)
  StarSlot(dialog, 100, 80, 50)
  StarSlot(dialog, 101, 240, 50)
  GUI_CaptionText(dialog, 8, 60, "<Root><div Algin = Center><char>→</char></div></Root>"):SetPos(150, 58)
  local hint = NewCooking()
  hint:Create(1, g_RXGUI_HWND)
  hint:SetDefault(g_Font, 12, "FFFFFFFF", "140")
  hint:SetPos(20, 120)
  dialog:Push(1, hint)
  GUI_Caption(GUI_ChainButton(dialog, 2, 110, 240), "兑换")
  GUI_Caption(GUI_ChainButton(dialog, 3, 190, 240), "取消")
  GUI_Caption(GUI_ChainButton(dialog, 0, 290, 8), "关闭")
  dialog:Show(0)
  return dialog
end
