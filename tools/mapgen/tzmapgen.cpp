// tzmapgen <root> [seed] [map id]: writes a generated map set under the root folder.
#include <cstdio>
#include <cstdlib>

#include "MapGen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tzmapgen <root> [seed] [map id]\n");
    return 2;
  }
  tzmg::MapSpec spec;
  if (argc > 2) spec.dwSeed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  if (argc > 3) spec.dwMapID = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  std::string error;
  if (!tzmg::WriteMap(argv[1], spec, &error)) {
    std::fprintf(stderr, "tzmapgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
