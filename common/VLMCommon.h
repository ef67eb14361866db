#pragma once
// The shared game library's facade: library-wide statics, the table load, the generic
// table-file reader and the log function.
//
// Tables: Init loads the 53 shared data tables in one fixed order from UTF-16 text files
// under ms_wstrTableDir. The first table that fails shows its name in the kernel message
// box; the tables after it stay empty and Init returns false. Loading and every lookup
// run on the thread that calls Init; no locks.
//
// The table managers are declared here as incomplete types so that this header stays
// light: include a manager's own header to query it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "RXKernel_CallStack.h"
#include "RXKernel_Random.h"
#include "VLMCommon_TabelCells.h"

class CVLMCommon_Table_Config;
class CVLMCommon_Table_SkillMgr;
class CVLMCommon_Table_ItemMgr;
class CVLMCommon_Table_MapMgr;
class CVLMCommon_Table_ReliveMoneyMgr;
class CVLMCommon_Table_MapNPCMgr;
class CVLMCommon_Table_PlayerBaseMgr;
class CVLMCommon_Table_MapTransportAreaMgr;
class CVLMCommon_Table_SkillLearnMgr;
class CVLMCommon_Table_SuitEquipMgr;
class CVLMCommon_Table_EquipQiangHua_CostMgr;
class CVLMCommon_Table_EquipQiangHuaZhuanYi_CostMgr;
class CVLMCommon_Table_EquipQiangHua_Base_Mgr;
class CVLMCommon_Table_ShopItemMgr;
class CVLMCommon_Table_ZhuangBeiChouHun_CostMgr;
class CVLMCommon_Table_ZhuangBeiFuHun_CostMgr;
class CVLMCommon_Table_InvalidStringMgr;
class CVLMCommon_Table_InvStringMgr;
class CVLMCommon_Table_MameMapMgr;
class CVLMCommon_Table_MameGameQuestionMgr;
class CVLMCommon_Table_YeYeShengGeQuestionMgr;
class CVLMCommon_Table_AddAttrMgr;
class CVLMCommon_Table_ItemHeChengMgr;
class CVLMCommon_Table_ChengJiuMgr;
class CVLMCommon_Table_NPCMenu_NMT_18Mgr;
class CVLMCommon_Table_NPCTalkMenuMgr;
class CVLMCommon_Table_ZhuangBeiChaiJieMgr;
class CVLMCommon_Table_TaskMgr;
class CVLMCommon_Table_ShangChengMgr;
class CVLMCommon_Table_MingGeMgr;
class CVLMCommon_Table_BagOpenSlotMgr;
class CVLMCommon_Table_YaoQianShuMgr;
class CVLMCommon_Table_EquipGradeMgr;
class CVLMCommon_Table_ShopSelfMgr;
class CVLMCommon_Table_GSChongZhiAwardMgr;
class CVLMCommon_Table_QianDaoMgr;
class CVLMCommon_Table_DayAwardMgr;
class CVLMCommon_Table_XinShouIntentAwardMgr;
class CVLMCommon_Table_FactionSkillMgr;
class CVLMCommon_Table_ChongJiAwardMgr;
class CVLMCommon_Table_BaoXiangMgr;
class CVLMCommon_Table_AttrDanGradeMgr;
class CVLMCommon_Table_GSDataMgr;
class CVLMCommon_Table_JingMaiMgr;
class CVLMCommon_Table_JingMaiBianActiveAttrMgr;
class CVLMCommon_Table_RMBHuaBoAwardMgr;
class CVLMCommon_Table_YS_ShortcutMgr;
class CVLMCommon_Table_YS_AttrLevelMgr;
class CVLMCommon_Table_YS_AttrLevelGaiLvMgr;
class CVLMCommon_Table_LingJianMgr;
class CVLMCommon_Table_LJStrengthGradeMgr;

class CVLMCommon {
public:
  // Log levels of Log (bits of the two masks).
  enum LOG_LEVEL : DWORD {
    LOG_MUST = 1,
    LOG_ERROR = 2,
    LOG_WARN = 4,
    LOG_DEBUG = 8,
    LOG_FUN = 16,
    LOG_WARNLOW = 32,
  };

  CVLMCommon() = delete;

  // Fills ms_dwIndexs with 0..9999, then loads every table (InitTable).
  static bool Init(const wchar_t* pszTableDir);
  // Empties the managers that free their rows before library unload.
  static void Quit();

  // Reads a UTF-16 table file into cells: TAB, CR and LF separate cells, empty cells
  // vanish, the first dwColumns cells (the header) are dropped when bSkipHeader is set;
  // the cells are appended to vecCells. False when the file cannot be opened, or when the
  // number of entries in vecCells afterwards is not a multiple of dwColumns (the
  // appended cells then stay).
  static bool LoadTabel(const wchar_t* pszPath, std::vector<std::wstring>& vecCells, uint32_t dwColumns,
                        bool bSkipHeader);
  // The same reader and the same cells, lines and result, without a string per cell: the
  // file is decoded once and its cells are cut in place (see CVLMCommon_TabelCells). The
  // table loaders read through this form.
  static bool LoadTabel(const wchar_t* pszPath, CVLMCommon_TabelCells& cells, uint32_t dwColumns, bool bSkipHeader);
  // The same reader and the same check, a row at a time, for loaders that keep no cells:
  // once the file is read and its cell count found a multiple of dwColumns, row gets each
  // row's dwColumns cells in order (valid during the call) until it returns false. False
  // when the file cannot be opened, the count is wrong (no row is handed over), or a row
  // returned false.
  template <class ROW>
  static bool LoadTabelRows(const wchar_t* pszPath, uint32_t dwColumns, bool bSkipHeader, ROW&& row) {
    return LoadTabelRows(
        pszPath, dwColumns, bSkipHeader,
        [](void* pContext, const CVLMCommon_TabelCell* pRow) -> bool {
          return (*static_cast<std::remove_reference_t<ROW>*>(pContext))(pRow);
        },
        static_cast<void*>(&row));
  }
  static bool LoadTabelRows(const wchar_t* pszPath, uint32_t dwColumns, bool bSkipHeader,
                            bool (*pfnRow)(void* pContext, const CVLMCommon_TabelCell* pRow), void* pContext);

  // The same rows through a cursor over each row's cells (see CVLMCommon_TabelCursor), for
  // loaders that read every cell once, in order: no cell is widened or listed unless it is
  // read as a text or is not a plain number. The same results as LoadTabelRows.
  template <class ROW>
  static bool LoadTabelCursor(const wchar_t* pszPath, uint32_t dwColumns, bool bSkipHeader, ROW&& row) {
    return LoadTabelCursor(
        pszPath, dwColumns, bSkipHeader,
        [](void* pContext, CVLMCommon_TabelCursor& cursor) -> bool {
          return (*static_cast<std::remove_reference_t<ROW>*>(pContext))(cursor);
        },
        static_cast<void*>(&row));
  }
  static bool LoadTabelCursor(const wchar_t* pszPath, uint32_t dwColumns, bool bSkipHeader,
                              bool (*pfnRow)(void* pContext, CVLMCommon_TabelCursor& row), void* pContext);

  // One log entry "[date time][LEVEL] message" from a printf-style wide format (Windows
  // rules). Printed on the console when dwLevel is in m_dwLogFlag (DEBUG not in mini
  // mode), handed to the kernel log when it is in m_dwLogFlagFile. Returns what the
  // kernel's FormatLog returned, or 0 when neither mask holds the level. Formats are
  // literals of the code; a format from data never comes here.
  static int Log(DWORD dwLevel, const wchar_t* pszFormat, ...);

  // The table error report: the message at level ERROR, then at level FUN the block
  // "函数[function]\n文件[file line行]\n " naming the reporting function, then the call
  // stack. Use VLMCOMMON_TABLE_ERROR, which supplies the source file and line.
  static void TableError(const char* pszFunction, const char* pszFile, int nLine, const wchar_t* pszFormat, ...);
  // The source file as it appears in reports: the path from the library folder on
  // (for example "Table/VLMCommon_Table_ReliveMoney.cpp").
  static std::string SourceName(const char* pszFile);

  static std::wstring ms_wstrTableDir;     // "table" until Init is given another folder
  static DWORD ms_dwIndexs[10000];         // i at index i once Init has run
  static bool ms_IsGS;                     // game-server behaviour; the client leaves it false
  static CRXKernel_Random m_Random;        // the library's random source
  static CRXKernel_CallStack m_CallStack;  // printed by every table error report
  static DWORD m_dwLogFlag;                // console mask of Log
  static DWORD m_dwLogFlagFile;            // file mask of Log
  static int m_bMiniMode;                  // non-zero: no console line for DEBUG

  // The table managers, one per table; each is defined beside its manager.
  static CVLMCommon_Table_Config m_TableConfig;
  static CVLMCommon_Table_SkillMgr m_TableSkillMgr;
  static CVLMCommon_Table_ItemMgr m_TableItemMgr;
  static CVLMCommon_Table_MapMgr m_TableMapMgr;
  static CVLMCommon_Table_ReliveMoneyMgr m_TableReliveMoneyMgr;
  static CVLMCommon_Table_MapNPCMgr m_TableMapNPCMgr;
  static CVLMCommon_Table_PlayerBaseMgr m_TablePlayerBaseMgr;
  static CVLMCommon_Table_MapTransportAreaMgr m_TableMapTransportAreaMgr;
  static CVLMCommon_Table_SkillLearnMgr m_TableSkillLearnMgr;
  static CVLMCommon_Table_SuitEquipMgr m_TableSuitEquipMgr;
  static CVLMCommon_Table_EquipQiangHua_CostMgr m_TableEquipQiangHua_CostMgr;
  static CVLMCommon_Table_EquipQiangHuaZhuanYi_CostMgr m_TableEquipQiangHuaZhuanYi_CostMgr;
  static CVLMCommon_Table_EquipQiangHua_Base_Mgr m_TableEquipQiangHua_Base_Mgr;
  static CVLMCommon_Table_ShopItemMgr m_TableShopItemMgr;
  static CVLMCommon_Table_ZhuangBeiChouHun_CostMgr m_TableZhuangBeiChouHun_CostMgr;
  static CVLMCommon_Table_ZhuangBeiFuHun_CostMgr m_TableZhuangBeiFuHun_CostMgr;
  static CVLMCommon_Table_InvalidStringMgr m_TableInvalidStringMgr;
  static CVLMCommon_Table_InvStringMgr m_TableInvStringMgr;
  static CVLMCommon_Table_MameMapMgr m_MameMapMgr;
  static CVLMCommon_Table_MameGameQuestionMgr m_MameQuestionMgr;
  static CVLMCommon_Table_YeYeShengGeQuestionMgr m_YeYeShengGeQuestionMgr;
  static CVLMCommon_Table_AddAttrMgr m_AddAttrMgr;
  static CVLMCommon_Table_ItemHeChengMgr m_ItemHeChengMgr;
  static CVLMCommon_Table_ChengJiuMgr m_ChengJiuMgr;
  static CVLMCommon_Table_NPCMenu_NMT_18Mgr m_NPCMenu_NMT_18Mgr;
  static CVLMCommon_Table_NPCTalkMenuMgr m_NPCTalkMenuMgr;
  static CVLMCommon_Table_ZhuangBeiChaiJieMgr m_TableZhuangBeiChaiJieMgr;
  static CVLMCommon_Table_TaskMgr m_TableTaskMgr;
  static CVLMCommon_Table_ShangChengMgr m_TableShangChengMgr;
  static CVLMCommon_Table_MingGeMgr m_TableMingGeMgr;
  static CVLMCommon_Table_BagOpenSlotMgr m_TableBagOpenSlotMgr;
  static CVLMCommon_Table_YaoQianShuMgr m_TableYaoQianShuMgr;
  static CVLMCommon_Table_EquipGradeMgr m_TableEquipGradeMgr;
  static CVLMCommon_Table_ShopSelfMgr m_TableShopSelfMgr;
  static CVLMCommon_Table_GSChongZhiAwardMgr m_TableGSChongZhiAwardMgr;
  static CVLMCommon_Table_QianDaoMgr m_TableQianDaoMgr;
  static CVLMCommon_Table_DayAwardMgr m_TableDayAwardMgr;
  static CVLMCommon_Table_XinShouIntentAwardMgr m_TableXinShouIntentAwardMgr;
  static CVLMCommon_Table_FactionSkillMgr m_TableFactionSkillMgr;
  static CVLMCommon_Table_ChongJiAwardMgr m_TableChongJiAwardMgr;
  static CVLMCommon_Table_BaoXiangMgr m_Table_BaoXiangMgr;
  static CVLMCommon_Table_AttrDanGradeMgr m_Table_AttrDanGradeMgr;
  static CVLMCommon_Table_GSDataMgr m_Table_GSDataMgr;
  static CVLMCommon_Table_JingMaiMgr m_Table_JingMaiMgr;
  static CVLMCommon_Table_JingMaiBianActiveAttrMgr m_Table_JingMaiBianActiveAttrMgr;
  static CVLMCommon_Table_RMBHuaBoAwardMgr m_Table_RMBHuaBoAwardMgr;
  static CVLMCommon_Table_YS_ShortcutMgr m_Table_YS_ShortcutMgr;
  static CVLMCommon_Table_YS_AttrLevelMgr m_Table_YS_AttrLevelMgr;
  static CVLMCommon_Table_YS_AttrLevelGaiLvMgr m_Table_YS_AttrLevelGaiLvMgr;
  static CVLMCommon_Table_LingJianMgr m_TableLingJianMgr;
  static CVLMCommon_Table_LJStrengthGradeMgr m_TableLJStrengthGradeMgr;

private:
  // Loads the tables in order, stopping at the first failure (its box text is shown).
  static bool InitTable(const wchar_t* pszTableDir);
};

// Reports a table fault from inside a table function: the function's qualified name is
// given as text ("CVLMCommon_Table_ReliveMoneyMgr::Init"), the format is a literal.
#define VLMCOMMON_TABLE_ERROR(function, ...) CVLMCommon::TableError(function, __FILE__, __LINE__, __VA_ARGS__)
