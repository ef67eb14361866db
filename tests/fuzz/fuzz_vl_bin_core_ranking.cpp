// The rankings state reading a ranking file as the web server sends it: any board of the
// range, any column count, any bytes (the file's text, whatever its encoding claims); the rows
// it keeps are read back whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VLMClient_BillBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static CVLMClient_BillBoard* const state = new CVLMClient_BillBoard;
  const DWORD board = CVLMClient_BillBoard::msc_dwFirstBoard +
                      data[0] % (CVLMClient_BillBoard::msc_dwLastBoard - CVLMClient_BillBoard::msc_dwFirstBoard + 1);
  const DWORD columns = 1 + data[1] % 12;
  state->ParseRanking(board, std::string(reinterpret_cast<const char*>(data + 2), size - 2), L"英雄", columns);
  size_t cells = 0;
  if (const CVLMClient_BillBoard::ROWS* rows = state->GetRows(board))
    for (const auto& row : *rows)
      for (const auto& cell : row) cells += cell.size();
  if (cells == static_cast<size_t>(-1)) __builtin_trap();
  return 0;
}
