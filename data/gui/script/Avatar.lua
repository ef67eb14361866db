-- The portrait window (6500): the picture area 4 (256 x 256) with the crop frame, the 50 x 50
-- preview 5, choose a picture 3, save and upload 1 (enabled once a picture is ready), close 0
-- and 2. Needs Global.lua.
local Text = GUI_BoxText

local Caption = GUI_Caption

function Avatar_Main()
  local dialog = GUI_ChainDialog(NewAvatar(), 6500, 200, 80, 400, 330, 6)
  Text(dialog, 10, 20, 12, 200):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d Color = ffd2d200>头像</char></div></Root>", 0, 1, 0)
  local area = GUI_ChainFrame(dialog, 4, 20, 40)
  area:ChangeMergeImage(256, 256, 1)
  local preview = GUI_ChainFrame(dialog, 5, 300, 40)
  preview:ChangeMergeImage(50, 50, 1)
  GUI_OneLine(Text(dialog, 11, 300, 96, 50), 50, "<Root><div Algin = Center><char>预览</char></div></Root>")
  Caption(GUI_ChainButton(dialog, 3, 290, 200), "选择图片")
  local save = GUI_ChainButton(dialog, 1, 290, 240)
  Caption(save, "保存")
  save:Disable(1)
  Caption(GUI_ChainButton(dialog, 2, 290, 296), "取消")
  Caption(GUI_ChainButton(dialog, 0, 328, 8), "关闭")
  dialog:Show(0)
  return dialog
end
