-- The guild window (5700): the information page on the left (13 the bulletin, 14 the facts;
-- text 1500 and the bulletin's notice line 3000), the tabs (1 members, 2 applications), the
-- twelve rows (radio 1000 + r, columns 1100 + r to 1400 + r), the column headers of the two
-- member views (15 and 17, switched by 16 and 18) and of the applications (20), the pages
-- (11, 12), the buttons (0 hide, 5 leave, 6 dissolve, 7 expel, 8 the position menu of
-- 21 to 25 and 26, 9 and 10 answer an application, 19 the bulletin, 27 the leader's rename).
-- Needs Global.lua.
-- Texts of the width (GUI_BoxText gives them the dialogs' font and the width).
local Text = GUI_BoxText

local Caption = GUI_Caption

-- A radio tab with its label (a text of its own id) beside it.
local function Tab(dialog, id, label, x, words)
  GUI_ChainRadio(dialog, id, x, 8)
  Text(dialog, label, x + 20, 10, 40):SetXML("<Root><div Algin = Left><char Stroke = ff221f0d>" .. words .. "</char></div></Root>", 0, 1, 0)
end

local function Head(dialog, id, words, shown)
  local text = Text(dialog, id, 196, 44, 390)
  text:SetXML("<Root><div Algin = Left><char Color = ffd2d200>" .. words .. "</char></div></Root>", 0, 1, 0)
  text:Show(shown)
end

function Guild_Main()
  local dialog = GUI_ChainDialog(NewGuild(), 5700, 100, 40, 600, 500, 6)
  Tab(dialog, 1, 40, 196, "成员")
  Tab(dialog, 2, 41, 258, "申请")
  Tab(dialog, 13, 42, 12, "公告")
  Tab(dialog, 14, 43, 74, "资料")
  Text(dialog, 1500, 16, 44, 150)
  Text(dialog, 3000, 16, 300, 170)
  Head(dialog, 15, "　　　　名字　　　　　　等级　　　职业　　　　所在地图", 1)
  Head(dialog, 17, "　　　　名字　　　　　　职位　　　贡献　　　　最后在线", 0)
  Head(dialog, 20, "　　　　名字　　　　　　　　　等级　　　　　　职业", 0)
  for r = 0, 11 do
    local y = 66 + 26 * r
    GUI_ChainRadio(dialog, 1000 + r, 190, y - 2)
    Text(dialog, 1100 + r, 200, y, 121)
    Text(dialog, 1200 + r, 323, y, 65)
    Text(dialog, 1300 + r, 390, y, 65)
    Text(dialog, 1400 + r, 456, y, 124)
  end
  Caption(GUI_ChainButton(dialog, 11, 196, 386), "上页")
  Caption(GUI_ChainButton(dialog, 12, 260, 386), "下页")
  Caption(GUI_ChainButton(dialog, 16, 516, 386), "切换")
  Caption(GUI_ChainButton(dialog, 18, 516, 386), "切换"):Show(0)
  Caption(GUI_ChainButton(dialog, 19, 16, 466), "公告")
  Caption(GUI_ChainButton(dialog, 5, 196, 466), "离开")
  Caption(GUI_ChainButton(dialog, 6, 260, 466), "解散")
  Caption(GUI_ChainButton(dialog, 7, 324, 466), "开除")
  Caption(GUI_ChainButton(dialog, 8, 388, 466), "任命")
  Caption(GUI_ChainButton(dialog, 9, 452, 466), "拒绝"):Show(0)
  Caption(GUI_ChainButton(dialog, 10, 516, 466), "同意"):Show(0)
  Caption(GUI_ChainButton(dialog, 27, 80, 466), "改名"):Show(0)
  for i = 0, 4 do
    Caption(GUI_ChainButton(dialog, 21 + i, 452, 338 + 32 * i), ""):Show(0)
  end
  Caption(GUI_ChainButton(dialog, 26, 452, 434), ""):Show(0)
  Caption(GUI_ChainButton(dialog, 0, 548, 8), "关闭")
  dialog:Show(0)
  return dialog
end
