// libFuzzer target of the ".barrier" reader and of the searches on what it read.
// Input: the file's bytes. After a successful read a few point tests and one path search
// run on the mesh (whatever its links claim), so that damaged meshes are searched too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "VLMCommon.h"
#include "VLMCommon_NavigationFinding.h"
#include "tzp_text.h"

namespace {

std::string g_Path;

void RemoveFile() { std::remove(g_Path.c_str()); }

const std::string& Path() {
  if (g_Path.empty()) {
    char name[] = "/tmp/fuzz_barrier_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    g_Path = name;
    std::atexit(RemoveFile);
  }
  return g_Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CVLMCommon::m_dwLogFlag = 0;  // the reports of damaged files are expected
  CVLMCommon::m_dwLogFlagFile = 0;
  FILE* f = std::fopen(Path().c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  CVLMCommon_NavigationFinding nav;
  if (!nav.Load(tzp::Utf8ToWide(Path()).c_str())) return 0;
  if (nav.m_fWidth > 4096 || nav.m_fHeight > 4096) return 0;  // searches over huge maps only take time
  const float w = nav.m_fWidth, h = nav.m_fHeight;
  const D3DXVECTOR2 probes[3] = {D3DXVECTOR2(w / 2, h / 2), D3DXVECTOR2(w / 3, h / 4), D3DXVECTOR2(11, 11)};
  for (const D3DXVECTOR2& p : probes) nav.IsInBarrier(&p);
  D3DXVECTOR3 start(w / 3, 0, h / 4), end(w * 0.75f, 0, h * 0.8f);
  std::vector<D3DXVECTOR3> out;
  if (nav.AStarFinding(&start, &end, &out) && out.size() < 2) std::abort();
  return 0;
}
