/*
 * Keeps an index over one bound pack for reading and comparing, and passes pack writing on to
 * CRXKernel_PackWriter. Bind fills the location and name maps, builds the lookup entries over them
 * and keeps the stream; Open copies an entry's location into a new file that borrows that stream,
 * and Read forwards to the file. Diff reads new content the same way through a temporary file.
 * Init and its threads are independent of all this: binding and reading work without it.
 */
#include "RXKernel_FileMgrEx.h"

#include <cstdio>
#include <vector>

#include <tzp_iocp.h>

#include "RXKernel_Memory.h"
#include "RXKernel_PackWriter.h"

namespace {

// The workers have nothing to serve: every read is synchronous.
DWORD WINAPI Worker(LPVOID) { return 0; }

}  // namespace

CRXKernel_FileMgrEx::CRXKernel_FileMgrEx() : m_hPort(nullptr), m_dwVersion(0), m_hFile(nullptr) {}

// Each worker is waited for before its handle is closed. Files from Open borrow m_hFile, so they
// must not be read once this has run.
CRXKernel_FileMgrEx::~CRXKernel_FileMgrEx() {
  for (uint32_t i = 0; i < m_Threads.Size(); ++i) {
    WaitForSingleObject(m_Threads[i], INFINITE);
    CloseHandle(m_Threads[i]);
  }
  m_Threads.Clear();
  if (m_hPort) CloseHandle(m_hPort);
  if (m_hFile) std::fclose(m_hFile);
}

CRXKernel_FileMgrEx& CRXKernel_FileMgrEx::Instance() {
  static CRXKernel_FileMgrEx instance;
  return instance;
}

// A repeated call keeps the existing port with its first concurrency, yet starts dwThreads further
// workers.
int CRXKernel_FileMgrEx::Init(int nConcurrency, unsigned long dwThreads) {
  if (!m_hPort) {
    m_hPort = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, static_cast<DWORD>(nConcurrency));
    if (!m_hPort) {
      CRXKernel_PackWriter::Report("CRXKernel_FileMgrEx::Init: no completion port (concurrency %d)", nConcurrency);
      return 0;
    }
  }
  for (unsigned long i = 0; i < dwThreads; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, Worker, this, 0, nullptr);
    if (!thread) {
      CRXKernel_PackWriter::Report("CRXKernel_FileMgrEx::Init: worker %lu of %lu not started", i, dwThreads);
      // Workers started before the failure stay in m_Threads, and the destructor joins them.
      return 0;
    }
    m_Threads.Append() = thread;
  }
  return 1;
}

// The old stream is closed before anything is checked, so a null name simply unbinds the pack.
// Files opened on the previous pack must be closed first, since they borrow its stream.
int CRXKernel_FileMgrEx::Bind(const wchar_t* pszPack, unsigned long dwVersion) {
  Quit();
  if (m_hFile) {
    std::fclose(m_hFile);
    m_hFile = nullptr;
  }
  if (!pszPack) return 0;
  m_dwVersion = static_cast<DWORD>(dwVersion);
  FILE* pack = _wfopen(pszPack, L"rb");
  if (!pack) return 0;
  // Stays -1 if the seek fails, which the test below turns into a truncated result. The index
  // reader gets the stream back at its start.
  __int64 size = -1;
  if (_fseeki64(pack, 0, SEEK_END) == 0) size = _ftelli64(pack);
  uint64_t failAt = 0;
  const CRXKernel_PackIndex::RESULT result =
      size < 0 || _fseeki64(pack, 0, SEEK_SET) != 0
          ? CRXKernel_PackIndex::RESULT_TRUNCATED
          : CRXKernel_PackIndex::Read(pack, static_cast<uint64_t>(size), m_dwVersion, m_Locations, m_Names, &failAt);
  if (result != CRXKernel_PackIndex::RESULT_OK) {
    CRXKernel_PackWriter::Report("CRXKernel_FileMgrEx::Bind: pack %s is %s at offset %llu", tzp::WideToUtf8(pszPack).c_str(),
                 CRXKernel_PackIndex::ResultName(result), static_cast<unsigned long long>(failAt));
    std::fclose(pack);
    return 0;
  }
  // Must follow the index read, because the entries refer to names in m_Names.
  CRXKernel_PackIndex::Entries(m_Names, m_Locations, m_Entries);
  m_hFile = pack;
  return 1;
}

CRXKernel_FileEx* CRXKernel_FileMgrEx::Open(const wchar_t* pszName) {
  if (!m_hFile || !pszName) return nullptr;
  const RXKernel_Location* l = CRXKernel_PackIndex::Find(m_Entries, pszName);
  if (!l) return nullptr;
  CRXKernel_FileEx* file = RX_NEW(CRXKernel_FileEx, 1);
  if (!file) return nullptr;
  file->m_pFile = m_hFile;
  file->m_i64Base = l->m_i64Offset;
  file->m_dwLength = l->m_dwSize;
  file->m_dwPos = 0;
  // Read tests this pointer without locking it: non-null selects positioned reads, which leave the
  // shared stream's position alone.
  file->m_pLock = &m_Mutex;
  return file;
}

unsigned long CRXKernel_FileMgrEx::Read(CRXKernel_FileEx* pFile, void* pBuffer, unsigned long length, int offset,
                                        int origin) {
  return pFile ? pFile->Read(pBuffer, length, offset, origin) : 0;
}

void CRXKernel_FileMgrEx::Close(CRXKernel_FileEx** ppFile) {
  if (!ppFile || !*ppFile) return;
  // Deleting the file leaves the bound stream open for the others.
  RX_DELETE(*ppFile);
  *ppFile = nullptr;
}

// The entries go first, as they refer to m_Names. m_hFile remains open until the next Bind or the
// destructor.
void CRXKernel_FileMgrEx::Quit() {
  m_Entries.clear();
  m_Locations.clear();
  m_Names.clear();
}

int CRXKernel_FileMgrEx::Pack(const wchar_t* pszOut, std::unordered_map<std::wstring, RXKernel_Location>& files,
                              unsigned long dwVersion) {
  if (!pszOut) return 0;
  return CRXKernel_PackWriter::WriteOld(pszOut, files, static_cast<DWORD>(dwVersion));
}

int CRXKernel_FileMgrEx::PackEx(const wchar_t* pszOut, std::unordered_set<std::wstring>& files,
                                unsigned long dwVersion) {
  if (!pszOut) return 0;
  // An unordered set gives the writer its names in no fixed order, unlike the sorted set of
  // CRXKernel_FileMgr::PackEx.
  const std::vector<std::wstring> names(files.begin(), files.end());
  return CRXKernel_PackWriter::WriteSegment(pszOut, names, static_cast<DWORD>(dwVersion), false, {});
}

int CRXKernel_FileMgrEx::Diff(CRXKernel_FileMgrEx* pOther, const wchar_t* pszOut, unsigned long dwVersion,
                              unsigned long* pdwKeys, unsigned long* pdwNames) {
  if (!pOther || !pszOut) return 0;
  // Each new key's bytes come from the bound pack through a file on its location.
  auto read = [this](const RXKernel_Key&, const RXKernel_Location& location, std::vector<BYTE>& bytes) {
    if (!m_hFile) return false;
    // A file on the stack is enough: its destructor does not close the borrowed stream.
    CRXKernel_FileEx file;
    file.m_pFile = m_hFile;
    file.m_i64Base = location.m_i64Offset;
    file.m_dwLength = location.m_dwSize;
    file.m_pLock = &m_Mutex;
    bytes.resize(location.m_dwSize);
    // Offset 0 with origin 0 reads from the start of the content. A short read reports failure to
    // the writer, while an empty content succeeds with 0 == 0.
    return Read(&file, bytes.data(), location.m_dwSize, 0, 0) == location.m_dwSize;
  };
  return CRXKernel_PackWriter::WriteDiff(pszOut, static_cast<DWORD>(dwVersion), m_Locations, m_Names,
                                         pOther->m_Locations, pOther->m_Names, read, pdwKeys, pdwNames);
}
