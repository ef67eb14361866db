#include "VLMClient_Effect3DObjMgr.h"

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"

CVLMClient_Effect3DObjMgr::~CVLMClient_Effect3DObjMgr() { Clear(); }

void CVLMClient_Effect3DObjMgr::Load(const std::wstring& strPath, int nFlag) {
  if (m_Models.count(strPath) != 0) return;
  CVLMClient_Core_3DObj* model = RX_NEW(CVLMClient_Core_3DObj, 1);
  if (model == nullptr) return;
  // A file that cannot be loaded keeps its place as well: it is not tried again.
  model->Create(strPath.c_str(), strPath.c_str(), nFlag);
  m_Models[strPath] = model;
}

void CVLMClient_Effect3DObjMgr::Clear() {
  for (auto& entry : m_Models) RX_DELETE(entry.second);
  m_Models.clear();
}
