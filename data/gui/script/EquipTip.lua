-- The item tip, built three times (2600 the main tip, 2610 and 2620 the comparison tips): the
-- framed backgrounds 0 (main tip) and 7 (comparison tips), which the window sizes to its
-- content; the title 1 across the top, the icon 4 with the requirement lines 2 beside it, the
-- description 3 below them with the star column 6 at its right. The title starts with a line as
-- wide as the content, which sets the window's width (InitLayout); every fill replaces it.
-- Text widths are the rich text's hexadecimal width texts; the texts and the icon lie under
-- keys above the backgrounds' (a larger key is drawn later), found by their ids.
local kWidth = 210
local function Text(dialog, id, x, y, width)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%x", width))
  text:SetClip(0, 0, width, 512)
  text:SetPos(x, y)
  dialog:Push(100 + id, text)
  return text
end

function EquipTip_Main()
  local dialog = GUI_ChainDialog(NewEquipTipDlg(), 2600, 0, 0, 1, 1, 0)
  for _, id in ipairs({0, 7}) do
    local back = GUI_ChainFrame(dialog, id, 0, 0)
    back:ChangeMergeImage(kWidth + 14, 100, 1)
  end
  local title = Text(dialog, 1, 7, 6, kWidth)
  title:SetXML(string.format('<Root><div Algin = Center><control Type = image ID = 99 Left = 0 Right = 1 Top = 0 ' ..
                             'Bottom = 1 DestWidth = %d DestHeight = 1 Path = "gui/image/main.tga" HV = 0/></div></Root>',
                             kWidth), 0, 0, 0)
  title:SetClip(0, 0, kWidth, 20)
  Text(dialog, 2, 80, 30, kWidth - 73)
  Text(dialog, 3, 7, 98, kWidth)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 64, 64, 0, 4, g_RXGUI_HWND)
  icon:SetPos(10, 32)
  dialog:Push(104, icon)
  Text(dialog, 6, kWidth - 60, 98, 66)
  dialog:Show(0)
  return dialog
end
