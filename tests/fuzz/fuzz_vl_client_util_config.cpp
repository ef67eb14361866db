// libFuzzer target of the settings reader: the input is "client_main.xml" in a private
// working folder; a load must end with every value in its range, whatever the file holds,
// and a save of what was read must read back to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VLMClient_Config.h"
#include "tzp_msgbox.h"

namespace {

bool Prepare() {
  char dir[] = "/tmp/fuzz_client_config_XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) abort();
  tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = Prepare();
  (void)s_bReady;
  FILE* f = fopen("client_main.xml", "wb");
  if (!f) abort();
  if (size) fwrite(data, 1, size, f);
  fclose(f);
  CVLMClient_Config a;
  a.Load();
  if (a.AutoRange > 2 || !a.GetFlag(27)) __builtin_trap();
  if (!a.Save()) return 0;
  CVLMClient_Config b;
  b.Load();
  if (b.MusicValue != a.MusicValue || b.AutoRange != a.AutoRange || b.AccountName != a.AccountName ||
      b.GUITexCache != a.GUITexCache)
    __builtin_trap();
  for (int n = 0; n < 32; ++n)
    if (a.GetFlag(n) != b.GetFlag(n)) __builtin_trap();
  return 0;
}
