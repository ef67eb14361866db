// Purple equipment: good attributes, grading, value rolls and the two generators, from a
// seeded generator. Valid rolls are checked against the same draws made on a copy of the
// generator.
#include <gtest/gtest.h>

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemEquip.h"

namespace {

// Tests the grading and random generation of equipment in CVLMCommon_ItemEquip with rule rows
// built by a fixture, which also fixes the global ratios and weights and seeds the shared
// generator. An attribute is good by its number, depending on the row's type id and class, and its
// value is judged separately against a point in the rule's range. The tests go from these
// judgements through single value rolls and weighted choices to whole attribute maps, some of
// which are graded again. A predicted draw has to be taken before the call it predicts.
typedef CVLMCommon_ItemEquip Equip;
typedef Equip::ATTR_MAP ATTR_MAP;

class Purple : public ::testing::Test {
protected:
  void SetUp() override {
    CVLMCommon_Table_Config& c = CVLMCommon::m_TableConfig;
    // TearDown restores these by position, so the order of this list and of the assignments there
    // must match.
    m_Saved = {c.m_fGoodAttr, c.m_fPurpleFine, c.m_fPurpleExcellent, c.m_fPurplePeerless,
               c.m_fLegendMin, c.m_fLegendMax, c.m_fLegendAllMax};
    for (int i = 0; i < 3; ++i) m_SavedWeight[i] = c.m_dwLegendWeight[i];
    c.m_fGoodAttr = 0.5f;
    c.m_fPurpleFine = 0.6f;
    c.m_fPurpleExcellent = 0.7f;
    c.m_fPurplePeerless = 0.8f;
    c.m_fLegendMin = 0.6f;
    c.m_fLegendMax = 0.9f;
    c.m_fLegendAllMax = 1.0f;
    // The weights are running totals: 5, 8 and 10 give the three bands 5, 3 and 2 parts in 10.
    c.m_dwLegendWeight[0] = 5;
    c.m_dwLegendWeight[1] = 8;
    c.m_dwLegendWeight[2] = 10;
    CVLMCommon::m_Random.Seed(20261215);
  }
  void TearDown() override {
    CVLMCommon_Table_Config& c = CVLMCommon::m_TableConfig;
    c.m_fGoodAttr = m_Saved[0];
    c.m_fPurpleFine = m_Saved[1];
    c.m_fPurpleExcellent = m_Saved[2];
    c.m_fPurplePeerless = m_Saved[3];
    c.m_fLegendMin = m_Saved[4];
    c.m_fLegendMax = m_Saved[5];
    c.m_fLegendAllMax = m_Saved[6];
    for (int i = 0; i < 3; ++i) c.m_dwLegendWeight[i] = m_SavedWeight[i];
  }

  // A colour-3 row of the type id whose every plus attribute rolls 100 to 200 by weight 10.
  static CVLMCommon_Table_ItemEquip Row(uint32_t typeID, uint8_t cls, uint32_t colour = 3) {
    CVLMCommon_Table_ItemEquip row;
    row.m_dwTypeID = typeID;
    row.m_byClass = cls;
    row.m_dwColor = colour;
    for (auto& r : row.m_PlusAttr) r = {10, 0, 100, 200, 0, 0};
    return row;
  }
  static void SetRule(CVLMCommon_Table_ItemEquip& row, uint8_t attr, uint16_t weight, uint16_t lo, uint16_t hi) {
    row.m_PlusAttr[attr] = {weight, 0, lo, hi, 0, 0};
  }
  // The item an attribute map describes.
  static Equip ItemOf(const ATTR_MAP& m) {
    Equip e;
    for (const auto& a : m) e.m_wPlusAttr[a.first] = a.second;
    return e;
  }
  // The draws of GetRandomAttrValue on a copy of the generator: the number the next call
  // must give, or -1 when it must give 0 without drawing.
  static int NextDraw(int lo, int hi) {
    // The copy is advanced and the shared generator is not, so the prediction holds only if the
    // tested call comes next and makes a single draw with the same bounds.
    CRXKernel_Random copy = CVLMCommon::m_Random;
    return copy.Die(lo, hi);
  }

  std::vector<float> m_Saved;
  uint32_t m_SavedWeight[3];
};

TEST_F(Purple, GoodPlugs) {
  const CVLMCommon_Table_ItemEquip sabre = Row(521001, 1);   // attack group, intelligence class
  const CVLMCommon_Table_ItemEquip coat = Row(504001, 0);    // defence group, strength class
  const CVLMCommon_Table_ItemEquip ring = Row(505001, 1);    // jewellery (attack group)
  const char* sabreGood = "10010001010011";  // attributes 0..13: 0, 3, 9, 12, 13
  const char* coatGood = "01101001000010";   // 1, 2, 4, 7, 12
  const char* ringGood = "10010001010011";   // 0, 3, 7, 9, 12, 13
  for (uint8_t a = 0; a < 14; ++a) {
    SCOPED_TRACE(int(a));
    // The sabre string has a 1 at index 7 that is masked out here: the class 1 sabre has 9 as a
    // good attribute but not 7, while the ring has both and the class 0 coat has 7.
    EXPECT_EQ(sabreGood[a] == '1' && a != 7, Equip::IsGoodPlug(&sabre, a) != 0);
    EXPECT_EQ(coatGood[a] == '1', Equip::IsGoodPlug(&coat, a) != 0);
    EXPECT_EQ(ringGood[a] == '1' || a == 7, Equip::IsGoodPlug(&ring, a) != 0);
  }
  EXPECT_EQ(0, Equip::IsGoodPlug(nullptr, 12));
  // The static threshold is min + trunc(range * good ratio) = 150.
  EXPECT_FALSE(Equip::IsGoodAttr(&sabre, 0, uint16_t(149)));
  EXPECT_TRUE(Equip::IsGoodAttr(&sabre, 0, uint16_t(150)));
  EXPECT_FALSE(Equip::IsGoodAttr(&sabre, 14, uint16_t(60000)));
}

TEST_F(Purple, GradeOfAnItem) {
  const CVLMCommon_Table_ItemEquip ring = Row(505001, 1);
  const struct {
    std::vector<std::pair<uint8_t, uint16_t>> attrs;
    uint32_t grade;
  } cases[] = {
      {{{0, 190}, {3, 190}, {13, 190}}, 4},
      {{{0, 190}, {3, 190}, {13, 110}}, 3},
      {{{0, 190}, {3, 110}}, 2},
      {{{0, 190}}, 1},
      {{{5, 200}, {6, 200}, {8, 200}}, 1},               // nothing good
      {{{7, 190}, {9, 190}, {0, 190}, {3, 110}}, 2},     // 7 and 9 together: n 4 - 2, k 3 - 2
      {{{7, 110}, {9, 110}}, 1},                         // never below 0
  };
  // n counts the good attributes and k those of them with a high value, where 190 is high and 110
  // is not. Holding 7 and 9 together takes 2 off both: 0, 3, 7 and 9 give n 2 and k 1, hence grade
  // 2.
  for (const auto& c : cases) {
    Equip e;
    for (const auto& a : c.attrs) e.m_wPlusAttr[a.first] = a.second;
    EXPECT_EQ(c.grade, e.GetEquipTypeLevel(&ring, 0.8f)) << c.attrs.size();
  }
  const CVLMCommon_Table_ItemEquip blue = Row(505001, 1, 2);
  const CVLMCommon_Table_ItemEquip orange = Row(505001, 1, 4);
  Equip e;
  e.m_wPlusAttr[0] = e.m_wPlusAttr[3] = e.m_wPlusAttr[13] = 200;
  // 0 means no grade at all and differs from 1, the lowest grade, which an item of colour 3 gets
  // even with nothing good on it.
  EXPECT_EQ(0u, e.GetEquipTypeLevel(&blue, 0.8f));
  EXPECT_EQ(0u, e.GetEquipTypeLevel(nullptr, 0.8f));
  EXPECT_EQ(4u, e.GetEquipTypeLevel(&orange, 0.8f));  // grading takes colours 3 and 4
}

TEST_F(Purple, ValueByRatio) {
  CVLMCommon_Table_ItemEquip row = Row(521001, 0);
  SetRule(row, 0, 1, 10, 20);
  SetRule(row, 1, 1, 7, 7);
  SetRule(row, 2, 0, 10, 20);
  SetRule(row, 3, 1, 20, 10);  // a broken rule
  const struct {
    uint8_t mode;
    int lo, hi;
  } ranges[] = {{0, 10, 14}, {1, 15, 20}, {2, 10, 20}};
  // The ratio 0.5 puts the threshold at 10 + 5 = 15: mode 0 rolls below it, mode 1 from it upward
  // and mode 2 over the whole range.
  for (const auto& r : ranges) {
    for (int n = 0; n < 100; ++n) {
      const int expected = NextDraw(r.lo, r.hi);
      ASSERT_EQ(expected, Equip::GetAttrByPlug(&row, 0, 0.5f, r.mode)) << int(r.mode);
    }
  }
  EXPECT_EQ(10, Equip::GetAttrByPlug(&row, 0, 0.5f, 3));
  // With minimum and maximum equal there is nothing below the threshold, yet mode 0 still has to
  // give 7.
  for (uint8_t mode = 0; mode < 4; ++mode) EXPECT_EQ(7, Equip::GetAttrByPlug(&row, 1, 0.5f, mode));
  EXPECT_EQ(0, Equip::GetAttrByPlug(&row, 2, 0.5f, 2));
  EXPECT_EQ(0, Equip::GetAttrByPlug(&row, 3, 0.5f, 2));
  // A ratio past the range keeps the threshold at its end instead of an empty roll.
  EXPECT_EQ(20, Equip::GetAttrByPlug(&row, 0, 3.0f, 1));
}

TEST_F(Purple, ValueByGrade) {
  CVLMCommon_Table_ItemEquip row = Row(521001, 0);
  SetRule(row, 0, 1, 10, 20);
  SetRule(row, 12, 1, 100, 200);
  // Valid rolls: good threshold 15, fine 16, excellent 17, peerless 18.
  const struct {
    uint32_t level;
    uint8_t kind;
    int lo, hi;
  } valid[] = {
      {2, 0, 10, 14}, {1, 1, 15, 16}, {2, 1, 15, 17}, {3, 1, 15, 18}, {1, 2, 10, 16}, {3, 2, 10, 18},
  };
  // Kind 0 rolls below the good threshold, kind 1 from it to the grade's bound, and kind 2 from
  // the minimum to that bound. For level 3 the bound is 10 + 0.8 * 10 = 18.
  for (const auto& v : valid) {
    for (int n = 0; n < 50; ++n) {
      const int expected = NextDraw(v.lo, v.hi);
      ASSERT_EQ(expected, Equip::GetRandomAttrValue(&row, 0, Equip::TYPELEVEL(v.level), v.kind))
          << v.level << "/" << int(v.kind);
    }
  }
  // Legendary: bands of [160, 190] (attribute 12: [160, 200]) by the weights 5, 3, 2.
  for (int n = 0; n < 300; ++n) {
    // Attribute 12 has its own upper ratio, 1.0 instead of 0.9, so it may reach 200; attribute 0
    // spans 10 + 6 = 16 to 10 + 9 = 19.
    const uint16_t v = Equip::GetRandomAttrValue(&row, 12, Equip::TYPELEVEL_CHUANSHUO, 1);
    ASSERT_GE(v, 160);
    ASSERT_LE(v, 200);
    const uint16_t w = Equip::GetRandomAttrValue(&row, 0, Equip::TYPELEVEL_CHUANSHUO, 0);
    ASSERT_GE(w, 16);
    ASSERT_LE(w, 19);
  }
  // Invalid states answer 0 without drawing.
  const CRXKernel_Random before = CVLMCommon::m_Random;
  EXPECT_EQ(0, Equip::GetRandomAttrValue(nullptr, 0, Equip::TYPELEVEL_ZHUOYUE, 0));
  EXPECT_EQ(0, Equip::GetRandomAttrValue(&row, 14, Equip::TYPELEVEL_ZHUOYUE, 0));
  EXPECT_EQ(0, Equip::GetRandomAttrValue(&row, 0, Equip::TYPELEVEL_NONE, 1));  // unknown grade
  EXPECT_EQ(0, Equip::GetRandomAttrValue(&row, 0, Equip::TYPELEVEL_ZHUOYUE, 7));
  // The excellent bound becomes 10 + 2 = 12, below the good threshold of 15, so the range for kind
  // 1 is empty.
  CVLMCommon::m_TableConfig.m_fPurpleExcellent = 0.2f;  // below the good ratio
  EXPECT_EQ(0, Equip::GetRandomAttrValue(&row, 0, Equip::TYPELEVEL_ZHUOYUE, 1));
  CVLMCommon::m_TableConfig.m_fLegendMin = 1.0f;  // crossed legendary bounds: [20, 19]
  EXPECT_EQ(0, Equip::GetRandomAttrValue(&row, 0, Equip::TYPELEVEL_CHUANSHUO, 1));
  SetRule(row, 1, 1, 30, 20);
  EXPECT_EQ(0, Equip::GetRandomAttrValue(&row, 1, Equip::TYPELEVEL_ZHUOYUE, 2));
  CRXKernel_Random after = CVLMCommon::m_Random;
  CRXKernel_Random expected = before;
  // Equal next numbers from both copies show that the refused calls did not advance the generator.
  EXPECT_EQ(expected.Die(0, 1000000), after.Die(0, 1000000));
}

TEST_F(Purple, WeightedChoice) {
  const ATTR_MAP small = {{3, 1}, {5, 3}};
  // 65535 + 65535 + 2 is 131072, which a 16-bit sum would turn into exactly 0.
  const ATTR_MAP big = {{0, 65535}, {1, 65535}, {2, 2}};  // sums past 16 bits
  for (int n = 0; n < 200; ++n) {
    // The draw runs from 1 to the sum of the weights and is matched against running totals in key
    // order: 1 picks attribute 3, and 2 to 4 pick attribute 5.
    const int m = NextDraw(1, 4);
    ASSERT_EQ(m == 1 ? 3 : 5, Equip::GetRandomAttrPlug(&small));
    const int b = NextDraw(1, 131072);
    ASSERT_EQ(b <= 65535 ? 0 : b <= 131070 ? 1 : 2, Equip::GetRandomAttrPlug(&big));
  }
  const ATTR_MAP empty;
  const ATTR_MAP zero = {{4, 0}};
  // 255 stands for no choice, because 0 is a real attribute.
  EXPECT_EQ(255, Equip::GetRandomAttrPlug(nullptr));
  EXPECT_EQ(255, Equip::GetRandomAttrPlug(&empty));
  EXPECT_EQ(255, Equip::GetRandomAttrPlug(&zero));
}

TEST_F(Purple, RemovingAttributes) {
  ATTR_MAP a = {{7, 1}, {9, 1}, {3, 1}}, b = {{9, 1}}, c = {{7, 1}, {5, 1}};
  Equip::ModiftyAttrPlug(7, false, &a, &b, nullptr);  // a missing map: nothing
  EXPECT_EQ(3u, a.size());
  Equip::ModiftyAttrPlug(7, false, &a, &b, &c);
  EXPECT_EQ((ATTR_MAP{{9, 1}, {3, 1}}), a);
  EXPECT_EQ((ATTR_MAP{{5, 1}}), c);
  Equip::ModiftyAttrPlug(7, true, &a, &b, &c);  // the partner 9 goes too
  EXPECT_EQ((ATTR_MAP{{3, 1}}), a);
  EXPECT_TRUE(b.empty());
}

// Checks of one generated map: three attributes, values within the rules, no 7 with 9.
void ExpectWellFormed(const ATTR_MAP& out, const CVLMCommon_Table_ItemEquip& row, bool legendary) {
  // A failed ASSERT leaves only this helper; the calling test goes on with its next checks.
  ASSERT_EQ(3u, out.size());
  EXPECT_FALSE(out.count(7) && out.count(9));
  for (const auto& a : out) {
    const auto& r = row.m_PlusAttr[a.first];
    EXPECT_NE(0, r.wWeight) << int(a.first);
    // The legendary floor repeats m_fLegendMin of 0.6 in whole numbers: 100 + 100 * 6 / 10 = 160.
    const uint16_t lo = legendary ? uint16_t(r.wMin + (r.wMax - r.wMin) * 6 / 10) : r.wMin;
    EXPECT_GE(a.second, lo) << int(a.first);
    EXPECT_LE(a.second, r.wMax) << int(a.first);
  }
}

TEST_F(Purple, GenerationByRatio) {
  CVLMCommon_Table_ItemEquip ring = Row(505001, 0);  // good: 0, 3, 7, 9, 12, 13
  SetRule(ring, 13, 0, 0, 0);                         // never given
  ATTR_MAP out;
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItem(&ring, Equip::TYPELEVEL_YOULIANG, &out, 0.8f));
  EXPECT_TRUE(out.empty());
  for (uint32_t level = 2; level <= 4; ++level) {
    for (int n = 0; n < 100; ++n) {
      SCOPED_TRACE(std::to_string(level) + " #" + std::to_string(n));
      out.clear();
      ASSERT_TRUE(Equip::CreateEquipTypeLevelItem(&ring, Equip::TYPELEVEL(level), &out, 0.8f));
      ExpectWellFormed(out, ring, false);
      EXPECT_FALSE(out.count(13));
      // The item made for a grade must be graded the same again, which needs the same ratio 0.8 in
      // both calls.
      EXPECT_EQ(level, ItemOf(out).GetEquipTypeLevel(&ring, 0.8f));
    }
  }
  // Too few good attributes, or a row the generator does not take.
  CVLMCommon_Table_ItemEquip coat = Row(504001, 1);  // good: 1, 2, 4, 9, 12
  // Just 9 and 12 remain as good attributes that can be rolled, and the grade asked for needs
  // three.
  for (uint8_t a : {1, 2, 4}) SetRule(coat, a, 0, 0, 0);
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItem(&coat, Equip::TYPELEVEL_WUSHUANG, &out, 0.8f));
  const CVLMCommon_Table_ItemEquip orange = Row(505001, 0, 4);
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItem(&orange, Equip::TYPELEVEL_CHUANSHUO, &out, 0.8f));
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItem(nullptr, Equip::TYPELEVEL_CHUANSHUO, &out, 0.8f));
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItem(&ring, Equip::TYPELEVEL_CHUANSHUO, nullptr, 0.8f));
}

TEST_F(Purple, GenerationByWeight) {
  const CVLMCommon_Table_ItemEquip ring = Row(505001, 0);
  ATTR_MAP out;
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItemByWeight(&ring, Equip::TYPELEVEL_NONE, &out));
  for (uint32_t level = 1; level <= 4; ++level) {
    for (int n = 0; n < 100; ++n) {
      SCOPED_TRACE(std::to_string(level) + " #" + std::to_string(n));
      out.clear();
      ASSERT_TRUE(Equip::CreateEquipTypeLevelItemByWeight(&ring, Equip::TYPELEVEL(level), &out));
      if (level == 1) {
        ASSERT_EQ(3u, out.size());  // the fine grade may pair 7 with 9
        continue;
      }
      ExpectWellFormed(out, ring, level == 4);
      if (level >= 3) {
        for (const auto& a : out) EXPECT_TRUE(Equip::IsGoodPlug(&ring, a.first)) << int(a.first);
      }
    }
  }
  // Two good attributes cannot give a peerless item.
  CVLMCommon_Table_ItemEquip coat = Row(504001, 1);
  for (uint8_t a : {1, 2, 4}) SetRule(coat, a, 0, 0, 0);
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItemByWeight(&coat, Equip::TYPELEVEL_WUSHUANG, &out));
  // The same two good attributes are enough for this lower grade, with the third taken from the
  // others.
  EXPECT_TRUE(Equip::CreateEquipTypeLevelItemByWeight(&coat, Equip::TYPELEVEL_ZHUOYUE, &out));
}

TEST_F(Purple, LegendaryReroll) {
  const CVLMCommon_Table_ItemEquip ring = Row(505001, 0);
  uint16_t plus[14] = {};
  // A nonzero slot marks an attribute to keep. The 1 lies below the rule's minimum of 100, so an
  // old value left in place would fail the range check below, while empty slots must stay 0.
  plus[0] = 1;
  plus[12] = 1;
  EXPECT_FALSE(Equip::CreateEquipTypeLevelItemSaveAttr(&ring, Equip::TYPELEVEL_WUSHUANG, plus));
  EXPECT_EQ(1, plus[0]);
  ASSERT_TRUE(Equip::CreateEquipTypeLevelItemSaveAttr(&ring, Equip::TYPELEVEL_CHUANSHUO, plus));
  for (int i = 0; i < 14; ++i) {
    if (i == 0 || i == 12) {
      EXPECT_GE(plus[i], 160) << i;
      EXPECT_LE(plus[i], i == 12 ? 200 : 190) << i;
    } else {
      EXPECT_EQ(0, plus[i]) << i;
    }
  }
}

}  // namespace
