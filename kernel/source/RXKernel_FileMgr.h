#pragma once
// The file manager: every data file of the game is read through it.
//   Init indexes the pack ("res.pak"): its appended segments up to the highest accepted
//   version, later segments over earlier ones. Open looks a name up in the pack after
//   lower-casing A to Z and turning '\' into '/'; a name not in the pack is opened as a
//   loose file exactly as given, through the platform's Windows path rules (either
//   separator, components matched without regard to case).
//   Open, Read and Close may run on several threads at once; reads of pack entries share
//   one stream and move no shared position: Init maps the indexed pack read-only, and an
//   entry's read copies from the mapping (where the pack cannot be mapped, each read is a
//   positioned read of the stream's descriptor). The pack writers' seek-and-read pairs run
//   under m_Lock. An entry opened for the first time is read with positioned reads too: the
//   first touch of a freshly mapped page costs more than a small entry's positioned read,
//   while the kernel copies from the page cache at no such cost, so a first pass over the
//   pack leaves the mapping untouched and only what is read again comes from it. The first
//   entry served from the mapping in each 2 MiB has those pages mapped in one call (the rest
//   of a large entry faults in as it is read). Init reads the index into flat tables; the
//   maps of Names and Locations are made on their first call. Init and Quit must not overlap
//   any other use. Files must be closed before Quit. The pack must not be cut short by
//   another program while it is open.
//   The pack writers (Pack, PackEx, Diff) keep no state between calls.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <windows.h>

#include "RXKernel_File.h"
#include "RXKernel_Mutex.h"
#include "RXKernel_PackIndex.h"
#include "RXKernel_Singleton.h"

// What tells a disk file's content apart without reading it: the device and inode, the size,
// and the times of its last write and last change (nanoseconds).
struct RXKernel_DiskStamp {
  uint64_t m_u64Device = 0;
  uint64_t m_u64Inode = 0;
  uint64_t m_u64Size = 0;
  int64_t m_i64Written = 0;
  int64_t m_i64Changed = 0;
  bool operator==(const RXKernel_DiskStamp& o) const {
    return m_u64Device == o.m_u64Device && m_u64Inode == o.m_u64Inode && m_u64Size == o.m_u64Size &&
           m_i64Written == o.m_i64Written && m_i64Changed == o.m_i64Changed;
  }
};

class CRXKernel_FileMgr : public Singleton<CRXKernel_FileMgr> {
public:
  // PackEx layouts: 0 writes every content into the pack; 1 keeps the contents of the
  // second set in the pack and moves the others into download chunks.
  enum MODE {
    MODE_PACK = 0,
    MODE_CHUNK = 1,
  };

  CRXKernel_FileMgr();
  virtual ~CRXKernel_FileMgr();
  CRXKernel_FileMgr(const CRXKernel_FileMgr&) = delete;
  CRXKernel_FileMgr& operator=(const CRXKernel_FileMgr&) = delete;

  // Quits, reads the chunk table beside the pack (if any), then indexes the pack.
  // 1 on success; 0 when the pack cannot be opened or is damaged (then no pack entry is
  // served and every name goes to disk).
  int Init(const wchar_t* pszPack, unsigned long dwVersion);

  // A new file for the name, or null when it is neither in the pack nor a readable file.
  // The caller gives it back with Close.
  CRXKernel_File* Open(const wchar_t* pszName);
  // The stamp of the file Open reads for the name when Open reads it from the disk under the
  // name as written (either separator; not a pack entry, nor a file the case-insensitive walk
  // finds), taken now; false for any other name. *pSettled: the file's last write and change
  // lie at least msc_i64SettleNs before now, so that any later change of the file (the
  // file system's clock runs up to a tick behind, and some file systems keep whole seconds)
  // gives it another stamp; a stamp that is not settled says nothing of a later content.
  bool DiskStamp(const wchar_t* pszName, RXKernel_DiskStamp* pStamp, bool* pSettled) const;
  static constexpr int64_t msc_i64SettleNs = tzp::kSettleNs;
  // Closes the file's own stream (a pack entry leaves the pack open), deletes the file
  // and nulls *ppFile. A null pointer (or *ppFile) is ignored.
  void Close(CRXKernel_File** ppFile);

  // The download chunk of the named file's content, or 0xFFFF. The name is lower-cased
  // (A to Z) but its separators are kept, so only names written with '/' are found.
  unsigned short CTable(const wchar_t* pszName);

  // Closes the pack and empties the location, name and chunk tables.
  void Quit();

  // Writes the old layout (version, data, names with absolute locations); fills in the
  // location of each listed name. 1, or 0 when the output cannot be created or a listed
  // file cannot be read (the output is then removed).
  int Pack(const wchar_t* pszOut, std::unordered_map<std::wstring, RXKernel_Location>& files, unsigned long dwVersion);
  // Writes one pack segment of the listed files (identical contents stored once). In
  // MODE_CHUNK the contents of pSecond stay in the pack and the others go to chunk files
  // "<stem>_<n><ext>" with their lists "<chunk>.txt" and the chunk table "<stem>.ctable".
  // In MODE_CHUNK the names of pSecond are removed from files; MODE_PACK ignores pSecond.
  // 1, or 0 as for Pack.
  int PackEx(const wchar_t* pszOut, std::set<std::wstring>& files, unsigned long dwVersion, MODE mode,
             std::set<std::wstring>* pSecond);
  // Writes an update segment holding what this manager indexes and pOther lacks: every
  // new key with its bytes, and every name that pOther lacks or maps to another key. The
  // counters receive the numbers of key and name entries written. 1, or 0 when the output
  // cannot be created or a content cannot be read.
  int Diff(CRXKernel_FileMgr* pOther, const wchar_t* pszOut, unsigned long dwVersion, unsigned long* pdwKeys = nullptr,
           unsigned long* pdwNames = nullptr);

  // Read-only views for the writers and tools, made from the index on the first call after
  // Init (Open does without them).
  const RXKernel_Locations& Locations() const {
    Maps();
    return m_Locations;
  }
  const RXKernel_Names& Names() const {
    Maps();
    return m_Names;
  }

private:
  FILE* m_pPack;
  RXKernel_CTableMap m_CTable;
  RXKernel_FlatIndex m_Index;
  RXKernel_Entries m_Entries;  // over m_Index's names: rebuilt by Init, emptied by Quit
  // The index as maps, made by Maps when first asked for.
  mutable std::mutex m_MapsLock;
  mutable bool m_bMaps;
  mutable RXKernel_Locations m_Locations;
  mutable RXKernel_Names m_Names;
  CRXKernel_Mutex m_Lock;
  const BYTE* m_pMapped;  // the pack's bytes as indexed, read-only; null when not mapped
  size_t m_nMapped;       // their length
  // One flag per 2 MiB of the mapping: set once its pages were asked for in one call.
  std::vector<std::atomic<unsigned char>> m_Faulted;

  void FaultIn(uint64_t offset, uint64_t size);
  void Maps() const;
};

RX_SINGLETON_DECLARE(CRXKernel_FileMgr);
