-- An example dialog of the script host (id 100; the host's tests and benchmarks build it
-- with Login_Main): a framed panel behind the account and password boxes, a notice view
-- with its scroll bar, a volume slider and the login button. Control ids:
-- 1 password, 2 account, 3 login button, 4 notice, 5 volume, 6 panel.
-- Pictures (g_GUIRes): login_bk.png 160 x 120 background; frame.png nine 8 x 8 pieces in its top-left 24 x 24;
-- button.png 160 x 20, four 40 x 20 states side by side; scroll.png 40 x 30, the scroll
-- buttons' four 10 x 10 states (up in the first row, down in the second) and the thumb
-- in the third; track.png, the tracks' picture; slider.png 8 x 8, the volume thumb.
-- Needs Global.lua.

local function Edit(id, x, y, style)
  local edit = NewEdit()
  edit:Create(id, g_RXGUI_HWND)
  edit:SetDefault(g_Font, 12, "FFFFFFFF", "116")
  edit:SetStyle(style, 1)
  edit:SetLimit(16, 1)
  edit:SetClip(0, 0, 116, 16)
  edit:SetPos(x, y)
  return edit
end

local function Notice()
  local wnd = g_RXGUI_HWND
  local notice = NewRich()
  notice:SetShowType(1)
  local bar = notice.m_ScrollBar
  local up = bar:GetButton(0)
  up:Create(g_GUIRes .. "scroll.png", 41, wnd)
  up:SetSub(GUI_Rect(0, 0, 39, 9), 1)
  local down = bar:GetButton(1)
  down:Create(g_GUIRes .. "scroll.png", 42, wnd)
  down:SetSub(GUI_Rect(0, 10, 39, 19), 1)
  local thumb = bar.m_Slider
  thumb:Create(g_GUIRes .. "scroll.png", 43, wnd)
  thumb:SetSub(GUI_Rect(0, 20, 9, 29))
  thumb:SetHV(0)
  thumb.m_BKImage:Create(g_GUIRes .. "track.png", 10, 20, 44, wnd)
  bar:SetMoveOffset(12)
  notice.m_Cooking:Create(45, wnd)
  notice.m_Cooking:SetDefault(g_Font, 12, "FFE0E0E0", "100")
  notice.m_Cooking:SetXML("<Root><div><char>Welcome back.</char></div></Root>", 0, 1, 0)
  notice:SetSize(100, 20)
  notice:SetID(4)
  notice:SetPos(10, 50)
  return notice
end

function Login_Main()
  local wnd = g_RXGUI_HWND
  local dialog = NewDialog()
  dialog:Create(g_GUIRes .. "login_bk.png", 100, wnd)
  dialog:SetOneSub(0, GUI_Rect(0, 0, 159, 119))
  dialog:SetPos(40, 30)
  dialog:Draged(1)
  dialog:SetLock(6) -- centred when the screen changes size

  local panel = NewMerge()
  panel:Create(GUI_FramePieces(g_GUIRes .. "frame.png"), 6, wnd)
  panel:ChangeMergeImage(140, 44, 1)
  panel:SetPos(10, 6)
  dialog:PushBKControl(1, panel)

  dialog:Push(2, Edit(2, 18, 10, 0))
  dialog:Push(1, Edit(1, 18, 30, 1)) -- password: shown as asterisks

  dialog:Push(4, Notice())

  local volume = NewSlider()
  volume:Create(g_GUIRes .. "slider.png", 5, wnd)
  volume:SetHV(1)
  volume:SetSub(GUI_Rect(0, 0, 7, 7))
  volume.m_BKImage:Create(g_GUIRes .. "track.png", 60, 8, 0, wnd)
  volume:SetRange(0, 100)
  volume:SetPos(10, 96)
  dialog:Push(5, volume)

  local login = NewButton()
  login:Create(g_GUIRes .. "button.png", 3, wnd)
  login:SetSub(GUI_Rect(0, 0, 159, 19), 1)
  login:SetText("Login", 0, 4294967295, g_Font, 12)
  login:SetPos(110, 96)
  dialog:Push(3, login)
  return dialog
end
