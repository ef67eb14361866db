#include "TableGen_All.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <filesystem>

#include "TableGen_Base.h"
#include "TableGen_Item.h"
#include "TableGen_Misc.h"
#include "TableGen_QiangHua.h"
#include "TableGen_Shop.h"
#include "TableGen_Skill.h"
#include "TableGen_Task.h"

namespace tzt {

const std::vector<TableSetEntry>& TableSet() {
  static const std::vector<TableSetEntry> s_Set = {
      {1, L"m_TableConfig", {"common/Config.txt"}},
      {2, L"m_TableSkillMgr", {"common/skill.txt"}},
      {3, L"m_TableItemMgr",
       {"common/item/equip.txt", "common/item/expend.txt", "common/item/task.txt", "common/item/CaiLiao.txt",
        "common/item/ZuoQi.txt", "common/item/TuZhi.txt", "common/item/ZhuangBeiZhiHun.txt",
        "common/item/ShenQi.txt"}},
      {4, L"m_TableMapMgr", {"common/map.txt"}},
      {5, L"m_TableReliveMoneyMgr", {"common/ReliveMoney.txt"}},
      {6, L"m_TableMapNPCMgr", {"common/mapnpc.txt", "common/GSMapNPC.txt"}},
      {7, L"m_TablePlayerBaseMgr", {"common/PlayerBase.txt"}},
      {8, L"m_TableMapTransportAreaMgr", {"common/MapTransportArea.txt"}},
      {9, L"m_TableSkillLearnMgr", {"common/SkillLearn.txt"}},
      {10, L"m_TableSuitEquipMgr", {"common/Item/SuitEquip.txt"}},
      {11, L"CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init()", {"common/ZhuangBeiGaiZao_GaiLv.txt"}},
      {12, L"CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init()", {"common/EquipQiangHuaZhuanYi_GaiLv.txt"}},
      {13, L"m_TableEquipQiangHua_CostMgr", {"common/EquipQiangHua_Cost.txt"}},
      {14, L"m_TableEquipQiangHuaZhuanYi_CostMgr", {"common/EquipQiangHuaZhuanYi_Cost.txt"}},
      {15, L"m_TableEquipQiangHua_Base_Mgr",
       {"common/EquipQiangHua_Base_0.txt", "common/EquipQiangHua_Base_1.txt", "common/EquipQiangHua_Base_2.txt"}},
      {16, L"m_TableShopItemMgr", {"common/ShopItem.txt"}},
      {17, L"m_TableZhuangBeiChouHun_CostMgr", {"common/ZhuangBeiChouHun_Cost.txt"}},
      {18, L"m_TableZhuangBeiFuHun_CostMgr", {"common/ZhuangBeiFuHun_Cost.txt"}},
      {19, L"m_TableInvalidStringMgr", {"common/InvalidString.txt"}},
      {20, L"m_TableInvStringMgr", {"common/InvalidString.txt"}},
      {21, L"m_MameMapMgr", {"common/MameMap.txt"}},
      {22, L"m_MameQuestionMgr", {"common/MameGameQuestions.txt"}},
      {23, L"m_YeYeShengGeQuestionMgr", {"common/YeYeShengGeQuestions.txt"}},
      {24, L"m_AddAttrMgr", {"common/Item/AttrDan.txt"}},
      {25, L"m_ItemHeChengMgr", {"common/ItemHeCheng.txt"}},
      {26, L"m_ChengJiuMgr", {"common/ChengJiu.txt"}},
      {27, L"m_NPCMenu_NMT_18Mgr", {"common/NPCMenu_NMT_18.txt"}},
      {28, L"CVLMCommon::m_NPCTalkMenuMgr", {"common/NPCTalkMenu.txt"}},
      {29, L"m_TableZhuangBeiChaiJieMgr", {"common/ZhuangBeiChaiJie.txt"}},
      {30, L"m_TableTaskMgr", {"common/Task.txt", "common/TaskStep.txt"}},
      {31, L"m_TableShangChengMgr", {"common/shangcheng.txt"}},
      {32, L"m_TableMingGeMgr", {"common/MingGe.txt"}},
      {33, L"m_TableBagOpenSlotMgr", {"common/BagOpenSlot.txt"}},
      {34, L"m_TableYaoQianShuMgr", {"common/YaoQianShu_Level2Money.txt", "common/YaoQianShu_DayCount2Money.txt"}},
      {35, L"m_TableEquipGradeMgr", {"common/EquipGrade.txt"}},
      {36, L"m_TableShopSelfMgr", {"common/ShopSelf.txt"}},
      {37, L"m_TableGSChongZhiAwardMgr", {"common/GSChongZhiAward.txt"}},
      {38, L"m_TableQianDaoMgr", {"common/QianDao.txt"}},
      {39, L"m_TableDayAwardMgr", {"common/DayAward.txt"}},
      {40, L"m_TableXinShouIntentAwardMgr", {"common/XinShouIntentAward.txt"}},
      {41, L"m_TableFactionSkillMgr", {"common/FactionSkill.txt"}},
      {42, L"m_TableChongJiAwardMgr", {"common/ChongJiAward.txt"}},
      {43, L"m_Table_BaoXiangMgr", {"common/BaoXiang.txt"}},
      {44, L"CVLMCommon::m_Table_AttrDanGradeMgr", {"common/AttrDanGrade.txt"}},
      {45, L"CVLMCommon::m_Table_GSDataMgr", {"common/GSData.txt"}},
      {46, L"CVLMCommon::m_Table_JingMaiMgr", {"common/JingMai.txt"}},
      {47, L"CVLMCommon::m_Table_JingMaiBianActiveAttrMgr", {"common/JingMaiBianActiveAttr.txt"}},
      {48, L"CVLMCommon::m_Table_RMBHuaBoAwardMgr", {"common/RMBHuaBoAward.txt"}},
      {49, L"CVLMCommon::m_Table_YS_ShortcutMgr", {"common/YS_Shortcut.txt"}},
      {50, L"CVLMCommon::m_Table_YS_AttrLevelMgr", {"common/YS_AttrLevel.txt"}},
      {51, L"CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr", {"common/YS_AttrLevelGaiLv.txt"}},
      {52, L"CVLMCommon::m_TableLingJianMgr", {"common/LingJian.txt"}},
      {53, L"CVLMCommon::m_TableLJStrengthGradeMgr", {"common/LJ_StrengthGrade.txt"}},
  };
  return s_Set;
}

TableSetScale ScaleFor(uint32_t scale) {
  TableSetScale s;
  if (scale <= 1) return s;
  s.items = 20000 * scale / 10;
  s.quests = 5000 * scale / 10;
  s.skills = 3000 * scale / 10;
  s.misc = scale;
  return s;
}

bool WriteAllTables(const std::string& tableDir, const TableSetScale& scale) {
  // Items every other table may name: an expendable (stacks), a hat, a material.
  const std::vector<uint32_t> stackable = {301001};
  const std::vector<uint32_t> single = {501001};
  const std::vector<uint32_t> skills = {1001, 33001};

  ItemFiles items = ItemFiles::OnePerKind();
  // The item tips' demo: a better piece for the weapon slot (11) and a synthesis recipe (recipe 1).
  TableRow better = EquipRow(521002, L"精钢刀");
  for (size_t i = 0; i < 4; ++i) better[EquipCol::kBase + i] = std::to_wstring(20 + 10 * i);
  items.equip.Row(better);
  TableRow recipe = ExpendRow(317001, L"精钢刀配方");
  recipe[recipe.size() - 7] = L"1";
  items.expend.Row(recipe);
  // The mystery shop's renewal item (the configuration's item list, entry 1, below).
  items.expend.Row(ExpendRow(kMysteryRenewItem, L"神秘刷新令"));
  // The guide's quest scroll: its quest page, opened from the bag, points at the scrolls left.
  TableRow scroll = ExpendRow(kDemoGuideScroll, L"任务卷轴");
  scroll[ExpendCol::kGuideFlag] = L"1";
  items.expend.Row(scroll);
  // The server-held forging demo: a second gem (level 2), the two refining materials.
  items.cailiao.Row(CaiLiaoRow(601002, L"二级宝石"));
  items.tuzhi.Row(TuZhiRow(905001, L"精炼石"));
  items.tuzhi.Row(TuZhiRow(906001, L"精炼符"));
  // The local forging demo: a quality-3 weapon of row level 10 (the transfer-cost table's
  // second band) that the four-in-one takes as a material and as the main piece, and a
  // blueprint of any kind (sort 9, sub-sort 10) of quality 3 up to row level 60.
  TableRow forged = EquipRow(kDemoForgeWeapon, L"玄铁刀");
  forged[EquipCol::kLevel] = L"10";
  forged[EquipCol::kColour] = L"3";
  forged[EquipCol::kHeChengFlag] = L"1";
  items.equip.Row(forged);
  TableRow blueprint = TuZhiRow(kDemoForgeBlueprint, L"四合一图纸");
  blueprint[16] = L"3";
  blueprint[17] = L"60";
  items.tuzhi.Row(blueprint);
  // The souls demo: two soul strengthening stones (sort 6, sub-sort 12; stone index 0 and 1)
  // and the strength elixirs of grades 1-6 with the first grade of the other four attributes
  // (sort 3, sub-sort 19), each named by its added-attribute row below.
  static const uint32_t kStones[] = {612000, 612001};
  items.cailiao.Row(CaiLiaoRow(kStones[0], L"元神强化石"));
  items.cailiao.Row(CaiLiaoRow(kStones[1], L"高级元神强化石"));
  static const wchar_t* const kElixirNames[] = {L"一品力量丹", L"二品力量丹", L"三品力量丹", L"四品力量丹",
                                                L"五品力量丹", L"六品力量丹", L"一品智力丹", L"一品敏捷丹",
                                                L"一品精神丹", L"一品体质丹"};
  static const uint32_t kElixirs[] = {319001, 319002, 319003, 319004, 319005, 319006, 319011, 319021, 319031, 319041};
  TableText attrDan = AttrDanTable();
  for (size_t i = 0; i < std::size(kElixirs); ++i) {
    items.expend.Row(ExpendRow(kElixirs[i], kElixirNames[i]));
    // Grade g holds g + 1 pills; each pill adds 5 x its grade, for every class alike.
    const uint32_t type = i < 6 ? 0 : static_cast<uint32_t>(i - 5), grade = i < 6 ? static_cast<uint32_t>(i + 1) : 1;
    const std::vector<uint32_t> gains(grade + 1, 5 * grade);
    attrDan.Row(AttrDanRow(kElixirs[i], type, grade, {gains, gains, gains, gains}));
  }
  auto reserved = [&](uint32_t id) {
    return id == 301001 || id == 317001 || id == 501001 || id == 521002 || id == kMysteryRenewItem ||
           id == kDemoGuideScroll || id == kDemoForgeWeapon ||
           std::find(std::begin(kElixirs), std::end(kElixirs), id) != std::end(kElixirs);
  };
  // Extra rows alternate expendables and equipment: ids of sort 3 / 5, index 0-999, the
  // sub-sorts of each kind in turn (equipment: the known slots).
  static const uint32_t kEquipSubs[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23, 25, 41, 42, 43};
  for (uint32_t n = 0; n < scale.items; ++n) {
    const uint32_t m = n / 2, index = m % 1000, block = m / 1000;
    if (n % 2) {
      const uint32_t id = 500000 + kEquipSubs[block % 16] * 1000 + index;
      if (block < 16 && !reserved(id)) items.equip.Row(EquipRow(id));
    } else {
      const uint32_t id = 300000 + (1 + block % 99) * 1000 + index;
      if (block < 99 && !reserved(id)) items.expend.Row(ExpendRow(id));
    }
  }
  bool ok = WriteBaseTables(tableDir) && WriteSkillTables(tableDir) && items.Write(tableDir) &&
            WriteTable(SuitPath(tableDir), SuitTable()) && WriteTable(AttrDanPath(tableDir), attrDan) &&
            WriteTable(AttrDanGradePath(tableDir), AttrDanGradeTable()) &&
            WriteTable(EquipGradePath(tableDir), EquipGradeTable()) && WriteQiangHuaTables(tableDir, single) &&
            WriteShopTables(tableDir, stackable) && WriteTaskTables(tableDir, true) &&
            WriteMiscTables(tableDir, stackable, skills, scale.misc);
  if (!ok) return false;
  // The gem synthesis demo: gems up to level 4, each level with its price.
  ConfigFile config = ConfigFile::Minimal();
  config.Set(100, {L"4"}).Set(101, {L"100", L"300", L"900", L"2700"});
  // The souls demo: the second soul from level 1 (the demo hero's), and the strengthening
  // costs of attributes 0-8 at levels 0-4 (10, 20, 30, 40, 50 of game money).
  config.SetValue(10, 12, L"1");
  {
    std::vector<std::wstring> costs;
    for (int attr = 0; attr < 9; ++attr)
      for (int level = 0; level < 5; ++level) costs.push_back(std::to_wstring(10 * (level + 1)));
    config.Set(104, costs);
  }
  // The lucky tree: three shakes of each kind a day at every VIP level.
  config.Set(64, {L"3", L"3", L"3", L"3", L"3", L"3"});
  // The mystery shop's renewal uses up one renewal item.
  config.SetValue(9, 1, std::to_wstring(kMysteryRenewItem));
  // The mount enhancement's stone (entry 3 of the needed items): the first material.
  config.SetValue(9, 3, L"601001");
  if (!WriteTable(tableDir + "/common/Config.txt", config.Table())) return false;
  // Server 2, the scripted world's, unrestricted, with a festival around the day the data is
  // made: it began ten days ago, its envelopes were counted until yesterday and may be claimed
  // for ten more days (the table holds the last two times one day early). The fight-power
  // awards' thresholds are out of reach.
  {
    const long long now = static_cast<long long>(std::time(nullptr));
    std::vector<std::wstring> world = GSDataRow(2);
    world[5] = L"0";
    world[6] = world[8] = L"4000000000";
    world[22] = std::to_wstring(now - 10 * 86400);
    world[23] = std::to_wstring(now - 2 * 86400);
    world[24] = std::to_wstring(now + 9 * 86400);
    TableText gsdata = TableText::WithColumns(28);
    gsdata.Row(GSDataRow(1)).Row(world);
    if (!WriteTable(tableDir + "/common/GSData.txt", gsdata)) return false;
  }
  if (scale.skills) {
    std::vector<std::vector<std::wstring>> rows = BaseSkillRows();
    for (uint32_t n = 0; n < scale.skills; ++n) rows.push_back(SkillRow((200 + n) * 1000 + 1, 200 + n, 1));
    ok = WriteTable(tableDir + "/common/skill.txt", SkillTable(rows));
  }
  if (ok && scale.quests) {
    std::vector<std::vector<std::wstring>> quests, steps;
    for (uint32_t n = 0; n < scale.quests; ++n) {
      quests.push_back(QuestRow(1000 + n));
      steps.push_back(QuestStepRow(1000 + n, 0, StepParams(0)));
    }
    AppendDemoQuestRows(quests, steps);
    ok = WriteTable(tableDir + "/common/Task.txt", QuestTable(quests)) &&
         WriteTable(tableDir + "/common/TaskStep.txt", QuestStepTable(steps));
  }
  if (!ok) return false;
  for (const TableSetEntry& entry : TableSet()) {
    for (const std::string& file : entry.files) {
      if (!std::filesystem::exists(tableDir + "/" + file)) return false;
    }
  }
  return true;
}

}  // namespace tzt
