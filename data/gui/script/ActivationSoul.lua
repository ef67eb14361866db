-- ActivationSoul.lua: the soul activation window (dialog 9953), hand-written; the in-game chain
-- calls ActivationSoul_Main. Class radios 1-4 with portraits 10-13, the description 6, the
-- pictures 7 (second soul) and 8 (third), confirm 5, close 0.

I_ACTIVATIONSOUL = 9953

local function ActText(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup or "", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

local kActClasses = {"琼华", "仙灵", "暗影", "鬼舞"}

function ActivationSoul_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_ActivationSoul(), I_ACTIVATIONSOUL, 220, 110, 380, 330, 6)
  ActText(dialog, 20, 140, 6, 100, 20, "<Root><div Algin = Center><char>元神激活</char></div></Root>")
  for k = 1, 4 do
    local x = 20 + (k - 1) * 88
    local portrait = NewImage()
    portrait:Create(g_GUIRes .. "slot.png", 50, 50, 9 + k, g_RXGUI_HWND)
    portrait:SetSub(GUI_Rect(0, 64, 49, 113), 1)
    portrait:SetPos(x + 5, 36)
    dialog:Push(9 + k, portrait)
    GUI_ChainRadio(dialog, k, x, 92)
    ActText(dialog, 30 + k, x + 10, 95, 50, 20, "<Root><div Algin = Left><char>" .. kActClasses[k] .. "</char></div></Root>")
  end
  ActText(dialog, 6, 20, 124, 340, 140)
  for n = 7, 8 do
    local picture = NewImage()
    picture:Create(g_GUIRes .. "slot.png", 40, 20, n, g_RXGUI_HWND)
    picture:SetSub(GUI_Rect(128, 64, 167, 83), 1)
    picture:SetPos(300, 6)
    picture:Show(0)
    dialog:Push(n, picture)
  end
  GUI_Caption(GUI_ChainButton(dialog, 5, 90, 290), "确定")
  GUI_Caption(GUI_ChainButton(dialog, 0, 230, 290), "关闭")
  dialog:Show(0)
  return dialog
end
