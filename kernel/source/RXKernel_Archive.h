#pragma once
// A simple archive: data length (u32), the files' bytes back to back, N (u32), then N
// entries of a character count (u32), the UTF-16 name as given, the offset from the first
// data byte (u32) and the size (u32). Little-endian.
#include <string>
#include <unordered_set>

class CRXKernel_Archive {
public:
  // Writes the listed files (read whole, by the names given, relative to the working
  // folder). 1; 0 when the output cannot be created, a file cannot be read or the data
  // pass 4 GiB (the output is then removed).
  static int Pack(const wchar_t* pszOut, std::unordered_set<std::wstring>& files);
};
