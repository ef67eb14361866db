-- The login dialog (Mgr.I_LOGIN), laid out for an 800 x 600 screen: 0 the account edit,
-- 1 the password edit (asterisks), 2 log in, 3 remember the account, 5 the reset-link line,
-- 6 and 7 the Caps Lock bubble (frame and text, hidden), 101 to 103 the account pages,
-- 104 exit, 105 back to the server list, 201 the line kept at the bottom centre.
-- Pictures (g_GUIRes): login_bk.png, button.png (four 40 x 20 states), check.png (four
-- 16 x 16 states). Needs Global.lua.

local function Button(dialog, id, x, y, caption)
  local button = GUI_BoxButton(dialog, id, x, y, 1)
  if caption then button:SetText(caption, 4, 4294967295, g_Font, 12) end
  return button
end

-- A label of the dialog's font at its place (ids 300 and up, which the code does not use).
local function Label(dialog, id, x, y, width, text)
  GUI_BoxText(dialog, id, x, y, width):SetXML("<Root><div><char Color = ffe8c060>" .. text .. "</char></div></Root>", 0, 1, 0)
end

function Login_Main()
  local wnd = g_RXGUI_HWND
  local dialog = CVLMClient_GUI_Login()
  dialog:Create(g_GUIRes .. "login_bk.png", Mgr.I_LOGIN, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 299, 179))
  dialog:SetPos(250, 380)
  dialog:SetLock(5) -- centred across, the distance to the bottom kept

  GUI_BoxPuts(dialog, [[
    e 0 90 24 150 0 32
    e 1 90 54 150 1 32]])
  Button(dialog, 2, 110, 110, "登录")
  Label(dialog, 300, 40, 26, 48, "账号")
  Label(dialog, 301, 40, 56, 48, "密码")
  Label(dialog, 302, 110, 85, 80, "记住账号")

  GUI_BoxPut("c", dialog, 3, 90, 84, NewCheckBox, g_GUIRes .. "check.png", GUI_Rect(0, 0, 63, 15))

  GUI_BoxPut("t", dialog, 5, 20, 144, 200)

  -- The bubble's frame: the nine pieces of bubble.png (8-pixel corners and edges).
  local bubble = NewMerge()
  bubble:Create(GUI_FrameMarkup(g_GUIRes .. "bubble.png", 32, 32, 8), 6, wnd)
  bubble:ChangeMergeImage(120, 24, 1)
  dialog:Push(6, bubble)
  bubble:Show(0)
  GUI_BoxText(dialog, 7, 0, 0, 512):Show(0)

  Button(dialog, 101, -230, 40, "注册账号")
  Button(dialog, 102, -230, 70, "找回密码")
  Button(dialog, 103, -230, 100, "账号充值")
  Button(dialog, 104, 440, 150, "退出游戏")
  Button(dialog, 105, 440, 120, "返回")
  GUI_BoxPut("t", dialog, 201, 50, 196, 200)
  dialog:Show(0)
  return dialog
end
