// libFuzzer target of the ".map" description reader and of the other map-file readers
// (height map, water, ground data, scene objects) on the same bytes.
// Input: one byte choosing the reader (0 .map, 1 height map, 2 water, 3 ground, 4 scene
// objects), then the file's bytes. Readers show boxes for bad grids: headless they answer
// at once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "VLMCommon.h"
#include "VLMCommon_GroundData.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_MapInfo.h"
#include "VLMCommon_MapObj.h"
#include "VLMCommon_MapWater.h"
#include "tzp_msgbox.h"
#include "tzp_text.h"

namespace {

std::string g_Path;

void RemoveFile() { std::remove(g_Path.c_str()); }

const std::string& Path() {
  if (g_Path.empty()) {
    char name[] = "/tmp/fuzz_mapfile_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    g_Path = name;
    std::atexit(RemoveFile);
    tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
  }
  return g_Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CVLMCommon::m_dwLogFlag = 0;
  CVLMCommon::m_dwLogFlagFile = 0;
  FILE* f = std::fopen(Path().c_str(), "wb");
  if (!f) std::abort();
  if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  const std::wstring path = tzp::Utf8ToWide(Path());

  switch (data[0] % 5) {
    case 0: {
      CVLMCommon_Map map;
      if (map.m_MapInfo.Load(path.c_str())) {
        map.SceneY(map.m_MapInfo.m_fWidth / 2, map.m_MapInfo.m_fHeight / 2);  // no heights: reads nothing
      }
      break;
    }
    case 1: {
      std::vector<float> heights;
      CVLMCommon_Map::LoadHeightmap(heights, path.c_str());
      break;
    }
    case 2: {
      CVLMCommon_MapWater water;
      water.Load(path.c_str());
      break;
    }
    case 3: {
      CVLMCommon_GroundData ground;
      if (ground.Load(path.c_str()) && ground.m_vecHeights.size() != ground.m_vecVectors.size()) std::abort();
      break;
    }
    default: {
      CVLMCommon_MapObj objs;
      if (objs.Load(path.c_str()) && objs.m_dwObjCount != objs.m_vecObjs.size()) std::abort();
      break;
    }
  }
  return 0;
}
