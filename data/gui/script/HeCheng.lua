-- HeCheng.lua: the item synthesis window (dialog 8900), hand-written; the in-game chain
-- calls HeCheng_Main. Icon 101 the result, icons 400 + n and counts 500 + n the materials
-- (n 0-5), rich text 600 the substitute line and 700 the help; button 200 synthesises, 300
-- closes.

I_HECHENG = 8900

local function Icon(dialog, id, key, x, y)
  local frame = NewImageList()
  frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, id + 1000, g_RXGUI_HWND)
  frame:SetFrame(5)
  frame:SetPos(x - 1, y - 1)
  dialog:Push(key, frame)
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, id, g_RXGUI_HWND)
  icon:SetPos(x, y)
  dialog:Push(key + 1, icon)
end

local function Text(dialog, id, key, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(key, text)
end

function HeCheng_Main()
  local dialog = GUI_ChainDialog(NewHeCheng(), I_HECHENG, 300, 100, 360, 300, 6)
  Text(dialog, 20, 3000, 130, 6, 100, 20, "<Root><div Algin = Center><char>物品合成</char></div></Root>")
  Icon(dialog, 101, 100, 164, 36)
  for n = 0, 5 do
    local x = 24 + n * 54
    Icon(dialog, 400 + n, 1200 + 2 * n, x, 100)
    Text(dialog, 500 + n, 400 + n, x - 8, 136, 48, 20, "")
  end
  Text(dialog, 600, 3001, 14, 166, 330, 40, "")
  Text(dialog, 700, 3002, 14, 206, 330, 50, "")
  GUI_Caption(GUI_ChainButton(dialog, 200, 90, 262), "合成")
  GUI_Caption(GUI_ChainButton(dialog, 300, 190, 262), "关闭")
  dialog:Show(0)
  return dialog
end
