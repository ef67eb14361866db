// tzmapgen <root> [seed] [map id]: writes a generated map set under the root folder.
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "MapGen.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: tzmapgen <root> [seed] [map id]\n");
    return 0;
  }
  // Numbers only after the root.
  auto number = [](const char* text, uint32_t* value) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    // An empty or non-numeric text leaves end at text, and trailing characters such as "12x" leave
    // it short of the terminator. strtoul would wrap a minus sign into a large value, so a leading
    // one is refused here.
    if (end == text || *end != '\0' || text[0] == '-' || v > 0xFFFFFFFFul) return false;
    *value = static_cast<uint32_t>(v);
    return true;
  };
  tzmg::MapSpec spec;
  // number stores nothing on failure, and an omitted argument leaves MapSpec's default of 1. Bad
  // arguments exit with 2, a failed write with 1.
  if (argc < 2 || argc > 4 || argv[1][0] == '-' || (argc > 2 && !number(argv[2], &spec.dwSeed)) ||
      (argc > 3 && !number(argv[3], &spec.dwMapID))) {
    std::fprintf(stderr, "usage: tzmapgen <root> [seed] [map id]\n");
    return 2;
  }
  std::string error;
  if (!tzmg::WriteMap(argv[1], spec, &error)) {
    std::fprintf(stderr, "tzmapgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
