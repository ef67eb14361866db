/*
 * Reads a model's colour variants in the background and turns them into vertex buffers. Load gives
 * the asynchronous file manager two callbacks: OnLoaded runs Parse over the raw bytes into
 * m_Parsed, then OnDone copies the result into one managed buffer per sub-mesh. m_bLoaded is set
 * last, so a reader that sees it finds the meshes complete. Release undoes either stage, which is
 * why Load and the destructor go through it.
 */
#include "VLMClient_Core_ColorEx.h"

#include <cstring>

#include "RXKernel_AsynFile.h"
#include "RXKernel_AsynFileMgr.h"

CVLMClient_Core_ColorEx::~CVLMClient_Core_ColorEx() { Release(); }

void CVLMClient_Core_ColorEx::Load(const wchar_t* pszPath) {
  Release();
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (loader == nullptr || pszPath == nullptr) return;
  m_pFile = loader->Open(pszPath, 0, [this](CRXKernel_AsynFile* f) { OnLoaded(f); },
                         [this](CRXKernel_AsynFile* f) { OnDone(f); }, 1);
}

void CVLMClient_Core_ColorEx::Release() {
  // OnDone nulls m_pFile, so a pointer still held here belongs to a read that has not finished its
  // last step.
  if (m_pFile != nullptr) {
    if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) loader->Close(&m_pFile);
    m_pFile = nullptr;
  }
  m_bLoaded = 0;
  for (auto& mesh : m_Meshes) {
    for (auto& sub : mesh->m_Subs) sub->m_VB.Release();
  }
  m_Meshes.clear();
  m_Parsed.clear();
  m_bParsed = false;
}

bool CVLMClient_Core_ColorEx::Parse(const uint8_t* p, size_t n, std::vector<std::vector<std::vector<uint32_t>>>& out) {
  size_t pos = 0;
  auto u32 = [&](uint32_t& v) {
    // pos never passes n, so the subtraction cannot wrap.
    if (n - pos < 4) return false;
    std::memcpy(&v, p + pos, 4);
    pos += 4;
    return true;
  };
  uint32_t version = 0, meshes = 0;
  // A mesh takes at least the 4 bytes of its sub-mesh count: with 40 bytes left, a count of 11 is
  // refused before anything is allocated for it.
  if (!u32(version) || !u32(meshes) || meshes > (n - pos) / 4) return false;
  std::vector<std::vector<std::vector<uint32_t>>> parsed(meshes);
  for (auto& mesh : parsed) {
    uint32_t subs = 0;
    if (!u32(subs) || subs > (n - pos) / 4) return false;
    mesh.resize(subs);
    for (auto& sub : mesh) {
      uint32_t count = 0;
      if (!u32(count) || count > (n - pos) / 4) return false;
      sub.resize(count);
      if (count != 0) std::memcpy(sub.data(), p + pos, static_cast<size_t>(count) * 4);
      pos += static_cast<size_t>(count) * 4;
    }
  }
  // A failed parse returns earlier and leaves out as it was.
  out.swap(parsed);
  return true;
}

void CVLMClient_Core_ColorEx::OnLoaded(CRXKernel_AsynFile* pFile) {
  m_bParsed = pFile != nullptr && pFile->m_nState == CRXKernel_AsynFile::STATE_LOADED &&
              Parse(reinterpret_cast<const uint8_t*>(pFile->m_pBuffer), pFile->m_dwSize, m_Parsed);
}

void CVLMClient_Core_ColorEx::OnDone(CRXKernel_AsynFile* pFile) {
  (void)pFile;
  m_pFile = nullptr;  // the loader frees the file after this step
  if (!m_bParsed) return;
  for (size_t m = 0; m < m_Parsed.size(); ++m) {
    m_Meshes.push_back(std::make_unique<CVLMClient_Core_ColorEx_Mesh>());
    for (size_t s = 0; s < m_Parsed[m].size(); ++s) {
      const std::vector<uint32_t>& colours = m_Parsed[m][s];
      m_Meshes.back()->m_Subs.push_back(std::make_unique<CVLMClient_Core_ColorEx_Sub>());
      CVLMClient_Core_ColorEx_Sub& sub = *m_Meshes.back()->m_Subs.back();
      sub.m_dwCount = static_cast<DWORD>(colours.size());
      // A sub-mesh without colours or without a buffer keeps its place, so indices still follow
      // the file's order.
      if (colours.empty() || sub.m_VB.Create(sub.m_dwCount * 4, 0, 0, D3DPOOL_MANAGED) == 0) continue;
      if (unsigned char* dst = sub.m_VB.Lock(0, 0, 0)) {
        std::memcpy(dst, colours.data(), colours.size() * 4);
        sub.m_VB.Unlock();
      }
    }
  }
  m_Parsed.clear();
  m_bLoaded = 1;
}
