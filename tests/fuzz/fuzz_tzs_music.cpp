// The map music reader over arbitrary bytes: what Load keeps must save and load back to
// the same records.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RXKernel_FileMgr.h"
#include "VLMMapMusic_Mgr.h"

namespace {

// Memory-backed when the system has it: the files are written twice per input.
std::string Scratch(const char* what) {
  const char* root = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(root) + "/fuzz_tzs_music_" + std::to_string(::getpid()) + what;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CRXKernel_FileMgr files;  // loose files only
  static const std::string in = Scratch(".in"), out = Scratch(".out");
  FILE* f = std::fopen(in.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  CVLMMapMusic_Mgr music;
  music.Load(std::wstring(in.begin(), in.end()));
  if (!music.Save(std::wstring(out.begin(), out.end()))) std::abort();
  CVLMMapMusic_Mgr again;
  again.Load(std::wstring(out.begin(), out.end()));
  if (again.m_BackMusic.m_strPath != music.m_BackMusic.m_strPath) std::abort();
  if (again.m_Singles.size() != music.m_Singles.size()) std::abort();
  for (size_t i = 0; i < music.m_Singles.size(); ++i) {
    if (again.m_Singles[i].m_strPath != music.m_Singles[i].m_strPath) std::abort();
  }
  return 0;
}
