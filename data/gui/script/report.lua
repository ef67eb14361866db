-- report.lua: the report window (dialog 9938), hand-written; the in-game chain calls
-- Report_Main. The three reason radios 200, 300 and 400, the report text 500 (a rich text;
-- a click into it opens the text input), the submit button 600 and the close button 100.
-- Needs Global.lua.
local kReasons = {{200, "外挂"}, {300, "骚扰"}, {400, "欺诈"}}

function Report_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Report(), 9938, 260, 150, 300, 260, 6)
  local title = GUI_MarkupText(dialog, 50, 200,
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>举报</char></div></Root>")
  title:SetClip(0, 0, 200, 18)
  title:SetPos(12, 8)
  GUI_BoxButton(dialog, 100, 260, 4, 1):SetText("X", 4, 4294967295, g_Font, 12)
  local cell = GUI_Rect(0, 80, 175, 97)
  for i, reason in ipairs(kReasons) do
    local x = 12 + (i - 1) * 92
    GUI_CellControl(dialog, reason[1], x, 36, NewRadioButton, g_GUIRes .. "tab.png", cell)
    local label = GUI_MarkupText(dialog, 900 + i, 80,
      "<Root><div Algin = Center><char Stroke = ff221f0d>" .. reason[2] .. "</char></div></Root>")
    label:SetClip(0, 0, 80, 18)
    label:SetPos(x, 38)
  end
  local text = NewRich()
  text:SetShowType(2)
  local inner = text.m_Cooking
  inner:Create(500, g_RXGUI_HWND)
  inner:SetDefault(g_Font, 12, "FFFFFFFF", "104")
  text:SetSize(260, 140)
  text:SetID(500)
  text:SetPos(20, 66)
  text:Show(1)
  dialog:Push(500, text)
  GUI_BoxButton(dialog, 600, 120, 220, 1):SetText("提交", 4, 4294967295, g_Font, 12)
  dialog:Show(0)
  return dialog
end
