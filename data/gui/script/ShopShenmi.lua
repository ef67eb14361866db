-- ShopShenmi.lua: hand-written; the in-game chain calls VIPShop_Main and ShopShenmi_Main.
-- The VIP shop (dialog 9970): twelve goods a page in two columns of six; goods slot n (0-11):
-- its slot picture 4001 + n, icon 1001 + n, the button 1 + n over them (its caption the count),
-- the name and price text 2001 + n beside it; previous page 21, page text 80, next page 22,
-- repair one 23, repair all 24, close 3500.
-- The mystery shop (dialog 2110): six offers in two columns of three; offer n (0-5): its slot
-- picture 4000 + n, icon 1000 + n, the count text 2100 + n over the icon, the button n over
-- them, the name and total price text 2000 + n (130 x 60) beside it; close 80, the countdown
-- text 81 (325 wide), renew 82.
-- Controls are drawn in the order of the keys they are pushed under.

local kCell = 36
local kSlotSize = 34

local function Label(dialog, id, x, y, width, height, markup, key)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(key or id, text)
  return text
end

-- A slot: the picture, the icon (hidden until filled) and the clear button over them.
local function Slot(dialog, key, button, icon, id, x, y)
  local kClearCell = GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33)
  local back = NewImageList()
  back:Create(g_GUIRes .. "slot.png", 64, 64, kSlotSize, kSlotSize, 0, id, g_RXGUI_HWND)
  back:SetFrame(5)
  back:SetPos(x, y)
  dialog:Push(key, back)
  local image = NewImageList()
  image:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, icon, g_RXGUI_HWND)
  image:SetPos(x + 1, y + 1)
  image:Show(0)
  dialog:Push(key + 100, image)
  local slot = NewDButton()
  slot:Create(g_GUIRes .. "slot.png", button, g_RXGUI_HWND)
  slot:SetSub(kClearCell, 1)
  slot:SetPos(x, y)
  slot:SetCanDrag(0)
  dialog:Push(key + 300, slot)
end

local function Title(dialog, x, caption)
  Label(dialog, 9999, x, 6, 120, 20, "<Root><div Algin = Center><char>" .. caption .. "</char></div></Root>", 9999)
end

function VIPShop_Main()
  local dialog = GUI_ChainDialog(CVLMClient_GUI_VIPShop(), 9970, 190, 70, 310, 360, 6)
  Title(dialog, 95, "VIP商店")
  for n = 0, 11 do
    local x = 12 + (n % 2) * 150
    local y = 30 + ((n - n % 2) / 2) * 44
    Slot(dialog, 10000 + n, 1 + n, 1001 + n, 4001 + n, x, y)
    Label(dialog, 2001 + n, x + kCell + 2, y, 100, 40, "", 11000 + n):Show(0)
  end
  local paging = 30 + 6 * 44 + 2
  GUI_Caption(GUI_ChainButton(dialog, 21, 12, paging), "上一页")
  Label(dialog, 80, 128, paging + 2, 50, 15, "<Root><div Algin = Center><char>1/1</char></div></Root>")
  GUI_Caption(GUI_ChainButton(dialog, 22, 238, paging), "下一页")
  local row = paging + 28
  GUI_Caption(GUI_ChainButton(dialog, 23, 12, row), "修理")
  GUI_Caption(GUI_ChainButton(dialog, 24, 76, row), "全部修理")
  GUI_Caption(GUI_ChainButton(dialog, 3500, 238, row), "关闭")
  dialog:Show(0)
  return dialog
end

function ShopShenmi_Main()
  local dialog = GUI_ChainDialog(NewShopShenmi(), 2110, 150, 90, 350, 330, 6)
  Title(dialog, 115, "神秘商店")
  for n = 0, 5 do
    local x = 12 + (n % 2) * 170
    local y = 32 + ((n - n % 2) / 2) * 68
    Slot(dialog, 10000 + n, n, 1000 + n, 4000 + n, x, y)
    local count = Label(dialog, 2100 + n, x + 1, y + 2, 32, 30, "", 10200 + n)
    count:Show(0)
    Label(dialog, 2000 + n, x + kCell, y, 130, 60, "", 11000 + n):Show(0)
  end
  Label(dialog, 81, 12, 32 + 3 * 68 + 4, 325, 40, "", 81)
  local row = 32 + 3 * 68 + 48
  GUI_Caption(GUI_ChainButton(dialog, 82, 12, row), "刷新")
  GUI_Caption(GUI_ChainButton(dialog, 80, 278, row), "关闭")
  dialog:Show(0)
  return dialog
end
