#pragma once
// One quest, a row of "/common/Task.txt" (64 cells), with its award block and the steps
// read from "/common/TaskStep.txt". Columns that only a game server needs (parents, pop-up,
// level range, daily count) are read in server mode (CVLMCommon::ms_IsGS), the two client
// texts only in client mode.
#include <windows.h>

#include <boost/any.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "RXKernel_Vector.h"
#include "VLMCommon_TabelArena.h"
#include "VLMCommon_TabelCells.h"

class CVLMCommon_Table_TaskStep;

class CVLMCommon_Table_Task {
public:
  static constexpr DWORD msc_dwColumns = 64;
  static constexpr DWORD msc_dwAwardColumns = 49;
  static constexpr DWORD msc_dwGSColumns = 8;
  static constexpr DWORD msc_dwCLColumns = 2;
  static constexpr DWORD msc_dwItemColumns = 3;
  static constexpr DWORD msc_dwProfessions = 4;
  static constexpr DWORD msc_dwProfessionItems = 2;  // per profession
  static constexpr DWORD msc_dwSelectItems = 4;
  static constexpr DWORD msc_dwRandomItems = 2;
  static constexpr DWORD msc_dwParents = 2;
  static constexpr DWORD msc_dwTypeMax = 8;        // quest types are 0 to 7
  static constexpr DWORD msc_dwMoneyTypeMax = 4;   // money kinds are 0 to 3
  static constexpr DWORD msc_dwRootID = 0xFFFFFFFFu;  // the root entry every load creates

  enum TYPE : DWORD { TYPE_DAILY = 2, TYPE_LUA_3 = 3, TYPE_LUA_4 = 4, TYPE_LUA_5 = 5 };

#pragma pack(push, 1)
  // One award item, the record the client copies into its award display.
  struct CAwardItem {
    DWORD m_dwTypeID = 0;  // 0: no item
    BYTE m_byCount = 1;
    BYTE m_byReserve = 0;
    BYTE m_byFlag = 1;
  };
#pragma pack(pop)
  static_assert(sizeof(CAwardItem) == 7, "award item record is 7 bytes");

  // What completing the quest gives. Items are packed to the front of their group in
  // column order; a random item's chance stays with it.
  struct CAward {
    BYTE m_byMoneyType = 0;
    DWORD m_dwMoney[4] = {};
    CAwardItem m_ProfessionItems[msc_dwProfessions][msc_dwProfessionItems];
    CAwardItem m_SelectItems[msc_dwSelectItems];  // the player chooses one
    CAwardItem m_RandomItems[msc_dwRandomItems];  // given by chance
    double m_dRandomGaiLv[msc_dwRandomItems] = {};
  };

  typedef const CVLMCommon_TabelCell* CELL;  // a row's cells, left to right

  CVLMCommon_Table_Task() {}
  // Destroys the steps: those made in the quest table's step arena in place, any other with
  // RX_DELETE.
  virtual ~CVLMCommon_Table_Task();
  CVLMCommon_Table_Task(const CVLMCommon_Table_Task&) = delete;
  CVLMCommon_Table_Task& operator=(const CVLMCommon_Table_Task&) = delete;

  // Server mode: reads the quest-parameter cell at itCell (a daily quest's completions per
  // day, at least 1) and leaves itCell on the next cell. False after a reported fault.
  bool InitParam(CELL& itCell);
  // The same from the row's cursor, which it leaves on the next cell.
  bool InitParam(CVLMCommon_TabelCursor& row);

  // Number of award slots of profession p (0 to 3): its items, one for the choosable
  // items when there are any, and the random items.
  BYTE SlotCount(DWORD p) const { return p < msc_dwProfessions ? m_bySlotCounts[p] : 0; }
  // The step at an index, or null.
  CVLMCommon_Table_TaskStep* Step(DWORD i) { return i < m_Steps.Size() ? m_Steps[i] : nullptr; }
  const CVLMCommon_Table_TaskStep* Step(DWORD i) const { return i < m_Steps.Size() ? m_Steps.Data()[i] : nullptr; }
  DWORD StepCount() const { return m_Steps.Size(); }
  // The daily completions of a daily quest read in server mode, or 0.
  DWORD DailyCount() const {
    const uint32_t* p = boost::any_cast<uint32_t>(&m_Param);
    return p ? *p : 0;
  }

  DWORD m_dwID = 0;                            // 1, the key
  std::wstring m_wstrName;                     // 2
  DWORD m_dwType = 0;                          // 3, 0 to 7
  bool m_bFlag = false;                        // 4
  DWORD m_dwValue = 0;                         // 5
  CAward m_Award;                              // 6 to 54
  DWORD m_dwParentIDs[msc_dwParents] = {};     // 55, 56 (server), packed to the front
  bool m_bAutoPopup = false;                   // 57 (server)
  DWORD m_dwGSValue1 = 0;                      // 58 (server)
  WORD m_wMinLevel = 0;                        // 59 (server)
  WORD m_wMaxLevel = 0;                        // 60 (server)
  DWORD m_dwGSValue2 = 0;                      // 61 (server)
  boost::any m_Param;                          // 62 (server): a daily quest's count, u32
  std::wstring m_wstrDesc;                     // 63 (client); "%t" stands for the hero's name
  std::wstring m_wstrDialog;                   // 64 (client): text for the NPC dialog
  BYTE m_bySlotCounts[msc_dwProfessions] = {};
  CRXKernel_Vector<CVLMCommon_Table_TaskStep*> m_Steps;     // owned, in file order
  DWORD m_dwParentCount = 0;                                // server mode
  CRXKernel_Vector<CVLMCommon_Table_Task*> m_Children;      // server mode, not owned

private:
  friend class CVLMCommon_Table_TaskMgr;
  // A daily quest's count, read from its cell; false after reporting a count of 0.
  bool SetDailyCount(uint32_t dwCount);
  const CVLMCommon_TabelArena* m_pStepRows = nullptr;  // where the loaded steps were made
};
