// libFuzzer target of the navigation-mesh builder's readers: the triangulation file and
// the builder's ".barrier" form. Input: one byte choosing the reader, then the file's bytes.
// What a reader accepted is used as the tool would: the triangles become cells, and a read
// mesh answers point tests and one path search (whatever its links claim).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "VLMCommon.h"
#include "VLMCommon_Delaunay.h"
#include "VLMCommon_NavMesh.h"
#include "tzp_text.h"

namespace {

std::string g_Path;

void RemoveFile() { std::remove(g_Path.c_str()); }

const std::string& Path() {
  if (g_Path.empty()) {
    char name[] = "/tmp/fuzz_navbuild_XXXXXX";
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
  if (size < 1) return 0;
  CVLMCommon::m_dwLogFlag = 0;  // the reports of damaged files are expected
  CVLMCommon::m_dwLogFlagFile = 0;
  FILE* f = std::fopen(Path().c_str(), "wb");
  if (!f) std::abort();
  if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  const std::wstring path = tzp::Utf8ToWide(Path());

  if (data[0] & 1) {
    CVLMCommon_Delaunay d;
    if (!d.Load(path.c_str())) return 0;
    if (d.m_listTriangles.size() > 4096) return 0;  // building huge meshes only takes time
    CVLMCommon_NavMesh mesh;
    mesh.CreateCells(&d.m_listTriangles, 64, 64);
    const D3DXVECTOR2 p(20, 20);
    mesh.GetCellIndex(&p);
    return 0;
  }
  CVLMCommon_NavMesh mesh;
  if (!mesh.Load(path.c_str())) return 0;
  if (mesh.m_rcBounds.width > 4096 || mesh.m_rcBounds.height > 4096) return 0;
  const float w = mesh.m_rcBounds.width, h = mesh.m_rcBounds.height;
  const D3DXVECTOR2 probes[3] = {D3DXVECTOR2(w / 2, h / 2), D3DXVECTOR2(w / 3, h / 4), D3DXVECTOR2(11, 11)};
  for (const D3DXVECTOR2& p : probes) mesh.IsInBarrier(&p);
  D3DXVECTOR3 start(w / 3, 0, h / 4), end(w * 0.75f, 0, h * 0.8f);
  std::vector<D3DXVECTOR3> out;
  if (mesh.AsFindPathByPoint(&start, &end, &out) && out.size() < 2) std::abort();
  return 0;
}
