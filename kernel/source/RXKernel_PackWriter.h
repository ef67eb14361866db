#pragma once
// The pack writers behind CRXKernel_FileMgr and CRXKernel_FileMgrEx: they keep no state
// between calls. Every listed file is read whole, by the name given, relative to the
// working folder. A writer returns 1 on success and 0 when the output cannot be created,
// a listed file or a content cannot be read, or a write fails; a failed output is removed.
// Chunk files, their lists and the chunk table are written beside the output; one that
// cannot be created is logged and does not fail the write.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <windows.h>

#include "RXKernel_PackIndex.h"

class CRXKernel_PackWriter {
public:
  // Bytes a chunk gathers before it is written out.
  static constexpr DWORD CHUNK_SIZE = 0x100000;

  // Reads a content's bytes from the writer's source; false when they cannot be read.
  typedef std::function<bool(const RXKernel_Key& key, const RXKernel_Location& location, std::vector<BYTE>& bytes)>
      ContentReader;

  // The path up to the last '.' of its file name (the whole path when the name has none).
  static std::wstring Stem(const std::wstring& path);
  // The file name's extension with its dot, or empty.
  static std::wstring Ext(const std::wstring& path);
  // The whole file into bytes; false when it cannot be opened or read.
  static bool ReadWhole(const std::wstring& name, std::vector<BYTE>& bytes);
  // Prints a failure line of the file manager or a writer on the console (in red).
  static void Report(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

  // The content key of a content.
  static RXKernel_Key KeyOf(const BYTE* p, size_t size);

  // The old layout: version, data length (u64), data, N, N entries of count, name, location
  // (offset from the start of the file). Fills in each name's location.
  static int WriteOld(const std::wstring& out, std::unordered_map<std::wstring, RXKernel_Location>& files,
                      DWORD version);
  // One pack segment of the names (in order); with chunk set, the contents of second stay
  // in the pack and the rest go to chunk files, their lists and the chunk table.
  static int WriteSegment(const std::wstring& out, const std::vector<std::wstring>& names, DWORD version, bool chunk,
                          const std::vector<std::wstring>& second);
  // An update segment: the keys of mine that theirs lacks, each with its bytes from read,
  // and the names of mine that theirs lacks or maps to another key.
  static int WriteDiff(const std::wstring& out, DWORD version, const RXKernel_Locations& mine,
                       const RXKernel_Names& myNames, const RXKernel_Locations& theirs,
                       const RXKernel_Names& theirNames, const ContentReader& read, unsigned long* pdwKeys,
                       unsigned long* pdwNames);
  // The archive layout: data length (u32), data, N, N entries of count, name, offset from
  // the first data byte (u32), size (u32). 0 also when the data pass 4 GiB.
  static int WriteArchive(const std::wstring& out, const std::vector<std::wstring>& names);
};
