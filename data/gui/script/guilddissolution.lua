-- The guild dissolution window (9939), made by its registered constructor: the explanation
-- (200), confirm (300) and cancel (100, 400). Needs Global.lua.
function GuildDissolution_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_GuildDissolution(), 9939, 280, 180, 320, 180, 6)
  local wnd = g_RXGUI_HWND
  local text = NewRich()
  text.m_Cooking:Create(201, wnd)
  text.m_Cooking:SetDefault(g_Font, 12, "FFFFFFFF", "120")
  text:SetSize(288, 100)
  text:SetID(200)
  text:SetPos(16, 36)
  dialog:Push(200, text)
  GUI_ChainButton(dialog, 300, 60, 146):SetText("确定解散", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 400, 190, 146):SetText("取消", 4, 4294967295, g_Font, 12)
  GUI_ChainButton(dialog, 100, 270, 8):SetText("关闭", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
