-- BuyRMBShopItem.lua: the quick purchase (Mgr.I_BUYRMBSHOPITEM, a dialog of the modal chain),
-- hand-written; the modal chain calls BuyRMBShopItem_Main, then BuyRMBShopItemHelp for the
-- item each kind of request offers. Close 0, buy 1, count down 2, count up 3, count text 4,
-- icon 5 (64 x 64), help text 6, total text 7, name text 8. Pictures (g_GUIRes): box.png,
-- button.png, slot.png. Needs Global.lua.

function BuyRMBShopItem_Main()
  local id = Mgr.I_BUYRMBSHOPITEM
  local dialog = GUI_EmptyBox(function() return NewClientDlg(id) end, id, 320, 330)
  GUI_CaptionText(dialog, 9, 320, "<Root><div Algin = Center><char Stroke = ff1c1c1c>快速购买</char></div></Root>"):SetPos(0, 8)
  GUI_Caption(GUI_ChainButton(dialog, 0, 254, 6), "关闭")
  local icon = NewImageList()
  icon:Create(g_GUIRes .. "slot.png", 64, 64, 64, 64, 0, 5, g_RXGUI_HWND)
  icon:SetPos(20, 36)
  dialog:Push(5, icon)
  GUI_BoxText(dialog, 8, 96, 56, 200)
  GUI_BoxText(dialog, 6, 10, 110, 300)
  GUI_Caption(GUI_ChainButton(dialog, 2, 40, 236), "－")
  GUI_BoxText(dialog, 4, 110, 240, 100)
  GUI_Caption(GUI_ChainButton(dialog, 3, 220, 236), "＋")
  GUI_BoxText(dialog, 7, 50, 266, 220)
  GUI_Caption(GUI_ChainButton(dialog, 1, 130, 296), "购买")
  dialog:Show(0)
  return dialog
end

-- The item each kind of request offers (kind, item type id); a kind left out offers nothing.
-- The demo world's mall sells the potion.
function BuyRMBShopItemHelp()
  SetType2ShopIndex(1, 301001)
end
