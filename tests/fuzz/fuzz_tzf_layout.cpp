// libFuzzer target of the table-layout reader. Input: the bytes of a layout file, written
// to a scratch file of this process and loaded twice into one layout (the second load
// overwrites cells of the same names), then the stored cells are checked.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "RXGUI_Layout.h"
#include "RXKernel_String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_tzf_layout_" + std::to_string(getpid()) + ".xml";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::wstring wide;
  CRXKernel_String::UTF82Unicode(path.c_str(), wide);
  CRXGUI_Layout layout;
  const int first = layout.Load(wide.c_str());
  const size_t cells = layout.m_mapRange.size();
  if (layout.Load(wide.c_str()) != first || layout.m_mapRange.size() != cells) __builtin_trap();
  for (const auto& cell : layout.m_mapRange)
    if (cell.second.dwVAlign > 2) __builtin_trap();
  return 0;
}
