// A mirror's version list over arbitrary bytes: Ver and SubVer, or a refusal; a refused
// list leaves both at 0.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VLMAutoPatch_Parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  uint32_t ver = 1, sub = 1;
  if (!VLMAutoPatch_ParseVersionList(body, ver, sub) && (ver != 0 || sub != 0)) std::abort();
  return 0;
}
