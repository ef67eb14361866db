// Image files over arbitrary bytes: DDS through our own reader, the other kinds through the
// common decoder. Any input must give a result without reading past the buffer; a decoded
// image must hold exactly the levels its header describes, each of its computed size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tzp_d3dx_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tzp::dx::Image image;
  std::string error;
  if (tzp::dx::DecodeImage(data, size, image, error)) {
    if (image.levels.size() != static_cast<size_t>(image.faces) * image.info.MipLevels) std::abort();
    for (const tzp::dx::ImageLevel& level : image.levels) {
      if (level.width == 0 || level.height == 0) std::abort();
      if (image.info.ImageFileFormat == D3DXIFF_DDS &&
          level.bytes.size() != tzp::dx::LevelSize(image.format, level.width, level.height))
        std::abort();
      tzp::dx::ImageLevel argb;
      if (!tzp::dx::ToArgb(image.format, level, argb)) std::abort();
    }
  } else if (error.empty() || !image.levels.empty()) {
    std::abort();
  }
  D3DXIMAGE_INFO info;
  tzp::dx::ReadImageInfo(data, size, info, error);
  return 0;
}
