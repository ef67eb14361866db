// The character window on a window built by hand: the attribute colours against the base
// values, the elixir tips' range, and the slot operations' refusals of slots past the worn
// ones.
#include <gtest/gtest.h>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_EquipBag.h"

TEST(CharacterWindow, AttributeColoursAgainstTheBase) {
  struct Case {
    DWORD base, value;
    const wchar_t* colour;
  };
  const Case cases[] = {{50, 50, L"ffffffff"}, {50, 49, L"ffff0000"}, {50, 51, L"ff00ff00"}, {0, 0, L"ffffffff"}};
  for (const Case& c : cases) EXPECT_EQ(CVLMClient_GUI_EquipBag::GetCompareColor(c.base, c.value), c.colour) << c.value;
}

TEST(CharacterWindow, ElixirTipsOnlyForTheFiveRows) {
  for (WORD id : {WORD(0), WORD(9999), WORD(10005), WORD(65535)})
    EXPECT_EQ(CVLMClient_GUI_EquipBag::GetElixirTipText(0, 10, id), L"") << id;
}

TEST(CharacterWindow, SlotsPastTheWornOnesAreIgnored) {
  CVLMClient_GUI_EquipBag wnd;
  wnd.SetID(100);
  auto* button = RX_NEW(CRXGUI_Button, 1);
  button->CRXGUI_Control::Create(nullptr, 115, 0);
  wnd.Push(115, button);
  EXPECT_EQ(wnd.GetSlotButton(15), nullptr);  // control 115 names no slot
  EXPECT_EQ(wnd.GetSlotIcon(200), nullptr);
  wnd.ClearSlot(15);
  wnd.SetItem(static_cast<BYTE>(15), 501002u);
  wnd.SetItem(nullptr, 1);
  for (DWORD type : wnd.m_dwSlotType) EXPECT_EQ(type, 0u);
  EXPECT_EQ(wnd.m_SlotEffects.size(), 15u);
}
