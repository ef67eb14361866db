-- BillBoard.lua: the leaderboard window (dialog 6400), hand-written; the in-game chain calls
-- BillBoard_Main. The tab radios 201-207 (fighting power, equipment, achievements, flowers,
-- tower, the two-dragon final, money) with the final's sub-tabs 102 (last) and 103
-- (current; the window writes their captions), the board headers 301-308 (one shown at a time), the own-rank line 2, the list 3
-- (boards 12 to 18 and the server's list) and the list 4 with its frame 7 (the final), the
-- page buttons 5 (next) and 6 (previous) with the page text 8, and the close button 0. The
-- window fills the lists. Needs Global.lua.
local kTabs = {{201, "战斗力"}, {202, "装备"}, {203, "成就"}, {204, "鲜花"}, {205, "爬塔"}, {206, "双龙会"},
               {207, "银两"}}
local kHeaders = {
  {301, "排名    玩家        职业      等级      战斗力"},
  {302, "排名    玩家        职业      等级      评分"},
  {303, "排名    玩家        职业      等级      成就"},
  {304, "排名    玩家        职业      等级      鲜花"},
  {305, "排名    玩家          层数          用时"},
  {306, "名次          玩家        服务器      积分"},
  {307, "届次      玩家          服务器      积分"},
  {308, "排名    玩家          等级          银两"},
}

local function Label(dialog, id, x, y, width, text, color)
  local colored = color ~= nil and (" Color = " .. color) or ""
  local label = GUI_MarkupText(dialog, id, width,
    "<Root><div Algin = Center><char Stroke = ff221f0d" .. colored .. ">" .. text .. "</char></div></Root>")
  label:SetClip(0, 0, width, 18)
  label:SetPos(x, y)
  return label
end

local function List(dialog, id, y, height)
  local list = NewRich()
  list:SetShowType(2)
  local text = list.m_Cooking
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", "1F4")
  list:SetSize(500, height)
  list:SetID(id)
  list:SetPos(20, y)
  list:Show(0)
  dialog:Push(id, list)
  return list
end

function BillBoard_Main()
  local dialog = GUI_ChainDialog(NewBillBoard(), 6400, 130, 60, 540, 480, 6)
  Label(dialog, 50, 10, 8, 200, "排行榜", "ffffd700")
  GUI_BoxButton(dialog, 0, 500, 4, 1):SetText("X", 4, 4294967295, g_Font, 12)
  local tabCell = GUI_Rect(0, 80, 175, 97)
  for i, tab in ipairs(kTabs) do
    local x = 10 + (i - 1) * 74
    GUI_BoxPut("c", dialog, tab[1], x, 30, NewRadioButton, g_GUIRes .. "tab.png", tabCell)
    Label(dialog, 900 + i, x, 32, 70, tab[2])
  end
  local subs = {
    GUI_CellControl(dialog, 102, 20, 56, NewRadioButton, g_GUIRes .. "tab.png", tabCell),
    GUI_CellControl(dialog, 103, 94, 56, NewRadioButton, g_GUIRes .. "tab.png", tabCell),
  }
  subs[1]:Show(0)
  subs[2]:Show(0)
  for _, header in ipairs(kHeaders) do
    local text = GUI_MarkupText(dialog, header[1], 500,
      "<Root><div Algin = Left><char Stroke = ff221f0d Color = ffe4b045>" .. header[2] .. "</char></div></Root>")
    text:SetClip(0, 0, 500, 18)
    text:SetPos(20, 82)
    text:Show(0)
  end
  local own = GUI_MarkupText(dialog, 2, 500, "")
  own:SetClip(0, 0, 500, 18)
  own:SetPos(20, 420)
  List(dialog, 3, 102, 319)
  List(dialog, 4, 102, 261)
  local frame = GUI_MarkupText(dialog, 7, 500,
    "<Root><div Algin = Center><char Stroke = ff221f0d Color = ffa8ff00>跨服双龙会</char></div></Root>")
  frame:SetClip(0, 0, 500, 18)
  frame:SetPos(20, 370)
  frame:Show(0)
  GUI_BoxButton(dialog, 6, 150, 445, 1):SetText("上一页", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 5, 330, 445, 1):SetText("下一页", 4, 4294967295, g_Font, 12)
  local page = GUI_MarkupText(dialog, 8, 100, "")
  page:SetClip(0, 0, 100, 18)
  page:SetPos(220, 448)
  dialog:Show(0)
  return dialog
end
