// tzmodels [folder]: writes the demo models (a textured box, a two-bone skinned strip with
// a two-key animation, a composite holding both, the effects) and the demo actors
// (model/actor/...) under folder/model, folder being the game's data folder ("data" by
// default).
#include <cstdio>
#include <cstring>
#include <string>

#include "ModelGen.h"

namespace {
const char kUsage[] = "usage: tzmodels [FOLDER]\n";
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string folder = argc > 1 ? argv[1] : "data";
  std::string failed;
  if (!tzmodels::WriteAll(folder, &failed)) {
    std::fprintf(stderr, "tzmodels: cannot write %s\n", failed.c_str());
    return 1;
  }
  std::printf("tzmodels: demo models written to %s/model\n", folder.c_str());
  return 0;
}
