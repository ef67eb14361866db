/*
 * Keeps recently drawn textures alive by holding one more reference to each, taken by name from
 * the graphics manager. Drawing code calls CheckTextureCache between BeginFrame and EndFrame, and
 * the flag it sets decides whether EndFrame resets an entry's idle time or adds to it. The map
 * holds raw pointers, so entries are deleted explicitly, and their destructor gives the reference
 * back.
 */
#include "RXGUI_TextureCache.h"

#include <vector>

#include "RXGraphics_Mgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

CRXGUI_TextureCache::CRXGUI_TextureCache() : m_pTexture(nullptr), m_bUsed(0), m_dIdle(0.0) {}

CRXGUI_TextureCache::~CRXGUI_TextureCache() { Release(); }

int CRXGUI_TextureCache::Create(CRXGraphics_Texture* pTexture) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (!pTexture || !mgr) return 0;
  m_pTexture = mgr->NewTexture(pTexture->m_Name, CRXGraphics_Texture::TYPE_2D, {}, {});
  m_bUsed = 1;
  return 1;
}

void CRXGUI_TextureCache::Release() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (m_pTexture && mgr) mgr->DeleteTexture(&m_pTexture);
  m_pTexture = nullptr;
}

void CRXGUI_TextureCache::Process(double frameSeconds) {
  if (m_bUsed)
    m_dIdle = 0.0;
  else
    m_dIdle += frameSeconds;
}

void CRXGUI_TextureCache::CheckTextureCache(MAP* pMap, CRXGraphics_Texture* pTexture) {
  if (!pMap || !pTexture || !pTexture->m_Loaded) return;
  auto found = pMap->find(pTexture->m_Name);
  if (found != pMap->end()) {
    found->second->m_bUsed = 1;
    return;
  }
  CRXGUI_TextureCache* entry = RX_NEW(CRXGUI_TextureCache, 1);
  if (!entry) return;
  if (!entry->Create(pTexture)) {
    RX_DELETE(entry);
    return;
  }
  pMap->emplace(pTexture->m_Name, entry);
}

void CRXGUI_TextureCache::BeginFrame(MAP* pMap) {
  if (!pMap) return;
  for (auto& entry : *pMap) entry.second->m_bUsed = 0;
}

void CRXGUI_TextureCache::EndFrame(MAP* pMap, double frameSeconds, unsigned limitSeconds) {
  if (!pMap) return;
  // Collected first and erased afterwards, so the loop's own iterator stays valid; erasing one
  // std::map element leaves iterators to the others intact.
  std::vector<MAP::iterator> idle;
  for (auto it = pMap->begin(); it != pMap->end(); ++it) {
    it->second->Process(frameSeconds);
    // Strictly greater: with a limit of 5, an entry idle for exactly 5.0 seconds stays.
    if (it->second->m_dIdle > static_cast<double>(limitSeconds)) idle.push_back(it);
  }
  for (MAP::iterator it : idle) {
    RX_DELETE(it->second);
    pMap->erase(it);
  }
}

void CRXGUI_TextureCache::Clear(MAP* pMap) {
  if (!pMap) return;
  for (auto& entry : *pMap) RX_DELETE(entry.second);
  pMap->clear();
}
