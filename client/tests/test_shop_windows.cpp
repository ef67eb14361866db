// The shop, VIP shop, mystery shop and warehouse windows as the in-game chain makes them from
// their scripts: every control the windows address exists with its kind, and each slot's
// button lies over its icon (drawn after it and asked for the mouse first).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLClient_World.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_VIPShop.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Shop.h"

namespace {

enum ShopWndKind { SHOPWND_BUTTON, SHOPWND_DRAG, SHOPWND_RADIO, SHOPWND_ICON, SHOPWND_TEXT };

struct ShopWndRange {
  WORD first, last;
  ShopWndKind kind;
};

bool ShopWndIsKind(CRXGUI_Control* c, ShopWndKind kind) {
  switch (kind) {
    case SHOPWND_BUTTON: return dynamic_cast<CRXGUI_Button*>(c) != nullptr;
    case SHOPWND_DRAG: return dynamic_cast<CRXGUI_DButton*>(c) != nullptr;
    case SHOPWND_RADIO: return dynamic_cast<CRXGUI_RadioButton*>(c) != nullptr;
    case SHOPWND_ICON: return dynamic_cast<CRXGUI_ImageList*>(c) != nullptr;
    case SHOPWND_TEXT: return dynamic_cast<CRXGUI_Cooking*>(c) != nullptr;
  }
  return false;
}

long long ShopWndKeyOf(CRXGUI_Dialog& dialog, CRXGUI_Control* control) {
  for (const auto& entry : dialog.m_mapControl)
    if (entry.second == control) return entry.first;
  return -1;
}

void ShopWndExpect(CRXGUI_Dialog& dialog, const std::vector<ShopWndRange>& ranges) {
  for (const ShopWndRange& r : ranges)
    for (WORD id = r.first; id <= r.last; ++id) {
      CRXGUI_Control* c = dialog.Query(id);
      EXPECT_NE(c, nullptr) << "window " << dialog.m_wID << " control " << id;
      if (c != nullptr)
        EXPECT_TRUE(ShopWndIsKind(c, r.kind)) << "window " << dialog.m_wID << " control " << id << " is " << typeid(*c).name();
    }
}

// Button first + n lies over icon icon + n for n below count.
void ShopWndExpectOver(CRXGUI_Dialog& dialog, WORD button, WORD icon, WORD count) {
  for (WORD n = 0; n < count; ++n)
    EXPECT_GT(ShopWndKeyOf(dialog, dialog.Query(button + n)), ShopWndKeyOf(dialog, dialog.Query(icon + n)))
        << "window " << dialog.m_wID << " slot " << n;
}

// The characters a text lays out.
size_t ShopWndChars(CRXGUI_Control* control) {
  size_t n = 0;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(control);
  if (text == nullptr) return 0;
  for (CRXGUI_Cooking_Line* l = text->m_Lines.Head(); l != nullptr; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) ++n;
  return n;
}

class ShopWindows : public vlt::World {};

}  // namespace

TEST_F(ShopWindows, TheScriptsMakeEveryControlTheWindowsAddress) {
  CVLMClient_GUI_Shop* shop = chain().m_pShop;
  CVLMClient_GUI_VIPShop* vip = chain().m_pVIPShop;
  CVLMClient_GUI_ShopShenmi* mystery = chain().m_pShopShenmi;
  CVLMClient_GUI_Storage* storage = chain().m_pStorage;
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(vip, nullptr);
  ASSERT_NE(mystery, nullptr);
  ASSERT_NE(storage, nullptr);
  // The NPC shop and the VIP shop share the goods slots, paging and repair buttons.
  const std::vector<ShopWndRange> goods = {{1, 12, SHOPWND_BUTTON},    {1001, 1012, SHOPWND_ICON}, {2001, 2012, SHOPWND_TEXT},
                                           {21, 24, SHOPWND_BUTTON},   {80, 80, SHOPWND_TEXT},     {3500, 3500, SHOPWND_BUTTON}};
  for (CRXGUI_Dialog* w : {static_cast<CRXGUI_Dialog*>(shop), static_cast<CRXGUI_Dialog*>(vip)}) {
    ShopWndExpect(*w, goods);
    ShopWndExpectOver(*w, 1, 1001, 12);
    EXPECT_EQ(w->m_bShow, 0);
  }
  ShopWndExpect(*shop, {{3000, 3003, SHOPWND_BUTTON}, {1050, 1053, SHOPWND_ICON}});
  ShopWndExpectOver(*shop, 3000, 1050, 4);
  EXPECT_EQ(shop->m_wID, 2100);
  EXPECT_EQ(vip->m_wID, 9970);
  // The mystery shop: offer buttons 0-5 over their icons, counts and texts; close, countdown
  // and renew.
  ShopWndExpect(*mystery, {{0, 5, SHOPWND_BUTTON},
                           {1000, 1005, SHOPWND_ICON},
                           {2000, 2005, SHOPWND_TEXT},
                           {2100, 2105, SHOPWND_TEXT},
                           {80, 80, SHOPWND_BUTTON},
                           {81, 81, SHOPWND_TEXT},
                           {82, 82, SHOPWND_BUTTON}});
  ShopWndExpectOver(*mystery, 0, 1000, 6);
  EXPECT_EQ(mystery->m_wID, 2110);
  EXPECT_EQ(mystery->m_bShow, 0);
  // The warehouse: 84 slots of dragable buttons over their icons, counts, frames and
  // backgrounds; the page radios (the first checked), its three buttons, the money buttons
  // and the money kept.
  ShopWndExpect(*storage, {{1, 84, SHOPWND_DRAG},
                           {1001, 1084, SHOPWND_ICON},
                           {2001, 2084, SHOPWND_TEXT},
                           {3001, 3084, SHOPWND_ICON},
                           {601, 684, SHOPWND_ICON},
                           {500, 502, SHOPWND_RADIO},
                           {3500, 3500, SHOPWND_BUTTON},
                           {3600, 3600, SHOPWND_BUTTON},
                           {3800, 3800, SHOPWND_BUTTON},
                           {3700, 3701, SHOPWND_BUTTON},
                           {3702, 3702, SHOPWND_TEXT}});
  ShopWndExpectOver(*storage, 1, 1001, 84);
  ShopWndExpectOver(*storage, 1, 2001, 84);
  EXPECT_EQ(storage->m_wID, 2000);
  EXPECT_EQ(storage->m_nPageRadio, 500u);
}

// The mystery shop's countdown line is laid out in its text: "距离下次免费刷新还有：" and the
// clock, 11 + 8 characters.
TEST_F(ShopWindows, TheMysteryCountdownLineIsLaidOut) {
  CVLMClient_GUI_ShopShenmi* mystery = chain().m_pShopShenmi;
  ASSERT_NE(mystery, nullptr);
  g.m_pHero->m_Shop.m_dwRefresh = 3661;
  mystery->Show(1);
  mystery->RefreshCountdown();
  CRXGUI_Control* line = mystery->Query(CVLMClient_GUI_ShopShenmi::msc_wCountdown);
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->m_bShow, 0);
  EXPECT_EQ(ShopWndChars(line), 19u);
  mystery->Show(0);
}
