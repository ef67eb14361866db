-- KungHeiFatChoi.lua: the festival window (dialog 9980), hand-written; the in-game chain calls
-- KungHeiFatChoi_Main. The fixed text (1400) and the information text (2), for each of the
-- twelve days a day button (100-111) with today's mark (200-211) and the other days' mark
-- (300-311), and the close button (0). Needs Global.lua.
local function FestText(dialog, id, x, y, width, height)
  local text = GUI_MarkupText(dialog, id, width, "")
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  return text
end

function KungHeiFatChoi_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_KungHeiFatChoi(), 9980, 200, 100, 400, 320, 6)
  GUI_CaptionText(dialog, 20, 200, "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>新春红包</char></div></Root>"):SetPos(12, 8)
  GUI_BoxButton(dialog, 0, 330, 8, 1):SetText("关闭", 4, 4294967295, g_Font, 12)
  FestText(dialog, 1400, 12, 36, 376, 40)
  FestText(dialog, 2, 12, 80, 376, 60)
  for i = 0, 11 do
    local x = 16 + (i % 6) * 62
    local y = 160 + math.floor(i / 6) * 70
    local day = GUI_BoxButton(dialog, 100 + i, x, y, 0)
    day:SetText("第" .. (i + 1) .. "天", 4, 4294967295, g_Font, 12)
    for _, mark in ipairs({200 + i, 300 + i}) do
      local image = NewImage()
      image:Create(g_GUIRes .. "slot.png", 40, 8, mark, g_RXGUI_HWND)
      image:SetSub(GUI_Rect(mark < 300 and 128 or 0, 64, mark < 300 and 167 or 39, 71), 1)
      image:SetPos(x + 10, y + 26)
      image:Show(0)
      dialog:Push(mark, image)
    end
  end
  dialog:Show(0)
  return dialog
end
