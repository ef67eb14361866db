// libFuzzer target of the skill plays: a skill-play file read as the skill-play table reads
// it and, when it is accepted, run as a play for a few frames with no actor in view (the
// actions wait, the sounds find no device), drawn, stopped in both ways and freed.
// Input: the file's bytes. A play of more than fifteen nodes is not drawn (drawing it notes
// it in the bug file of the working folder).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "VLMClient_Skill_Data.h"
#include "VLMClient_Skill_Play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto description = std::make_shared<CVLMClient_Skill_Data>();
  if (!description->Parse(std::string(reinterpret_cast<const char*>(data), size))) {
    if (!description->m_vecNodes.empty()) __builtin_trap();  // a refused file leaves nothing
    return 0;
  }
  CVLMClient_Skill_PlayParam param;
  param.dwID = 1001;
  param.dwCasterTypeID = 102001;
  param.dwCasterID = 1;
  param.dwTargetTypeID = 201001;
  param.dwTargetID = 2;
  CVLMClient_Skill_Play play;
  if (play.Init(param, description) != 1) __builtin_trap();
  if (play.m_Nodes.size() != description->m_vecNodes.size() || play.m_States.size() != play.m_Nodes.size())
    __builtin_trap();
  for (int frame = 0; frame < 4; ++frame) {
    play.Process(frame == 0 ? 0.0 : 0.25);
    if (play.m_Nodes.size() <= CVLMClient_Skill_Play::msc_nMaxNodes) play.Draw();
  }
  play.StopSustained();
  play.Process(0.25);
  play.StopAll();
  play.Process(0.25);
  for (size_t i = 0; i < play.m_Nodes.size(); ++i) {
    if (play.m_Nodes[i] == nullptr) continue;
    if (play.m_Nodes[i]->m_Info.m_nType != 5) __builtin_trap();  // only timed nodes outlive StopAll
  }
  return 0;
}
