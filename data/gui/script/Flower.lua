-- The send-flowers window: the friend picker 6 on the left, the receiver's portrait 1, name
-- and total 3, the texts 4 and 5, the last five gifts 11-51, one send button per flower kind
-- (100, 200, 300) with its text (101, 201, 301), and the close button 0.
local kKinds = {"送玫瑰", "送蓝色妖姬", "送九十九朵"}

function Flowers_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_Flower(), 9983, 150, 70, 520, 430, 6)
  local wnd = g_RXGUI_HWND
  GUI_BoxText(dialog, 900, 12, 8, 200):SetXML(
    "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffffd700>赠送鲜花</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_BoxButton(dialog, 0, 446, 8, 1), "关闭")
  local list = NewRich()
  list:SetShowType(2)
  local text = list.m_Cooking
  text:Create(6, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "BE")
  list:SetSize(190, 300)
  list:SetID(6)
  list:SetPos(12, 40)
  dialog:Push(6, list)
  local portrait = NewImage()
  portrait:Create("gui/image/Avatar.tga", 50, 50, 1, wnd)
  portrait:SetPos(220, 40)
  dialog:Push(1, portrait)
  GUI_BoxText(dialog, 3, 280, 40, 200)
  GUI_BoxText(dialog, 4, 220, 100, 200)
  GUI_BoxText(dialog, 5, 12, 350, 300)
  for i = 0, 4 do GUI_BoxText(dialog, 11 + 10 * i, 220, 160 + 22 * i, 200) end
  for k = 0, 2 do
    GUI_Caption(GUI_BoxButton(dialog, 100 + 100 * k, 220 + 98 * k, 290, 1), kKinds[k + 1])
    GUI_BoxText(dialog, 101 + 100 * k, 220 + 98 * k, 316, 100)
  end
  dialog:Show(0)
  return dialog
end

-- The flower kinds: name and worth in flower points.
function FlowersHelp()
  if SetFlowers == nil then return end
  SetFlowers(0, "玫瑰", 1)
  SetFlowers(1, "蓝色妖姬", 10)
  SetFlowers(2, "九十九朵玫瑰", 99)
end
