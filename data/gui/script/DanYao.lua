-- DanYao.lua: the elixir window (dialog 8700; the chain makes the inspected player's 8710 from
-- it too), hand-written; DanYao_Main builds it through NewDanYao. Tabs 400-404 (the five
-- attributes); six grade rows of 2 3 4 5 6 7 slots (slot n: button n, icon 200 + n, usable
-- mark 300 + n); the completion texts 410-414, the bonus 415, the free-take note 420; buttons
-- 417 (advance), 419 (free take), 416 (close).

I_DANYAO = 8700
I_DANYAOOTHER = 8710

local function DanText(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup or "", 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

local kDanTabs = {"力量", "智力", "敏捷", "精神", "体质"}
local kDanSizes = {2, 3, 4, 5, 6, 7}

function DanYao_Main()
  local dialog = GUI_ChainDialog(NewDanYao(), I_DANYAO, 180, 80, 440, 440, 6)
  DanText(dialog, 1000, 170, 6, 100, 20, "<Root><div Algin = Center><char>丹药</char></div></Root>")
  for i = 0, 4 do
    GUI_ChainRadio(dialog, 400 + i, 14 + i * 64, 30)
    DanText(dialog, 1010 + i, 26 + i * 64, 33, 40, 20, "<Root><div Algin = Left><char>" .. kDanTabs[i + 1] .. "</char></div></Root>")
  end
  local slot = 0
  for g = 1, 6 do
    local y = 62 + (g - 1) * 44
    DanText(dialog, 1020 + g, 14, y + 10, 40, 20, "<Root><div Algin = Left><char>" .. g .. "品</char></div></Root>")
    for i = 0, kDanSizes[g] - 1 do
      local x = 56 + i * 40
      local frame = NewImageList()
      frame:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, 1100 + slot, g_RXGUI_HWND)
      frame:SetFrame(5)
      frame:SetPos(x, y)
      dialog:Push(1100 + slot, frame)
      local icon = NewImageList()
      icon:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, 200 + slot, g_RXGUI_HWND)
      icon:SetPos(x + 1, y + 1)
      icon:Show(0)
      dialog:Push(1200 + slot, icon)
      local mark = NewImage()
      mark:Create(g_GUIRes .. "slot.png", 34, 34, 300 + slot, g_RXGUI_HWND)
      mark:SetSub(GUI_Rect(0, 64, 33, 97), 1)
      mark:SetPos(x, y)
      mark:Show(0)
      dialog:Push(1300 + slot, mark)
      local button = NewButton()
      button:Create(g_GUIRes .. "slot.png", slot, g_RXGUI_HWND)
      button:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
      button:SetPos(x, y)
      dialog:Push(1400 + slot, button)
      slot = slot + 1
    end
  end
  for i = 0, 4 do
    DanText(dialog, 410 + i, 14 + i * 84, 330, 80, 24)
  end
  DanText(dialog, 415, 150, 356, 140, 40)
  DanText(dialog, 420, 14, 380, 255, 40)
  GUI_Caption(GUI_ChainButton(dialog, 417, 290, 356), "进阶")
  GUI_Caption(GUI_ChainButton(dialog, 419, 290, 400), "免费服用")
  GUI_Caption(GUI_ChainButton(dialog, 416, 366, 400), "关闭")
  dialog:Show(0)
  return dialog
end
