-- XiBian.lua: the edge-refining window (dialog 9957), hand-written; the in-game chain calls
-- XiBian_Main, then XiBian_Help. Icon 3 and name 33 of the selected meridian, edges 29-32 and
-- 34-37, targets 17-20 with their buttons 21-24 and the colour popup 39, the stop rule (check
-- box 6 with edit 46), free and paid refining (radios 9, 10), refine once 16, the run's start
-- 14 and stop 38, the single edge 49 with the edges 50-53, the reveal check box 5, the help
-- 8 and 48, the labels 11, 13, 25, 26, 28, the free refines 27; 0 closes.

I_XIBIAN = 9957

local function Text(dialog, id, x, y, width, height)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML("<Root></Root>", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

local function Image(dialog, id, x, y, w, h)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, w, h, 0, id, g_RXGUI_HWND)
  image:SetPos(x, y)
  dialog:Push(id, image)
  return image
end

function XiBian_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_XiBian(), I_XIBIAN, 350, 90, 440, 400, 6)
  Text(dialog, 900, 160, 8, 120, 20):SetXML("<Root><div Algin = Center><char Color = ffffd700>经脉洗炼</char></div></Root>", 0, 1, 0)
  GUI_Caption(GUI_ChainButton(dialog, 0, 370, 8), "关闭")
  -- The meridian and its edges (top 30/35, bottom 32/37, left 29/34, right 31/36).
  Image(dialog, 3, 60, 70, 56, 56)
  Text(dialog, 33, 40, 134, 96, 20)
  Image(dialog, 30, 66, 58, 44, 8)
  Image(dialog, 32, 66, 130, 44, 8)
  Image(dialog, 29, 48, 76, 8, 44)
  Image(dialog, 31, 120, 76, 8, 44)
  for i, id in ipairs({35, 37, 34, 36}) do Image(dialog, id, 150 + (i - 1) * 20, 60, 16, 16) end
  -- The single-edge buttons over the four edges.
  local edges = {{50, 66, 50}, {51, 66, 128}, {52, 40, 76}, {53, 122, 76}}
  for _, e in ipairs(edges) do
    local b = GUI_ChainButton(dialog, e[1], e[2], e[3])
    GUI_Caption(b, "")
  end
  -- The targets: text and button per edge (left 17/21, top 18/22, right 19/23, bottom 20/24).
  Text(dialog, 25, 240, 40, 180, 20)
  local names = {"左边", "上边", "右边", "下边"}
  for k = 0, 3 do
    local y = 64 + k * 26
    Text(dialog, 17 + k, 240, y, 90, 20)
    GUI_Caption(GUI_ChainButton(dialog, 21 + k, 340, y), names[k + 1])
  end
  local check = g_GUIRes .. "check.png"
  GUI_CellControl(dialog, 6, 240, 176, NewCheckBox, check, GUI_Rect(0, 0, 15, 15))
  Text(dialog, 26, 260, 176, 90, 20)
  local edit = NewEdit()
  edit:Create(46, g_RXGUI_HWND)
  edit:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", 24))
  edit:SetLimit(1, 1)
  edit:SetClip(0, 0, 24, 16)
  edit:SetPos(350, 176)
  dialog:Push(46, edit)
  Text(dialog, 28, 380, 176, 60, 20)
  GUI_CellControl(dialog, 9, 20, 220, NewRadioButton, check, GUI_Rect(0, 0, 15, 15))
  Text(dialog, 11, 40, 220, 80, 20)
  GUI_CellControl(dialog, 10, 130, 220, NewRadioButton, check, GUI_Rect(0, 0, 15, 15))
  Text(dialog, 13, 150, 220, 80, 20)
  GUI_CellControl(dialog, 5, 240, 220, NewCheckBox, check, GUI_Rect(0, 0, 15, 15))
  Text(dialog, 27, 20, 250, 200, 20)
  GUI_Caption(GUI_ChainButton(dialog, 16, 20, 280), "洗炼一次")
  GUI_Caption(GUI_ChainButton(dialog, 14, 100, 280), "自动洗炼")
  local stop = GUI_ChainButton(dialog, 38, 100, 280)
  GUI_Caption(stop, "停止")
  stop:Show(0)
  GUI_Caption(GUI_ChainButton(dialog, 49, 180, 280), "单边洗炼")
  GUI_Caption(GUI_ChainButton(dialog, 48, 260, 280), "帮助")
  Text(dialog, 8, 20, 312, 400, 60)
  -- The colour popup: its buttons come with its markup.
  local popup = Text(dialog, 39, 0, 0, 90, 200)
  popup:Show(0)
  dialog:Show(0)
  return dialog
end

-- The reveal of a single-edge result: loops of each effect, speed, seconds between two
-- effects, number of effects.
function XiBian_Help()
  SetEffectParam(1, 1.0, 0.05, 20)
end
