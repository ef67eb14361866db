-- The quick-purchase dialog (text 1, buy 2, cancel 3) and the shop rows of its kinds.
function BuyRMBShopItem_Main()
  return GUI_Box(function() return NewClientDlg(Mgr.I_BUYRMBSHOPITEM) end, Mgr.I_BUYRMBSHOPITEM, 300, 160, 2)
end

function BuyRMBShopItemHelp()
  SetType2ShopIndex(0, 1)
end
