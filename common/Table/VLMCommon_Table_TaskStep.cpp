// The step parameter grammar.
#include "VLMCommon_Table_TaskStep.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// Turns the eleven parameter cells of a quest step into typed values, with a layout chosen by the
// step type. Both InitParam overloads wrap their source in an adapter offering the same four
// readers and run the one ReadParams template over it, so the two sources cannot drift apart. The
// caller sets m_nType and m_dwTaskID first. The exact type stored matters, because Param returns
// null when asked for another one.
#define TASKSTEP_INITPARAM "CVLMCommon_Table_TaskStep::InitParam"

namespace {

// The parameter cells as a list of cells.
class CCellParams {
public:
  explicit CCellParams(CVLMCommon_Table_TaskStep::CELL cell) : m_Cell(cell) {}
  int64_t I64() { return (m_Cell++)->I64(); }
  int32_t I32() { return (m_Cell++)->I32(); }
  double Real() { return (m_Cell++)->Real(); }
  std::wstring Str() { return (m_Cell++)->str(); }

private:
  CVLMCommon_Table_TaskStep::CELL m_Cell;
};

// The parameter cells through the row's cursor, counting the cells read.
class CCursorParams {
public:
  explicit CCursorParams(CVLMCommon_TabelCursor& row) : m_Row(row) {}
  int64_t I64() { return ++m_dwRead, m_Row.I64(); }
  int32_t I32() { return ++m_dwRead, m_Row.I32(); }
  double Real() { return ++m_dwRead, m_Row.Real(); }
  std::wstring Str() {
    ++m_dwRead;
    std::wstring text;
    m_Row.Str(text);
    return text;
  }
  DWORD Read() const { return m_dwRead; }

private:
  CVLMCommon_TabelCursor& m_Row;
  DWORD m_dwRead = 0;
};

}  // namespace

bool CVLMCommon_Table_TaskStep::InitParam(CELL& itCell) {
  CCellParams cells(itCell);
  // The adapter holds its own copy of the pointer, so the caller's can move on before the cells
  // are read and ends in the same place on failure.
  itCell += msc_dwParams;  // the grammar owns all eleven cells, whatever it reads
  return ReadParams(cells);
}

bool CVLMCommon_Table_TaskStep::InitParam(CVLMCommon_TabelCursor& row) {
  CCursorParams cells(row);
  const bool ok = ReadParams(cells);
  // Type 1 with three pairs reads 7 cells and skips 4. The count checks in the grammar keep the
  // cells read at 11 or fewer, so this unsigned difference cannot wrap.
  row.Skip(msc_dwParams - cells.Read());  // the grammar owns all eleven cells, whatever it reads
  return ok;
}

template <class CELLS>
bool CVLMCommon_Table_TaskStep::ReadParams(CELLS& cells) {
  auto next64 = [&cells]() { return cells.I64(); };
  auto next32 = [&cells]() { return cells.I32(); };
  auto u32 = [](int64_t v) { return static_cast<uint32_t>(v); };
  auto u16 = [](int64_t v) { return static_cast<uint16_t>(v); };
  auto u8 = [](int64_t v) { return static_cast<uint8_t>(v); };

  switch (m_nType) {
    // These types have no parameters; all eleven stay empty.
    case 0:
    case 18:
      return true;
    case 1:
    case 2:
    case 5: {
      const uint8_t n = u8(next32());
      m_Params[0] = n;
      // One cell for the count and two for each pair: five pairs need 11 cells and fit, six need
      // 13 and are refused before any pair is read.
      const DWORD need = 2u * n + 1u;
      if (need > msc_dwParams) {
        if (m_nType == 5)
          VLMCOMMON_TABLE_ERROR(TASKSTEP_INITPARAM, L"函数[%s]\n文件[%s %d行]\n 任务[%u]需要[%u]个参数 实际参数个数[%u] \n",
                                VLMCOMMON_TABLE_BLOCK(TASKSTEP_INITPARAM), m_dwTaskID, need, msc_dwParams);
        else
          VLMCOMMON_TABLE_ERROR(TASKSTEP_INITPARAM, L"任务[%u]需要[%u]个参数 实际参数个数[%u] \n", m_dwTaskID, need,
                                msc_dwParams);
        return false;
      }
      for (DWORD i = 0; i < n; ++i) {
        m_Params[2 * i + 1] = u32(next64());
        // The second value of a pair is a uint32_t for type 5 but a uint8_t for types 1 and 2, and
        // Param must be asked accordingly.
        if (m_nType == 5)
          m_Params[2 * i + 2] = u32(next64());
        else
          m_Params[2 * i + 2] = u8(next32());
      }
      return true;
    }
    case 3:
      m_Params[0] = u32(next32());
      m_Params[1] = static_cast<int32_t>(next32());
      m_Params[2] = static_cast<int32_t>(next32());
      return true;
    case 4:
    case 14:
      for (DWORD i = 0; i < msc_dwParams; ++i) m_Params[i] = u32(next64());
      return true;
    case 6: {
      m_Params[0] = u32(next64());
      m_Params[1] = cells.Str();
      m_Params[2] = cells.Str();
      const uint8_t n = u8(next32());
      m_Params[3] = n;
      // Four cells are already used, so seven remain; a count of 7 fills m_Params up to index 10.
      const DWORD room = msc_dwParams - 4;
      if (n > room) {
        VLMCOMMON_TABLE_ERROR(TASKSTEP_INITPARAM, L"任务[%u] 答题数[%u] 可用参数个数[%u]\n", m_dwTaskID,
                              static_cast<DWORD>(n), room);
        return false;
      }
      for (DWORD i = 0; i < n; ++i) m_Params[4 + i] = u32(next64());
      return true;
    }
    case 7:
      m_Params[0] = u32(next64());
      m_Params[1] = cells.Real();
      for (DWORD i = 2; i <= 5; ++i) m_Params[i] = static_cast<int32_t>(next32());
      return true;
    case 8:
      m_Params[0] = u32(next64());
      return true;
    case 9:
    case 10:
    case 16:
    case 17:
    case 19:
    case 20:
      m_Params[0] = u8(next64());
      return true;
    case 11:
      m_Params[0] = u32(next64());
      m_Params[1] = u16(next64());
      return true;
    case 12:
    case 21:
      m_Params[0] = u32(next64());
      m_Params[1] = u32(next64());
      return true;
    case 13:
      m_Params[0] = u32(next64());
      m_Params[1] = cells.Str();
      return true;
    case 15:
      m_Params[0] = cells.Str();
      return true;
    // Types 0 to 21 all have a case above, so only a type outside that range, such as a negative
    // one, arrives here.
    default:
      VLMCOMMON_TABLE_ERROR(TASKSTEP_INITPARAM, L"函数[%s]\n文件[%s %d行]\n 任务[%u]步骤类型[%i]没有初始化参数\n",
                            VLMCOMMON_TABLE_BLOCK(TASKSTEP_INITPARAM), m_dwTaskID, m_nType);
      return false;
  }
}
