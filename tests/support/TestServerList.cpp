/*
 * Cuts the example server list out of the documentation and returns it in the system's ANSI code
 * page. Flags lead the line scan from marker to opening fence to block, and without a closing
 * fence the result is empty.
 */
#include "TestServerList.h"

#include <windows.h>

#include <fstream>

#include "tzp_text.h"
#include "TestSupport.h"

namespace tzt {

std::string DocumentedServerList() {
  std::ifstream in(std::string(tzt::SourceDir()) + "/docs/server-list.md", std::ios::binary);
  std::string line, block;
  bool marked = false, inside = false, closed = false;
  while (!closed && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!marked) {
      marked = line == "<!-- sl.dat example -->";
    } else if (!inside) {
      inside = line.rfind("```", 0) == 0;
    } else if (line == "```") {
      closed = true;
    } else {
      block += line + "\r\n";
    }
  }
  if (!closed) return std::string();
  const std::wstring wide = tzp::Utf8ToWide(block);
  // The first call only measures; the length is passed explicitly, so no terminator is counted.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0], n, nullptr, nullptr);
  return ansi;
}

}  // namespace tzt
