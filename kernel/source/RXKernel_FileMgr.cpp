/*
 * Serves named data from one indexed pack and, for names the pack lacks, from disk. Init loads the
 * chunk table and the index, builds the lookup entries over that index and tries to map the pack;
 * Open then hands out files that either borrow the pack stream or own a stream, and a non-null
 * m_pLock marks the borrowing kind for Read and Close. Quit undoes Init and also runs at the start
 * of Init and in the destructor. The pack writers pass their arguments on to CRXKernel_PackWriter,
 * with Diff supplying content through a callback on the pack stream.
 */
#include "RXKernel_FileMgr.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <sys/mman.h>
#include <sys/stat.h>

#include "RXKernel_Memory.h"
#include "RXKernel_PackWriter.h"

RX_SINGLETON_DEFINE(CRXKernel_FileMgr);

namespace {

constexpr unsigned kFaultShift = 21;  // the mapping is faulted in 2 MiB at a time

// Lower-cases A to Z only; nothing else changes.
std::wstring LowerAscii(const wchar_t* psz) {
  std::wstring s(psz);
  for (wchar_t& c : s)
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
  return s;
}

// The size of an open stream (its position is left at the start), or -1.
__int64 StreamSize(FILE* f) {
  // Both seeks must succeed: a stream left at its end would make the index readers start in the
  // wrong place.
  if (_fseeki64(f, 0, SEEK_END) != 0) return -1;
  const __int64 size = _ftelli64(f);
  if (_fseeki64(f, 0, SEEK_SET) != 0) return -1;
  return size;
}

// The size of a newly opened stream: a regular file's from its status, without moving the
// stream; any other's as StreamSize finds it.
__int64 FileSize(FILE* f) {
  struct stat st;
  if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) return static_cast<__int64>(st.st_size);
  return StreamSize(f);
}

}  // namespace

CRXKernel_FileMgr::CRXKernel_FileMgr() : m_pPack(nullptr), m_bMaps(false), m_pMapped(nullptr), m_nMapped(0) {}

// Clears the singleton pointer last, so that it does not go on pointing at a destroyed manager.
CRXKernel_FileMgr::~CRXKernel_FileMgr() {
  Quit();
  msSingleton = nullptr;
}

int CRXKernel_FileMgr::Init(const wchar_t* pszPack, unsigned long dwVersion) {
  Quit();
  if (!pszPack) return 0;
  const DWORD maxVersion = static_cast<DWORD>(dwVersion);

  // The chunk table is optional: a missing one is passed over in silence, a damaged one is
  // reported, and Init goes on to the pack in both cases.
  const std::wstring ctable = CRXKernel_PackWriter::Stem(pszPack) + L".ctable";
  if (FILE* f = _wfopen(ctable.c_str(), L"rb")) {
    const __int64 size = StreamSize(f);
    if (size < 0 || !CRXKernel_PackIndex::ReadCTable(f, static_cast<uint64_t>(size), m_CTable))
      CRXKernel_PackWriter::Report("CRXKernel_FileMgr::Init: damaged chunk table %s ignored",
                   tzp::WideToUtf8(ctable).c_str());
    std::fclose(f);
  }

  FILE* pack = _wfopen(pszPack, L"rb");
  if (!pack) return 0;
  const __int64 size = StreamSize(pack);
  uint64_t failAt = 0;
  // A size that cannot be found is treated as a truncated pack, reported at offset 0.
  const CRXKernel_PackIndex::RESULT result =
      size < 0 ? CRXKernel_PackIndex::RESULT_TRUNCATED
               : CRXKernel_PackIndex::Read(pack, static_cast<uint64_t>(size), maxVersion, m_Index, &failAt);
  if (result != CRXKernel_PackIndex::RESULT_OK) {
    CRXKernel_PackWriter::Report("CRXKernel_FileMgr::Init: pack %s is %s at offset %llu; no pack entry is served",
                 tzp::WideToUtf8(pszPack).c_str(), CRXKernel_PackIndex::ResultName(result),
                 static_cast<unsigned long long>(failAt));
    std::fclose(pack);
    // Drops whatever was indexed before the damage. m_pPack is still null here, so Open goes
    // straight to the disk.
    m_Index.clear();
    return 0;
  }
  // The entries refer to names held in m_Index, so the index must be complete before this and stay
  // unchanged while they are in use.
  CRXKernel_PackIndex::Entries(m_Index, m_Entries);
  m_pPack = pack;
  // Entries are then read from memory: no system call per read. A pack that cannot be
  // mapped is read with positioned reads.
  if (size > 0 && static_cast<uint64_t>(size) <= SIZE_MAX) {
    void* map = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fileno(pack), 0);
    if (map != MAP_FAILED) {
      m_pMapped = static_cast<const BYTE*>(map);
      m_nMapped = static_cast<size_t>(size);
      // One flag per started 2 MiB. Subtracting 1 first keeps an exact multiple from gaining a
      // spare flag: 2 MiB gives 1, and 5 MiB gives (5 MiB - 1) >> 21 = 2, plus 1 = 3.
      m_Faulted = std::vector<std::atomic<unsigned char>>(((m_nMapped - 1) >> kFaultShift) + 1);
    }
  }
  return 1;
}

// The pack wins over a disk file of the same name. Once an entry is found, a failed allocation
// returns null and does not fall back to the disk.
CRXKernel_File* CRXKernel_FileMgr::Open(const wchar_t* pszName) {
  if (!pszName) return nullptr;
  if (m_pPack) {
    if (const RXKernel_Entry* e = CRXKernel_PackIndex::FindEntry(m_Entries, pszName)) {
      const RXKernel_Location* l = &e->m_Location;
      CRXKernel_File* file = RX_NEW(CRXKernel_File, 1);
      if (!file) return nullptr;
      file->m_pFile = m_pPack;
      file->m_i64Base = l->m_i64Offset;
      file->m_dwLength = l->m_dwSize;
      file->m_dwPos = 0;
      // Marks the file as borrowing the pack stream: Read then uses positioned reads when it has
      // no mapped bytes, and Close leaves the stream open.
      file->m_pLock = &m_Lock;
      // An entry's first open reads through the descriptor; a later one from the mapping.
      if (m_pMapped && e->m_bOpened.exchange(1, std::memory_order_relaxed)) {
        file->m_pData = m_pMapped + l->m_i64Offset;
        FaultIn(static_cast<uint64_t>(l->m_i64Offset), l->m_dwSize);
      }
      return file;
    }
  }

  FILE* f = _wfopen(pszName, L"rb");
  if (!f) return nullptr;
  const __int64 size = FileSize(f);
  // Lengths and positions are 32-bit, so 4294967295 bytes is the largest file accepted; a size of
  // 4 GiB would wrap to 0 in m_dwLength.
  if (size < 0 || size > 0xFFFFFFFFll) {
    CRXKernel_PackWriter::Report("CRXKernel_FileMgr::Open: %s cannot be read (size %lld)", tzp::WideToUtf8(pszName).c_str(),
                 static_cast<long long>(size));
    std::fclose(f);
    return nullptr;
  }
  CRXKernel_File* file = RX_NEW(CRXKernel_File, 1);
  if (!file) {
    std::fclose(f);
    return nullptr;
  }
  file->m_pFile = f;
  // Both ways FileSize finds the size leave the stream at its start, so a first buffered read at
  // position 0 can skip its seek.
  file->m_i64StreamPos = 0;  // a stream opens at its start
  file->m_i64Base = 0;
  file->m_dwLength = static_cast<DWORD>(size);
  file->m_dwPos = 0;
  file->m_pLock = nullptr;
  return file;
}

// On false *pStamp is left as it was. True with *pSettled false still fills the stamp, so a caller
// must check both before relying on it later.
bool CRXKernel_FileMgr::DiskStamp(const wchar_t* pszName, RXKernel_DiskStamp* pStamp, bool* pSettled) const {
  *pSettled = false;
  if (!pszName) return false;
  if (m_pPack && CRXKernel_PackIndex::FindEntry(m_Entries, pszName)) return false;
  // The name as the platform's open tries it first; a name it takes another way is not stamped.
  std::string written = tzp::WideToUtf8(pszName);
  std::replace(written.begin(), written.end(), '\\', '/');
  if (written.empty() || written.back() == '/' || written.find("//") != std::string::npos) return false;
  struct stat st;
  if (::stat(written.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  pStamp->m_u64Device = static_cast<uint64_t>(st.st_dev);
  pStamp->m_u64Inode = static_cast<uint64_t>(st.st_ino);
  pStamp->m_u64Size = static_cast<uint64_t>(st.st_size);
  // Seconds and nanoseconds are joined into one count: 2 s and 5 ns become 2000000005.
  pStamp->m_i64Written = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  pStamp->m_i64Changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  *pSettled = tzp::Settled(pStamp->m_i64Written, pStamp->m_i64Changed);
  return true;
}

// Maps the pages of the 2 MiB stretches holding an entry's first 2 MiB in one call each, the
// first time an entry there is opened. Two threads may both ask: the second call finds the
// pages mapped. Where the kernel cannot do it, the pages fault in as they are read.
void CRXKernel_FileMgr::FaultIn(uint64_t offset, uint64_t size) {
  // An empty entry must leave here: at offset 0 its end would be 0, and end - 1 below would wrap
  // to a huge block number.
  if (size == 0 || offset >= m_nMapped) return;
  // For an entry at 3 MiB of 6 MiB length in a large pack, end is 5 MiB, so the loop visits blocks
  // 1 and 2 (2 to 6 MiB). The last block of a pack is cut to the mapped length.
  const uint64_t end = std::min<uint64_t>({offset + size, offset + (uint64_t{1} << kFaultShift), m_nMapped});
  for (uint64_t c = offset >> kFaultShift; c <= (end - 1) >> kFaultShift; ++c) {
    if (m_Faulted[c].exchange(1, std::memory_order_relaxed)) continue;
    const uint64_t begin = c << kFaultShift;
    const size_t length = static_cast<size_t>(std::min<uint64_t>(uint64_t{1} << kFaultShift, m_nMapped - begin));
#ifdef MADV_POPULATE_READ
    ::madvise(const_cast<BYTE*>(m_pMapped) + begin, length, MADV_POPULATE_READ);
#else
    (void)length;
#endif
  }
}

void CRXKernel_FileMgr::Close(CRXKernel_File** ppFile) {
  if (!ppFile || !*ppFile) return;
  CRXKernel_File* file = *ppFile;
  // Without a lock pointer the stream belongs to this file; with one it is the pack stream, which
  // other open files still read.
  if (!file->m_pLock && file->m_pFile) std::fclose(file->m_pFile);
  RX_DELETE(file);
  *ppFile = nullptr;
}

// Goes from name to content key to chunk number, so names sharing a key share a chunk. 0xFFFF
// covers both an unknown name and a key without a chunk. With no pack indexed no name is found,
// even if the chunk table was loaded.
unsigned short CRXKernel_FileMgr::CTable(const wchar_t* pszName) {
  if (!pszName || m_CTable.empty()) return 0xFFFF;
  const std::wstring name = LowerAscii(pszName);
  const RXKernel_Key* key =
      m_Index.FindName(name.data(), name.size(), RXKernel_Entries::Hash(name.data(), name.size()));
  if (!key) return 0xFFFF;
  const auto c = m_CTable.find(*key);
  return c == m_CTable.end() ? 0xFFFF : c->second;
}

// May be called repeatedly. Files opened from the mapping hold pointers into it, which is why they
// must be closed first. m_Entries is emptied before m_Index because it refers to the index's
// names.
void CRXKernel_FileMgr::Quit() {
  if (m_pMapped) {
    ::munmap(const_cast<BYTE*>(m_pMapped), m_nMapped);
    m_pMapped = nullptr;
    m_nMapped = 0;
  }
  m_Faulted.clear();
  if (m_pPack) {
    std::fclose(m_pPack);
    m_pPack = nullptr;
  }
  m_Entries.clear();
  m_Index.clear();
  m_Locations.clear();
  m_Names.clear();
  m_bMaps = false;
  m_CTable.clear();
}

// The flag is tested under the lock, so simultaneous first callers build the maps once and the
// others wait for them. Afterwards the maps stay unchanged until Quit, which lets callers keep the
// returned references until then.
void CRXKernel_FileMgr::Maps() const {
  std::lock_guard<std::mutex> guard(m_MapsLock);
  if (m_bMaps) return;
  m_Index.Maps(m_Locations, m_Names);
  m_bMaps = true;
}

int CRXKernel_FileMgr::Pack(const wchar_t* pszOut, std::unordered_map<std::wstring, RXKernel_Location>& files,
                            unsigned long dwVersion) {
  if (!pszOut) return 0;
  return CRXKernel_PackWriter::WriteOld(pszOut, files, static_cast<DWORD>(dwVersion));
}

int CRXKernel_FileMgr::PackEx(const wchar_t* pszOut, std::set<std::wstring>& files, unsigned long dwVersion, MODE mode,
                              std::set<std::wstring>* pSecond) {
  if (!pszOut) return 0;
  const bool chunk = mode == MODE_CHUNK;
  std::vector<std::wstring> second;
  // In chunk mode a null pSecond leaves the second list empty, so every content goes to chunks.
  // The names are erased from the caller's set before it is copied below, so none reaches the
  // writer in both lists.
  if (chunk && pSecond) {
    for (const std::wstring& name : *pSecond) {
      second.push_back(name);
      files.erase(name);
    }
  }
  const std::vector<std::wstring> names(files.begin(), files.end());
  return CRXKernel_PackWriter::WriteSegment(pszOut, names, static_cast<DWORD>(dwVersion), chunk, second);
}

int CRXKernel_FileMgr::Diff(CRXKernel_FileMgr* pOther, const wchar_t* pszOut, unsigned long dwVersion,
                            unsigned long* pdwKeys, unsigned long* pdwNames) {
  if (!pOther || !pszOut) return 0;
  auto read = [this](const RXKernel_Key&, const RXKernel_Location& location, std::vector<BYTE>& bytes) {
    if (!m_pPack) return false;
    bytes.resize(location.m_dwSize);
    // The seek and the read share the stream's position, so both must happen under one lock. A
    // short read fails the callback; an empty content passes, as 0 bytes are asked for and 0 read.
    CRXKernel_MutexGuard guard(&m_Lock);
    return _fseeki64(m_pPack, location.m_i64Offset, SEEK_SET) == 0 &&
           std::fread(bytes.data(), 1, bytes.size(), m_pPack) == bytes.size();
  };
  return CRXKernel_PackWriter::WriteDiff(pszOut, static_cast<DWORD>(dwVersion), Locations(), Names(),
                                         pOther->Locations(), pOther->Names(), read, pdwKeys, pdwNames);
}
