#pragma once
// The tools' pack manager: the pack writers of CRXKernel_FileMgr beside an index over one
// bound pack. Init starts a completion port and its worker threads (they end at once and
// are joined when the manager goes); Bind indexes a pack as CRXKernel_FileMgr::Init does
// (without a chunk table) and keeps it open for reading. Open serves only entries of the
// bound pack (no loose files); reads are positioned and serialised by m_Mutex, so several
// threads may read at once. Bind and Quit must not overlap other use.
#include <string>
#include <unordered_set>

#include <windows.h>

#include "RXKernel_FileEx.h"
#include "RXKernel_Mutex.h"
#include "RXKernel_PackIndex.h"
#include "RXKernel_Vector.h"

class CRXKernel_FileMgrEx {
public:
  virtual ~CRXKernel_FileMgrEx();
  CRXKernel_FileMgrEx(const CRXKernel_FileMgrEx&) = delete;
  CRXKernel_FileMgrEx& operator=(const CRXKernel_FileMgrEx&) = delete;

  // The one manager, created on first use and destroyed at process exit.
  static CRXKernel_FileMgrEx& Instance();

  // Creates the completion port with that concurrency and starts dwThreads workers,
  // keeping their handles. 0 when the port or a thread cannot be created, else 1.
  int Init(int nConcurrency, unsigned long dwThreads);
  // Empties the tables, indexes the pack up to dwVersion and keeps it open for reading.
  // 0 when the pack cannot be opened or is damaged, else 1.
  int Bind(const wchar_t* pszPack, unsigned long dwVersion);

  // A new file on the bound pack's entry of the name (lower-cased A to Z, '\' made '/'),
  // or null when no pack is bound or the name is not in it. Give it back with Close.
  CRXKernel_FileEx* Open(const wchar_t* pszName);
  // Reads as CRXKernel_File::Read does; 0 for a null file.
  unsigned long Read(CRXKernel_FileEx* pFile, void* pBuffer, unsigned long length, int offset, int origin);
  // Deletes the file and nulls *ppFile; null is ignored.
  void Close(CRXKernel_FileEx** ppFile);

  // Empties the two tables; the port, the workers and the bound stream stay.
  void Quit();

  // The writers of CRXKernel_FileMgr: Pack as CRXKernel_FileMgr::Pack; PackEx as its
  // mode 0; Diff over this manager's tables, the contents read from the bound pack.
  int Pack(const wchar_t* pszOut, std::unordered_map<std::wstring, RXKernel_Location>& files, unsigned long dwVersion);
  int PackEx(const wchar_t* pszOut, std::unordered_set<std::wstring>& files, unsigned long dwVersion);
  int Diff(CRXKernel_FileMgrEx* pOther, const wchar_t* pszOut, unsigned long dwVersion,
           unsigned long* pdwKeys = nullptr, unsigned long* pdwNames = nullptr);

  const RXKernel_Locations& Locations() const { return m_Locations; }
  const RXKernel_Names& Names() const { return m_Names; }

  // A manager of its own (Instance is the one the tools share); for comparing two packs.
  CRXKernel_FileMgrEx();

private:
  HANDLE m_hPort;
  CRXKernel_Vector<HANDLE> m_Threads;
  DWORD m_dwVersion;
  FILE* m_hFile;  // the bound pack, opened for binary reading
  RXKernel_Locations m_Locations;
  RXKernel_Names m_Names;
  RXKernel_Entries m_Entries;  // over m_Names: rebuilt by Bind, emptied by Quit
  CRXKernel_Mutex m_Mutex;
};
