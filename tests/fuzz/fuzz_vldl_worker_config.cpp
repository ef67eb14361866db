// The updater's configuration file over arbitrary bytes: parsed values or a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VLMAutoPatch_Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  VLMAutoPatch_Config cfg;
  std::string error;
  if (VLMAutoPatch_Config::Parse(text, cfg, error)) {
    for (const std::string& url : {cfg.m_Mirror[0], cfg.m_Mirror[1], cfg.m_Report})
      if (url.compare(0, 4, "http") != 0 || url.back() == '/') std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
