#pragma once
// One loaded model per effect file name for the whole run, so that the effect files that
// tracks, scene effects and GUI effects use again and again stay loaded in the graphics
// engine. Names are kept exactly as passed (names differing in case are two models).
// Window thread only.
#include <map>
#include <string>

class CVLMClient_Core_3DObj;

class CVLMClient_Effect3DObjMgr {
public:
  CVLMClient_Effect3DObjMgr() {}
  // Clear.
  virtual ~CVLMClient_Effect3DObjMgr();
  CVLMClient_Effect3DObjMgr(const CVLMClient_Effect3DObjMgr&) = delete;
  CVLMClient_Effect3DObjMgr& operator=(const CVLMClient_Effect3DObjMgr&) = delete;

  // A name not yet held: a new model created from the file (as mesh and as animation) with
  // the flag, kept under the name whether or not it could be created. A name held: nothing.
  void Load(const std::wstring& strPath, int nFlag);
  // Frees every model.
  void Clear();

  std::map<std::wstring, CVLMClient_Core_3DObj*> m_Models;
};
