// The character windows and the inspect panel as the in-game chain makes them from their
// script: every control the windows address exists with its kind, each slot's button lies over
// its icon, and the attribute page shows the hero's values coloured against its base row.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLClient_World.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Login.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_Modal.h"
#include "VLMClient_GUI_WatchEquipAll.h"
#include "VLMClient_GUI_WatchOther.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_WatchSoul.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_MingGe.h"
#include <cstring>
#include <list>

namespace {

enum Kind { BUTTON, DRAG_BUTTON, CHECK, RADIO, ICON, TEXT, ANY };

struct Range {
  WORD first, last;
  Kind kind;
};

bool IsKind(CRXGUI_Control* c, Kind kind) {
  switch (kind) {
    case BUTTON: return dynamic_cast<CRXGUI_Button*>(c) != nullptr;
    case DRAG_BUTTON: return dynamic_cast<CRXGUI_DButton*>(c) != nullptr;
    case CHECK: return dynamic_cast<CRXGUI_CheckBox*>(c) != nullptr && dynamic_cast<CRXGUI_RadioButton*>(c) == nullptr;
    case RADIO: return dynamic_cast<CRXGUI_RadioButton*>(c) != nullptr;
    case ICON: return dynamic_cast<CRXGUI_ImageList*>(c) != nullptr;
    case TEXT: return dynamic_cast<CRXGUI_Cooking*>(c) != nullptr;
    default: return c != nullptr;
  }
}

void ExpectControls(CRXGUI_Dialog& dialog, const std::vector<Range>& ranges) {
  for (const Range& r : ranges)
    for (WORD id = r.first; id <= r.last; ++id) {
      CRXGUI_Control* c = dialog.Query(id);
      EXPECT_NE(c, nullptr) << "window " << dialog.m_wID << " control " << id;
      if (c != nullptr) {
        EXPECT_TRUE(IsKind(c, r.kind)) << "window " << dialog.m_wID << " control " << id << " is " << typeid(*c).name();
      }
    }
}

// The control's place in the drawing order (its key), or -1.
long long KeyOf(CRXGUI_Dialog& dialog, CRXGUI_Control* control) {
  for (const auto& entry : dialog.m_mapControl)
    if (entry.second == control) return entry.first;
  return -1;
}

// The colours of the characters a text lays out, in order.
std::vector<DWORD> CharColours(CRXGUI_Control* control) {
  std::vector<DWORD> colours;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(control);
  if (text == nullptr) return colours;
  for (CRXGUI_Cooking_Line* l = text->m_Lines.Head(); l != nullptr; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
      CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
      if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR)
        colours.push_back(static_cast<CRXGUI_Cooking_Char*>(e)->m_dwColorNormal);
    }
  return colours;
}

std::vector<std::string>& WatchSent() {
  static std::vector<std::string> s_Sent;
  return s_Sent;
}
void WatchTrace(const CRXNetwork_Parser_Msg* pMsg) {
  const char* p = reinterpret_cast<const char*>(pMsg);
  WatchSent().emplace_back(p, p + pMsg->m_wLength);
}

class CharacterWindows : public vlt::World {
protected:
  void TearDown() override {
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    World::TearDown();
  }
};

}  // namespace

TEST_F(CharacterWindows, TheScriptMakesEveryControlTheWindowsAddress) {
  const std::vector<Range> character = {
      {100, 114, DRAG_BUTTON}, {1000, 1014, ICON},   {2000, 2014, ICON},   {3000, 3014, ANY},    {4000, 4014, ICON},
      {19, 24, TEXT},          {25, 29, TEXT},       {30, 36, TEXT},       {44, 46, TEXT},       {47, 49, TEXT},
      {50, 51, TEXT},          {80, 89, TEXT},       {7000, 7001, TEXT},   {5100, 5107, TEXT},   {5200, 5207, TEXT},
      {5000, 5007, BUTTON},    {10000, 10004, BUTTON}, {37, 37, BUTTON},   {39, 39, BUTTON},     {42, 43, BUTTON},
      {60, 62, BUTTON},        {10012, 10012, BUTTON}, {70, 71, CHECK},    {74, 74, CHECK},      {72, 73, ANY},
      {75, 75, ANY},           {77, 78, ANY},        {10010, 10011, RADIO}};
  ASSERT_NE(chain().m_pEquipBag, nullptr);
  ASSERT_NE(chain().m_pWatchEquipAll, nullptr);
  for (CRXGUI_Dialog* w : {static_cast<CRXGUI_Dialog*>(chain().m_pEquipBag), static_cast<CRXGUI_Dialog*>(chain().m_pWatchEquipAll)}) {
    ExpectControls(*w, character);
    // Each slot's button is drawn over its icon and asked for the mouse first.
    for (WORD n = 0; n < 15; ++n)
      EXPECT_GT(KeyOf(*w, w->Query(100 + n)), KeyOf(*w, w->Query(1000 + n))) << "slot " << n;
  }
  // The own window hides the fight power's caption and place; the page starts on radio 10010.
  EXPECT_EQ(chain().m_pEquipBag->Query(77)->m_bShow, 0);
  EXPECT_EQ(chain().m_pEquipBag->Query(78)->m_bShow, 0);
  EXPECT_EQ(chain().m_pWatchEquipAll->Query(78)->m_bShow, 1);
  // The elixir labels written once: "力量丹" is three characters.
  EXPECT_EQ(CharColours(chain().m_pEquipBag->Query(85)).size(), 3u);

  const std::vector<Range> inspect = {{100, 114, BUTTON}, {1000, 1014, ICON}, {2000, 2014, TEXT}, {4000, 4014, ICON},
                                      {39, 39, BUTTON},   {42, 43, BUTTON},   {95, 95, TEXT},     {1, 1, ANY},
                                      {53, 53, ANY},      {79, 79, ANY},      {96, 96, ANY}};
  for (CVLMClient_GUI_WatchOther* w : {chain().m_pWatchOther, chain().m_pWatchOther2, chain().m_pWatchOther3}) {
    ASSERT_NE(w, nullptr);
    ExpectControls(*w, inspect);
    for (WORD n = 0; n < 15; ++n) EXPECT_GT(KeyOf(*w, w->Query(100 + n)), KeyOf(*w, w->Query(1000 + n))) << "slot " << n;
  }
}

// A primary attribute equal to its base is white, one point below red, one above green; the
// PK value 0 is white, 1 red; the ID line shows the hero's id. The level-up button is enabled
// by a full experience from level 10 on (the bubble's level kept once), and at level 9 or below
// the row's experience it stays disabled.
TEST_F(CharacterWindows, TheAttributePageShowsTheHeroAgainstItsBase) {
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_EquipBag& wnd = *chain().m_pEquipBag;
  hero.SetLevel(10);
  const CVLMCommon_Table_PlayerBase* base = hero.GetPlayerBase();
  ASSERT_NE(base, nullptr);
  const WORD controls[5] = {20, 22, 21, 23, 24};
  const int offsets[5] = {0, -1, 1, 0, 1};
  const DWORD expected[5] = {0xffffffffu, 0xffff0000u, 0xff00ff00u, 0xffffffffu, 0xff00ff00u};
  for (int k = 0; k < 5; ++k) {
    const int b = base->m_wAttr[CVLMClient_GUI_EquipBag::msc_dwFirstPrimaryBase + k];
    hero.m_wOwnerB[k] = static_cast<WORD>(b == 0 && offsets[k] < 0 ? 0 : b + offsets[k]);
  }
  for (DWORD pk : {0u, 1u}) {
    SCOPED_TRACE(pk);
    hero.SetPK(pk);
    wnd.RefreshAttributes();
    for (int k = 0; k < 5; ++k) {
      const int b = base->m_wAttr[CVLMClient_GUI_EquipBag::msc_dwFirstPrimaryBase + k];
      if (b == 0 && offsets[k] < 0) continue;  // nothing lies below a base of 0
      const std::vector<DWORD> colours = CharColours(wnd.Query(controls[k]));
      ASSERT_EQ(colours.size(), std::to_string(hero.m_wOwnerB[k]).size()) << "attribute " << k;
      for (DWORD c : colours) EXPECT_EQ(c, expected[k]) << "attribute " << k;
      EXPECT_EQ(wnd.Query(controls[k])->m_bShow, 1);
    }
    const std::vector<DWORD> pkColours = CharColours(wnd.Query(45));
    ASSERT_EQ(pkColours.size(), 1u);
    EXPECT_EQ(pkColours[0], pk == 0 ? 0xffffffffu : 0xffff0000u);
  }
  const std::string id = "ID:" + std::to_string(VLM_GUID::GetID(hero.m_dwID)) + "-" + std::to_string(VLM_GUID::GetGSID(hero.m_dwID));
  EXPECT_EQ(CharColours(wnd.Query(30)).size(), id.size());

  // The level-up alert (the rows ask level x 100 experience).
  auto* levelUp = dynamic_cast<CRXGUI_Button*>(wnd.Query(37));
  ASSERT_NE(levelUp, nullptr);
  struct Case {
    WORD level;
    DWORD exp;
    int enabled;
    int bubbleLevel;
  };
  const Case cases[] = {{9, 900, 0, 0}, {10, 1000, 1, 10}, {10, 5000, 1, 10}, {10, 999, 0, 0}, {11, 1100, 1, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100000 + c.exp);
    hero.SetLevel(c.level);
    hero.SetExp(c.exp);
    ASSERT_NE(hero.GetPlayerBase(), nullptr);
    ASSERT_EQ(hero.GetPlayerBase()->m_dwExp, c.level * 100u);
    wnd.RefreshAttributes();
    EXPECT_EQ(levelUp->IsDisable() == 0 ? 1 : 0, c.enabled);
    EXPECT_EQ(wnd.m_BubbleLevel, c.bubbleLevel);
  }
}

// The inspect variant: the watched current soul's worn item in its slot, the own window's
// controls hidden, buttons 60 and 62 disabled; its slots take no drops or right clicks (nothing
// sent), button 61 asks for the watched player's elixirs (418 with the player's id), close hides.
TEST_F(CharacterWindows, TheWatchWindowShowsTheWatchedSoulAndOnlyAsksForItsElixirs) {
  CVLMClient_GUI_WatchEquipAll& wnd = *chain().m_pWatchEquipAll;
  CVLMClient_WatchSoul& watch = g.m_pHero->m_WatchSoul;
  CItem2Client r;
  r.Init(501001, 7001, 1, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  CVLMClient_Item* weapon = g.NewItem(&r);
  ASSERT_NE(weapon, nullptr);
  weapon->m_byPlaceKind = 11;
  watch.m_dwPlayerID = 0x00300042u;
  watch.m_byCurrent = 0;
  watch.m_Souls[0].m_dwTypeID = 100001;
  watch.m_Souls[0].m_pItems[11] = weapon;  // owned by the record now
  ASSERT_EQ(watch.GetCurrentSoul(), &watch.m_Souls[0]);
  wnd.ShowWatchedSoul();
  EXPECT_EQ(wnd.m_bShow, 1);
  EXPECT_EQ(wnd.m_dwSlotType[11], 501001u);
  EXPECT_EQ(wnd.Query(1011)->m_bShow, 1);
  for (WORD id : {37, 70, 71, 72, 73, 74, 75, 10012}) EXPECT_EQ(wnd.Query(id)->m_bShow, 0) << id;
  for (WORD id : {60, 62}) EXPECT_NE(dynamic_cast<CRXGUI_Button*>(wnd.Query(id))->IsDisable(), 0) << id;

  CVLMClient_Core_Global::ms_pfnSendTrace = WatchTrace;
  WatchSent().clear();
  auto command = [&](WORD id, WORD code) { return wnd.OnCommand(MAKEWPARAM(140, id), static_cast<long>(MAKELPARAM(0, code))); };
  for (WORD code : {1101, 1102, 1103, 1201}) EXPECT_EQ(command(111, code), 1);
  EXPECT_TRUE(WatchSent().empty());
  command(61, 1101);
  ASSERT_EQ(WatchSent().size(), 1u);
  EXPECT_EQ(WatchSent()[0], std::string("\xa2\x01\x08\x00\x42\x00\x30\x00", 8));
  command(39, 1101);
  EXPECT_EQ(wnd.m_bShow, 0);
  watch.m_Souls[0].Clear();
}

// The inspection answer fills the watch window's page: the primary attributes against the base
// row of the watched soul's class and the answer's level, the fight values, PK 1 in red; an
// answer one byte short changes nothing.
TEST_F(CharacterWindows, TheWatchWindowsPageComesFromTheInspectionAnswer) {
  CVLMClient_GUI_WatchEquipAll& wnd = *chain().m_pWatchEquipAll;
  CVLMClient_WatchSoul& watch = g.m_pHero->m_WatchSoul;
  watch.m_dwPlayerID = 0x00300042u;
  watch.m_byCurrent = 0;
  watch.m_Souls[0].m_dwTypeID = g.m_pHero->GetTypeID();
  const DWORD cls = CVLMCommon_Animal::SubSort(watch.m_Souls[0].m_dwTypeID);
  const CVLMCommon_Table_PlayerBase* base = CVLMCommon::m_TablePlayerBaseMgr.Query(cls, 12);
  ASSERT_NE(base, nullptr);
  auto answer = [&](size_t size) {
    vlt::Msg m(1);
    const int offsets[5] = {0, -1, 1, 0, 1};
    for (int k = 0; k < 5; ++k) {
      const DWORD v = base->m_wAttr[CVLMClient_GUI_EquipBag::msc_dwFirstPrimaryBase + k] + offsets[k];
      m.Put8(8 + 2 * k, v & 0xFF).Put8(9 + 2 * k, v >> 8);
    }
    m.Put32(32, 1234).Put8(48, 12).Put8(49, 0).Put8(50, 1);
    m.PadTo(51);
    return std::move(m.Cut(size));
  };
  vlt::Msg shortAnswer = answer(50);
  wnd.RefreshWatchedAttributes(shortAnswer.Get());
  EXPECT_EQ(wnd.Query(30)->m_bShow, 0);
  EXPECT_EQ(wnd.Query(20)->m_bShow, 0);
  vlt::Msg full = answer(51);
  wnd.RefreshWatchedAttributes(full.Get());
  const WORD controls[5] = {20, 22, 21, 23, 24};
  const DWORD expected[5] = {0xffffffffu, 0xffff0000u, 0xff00ff00u, 0xffffffffu, 0xff00ff00u};
  for (int k = 0; k < 5; ++k) {
    if (base->m_wAttr[CVLMClient_GUI_EquipBag::msc_dwFirstPrimaryBase + k] == 0 && k == 1) continue;
    const std::vector<DWORD> colours = CharColours(wnd.Query(controls[k]));
    ASSERT_FALSE(colours.empty()) << k;
    for (DWORD c : colours) EXPECT_EQ(c, expected[k]) << k;
  }
  EXPECT_EQ(CharColours(wnd.Query(7000)).size(), 4u);  // "1234"
  const std::vector<DWORD> pk = CharColours(wnd.Query(45));
  ASSERT_EQ(pk.size(), 1u);
  EXPECT_EQ(pk[0], 0xffff0000u);
  EXPECT_EQ(CharColours(wnd.Query(30)).size(), std::string("ID:66-3").size());
  watch.m_Souls[0].Clear();
}

// The blessing lines: worn equipment of grade 3 adds the first configured value, grade 4 the
// second (hundredths of a percent, divided down: 99 shows +0%); other grades add nothing.
TEST_F(CharacterWindows, TheBlessingLinesSumTheWornGradesThreeAndFour) {
  auto* row = dynamic_cast<CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(501001));
  ASSERT_NE(row, nullptr);
  const DWORD savedColour = row->m_dwColor;
  DWORD* values = CVLMCommon::m_TableConfig.m_dwValue81;
  const DWORD saved[2] = {values[0], values[1]};
  values[0] = 150;
  values[1] = 250;
  CItem2Client r;
  r.Init(501001, 7001, 1, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  CVLMClient_Item* items[CVLMClient_GUI_EquipBag::msc_bySlots] = {};
  for (BYTE slot : {0, 3, 11}) {
    items[slot] = g.NewItem(&r);
    ASSERT_NE(items[slot], nullptr);
  }
  struct Case {
    DWORD colour;
    DWORD sum3, sum4;
  };
  for (const Case& c : {Case{3, 450, 0}, Case{4, 0, 750}, Case{2, 0, 0}, Case{5, 0, 0}}) {
    row->m_dwColor = c.colour;
    DWORD sum3 = 1, sum4 = 1;
    CVLMClient_GUI_EquipBag::SumBlessing(items, sum3, sum4);
    EXPECT_EQ(sum3, c.sum3) << c.colour;
    EXPECT_EQ(sum4, c.sum4) << c.colour;
  }
  EXPECT_EQ(CVLMClient_GUI_EquipBag::GetBlessingText(3, 450),
            L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffc66def>无双祝福：全属性+4%</char></div></Root>");
  EXPECT_EQ(CVLMClient_GUI_EquipBag::GetBlessingText(4, 99),
            L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffff9600>传奇祝福：全属性+0%</char></div></Root>");
  // The own window writes both lines.
  CVLMClient_GUI_EquipBag& wnd = *chain().m_pEquipBag;
  wnd.RefreshBlessing();
  for (WORD id : {50, 51}) {
    EXPECT_EQ(wnd.Query(id)->m_bShow, 1) << id;
    EXPECT_FALSE(CharColours(wnd.Query(id)).empty()) << id;
  }
  for (CVLMClient_Item* item : items)
    if (item != nullptr) CVLMClient_Core_Global::DeleteClientItem(item);
  row->m_dwColor = savedColour;
  values[0] = saved[0];
  values[1] = saved[1];
}

// The own window's fate stars: the hero's open count shows 5000+i or the lock 5100+i; a worn
// star shows its name and level; an empty slot shows nothing.
TEST_F(CharacterWindows, TheOwnFateStarSlotsFollowTheHerosStars) {
  CVLMCommon_Table_MingGeMgr& t = CVLMCommon::m_TableMingGeMgr;
  const CVLMCommon_Table_MingGeMgr savedTable = t;
  t.m_vecRows.assign(2, CVLMCommon_Table_MingGe());
  t.m_vecRows[1].m_dwTypeID = 1;
  t.m_vecRows[1].m_dwLevel = 3;
  t.m_vecRows[1].m_wstrName = L"天星";
  CVLMClient_Hero& hero = *g.m_pHero;
  const BYTE savedOpen = hero.m_MingGe.m_byWornOpen;
  hero.m_MingGe.m_byWornOpen = 3;
  // The hero's first soul as the active one (the stars are the active soul's).
  CYuanShen2Client* const savedInfo = hero.m_YuanShen.GetCurrentSoulInfo();
  const DWORD savedIndex = hero.m_YuanShen.GetCurrentIndex();
  hero.m_YuanShen.SetCurrent(hero.m_YuanShen.GetSoulInfo(0), 0);
  ASSERT_NE(hero.m_YuanShen.GetCurrentSoul(), nullptr);
  CVLMClient_MingGe::STAR star;
  star.m_byKept[0] = 1;
  star.m_wID = 1;
  star.m_dwValue = 5;
  auto& kept = hero.m_YuanShen.GetCurrentSoul()->m_FateStars[1].m_byData;
  std::memcpy(kept, &star, sizeof star);
  ASSERT_NE(hero.m_MingGe.GetEquippedStar(1), nullptr);
  CVLMClient_GUI_EquipBag& wnd = *chain().m_pEquipBag;
  wnd.RefreshFateStars();
  for (WORD i = 0; i < 8; ++i) {
    EXPECT_EQ(wnd.Query(static_cast<WORD>(5000 + i))->m_bShow != 0, i < 3) << i;
    EXPECT_EQ(wnd.Query(static_cast<WORD>(5100 + i))->m_bShow != 0, i >= 3) << i;
  }
  // "天星" and "3级": four characters.
  EXPECT_EQ(CharColours(wnd.Query(5201)).size(), 4u);
  EXPECT_TRUE(CharColours(wnd.Query(5200)).empty());
  std::memset(kept, 0, sizeof kept);
  wnd.RefreshFateStars();
  EXPECT_TRUE(CharColours(wnd.Query(5201)).empty());
  hero.m_MingGe.m_byWornOpen = savedOpen;
  hero.m_YuanShen.SetCurrent(savedInfo, savedIndex);
  t = savedTable;
}

// A recorded inspection answer (G2C 246) through the game object: the watch record takes the
// soul, the inspect character window opens with its worn weapon, the elixir totals, the open
// fate-star slots of the answer with the known star's name, and the fight power in digits; a
// cut answer changes nothing.
TEST_F(CharacterWindows, TheInspectionAnswerOpensTheWatchWindow) {
  CVLMCommon_Table_MingGeMgr& t = CVLMCommon::m_TableMingGeMgr;
  const CVLMCommon_Table_MingGeMgr savedTable = t;
  t.m_vecRows.assign(2, CVLMCommon_Table_MingGe());
  t.m_vecRows[1].m_dwTypeID = 1;
  t.m_vecRows[1].m_dwLevel = 2;
  t.m_vecRows[1].m_wstrName = L"天星";
  CVLMClient_GUI_WatchEquipAll& wnd = *chain().m_pWatchEquipAll;
  CVLMClient_WatchSoul& watch = g.m_pHero->m_WatchSoul;
  auto answer = [&](size_t size) {
    vlt::Msg m(246);
    m.Put32(4, 0x00300042u).Put8(48, 12).Put8(51, 2).Put8(52, 1).Put8(53, 0);
    const size_t b = CVLMClient_WatchSoul::msc_dwHeaderSize;
    m.Put32(b + 1, g.m_pHero->GetTypeID()).Put32(b + 5, 1234);
    m.Put8(b + 9, 7).Put8(b + 11, 12);  // elixir totals 0 and 1
    m.Put8(b + 46, 1).Put8(b + 48, 99);  // star types of slots 0 (known) and 1 (no row)
    CItem2Client r;
    r.Init(501001, 7001, 1, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    m.PadTo(b + 62 + 11 * sizeof r);
    m.Raw(&r, sizeof r);
    m.PadTo(b + 3 * CVLMClient_WatchSoul::msc_dwBlockSize);
    return std::move(m.Cut(size));
  };
  wnd.Show(0);
  vlt::Msg cut = answer(CVLMClient_WatchSoul::msc_dwHeaderSize + 100);
  Send(cut);
  EXPECT_EQ(wnd.m_bShow, 0);
  EXPECT_EQ(watch.m_dwPlayerID, 0u);
  vlt::Msg full = answer(4335);
  Send(full);
  EXPECT_EQ(watch.m_dwPlayerID, 0x00300042u);
  EXPECT_EQ(wnd.m_bShow, 1);
  EXPECT_EQ(wnd.m_dwSlotType[11], 501001u);
  for (WORD i = 0; i < 8; ++i) {
    EXPECT_EQ(wnd.Query(static_cast<WORD>(5000 + i))->m_bShow != 0, i < 2) << i;
    EXPECT_EQ(wnd.Query(static_cast<WORD>(5100 + i))->m_bShow != 0, i >= 2) << i;
  }
  EXPECT_EQ(CharColours(wnd.Query(5200)).size(), 4u);  // "天星", "2级"
  EXPECT_TRUE(CharColours(wnd.Query(5201)).empty());
  EXPECT_EQ(CharColours(wnd.Query(80)).size(), 2u);  // "+7"
  EXPECT_EQ(CharColours(wnd.Query(81)).size(), 3u);  // "+12"
  EXPECT_EQ(wnd.m_PowerDigits, (std::list<BYTE>{1, 2, 3, 4}));
  EXPECT_EQ(CharColours(wnd.Query(30)).size(), std::string("ID:66-3").size());
  wnd.Show(0);
  for (CVLMClient_WatchSoul::CSoul& soul : watch.m_Souls) soul.Clear();
  t = savedTable;
}

// The soul page (radio 10011) stays closed below the second soul's level (configuration level
// list entry 12) while the hero's role entry marks it as not yet opened: the equipment page is
// selected again and text 16010 floats in red over the radio. Otherwise the character window
// hides and the avatar-souls window opens in its place.
TEST_F(CharacterWindows, TheSoulPageOpensFromTheSecondSoulsLevelOrOnceTheRoleOpenedIt) {
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_EquipBag& wnd = *chain().m_pEquipBag;
  CVLMClient_GUI_AvatarSouls* souls = chain().m_pAvatarSouls;
  ASSERT_NE(souls, nullptr);
  auto* equipPage = dynamic_cast<CRXGUI_RadioButton*>(wnd.Query(CVLMClient_GUI_EquipBag::msc_wEquipPage));
  auto* soulPage = dynamic_cast<CRXGUI_RadioButton*>(wnd.Query(CVLMClient_GUI_EquipBag::msc_wSoulPage));
  ASSERT_NE(equipPage, nullptr);
  ASSERT_NE(soulPage, nullptr);
  const std::wstring closedText = ClientText(CVLMClient_GUI_EquipBag::msc_wSoulPageClosedText);
  EXPECT_EQ(closedText, L"等级不足，元神页尚未开启。");
  CPlayer2Client* role = g.m_Login.FindPlayer(hero.m_dwID);
  const bool added = role == nullptr;
  if (added) {
    g.m_Login.m_Players.emplace_back();
    role = &g.m_Login.m_Players.back();
    role->m_dwID = hero.m_dwID;
  }
  ASSERT_EQ(g.m_Login.FindPlayer(hero.m_dwID), role);
  const DWORD oldLevel = CVLMCommon::m_TableConfig.m_dwParam[12];
  CVLMCommon::m_TableConfig.m_dwParam[12] = 30;
  struct Case {
    WORD level;
    BYTE state;
    bool opens;
  };
  const Case cases[] = {{29, 1, false}, {1, 1, false}, {30, 1, true}, {31, 1, true}, {29, 0, true}, {29, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.state);
    hero.SetLevel(c.level);
    role->m_bySoulPage = c.state;
    souls->Show(0);
    wnd.Show(0);
    wnd.Toggle();
    ASSERT_EQ(wnd.m_bShow, 1);
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    soulPage->Check(1);
    ASSERT_EQ(wnd.m_TabValue, CVLMClient_GUI_EquipBag::msc_wSoulPage);
    EXPECT_EQ(CVLMClient_GUI_EquipBag::IsSoulPageClosed(), !c.opens);
    wnd.OnCommand(MAKEWPARAM(100, CVLMClient_GUI_EquipBag::msc_wSoulPage), static_cast<long>(MAKELPARAM(0, 1301)));
    EXPECT_EQ(wnd.m_bShow, c.opens ? 0 : 1);
    EXPECT_EQ(souls->m_bShow, c.opens ? 1 : 0);
    const auto& texts = g.m_GUI_Mgr.m_FlyTextTip.m_Texts;
    ASSERT_EQ(texts.size(), c.opens ? 0u : 1u);
    if (!c.opens) {
      EXPECT_NE(equipPage->IsCheck(), 0);
      EXPECT_EQ(wnd.m_TabValue, CVLMClient_GUI_EquipBag::msc_wEquipPage);  // the radios' group
      EXPECT_EQ(texts.front()->dwColor, 0xff0000u);
      EXPECT_EQ(CharColours(texts.front()->pText).size(), closedText.size());
    }
  }
  g.m_GUI_Mgr.m_FlyTextTip.Clear();
  souls->Show(0);
  CVLMCommon::m_TableConfig.m_dwParam[12] = oldLevel;
  role->m_bySoulPage = 0;
  if (added) g.m_Login.m_Players.pop_back();
}

// The display mode and the soul look follow into the hero's preview and its active soul entry
// of the role list (look bytes 4 and 3), which the role screen and the dialogs' previews read.
TEST_F(CharacterWindows, TheDisplayModeAndTheSoulLookFollowIntoThePreviewAndTheRoleEntry) {
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_EquipBag& wnd = *chain().m_pEquipBag;
  CPlayer2Client* role = g.m_Login.FindPlayer(hero.m_dwID);
  const bool added = role == nullptr;
  if (added) {
    g.m_Login.m_Players.emplace_back();
    role = &g.m_Login.m_Players.back();
    role->m_dwID = hero.m_dwID;
  }
  ASSERT_EQ(CVLMClient_GUI_EquipBag::HeroSoulEntry(), &role->m_YuanShen[role->m_byYuanShenIndex]);
  CYuanShen2Client& entry = role->m_YuanShen[role->m_byYuanShenIndex];
  CVLMClient_Modal* preview = g.m_GUI_Mgr.m_ModelMgr.FindModel(hero.m_dwID);
  for (int mode : {1, 2, 0}) {
    SCOPED_TRACE(mode);
    wnd.SetFashionMode(mode, 0);
    EXPECT_EQ(hero.m_dwFashionMode, static_cast<DWORD>(mode));
    EXPECT_EQ(entry.m_byFlags[CVLMClient_GUI_EquipBag::msc_byEntryFashionMode], mode);
    if (preview != nullptr) {
      EXPECT_EQ(preview->m_dwFashionMode, static_cast<DWORD>(mode));
    }
  }
  auto* look = dynamic_cast<CRXGUI_CheckBox*>(wnd.Query(CVLMClient_GUI_EquipBag::msc_wSoulLook));
  ASSERT_NE(look, nullptr);
  for (int ticked : {0, 1}) {
    SCOPED_TRACE(ticked);
    look->Check(ticked);
    wnd.OnCommand(MAKEWPARAM(100, CVLMClient_GUI_EquipBag::msc_wSoulLook), static_cast<long>(MAKELPARAM(0, 1301)));
    EXPECT_EQ(hero.IsSoulLookShown(), ticked);
    EXPECT_EQ(entry.m_byFlags[CVLMClient_GUI_EquipBag::msc_byEntrySoulLook], ticked);
  }
  // A soul index past the count has no entry: nothing is written.
  const BYTE index = role->m_byYuanShenIndex;
  role->m_byYuanShenIndex = role->m_byYuanShenCount;
  EXPECT_EQ(CVLMClient_GUI_EquipBag::HeroSoulEntry(), nullptr);
  role->m_byYuanShenIndex = index;
  if (added) g.m_Login.m_Players.pop_back();
}
