// Suits: loading, the links to the equipment rows and the attribute names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_SuitEquipMgr.h"
#include "test_table_item_support.h"

namespace {

using tzt::Contains;

// Writes small item and suit files, loads them through the shared CVLMCommon managers and checks
// the parsed suits, the pointer from an equipment row back to its suit, and the attribute names.
// LoadSuits loads the items before the suits, since the suit load sets m_pSuitEquip on equipment
// rows that must already exist. SuitOf then reads that link. The managers are static, so a test
// that loads twice empties both in between.
class SuitTable : public tzt::ItemTableTest {
protected:
  // Loads equipment 501001, 507001 and 508001 and material 601001, then the suit rows.
  int LoadSuits(const std::vector<tzt::TableRow>& rows) {
    tzt::ItemFiles f = tzt::ItemFiles::Empty();
    for (uint32_t id : {501001u, 507001u, 508001u}) f.equip.Row(tzt::EquipRow(id));
    f.cailiao.Row(tzt::CaiLiaoRow(601001));
    EXPECT_TRUE(LoadItems(f)) << m_wstrOut;
    tzt::TableText suits = tzt::SuitTable();
    for (const tzt::TableRow& row : rows) suits.Row(row);
    EXPECT_TRUE(tzt::WriteTable(tzt::SuitPath(Dir()), suits));
    int result = 0;
    m_wstrOut = tzt::ConsoleOf([&] { result = CVLMCommon::m_TableSuitEquipMgr.Init(); });
    return result;
  }
  static const CVLMCommon_Table_SuitEquip* SuitOf(uint32_t id) {
    // The cast is unchecked and the query result is used directly, so id must be one of the
    // equipment ids LoadSuits loads.
    return static_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(id))->m_pSuitEquip;
  }
};

TEST_F(SuitTable, PartsLinkTheirEquipmentRows) {
  ASSERT_EQ(1, LoadSuits({
                   tzt::SuitRow(L"青龙", {501001, 507001, 601001, 509999}, {{3, 0, 50}, {0, 1, 9}, {2, 5, -100}}),
                   tzt::SuitRow(L"白虎", {508001, 507001}, {{1, 13, 7}}),
               }))
      << m_wstrOut;
  const std::vector<CVLMCommon_Table_SuitEquip*>& suits = CVLMCommon::m_TableSuitEquipMgr.m_vecSuits;
  ASSERT_EQ(2u, suits.size());
  const CVLMCommon_Table_SuitEquip* first = suits[0];
  EXPECT_EQ(L"青龙", first->m_wstrName);
  // A material and an unknown id stay among the parts.
  EXPECT_EQ((std::vector<uint32_t>{501001, 507001, 601001, 509999}), first->m_vecParts);
  ASSERT_EQ(2u, first->m_vecAttrs.size());  // the bonus of count 0 is not kept
  EXPECT_EQ(3, first->m_vecAttrs[0].byCount);
  EXPECT_EQ(0u, first->m_vecAttrs[0].dwAttr);
  EXPECT_EQ(50, first->m_vecAttrs[0].nValue);
  // This is the third bonus in the row; it sits at index 1 because the dropped one leaves no gap.
  EXPECT_EQ(-100, first->m_vecAttrs[1].nValue);

  EXPECT_EQ(first, SuitOf(501001));
  EXPECT_EQ(suits[1], SuitOf(507001));  // the later suit takes the link over
  EXPECT_EQ(suits[1], SuitOf(508001));
}

TEST_F(SuitTable, BonusNeedsThatManyParts) {
  // A bonus for 4 parts on a suit of 3 makes Init return 0; the second load shows that a count
  // equal to the number of parts passes.
  EXPECT_EQ(0, LoadSuits({tzt::SuitRow(L"玄武", {501001, 507001, 508001}, {{4, 0, 1}})}));
  EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] 套装没有这么多部件\n")) << m_wstrOut;
  // LoadSuits loads items and suits again, so both managers are emptied first.
  CVLMCommon::m_TableSuitEquipMgr.Quit();
  CVLMCommon::m_TableItemMgr.Quit();
  EXPECT_EQ(1, LoadSuits({tzt::SuitRow(L"玄武", {501001, 507001, 508001}, {{3, 0, 1}})})) << m_wstrOut;
}

TEST_F(SuitTable, MissingFileIsReported) {
  // Starts at 1 so that the 0 below can only come from Init.
  int result = 1;
  m_wstrOut = tzt::ConsoleOf([&] { result = CVLMCommon::m_TableSuitEquipMgr.Init(); });
  EXPECT_EQ(0, result);
  EXPECT_TRUE(Contains(m_wstrOut, L"[ERROR] SuitEquip表读取出错\n")) << m_wstrOut;
}

TEST(SuitEquip, AttributeNames) {
  const wchar_t* const names[] = {L"攻击", L"物防", L"魔防", L"命中", L"闪避", L"血量上限", L"魔法上限",
                                  L"力量", L"敏捷", L"智力", L"精神", L"体质", L"全属性",   L"暴击"};
  for (uint32_t i = 0; i < 14; ++i) EXPECT_EQ(names[i], CVLMCommon_Table_SuitEquip::GetAttrsName(i));
  // 14 is the first index past the names; 0xFFFFFFFF is -1 seen as unsigned.
  EXPECT_EQ(L"", CVLMCommon_Table_SuitEquip::GetAttrsName(14));
  EXPECT_EQ(L"", CVLMCommon_Table_SuitEquip::GetAttrsName(0xFFFFFFFFu));
}

}  // namespace
