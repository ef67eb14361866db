#pragma once
// One step of a quest, a row of "/common/TaskStep.txt" (45 cells). The step type (0 to 21)
// decides how the eleven parameter cells are read (InitParam); the state slots give, per
// state of the player's quest record, the action that the client offers.
#include <windows.h>

#include <boost/any.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "VLMCommon_TabelCells.h"

class CVLMCommon_Table_TaskStep {
public:
  static constexpr DWORD msc_dwColumns = 45;
  static constexpr DWORD msc_dwCLColumns = 10;  // text columns, read in client mode
  static constexpr DWORD msc_dwGSColumns = 0;
  static constexpr DWORD msc_dwParams = 11;
  static constexpr DWORD msc_dwStates = 6;
  static constexpr DWORD msc_dwTexts = 10;
  static constexpr int msc_nTypeMax = 22;  // step types are 0 to 21

  // The file gives a slot as B, X, Y, A, action kind, action value.
  struct CState {
    DWORD m_dwA = 0;
    DWORD m_dwB = 0;
    float m_fX = 0;
    float m_fY = 0;
    DWORD m_dwAction = 0;
    DWORD m_dwActionValue = 0;
  };
  static_assert(sizeof(CState) == 24, "state slot is six 32-bit values");

  typedef const CVLMCommon_TabelCell* CELL;  // a row's cells, left to right

  CVLMCommon_Table_TaskStep() {}
  virtual ~CVLMCommon_Table_TaskStep() {}
  CVLMCommon_Table_TaskStep(const CVLMCommon_Table_TaskStep&) = delete;
  CVLMCommon_Table_TaskStep& operator=(const CVLMCommon_Table_TaskStep&) = delete;

  // Reads the eleven parameter cells from itCell by the step type (m_nType, with m_dwTaskID
  // for messages) and leaves itCell on the cell after them, whatever the type. The cells
  // must exist. False after a reported fault: a count over what the cells hold, or a type
  // without a grammar.
  bool InitParam(CELL& itCell);
  // The same grammar over the row's cursor, which it leaves after the eleven cells.
  bool InitParam(CVLMCommon_TabelCursor& row);

  // Parameter i read with kind T (uint8_t, uint16_t, uint32_t, int32_t, double or
  // std::wstring); null when i is out of range or the parameter is empty or of another kind.
  template <class T>
  const T* Param(DWORD i) const {
    return i < msc_dwParams ? boost::any_cast<T>(&m_Params[i]) : nullptr;
  }

  DWORD m_dwTaskID = 0;                 // 1
  int32_t m_nType = 0;                  // 2
  DWORD m_dwValue1 = 0;                 // 3
  DWORD m_dwValue2 = 0;                 // 4
  float m_fValue1 = 0;                  // 5
  float m_fValue2 = 0;                  // 6
  boost::any m_Params[msc_dwParams];    // 7 to 17
  CState m_States[msc_dwStates];        // 18 to 35 fill slots 1, 2 and 5
  bool m_bBubble = true;                // server mode: false when text 8 is "0"
  std::wstring m_wstrTexts[msc_dwTexts];  // 36 to 45 (client mode); [7] is the bubble text

private:
  // The grammar over the parameter cells, read in order (I64, I32, Real, Str).
  template <class CELLS>
  bool ReadParams(CELLS& cells);
};
