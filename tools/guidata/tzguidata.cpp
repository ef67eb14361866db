// tzguidata <folder>: writes the in-game chain's interface scripts under <folder>/gui/script
// and the mouse-cursor files under <folder>/gui/cursor.
#include <cstdio>
#include <cstring>
#include <string>

#include "GuiData.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: tzguidata <folder>\n");
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tzguidata <folder>\n");
    return 2;
  }
  std::string error;
  if (!tzgd::WriteChainScripts(argv[1], &error) || !tzgd::WriteCursors(argv[1], &error)) {
    std::fprintf(stderr, "tzguidata: %s\n", error.c_str());
    return 1;
  }
  std::printf("tzguidata: wrote %zu interface scripts and the cursors under %s/gui\n", tzgd::ChainScripts().size(),
              argv[1]);
  return 0;
}
