// tzmodels [folder]: writes the demo models (a textured box, a two-bone skinned strip with
// a two-key animation, a composite holding both, the effects) and the demo actors
// (model/actor/...) under folder/model, folder being the game's data folder ("data" by
// default).
#include <cstdio>
#include <string>

#include "ModelGen.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "data";
  std::string failed;
  if (!tzmodels::WriteAll(folder, &failed)) {
    std::fprintf(stderr, "tzmodels: cannot write %s\n", failed.c_str());
    return 1;
  }
  std::printf("tzmodels: demo models written to %s/model\n", folder.c_str());
  return 0;
}
