// Cursor files (".cur", ".ico", ".ani") over arbitrary bytes: any input gives a result
// without reading past the buffer; a cursor read holds pictures of their own size, and
// every step of an animation names one of its frames.
#include <cstdint>
#include <cstdlib>

#include "tzp_cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tzp::CursorFileData cursor;
  if (!tzp::ParseCursorFile(data, size, &cursor)) return 0;
  if (cursor.frames.empty()) std::abort();
  for (const tzp::CursorPicture& picture : cursor.frames) {
    if (picture.nWidth <= 0 || picture.nHeight <= 0 ||
        picture.argb.size() != static_cast<size_t>(picture.nWidth) * static_cast<size_t>(picture.nHeight))
      std::abort();
  }
  if (cursor.steps.size() != cursor.jiffies.size() && !cursor.jiffies.empty()) std::abort();
  for (uint32_t step : cursor.steps)
    if (step >= cursor.frames.size()) std::abort();
  return 0;
}
