#include "RXGraphics_Mgr.h"

#include <cwctype>

#include "RXKernel_Memory.h"

RX_SINGLETON_DEFINE(CRXGraphics_Mgr)

CRXGraphics_Mgr::CRXGraphics_Mgr() : m_NewCount(0), m_ReleaseCount(0) {}

CRXGraphics_Mgr::~CRXGraphics_Mgr() {}

std::wstring CRXGraphics_Mgr::Key(const std::wstring& name) {
  std::wstring key(name);
  for (wchar_t& c : key) {
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return key;
}

void* CRXGraphics_Mgr::Find(const std::wstring& key) {
  auto found = m_Nodes.find(key);
  if (found != m_Nodes.end()) {
    ++found->second.m_Ref;
    return found->second.m_pObj;
  }
  m_Nodes.emplace(key, CNode());
  return nullptr;
}

int CRXGraphics_Mgr::Drop(const std::wstring& name, const void* pObj) {
  auto found = m_Nodes.find(name);
  // The node must hold this very object: another object of the same name is not ours.
  if (found == m_Nodes.end() || found->second.m_pObj != pObj) {
    return -1;
  }
  if (found->second.m_Ref > 0) {
    --found->second.m_Ref;
    return 0;
  }
  m_Nodes.erase(found);
  return 1;
}

CRXGraphics_Texture* CRXGraphics_Mgr::NewTexture(const std::wstring& name, CRXGraphics_Texture::TYPE type,
                                                 const CRXGraphics_Texture::Callback& onThread,
                                                 const CRXGraphics_Texture::Callback& onProcess) {
  const std::wstring key = Key(name);
  if (void* cached = Find(key)) {
    return static_cast<CRXGraphics_Texture*>(cached);
  }
  CRXGraphics_Texture* texture = RX_NEW(CRXGraphics_Texture, 1);
  if (texture == nullptr) {
    m_Nodes.erase(key);
    return nullptr;
  }
  m_Nodes[key].m_pObj = texture;
  texture->Load(key, type, onThread, onProcess);
  return texture;
}

void CRXGraphics_Mgr::DeleteTexture(CRXGraphics_Texture** ppTexture) {
  if (ppTexture == nullptr || *ppTexture == nullptr) {
    return;
  }
  CRXGraphics_Texture* texture = *ppTexture;
  const int dropped = Drop(texture->m_Name, texture);
  if (dropped < 0) {
    return;
  }
  if (dropped > 0) {
    RX_DELETE(texture);
  }
  *ppTexture = nullptr;
}

CRXGraphics_Fx* CRXGraphics_Mgr::QueryFx(const std::wstring& name) {
  auto found = m_Nodes.find(name);
  return found != m_Nodes.end() ? static_cast<CRXGraphics_Fx*>(found->second.m_pObj) : nullptr;
}

void CRXGraphics_Mgr::AddRC(CRXGraphics_RC* pRC) { m_RCs.insert(pRC); }

void CRXGraphics_Mgr::DeleteRC(CRXGraphics_RC* pRC) { m_RCs.erase(pRC); }

// Textures live in the managed pool and survive a reset. Effects (OnLostDevice /
// OnResetDevice) and registered composite instances are the kinds that need these signals.
void CRXGraphics_Mgr::DeviceLost() {}

void CRXGraphics_Mgr::DeviceRest() {}
