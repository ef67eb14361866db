// The table load: Init, the load order and Quit.
//
// Each table's line below is enabled, with its manager's header included, once that
// manager exists; a line still commented out is a table that is not built yet.
#include "VLMCommon.h"

#include "RXKernel.h"
#include "VLMCommon_TabelCells.h"

// Table managers (one include per built table, in load order).
// TABLE-INCLUDES-BEGIN
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_ReliveMoneyMgr.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMCommon_Table_MapTransportAreaMgr.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMCommon_Table_InvStringMgr.h"
#include "VLMCommon_Table_NPCMenu_NMT_18Mgr.h"
#include "VLMCommon_Table_NPCTalkMenuMgr.h"
#include "VLMCommon_Table_TaskMgr.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "VLMCommon_Table_ZhuangBeiGaiZao_GaiLv.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_GaiLv.h"
#include "VLMCommon_Table_EquipQiangHua_Cost.h"
#include "VLMCommon_Table_EquipQiangHuaZhuanYi_Cost.h"
#include "VLMCommon_Table_EquipQiangHua_Base.h"
#include "VLMCommon_Table_ShopItem.h"
#include "VLMCommon_Table_ZhuangBeiChouHun_Cost.h"
#include "VLMCommon_Table_ZhuangBeiFuHun_Cost.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"
#include "VLMCommon_Table_ShangCheng.h"
#include "VLMCommon_Table_BagOpenSlot.h"
#include "VLMCommon_Table_YaoQianShu.h"
#include "VLMCommon_Table_ShopSelf.h"
#include "VLMCommon_Table_BaoXiang.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_SuitEquipMgr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_EquipGradeMgr.h"
#include "VLMCommon_Table_AttrDanGradeMgr.h"
#include "VLMCommon_Table_MameMap.h"
#include "VLMCommon_Table_MameGameQuestion.h"
#include "VLMCommon_Table_YeYeShengGeQuestion.h"
#include "VLMCommon_Table_ChengJiu.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMCommon_Table_GSChongZhiAward.h"
#include "VLMCommon_Table_QianDao.h"
#include "VLMCommon_Table_DayAward.h"
#include "VLMCommon_Table_XinShouIntentAward.h"
#include "VLMCommon_Table_ChongJiAward.h"
#include "VLMCommon_Table_JingMai.h"
#include "VLMCommon_Table_JingMaiBianActiveAttr.h"
#include "VLMCommon_Table_RMBHuaBoAward.h"
#include "VLMCommon_Table_YS_Shortcut.h"
#include "VLMCommon_Table_YS_AttrLevel.h"
#include "VLMCommon_Table_YS_AttrLevelGaiLv.h"
#include "VLMCommon_Table_LingJian.h"
#include "VLMCommon_Table_LJStrengthGrade.h"
// TABLE-INCLUDES-END

namespace {

// Loads the game's tables by walking a fixed list of steps, each pairing a label with a function
// that initialises one manager. Init fills the index array and passes the directory to InitTable,
// which runs the steps in order and stops at the first failure. The managers are static state of
// CVLMCommon, apart from two steps that call static functions of the manager classes. Because
// later steps may read earlier tables, a row's position in the list matters. Quit is a separate
// handwritten list, so adding or removing a table means looking at both places.
struct TableStep {
  const wchar_t* pszBox;  // shown in the kernel message box when the table fails
  // True means the table loaded. The lambdas capture nothing, which is what lets them convert to a
  // plain function pointer; managers whose Init result is compared with 0 are turned into a bool
  // there. It is null only in the closing row.
  bool (*pfnInit)();
};

// The load order. Later tables may read earlier ones while they load.
const TableStep kTableSteps[] = {
    {L"m_TableConfig", [] { return CVLMCommon::m_TableConfig.Init() != 0; }},  // 1
    {L"m_TableSkillMgr", [] { return CVLMCommon::m_TableSkillMgr.Init(); }},  // 2
    {L"m_TableItemMgr", [] { return CVLMCommon::m_TableItemMgr.Init(); }},  // 3
    {L"m_TableMapMgr", [] { return CVLMCommon::m_TableMapMgr.Init(); }},  // 4
    {L"m_TableReliveMoneyMgr", [] { return CVLMCommon::m_TableReliveMoneyMgr.Init(); }},  // 5
    {L"m_TableMapNPCMgr", [] { return CVLMCommon::m_TableMapNPCMgr.Init(); }},  // 6
    {L"m_TablePlayerBaseMgr", [] { return CVLMCommon::m_TablePlayerBaseMgr.Init() != 0; }},  // 7
    {L"m_TableMapTransportAreaMgr", [] { return CVLMCommon::m_TableMapTransportAreaMgr.Init() != 0; }},  // 8
    {L"m_TableSkillLearnMgr", [] { return CVLMCommon::m_TableSkillLearnMgr.Init() != 0; }},  // 9
    {L"m_TableSuitEquipMgr", [] { return CVLMCommon::m_TableSuitEquipMgr.Init() != 0; }},  // 10
    {L"CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init()", [] { return CVLMCommon_Table_ZhuangBeiGaiZao_GaiLvMgr::Init(); }},  // 11
    {L"CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init()", [] { return CVLMCommon_Table_EquipQiangHuaZhuanYi_GaiLvMgr::Init(); }},  // 12
    {L"m_TableEquipQiangHua_CostMgr", [] { return CVLMCommon::m_TableEquipQiangHua_CostMgr.Init(); }},  // 13
    {L"m_TableEquipQiangHuaZhuanYi_CostMgr", [] { return CVLMCommon::m_TableEquipQiangHuaZhuanYi_CostMgr.Init(); }},  // 14
    {L"m_TableEquipQiangHua_Base_Mgr", [] { return CVLMCommon::m_TableEquipQiangHua_Base_Mgr.Init(); }},  // 15
    {L"m_TableShopItemMgr", [] { return CVLMCommon::m_TableShopItemMgr.Init(); }},  // 16
    {L"m_TableZhuangBeiChouHun_CostMgr", []() -> bool { return CVLMCommon::m_TableZhuangBeiChouHun_CostMgr.Init() != 0; }},  // 17
    {L"m_TableZhuangBeiFuHun_CostMgr", []() -> bool { return CVLMCommon::m_TableZhuangBeiFuHun_CostMgr.Init() != 0; }},  // 18
    {L"m_TableInvalidStringMgr", [] { return CVLMCommon::m_TableInvalidStringMgr.Init(); }},  // 19
    {L"m_TableInvStringMgr", [] { return CVLMCommon::m_TableInvStringMgr.Init(); }},  // 20
    {L"m_MameMapMgr", [] { return CVLMCommon::m_MameMapMgr.Init() != 0; }},  // 21
    {L"m_MameQuestionMgr", [] { return CVLMCommon::m_MameQuestionMgr.Init() != 0; }},  // 22
    {L"m_YeYeShengGeQuestionMgr", [] { return CVLMCommon::m_YeYeShengGeQuestionMgr.Init() != 0; }},  // 23
    {L"m_AddAttrMgr", [] { return CVLMCommon::m_AddAttrMgr.Init(); }},  // 24
    {L"m_ItemHeChengMgr", [] { return CVLMCommon::m_ItemHeChengMgr.Init(); }},  // 25
    {L"m_ChengJiuMgr", [] { return CVLMCommon::m_ChengJiuMgr.Init(); }},  // 26
    {L"m_NPCMenu_NMT_18Mgr", [] { return CVLMCommon::m_NPCMenu_NMT_18Mgr.Init(); }},  // 27
    {L"CVLMCommon::m_NPCTalkMenuMgr", [] { return CVLMCommon::m_NPCTalkMenuMgr.Init(); }},  // 28
    {L"m_TableZhuangBeiChaiJieMgr", [] { return CVLMCommon::m_TableZhuangBeiChaiJieMgr.Init(); }},  // 29
    {L"m_TableTaskMgr", [] { return CVLMCommon::m_TableTaskMgr.Init(); }},  // 30
    {L"m_TableShangChengMgr", [] { return CVLMCommon::m_TableShangChengMgr.Init(); }},  // 31
    {L"m_TableMingGeMgr", [] { return CVLMCommon::m_TableMingGeMgr.Init(); }},  // 32
    {L"m_TableBagOpenSlotMgr", [] { return CVLMCommon::m_TableBagOpenSlotMgr.Init(); }},  // 33
    {L"m_TableYaoQianShuMgr", [] { return CVLMCommon::m_TableYaoQianShuMgr.Init(); }},  // 34
    {L"m_TableEquipGradeMgr", [] { return CVLMCommon::m_TableEquipGradeMgr.Init(); }},  // 35
    {L"m_TableShopSelfMgr", [] { return CVLMCommon::m_TableShopSelfMgr.Init(); }},  // 36
    {L"m_TableGSChongZhiAwardMgr", [] { return CVLMCommon::m_TableGSChongZhiAwardMgr.Init(); }},  // 37
    {L"m_TableQianDaoMgr", [] { return CVLMCommon::m_TableQianDaoMgr.Init(); }},  // 38
    {L"m_TableDayAwardMgr", [] { return CVLMCommon::m_TableDayAwardMgr.Init(); }},  // 39
    {L"m_TableXinShouIntentAwardMgr", [] { return CVLMCommon::m_TableXinShouIntentAwardMgr.Init(); }},  // 40
    {L"m_TableFactionSkillMgr", [] { return CVLMCommon::m_TableFactionSkillMgr.Init(); }},  // 41
    {L"m_TableChongJiAwardMgr", [] { return CVLMCommon::m_TableChongJiAwardMgr.Init(); }},  // 42
    {L"m_Table_BaoXiangMgr", [] { return CVLMCommon::m_Table_BaoXiangMgr.Init(); }},  // 43
    {L"CVLMCommon::m_Table_AttrDanGradeMgr", [] { return CVLMCommon::m_Table_AttrDanGradeMgr.Init(); }},  // 44
    {L"CVLMCommon::m_Table_GSDataMgr", [] { return CVLMCommon::m_Table_GSDataMgr.Init(); }},  // 45
    {L"CVLMCommon::m_Table_JingMaiMgr", [] { return CVLMCommon::m_Table_JingMaiMgr.Init(); }},  // 46
    {L"CVLMCommon::m_Table_JingMaiBianActiveAttrMgr", [] { return CVLMCommon::m_Table_JingMaiBianActiveAttrMgr.Init(); }},  // 47
    {L"CVLMCommon::m_Table_RMBHuaBoAwardMgr", [] { return CVLMCommon::m_Table_RMBHuaBoAwardMgr.Init(); }},  // 48
    {L"CVLMCommon::m_Table_YS_ShortcutMgr", [] { return CVLMCommon::m_Table_YS_ShortcutMgr.Init(); }},  // 49
    {L"CVLMCommon::m_Table_YS_AttrLevelMgr", [] { return CVLMCommon::m_Table_YS_AttrLevelMgr.Init(); }},  // 50
    {L"CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr", [] { return CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr.Init(); }},  // 51
    {L"CVLMCommon::m_TableLingJianMgr", [] { return CVLMCommon::m_TableLingJianMgr.Init(); }},  // 52
    {L"CVLMCommon::m_TableLJStrengthGradeMgr", [] { return CVLMCommon::m_TableLJStrengthGradeMgr.Init(); }},  // 53
    {nullptr, nullptr},
};

}  // namespace

// The result is that of InitTable, so false means some table failed and the message box has
// already been requested. Calling InitTable directly runs the same table steps but leaves the
// index array as it is.
bool CVLMCommon::Init(const wchar_t* pszTableDir) {
  // Each element receives its own position, so element 123 holds 123. This happens before the
  // first table step, so the numbers are in place for anything that runs during the load. The
  // bound must not exceed the array's size.
  for (DWORD i = 0; i < 10000; ++i) ms_dwIndexs[i] = i;
  return InitTable(pszTableDir);
}

// Runs the steps strictly one after another and gives up at the first that returns false. Nothing
// is rolled back: if step 5 fails, steps 1 to 4 have already run and steps 6 to 53 have not, so a
// caller that gets false must not treat the tables as complete. The kept reader blocks are
// released on either outcome.
bool CVLMCommon::InitTable(const wchar_t* pszTableDir) {
  // A null directory keeps the one set before, so a caller can load again from the same place. The
  // assignment has to come before the loop, since the steps take no path argument.
  if (pszTableDir) ms_wstrTableDir = pszTableDir;
  // The reader's kept blocks serve the tables of this load only.
  struct ReleaseKept {
    // Runs when InitTable returns, through the failure return as well as the normal one, so
    // neither path needs its own call. The object is declared before the loop and therefore
    // outlives every step; releasing inside the loop would drop the blocks between tables.
    ~ReleaseKept() { VLMCommonTabelMemory::Release(); }
  } release;
  for (const TableStep& step : kTableSteps) {
    // The closing row of null pointers is also visited by the range loop, and without this test
    // its null function would be called. Rows placed below it would never run, so a new table
    // belongs above it.
    if (!step.pfnInit) break;
    if (!step.pfnInit()) {
      // The label is the only thing that tells which table failed, because the return value is
      // just false. It should therefore name the same manager as the function in its row.
      CRXKernel::MessageBox(step.pszBox);
      return false;
    }
  }
  return true;
}

// Calls Quit on the managers named below, with no result and no check on whether their Init ever
// ran. The list is not derived from kTableSteps, so a new manager that holds something to release
// needs its own line here. The order is not the reverse of loading either, so a manager's Quit
// should not rely on another table still being filled.
void CVLMCommon::Quit() {
  // This call and the five after it stand outside the load order: they belong to steps 49, 44, 31,
  // 50, 51 and 30.
  CVLMCommon::m_Table_YS_ShortcutMgr.Quit();
  CVLMCommon::m_Table_AttrDanGradeMgr.Quit();
  CVLMCommon::m_TableShangChengMgr.Quit();
  CVLMCommon::m_Table_YS_AttrLevelMgr.Quit();
  CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr.Quit();
  CVLMCommon::m_TableTaskMgr.Quit();
  // From here to the end the calls follow ascending load order, from step 2 to step 53. The skill
  // and item tables thus go before tables loaded after them, such as m_ItemHeChengMgr at step 25.
  CVLMCommon::m_TableSkillMgr.Quit();
  CVLMCommon::m_TableItemMgr.Quit();
  CVLMCommon::m_TableMapMgr.Quit();
  CVLMCommon::m_TableReliveMoneyMgr.Quit();
  CVLMCommon::m_TableMapNPCMgr.Quit();
  CVLMCommon::m_TablePlayerBaseMgr.Quit();
  CVLMCommon::m_TableMapTransportAreaMgr.Quit();
  CVLMCommon::m_TableSkillLearnMgr.Quit();
  CVLMCommon::m_TableSuitEquipMgr.Quit();
  CVLMCommon::m_TableEquipQiangHua_CostMgr.Quit();
  CVLMCommon::m_TableEquipQiangHuaZhuanYi_CostMgr.Quit();
  CVLMCommon::m_TableEquipQiangHua_Base_Mgr.Quit();
  CVLMCommon::m_TableShopItemMgr.Quit();
  CVLMCommon::m_TableZhuangBeiChouHun_CostMgr.Quit();
  CVLMCommon::m_TableZhuangBeiFuHun_CostMgr.Quit();
  CVLMCommon::m_TableInvalidStringMgr.Quit();
  CVLMCommon::m_AddAttrMgr.Quit();
  CVLMCommon::m_ItemHeChengMgr.Quit();
  CVLMCommon::m_ChengJiuMgr.Quit();
  CVLMCommon::m_NPCMenu_NMT_18Mgr.Quit();
  CVLMCommon::m_NPCTalkMenuMgr.Quit();
  CVLMCommon::m_TableZhuangBeiChaiJieMgr.Quit();
  CVLMCommon::m_TableMingGeMgr.Quit();
  CVLMCommon::m_TableBagOpenSlotMgr.Quit();
  CVLMCommon::m_TableYaoQianShuMgr.Quit();
  CVLMCommon::m_TableEquipGradeMgr.Quit();
  CVLMCommon::m_TableShopSelfMgr.Quit();
  CVLMCommon::m_TableGSChongZhiAwardMgr.Quit();
  CVLMCommon::m_TableQianDaoMgr.Quit();
  CVLMCommon::m_TableDayAwardMgr.Quit();
  CVLMCommon::m_TableXinShouIntentAwardMgr.Quit();
  CVLMCommon::m_TableFactionSkillMgr.Quit();
  CVLMCommon::m_TableChongJiAwardMgr.Quit();
  CVLMCommon::m_Table_BaoXiangMgr.Quit();
  CVLMCommon::m_Table_GSDataMgr.Quit();
  CVLMCommon::m_Table_JingMaiMgr.Quit();
  CVLMCommon::m_Table_JingMaiBianActiveAttrMgr.Quit();
  CVLMCommon::m_Table_RMBHuaBoAwardMgr.Quit();
  CVLMCommon::m_TableLingJianMgr.Quit();
  CVLMCommon::m_TableLJStrengthGradeMgr.Quit();
}
