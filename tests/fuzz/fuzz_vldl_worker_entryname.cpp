// Patch entry names over arbitrary bytes (CP936 and UTF-8): an accepted name never leaves
// the game folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VLMAutoPatch_Parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  for (bool utf8 : {false, true}) {
    std::string path;
    VLMAutoPatch_EntryKind kind;
    if (!VLMAutoPatch_EntryPath(raw, utf8, path, kind)) continue;
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
      std::abort();
    const std::string padded = "/" + path + "/";
    if (padded.find("/../") != std::string::npos) std::abort();
  }
  return 0;
}
