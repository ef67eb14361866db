-- The item and fortune recovery window (9959, I_ITEMGETBACK): the list of what can be taken back
-- in the rich view 200 under the caption 10, the buttons 300 (recover the items), 400 (recover
-- the fortunes) and 100 (close). Needs Global.lua.
I_ITEMGETBACK = 9959

local Caption = GUI_Caption

function ItemGetBack_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ItemGetBack(), I_ITEMGETBACK, 220, 90, 360, 400, 6)
  local wnd = g_RXGUI_HWND
  GUI_CaptionText(dialog, 10, 360, "<Root><div Algin = Center><char Stroke = ff221f0d>物品恢复</char></div></Root>")
    :SetPos(0, 8)
  local view = NewRich()
  view:SetShowType(1)
  local text = view.m_Cooking
  text:Create(200, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "140")
  view:SetSize(330, 320)
  view:SetID(200)
  view:SetPos(14, 32)
  dialog:Push(200, view)
  Caption(GUI_ChainButton(dialog, 300, 40, 366), "恢复物品")
  Caption(GUI_ChainButton(dialog, 400, 140, 366), "恢复运势")
  Caption(GUI_ChainButton(dialog, 100, 288, 8), "关闭")
  dialog:Show(0)
  return dialog
end
