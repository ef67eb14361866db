// tztables: writes a minimal, valid and mutually consistent set of all 53 shared table
// files under a folder (the folder that CVLMCommon::Init reads) and of the 32 client
// tables under its "client" folder (for the client, the folder is "table" in its working
// folder); --scale N writes a set of a live game's size (N = 10: about 20,000 item rows,
// 5,000 quests, 3,000 skills, 10,000 client item resources, 8,000 texts).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TableGen_All.h"
#include "TableGen_Client.h"

namespace {

const char kUsage[] = "usage: tztables <folder> [--scale N]\n";

// A wrong argument: the usage on stderr, exit code 2.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  unsigned long scale = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--scale") == 0) {
      if (i + 1 >= argc) return Usage();
      char* end = nullptr;
      scale = std::strtoul(argv[++i], &end, 10);
      if (!end || *end || scale == 0 || scale > 100) {
        std::fprintf(stderr, "tztables: --scale wants a number from 1 to 100, not %s\n", argv[i]);
        return 2;
      }
    } else if (argv[i][0] == '-' || !folder.empty()) {
      return Usage();
    } else {
      folder = argv[i];
    }
  }
  if (folder.empty()) return Usage();
  if (!tzt::WriteAllTables(folder, tzt::ScaleFor(static_cast<uint32_t>(scale))) ||
      !tzt::WriteClientTables(folder, static_cast<uint32_t>(scale))) {
    std::fprintf(stderr, "tztables: cannot write the table set under %s\n", folder.c_str());
    return 1;
  }
  std::printf("tztables: wrote %zu shared and %zu client tables under %s\n", tzt::TableSet().size(),
              tzt::ClientTableSet().size(), folder.c_str());
  return 0;
}
