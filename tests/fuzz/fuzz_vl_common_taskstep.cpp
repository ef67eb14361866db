// The quest step grammar over arbitrary input, two ways:
//   - the parameter reader alone: the first four bytes give the step type, the rest is
//     UTF-16 text cut into cells; whatever the cells say, it must consume exactly its
//     eleven cells and store parameters only in its eleven places;
//   - the whole quest load in client and server mode, with the input as the step file
//     next to a fixed quest file: any input gives a result without a crash, and every step
//     the load keeps belongs to a quest of the table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "VLMCommon.h"
#include "VLMCommon_Table_TaskMgr.h"
#include "tzp_text.h"

namespace {

std::vector<std::wstring> Cells(const uint8_t* data, size_t size) {
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(&units[0], data, units.size() * 2);
  const std::wstring text = tzp::Utf16ToWide(units);
  std::vector<std::wstring> cells;
  std::wstring cell;
  for (wchar_t c : text) {
    if (c == L'\t' || c == L'\r' || c == L'\n') {
      if (!cell.empty()) cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  if (!cell.empty()) cells.push_back(cell);
  return cells;
}

void FuzzGrammar(const uint8_t* data, size_t size) {
  if (size < 4) return;
  int32_t type;
  std::memcpy(&type, data, 4);
  std::vector<std::wstring> cells = Cells(data + 4, size - 4);
  cells.resize(CVLMCommon_Table_TaskStep::msc_dwParams + 3, L"0");  // the eleven, and cells after them
  CVLMCommon_TabelCells view;  // the loader's cells: views of the texts
  for (const std::wstring& text : cells) view.Add(text.c_str());
  CVLMCommon_Table_TaskStep step;
  step.m_dwTaskID = 1;
  step.m_nType = type;
  const CVLMCommon_Table_TaskStep::CELL first = &view[0];  // a row's cells, as the loader hands them
  CVLMCommon_Table_TaskStep::CELL it = first;
  const bool ok = step.InitParam(it);
  if (it != first + CVLMCommon_Table_TaskStep::msc_dwParams) std::abort();
  if (ok && (type < 0 || type >= CVLMCommon_Table_TaskStep::msc_nTypeMax)) std::abort();
}

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/fuzz_taskstep_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    const std::string root(made);
    const std::string common = root + "/common";
    if (mkdir(common.c_str(), 0700) != 0) std::abort();
    // Quests 1 and 2, all cells "0" but the ids and texts.
    std::wstring task;
    for (int c = 1; c <= 64; ++c) task += L"h\t";
    task += L"\r\n";
    for (int id = 1; id <= 2; ++id) {
      for (int c = 1; c <= 64; ++c) task += (c == 1 ? std::to_wstring(id) : (c == 2 ? L"名" : L"0")) + L"\t";
      task += L"\r\n";
    }
    const std::u16string units = tzp::WideToUtf16(task);
    std::ofstream(common + "/Task.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(units.data()), static_cast<std::streamsize>(units.size() * 2));
    CVLMCommon::m_dwLogFlag = 0;
    CVLMCommon::m_dwLogFlagFile = 0;
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(root);
    return root;
  }();
  return folder;
}

void FuzzLoad(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/common/TaskStep.txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (bool bGS : {false, true}) {
    CVLMCommon::ms_IsGS = bGS;
    CVLMCommon::m_TableTaskMgr.Init();
    for (const auto& entry : CVLMCommon::m_TableTaskMgr) {
      const CVLMCommon_Table_Task* task = entry.second;
      for (DWORD i = 0; i < task->StepCount(); ++i)
        if (task->Step(i)->m_dwTaskID != task->m_dwID) std::abort();
    }
    CVLMCommon::m_TableTaskMgr.Quit();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzGrammar(data, size);
  FuzzLoad(data, size);
  return 0;
}
