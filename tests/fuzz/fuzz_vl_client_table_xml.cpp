// libFuzzer target of the client tables' XML and INFO readers: the skill-play description,
// the map HDR file and the mini-map marker file (Config.txt), each over the same bytes.
// Input: the file's bytes. The marker reader prints a line for a rejected file: run with
// -close_fd_mask=1 to keep the console quiet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VLMClient_Skill_Data.h"
#include "VLMClient_Table_ConfigMgr.h"
#include "VLMClient_Table_MapHDR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CVLMClient_Skill_Data play;
  if (play.Parse(bytes)) {
    size_t tracks = 0;
    for (const CVLMClient_Skill_NodeInfo& node : play.m_vecNodes) tracks += node.m_vecTracks.size();
    if (tracks > size) __builtin_trap();  // every track is an element of the input
  }
  CVLMClient_Table_MapHDR::FACTORS factors;
  CVLMClient_Table_MapHDR::Parse(bytes, factors);
  CVLMClient_Table_ConfigMgr::MAPS maps;
  CVLMClient_Table_ConfigMgr::Parse(bytes.data(), bytes.size(), maps);
  return 0;
}
