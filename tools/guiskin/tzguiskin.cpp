// tzguiskin <folder> [--data <folder>]: writes the client's default interface skin and the
// stand-in effect models and sounds under <folder> (see GuiSkin.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "GuiSkin.h"

namespace {
// Hands the code back so that main can return it directly: 0 prints the usage to stdout, any other
// code to stderr.
int Usage(int code) {
  std::fprintf(code == 0 ? stdout : stderr, "usage: tzguiskin <folder> [--data <folder>]\n");
  return code;
}
}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string data = TZ_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return Usage(0);
    // A trailing --data with no value fails this test and falls to the '-' branch below, which
    // ends with code 2.
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      data = argv[++i];
    } else if (argv[i][0] == '-' || !folder.empty()) {
      return Usage(2);
    } else {
      folder = argv[i];
    }
  }
  if (folder.empty()) return Usage(2);
  std::string error;
  if (!tzgs::WriteSkin(folder, &error) || !tzgs::WriteStandIns(folder, data, &error)) {
    std::fprintf(stderr, "tzguiskin: %s\n", error.c_str());
    return 1;
  }
  std::printf("tzguiskin: wrote %zu pictures, %zu effect models and %zu sounds under %s\n", tzgs::SkinFiles().size(),
              tzgs::EffectModels().size(), tzgs::Sounds().size(), folder.c_str());
  return 0;
}
