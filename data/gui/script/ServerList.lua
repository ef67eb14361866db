-- The server list (Mgr.I_SERVERLIST), laid out for an 800 x 600 screen: 0 the rich text of
-- the entries (their radios come with the list's markup), 3 the login tip (hidden), 10 to
-- 16 the group tabs (50 to 54 the captions of the first five), 21 connect, 22 registration
-- page, 23 recharge page, 24 exit, 30 a text line, 1986 the radio of the last server used.
-- Pictures (g_GUIRes): serverlist_bk.png, button.png, tab.png (four 96 x 28 states).
-- Needs Global.lua.

-- The cell every tab takes copies (made once).
local kTabCell = GUI_Rect(0, 0, 383, 27)

-- The group tabs' captions by id: all servers, then the groups 0, 1, 3 and 2 (the dialog
-- captions and places the tabs 15 and 16 itself).
local kTabCaptions = {[10] = "全部服务器", [11] = "第一组", [12] = "第二组", [13] = "第四组", [14] = "第三组"}

-- A group tab and its caption above it (id + 40): centred in the tab's 96 pixels (the width's
-- text "60" is read as hexadecimal), its view the tab's width (a centred text's own view would
-- be its width from the left).
local function Tab(dialog, id, y)
  GUI_BoxPut("c", dialog, id, 12, y, NewRadioButton, g_GUIRes .. "tab.png", kTabCell)
  if not kTabCaptions[id] then return end
  local caption = GUI_BoxText(dialog, id + 40, 12, y + 7, 60)
  caption:SetXML("<Root><div Algin = Center><char>" .. kTabCaptions[id] .. "</char></div></Root>", 0, 1, 0)
  caption:SetClip(0, 0, 96, 16)
end

function ServerList_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_ServerList()
  dialog:Create(g_GUIRes .. "serverlist_bk.png", Mgr.I_SERVERLIST, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 659, 419))
  dialog:SetPos(70, 90)
  dialog:SetLock(6)

  local list = NewCooking()
  list:Create(0, wnd)
  list:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%x", 507))
  list:SetPos(130, 60)
  dialog:Push(0, list)
  GUI_BoxText(dialog, 3, 130, 345, 500):Show(0)
  for i = 0, 4 do Tab(dialog, 10 + i, 55 + 32 * i) end
  Tab(dialog, 15, 119)
  Tab(dialog, 16, 151)
  GUI_BoxButton(dialog, 21, 490, 385, 1):SetText("连接", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 22, 130, 385, 1):SetText("注册账号", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 23, 250, 385, 1):SetText("账号充值", 4, 4294967295, g_Font, 12)
  GUI_BoxButton(dialog, 24, 670, 470, 1):SetText("退出游戏", 4, 4294967295, g_Font, 12)
  GUI_BoxPut("t", dialog, 30, 12, 20, 128)

  GUI_BoxPut("c", dialog, 1986, 130, 20, NewRadioButton, g_GUIRes .. "tab.png", kTabCell)
  dialog:Show(0)
  return dialog
end
