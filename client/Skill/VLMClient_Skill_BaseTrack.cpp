// The track base's shared readings.
#include "VLMClient_Skill_BaseTrack.h"

#include <cmath>
#include <cwchar>

#include "VLMCommon_Table_Skill.h"

float CVLMClient_Skill_BaseTrack::SkillSpeed(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? pRow->m_fValue28 : 0.0f;
}

double CVLMClient_Skill_BaseTrack::SkillDuration(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? pRow->m_dValue25 : 0.0;
}

float CVLMClient_Skill_BaseTrack::SkillRadius(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? pRow->m_fValue23 : 0.0f;
}

double CVLMClient_Skill_BaseTrack::ParamReal(size_t i) const {
  if (i >= m_Info.m_vecParams.size()) return 0.0;
  const double v = std::wcstod(m_Info.m_vecParams[i].c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;  // no NaN or infinity reaches a track
}

int CVLMClient_Skill_BaseTrack::ParamInt(size_t i) const {
  if (i >= m_Info.m_vecParams.size()) return 0;
  const long v = std::wcstol(m_Info.m_vecParams[i].c_str(), nullptr, 10);
  if (v > 0x7fffffffL) return 0x7fffffff;
  if (v < -0x7fffffffL - 1) return -0x7fffffff - 1;
  return static_cast<int>(v);
}
