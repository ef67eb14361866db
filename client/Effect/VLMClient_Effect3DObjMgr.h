#pragma once
#include <set>
#include <string>

// Preloaded effect models, one per effect file, so that the files stay resident.
class CVLMClient_Effect3DObjMgr {
public:
  virtual ~CVLMClient_Effect3DObjMgr() {}
  void Load(const std::wstring& strPath, int) { m_Paths.insert(strPath); }
  std::set<std::wstring> m_Paths;
};
