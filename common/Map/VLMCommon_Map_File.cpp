// Whole-file reads and the bounded byte cursor of the map files' readers.
#include "VLMCommon_Map_Local.h"

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "tzp_text.h"

namespace VLMCommon_MapFile {

namespace {

// Gives the map readers their bytes, either as a whole file in memory or piece by piece, and
// decodes counted strings. Both ways open files through one manager: the application's singleton
// if it exists at the time of the call, otherwise a loose-file manager created once on first need.
CRXKernel_FileMgr* FileMgr() {
  if (CRXKernel_FileMgr* mgr = CRXKernel_FileMgr::getSingletonPtr()) return mgr;
  static CRXKernel_FileMgr* s_pLoose = new CRXKernel_FileMgr();  // lives until exit
  return s_pLoose;
}

}  // namespace

bool ReadWhole(const wchar_t* pszPath, CBytes& bytes) {
  bytes.clear();
  if (!pszPath) return false;
  CRXKernel_FileMgr* mgr = FileMgr();
  CRXKernel_File* file = mgr->Open(pszPath);
  if (!file) return false;
  bytes.resize(file->Size());
  const unsigned long got = bytes.empty() ? 0 : file->Read(bytes.data(), bytes.size(), 0, 0);
  mgr->Close(&file);
  bytes.resize(got);  // a short read keeps what arrived
  return true;
}

CFilePieces::CFilePieces(const wchar_t* pszPath) {
  if (!pszPath) return;
  m_pMgr = FileMgr();
  m_pFile = m_pMgr->Open(pszPath);
  if (m_pFile) m_nSize = m_pFile->Size();
}

CFilePieces::~CFilePieces() {
  // The file goes back to the manager that opened it, which is why the constructor keeps that
  // pointer.
  if (m_pFile) m_pMgr->Close(&m_pFile);
}

bool CFilePieces::Bytes(void* pOut, size_t n) {
  if (!m_pFile || n > Left()) return false;
  if (n == 0) return true;
  if (!m_bHeadRead) {
    // Set before the read, so the head is requested only once even if it comes short.
    m_bHeadRead = true;
    const size_t want = m_nSize < HEAD ? m_nSize : HEAD;
    m_nHead = m_pFile->Read(m_Head, static_cast<unsigned long>(want), 0, 0);
  }
  uint8_t* out = static_cast<uint8_t*>(pOut);
  size_t done = 0;
  // A request may straddle the head: at offset 4090, 10 bytes take 6 from the buffer and 4 from
  // file position 4096.
  if (m_nOffset < m_nHead) {
    done = m_nHead - m_nOffset < n ? m_nHead - m_nOffset : n;
    std::memcpy(out, m_Head + m_nOffset, done);
  }
  if (done < n) {
    // Beyond the first bytes: read in place (nothing after a first read that came short).
    if (m_nHead < (m_nSize < HEAD ? m_nSize : HEAD)) return false;
    const unsigned long rest = static_cast<unsigned long>(n - done);
    if (m_pFile->Read(out + done, rest, static_cast<int>(m_nOffset + done), 0) != rest) return false;
  }
  // Advances only after the full request succeeded, though a failed one may already have written
  // part of the output.
  m_nOffset += n;
  return true;
}

bool CReader::WStr(std::wstring& v) {
  uint32_t units = 0;
  if (m_nLeft < 4) return false;
  std::memcpy(&units, m_p, 4);
  // Checked on a copied count before the cursor moves, so a failure consumes nothing. The 64-bit
  // product keeps a huge count from wrapping.
  if (static_cast<uint64_t>(units) * 2 > m_nLeft - 4) return false;
  U32(units);
  std::u16string text(units, u'\0');
  Bytes(text.empty() ? nullptr : &text[0], static_cast<size_t>(units) * 2);
  v = tzp::Utf16ToWide(text);
  return true;
}

}  // namespace VLMCommon_MapFile
