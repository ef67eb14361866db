/*
 * Copies the set into a vector for the pack writer, which receives the names in the set's
 * unspecified iteration order.
 */
#include "RXKernel_Archive.h"

#include <vector>

#include "RXKernel_PackWriter.h"

int CRXKernel_Archive::Pack(const wchar_t* pszOut, std::unordered_set<std::wstring>& files) {
  if (!pszOut) return 0;
  const std::vector<std::wstring> names(files.begin(), files.end());
  return CRXKernel_PackWriter::WriteArchive(pszOut, names);
}
