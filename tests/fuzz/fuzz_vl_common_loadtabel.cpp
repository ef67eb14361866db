// libFuzzer target of the table-file reader (its three forms, which must agree: the strings,
// the cells cut in place, the rows read through a cursor) and of the positional settings
// reader.
// Input: one byte of options (bits 0-5: the column count - 1; bit 6: skip the header;
// bit 7: also read the rest as the settings file), then the file's bytes.
// The reader prints a line per file: run with -close_fd_mask=1 to keep the console quiet.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "tzp_text.h"

namespace {

std::string g_Folder;

void RemoveFolder() {
  std::remove((g_Folder + "/common/Config.txt").c_str());
  rmdir((g_Folder + "/common").c_str());
  rmdir(g_Folder.c_str());
}

// A private folder for the one file each input becomes, removed at exit.
const std::string& Folder() {
  if (g_Folder.empty()) {
    char name[] = "/tmp/fuzz_loadtabel_XXXXXX";
    const char* made = mkdtemp(name);
    if (!made) std::abort();
    g_Folder = made;
    if (mkdir((g_Folder + "/common").c_str(), 0700) != 0) std::abort();
    std::atexit(RemoveFolder);
  }
  return g_Folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CVLMCommon::m_dwLogFlag = 0;  // the reports of malformed files are expected
  CVLMCommon::m_dwLogFlagFile = 0;
  const uint8_t options = data[0];
  const uint32_t columns = (options & 0x3F) + 1;
  const bool skipHeader = (options & 0x40) != 0;
  const std::string path = Folder() + "/common/Config.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);

  const std::wstring wpath = tzp::Utf8ToWide(path);
  std::vector<std::wstring> cells;
  const bool ok = CVLMCommon::LoadTabel(wpath.c_str(), cells, columns, skipHeader);
  if (ok && cells.size() % columns != 0) std::abort();
  // The cells cut in place are the same cells.
  CVLMCommon_TabelCells view;
  if (CVLMCommon::LoadTabel(wpath.c_str(), view, columns, skipHeader) != ok || view.size() != cells.size()) std::abort();
  for (size_t i = 0; i < cells.size(); ++i)
    if (view[i].view() != cells[i]) std::abort();
  // The rows read through a cursor: the same cells (a text up to its first NUL), the same
  // numbers, and nothing past a row. Pass 0 reads texts, pass 1 numbers, pass 2 each cell
  // by the next of the other readers in turn (a string, a real, a 64-bit number, a cell
  // passed over); pass 3 as pass 2 with a window of a few units, so that the file is counted
  // and read again a window at a time.
  std::wstring text;
  for (int pass = 0; pass < 4; ++pass) {
    const size_t window = VLMCommonTabelMemory::CursorWindow(pass == 3 ? 1 + size % 13 : 0);
    size_t at = 0;
    const bool read = CVLMCommon::LoadTabelCursor(wpath.c_str(), columns, skipHeader, [&](CVLMCommon_TabelCursor& row) {
      for (uint32_t c = 0; c < columns; ++c, ++at) {
        if (at >= cells.size()) std::abort();
        const CVLMCommon_TabelCell cell(cells[at].c_str());
        if (pass == 1) {
          if (row.I32() != cell.I32()) std::abort();
        } else if (pass == 0) {
          if (std::wcscmp(row.Cell(), cells[at].c_str()) != 0) std::abort();
        } else {
          switch (at % 4) {
            case 0:
              row.Str(text);
              if (text != cells[at]) std::abort();
              break;
            case 1: {
              const double real = row.Real(), want = cell.Real();
              if (!(real == want || (real != real && want != want)) || std::signbit(real) != std::signbit(want))
                std::abort();
              break;
            }
            case 2:
              if (row.I64() != cell.I64()) std::abort();
              break;
            default:
              row.Skip(1);
              if (row.Left() != columns - c - 1) std::abort();
              break;
          }
        }
      }
      if (row.Left() != 0 || *row.Cell() != L'\0' || row.I32() != 0 || row.Real() != 0.0) std::abort();
      row.Skip(2);
      row.Str(text);
      if (!text.empty() || row.Left() != 0) std::abort();
      return true;
    });
    if (read != ok || (ok && at != cells.size())) std::abort();
    VLMCommonTabelMemory::CursorWindow(window);
  }

  if (options & 0x80) {
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(Folder());
    CVLMCommon_Table_Config config;
    config.Init();
  }
  return 0;
}
