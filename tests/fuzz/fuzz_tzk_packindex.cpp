// The pack index reader over arbitrary bytes: indexes as a pack (two cut-offs) and as a
// chunk table. Any input must give a result without reading past the buffer; a pack read
// as OK must only hold locations inside it.
#include <cstdint>
#include <cstdlib>

#include "RXKernel_PackIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (DWORD maxVersion : {DWORD(0xFFFFFFFFu), DWORD(1)}) {
    RXKernel_Locations locations;
    RXKernel_Names names;
    const CRXKernel_PackIndex::RESULT result = CRXKernel_PackIndex::Read(data, size, maxVersion, locations, names);
    if (result == CRXKernel_PackIndex::RESULT_OK) {
      for (const auto& l : locations)
        if (l.second.m_i64Offset < 0 || uint64_t(l.second.m_i64Offset) + l.second.m_dwSize > size) std::abort();
    } else if (!locations.empty() || !names.empty()) {
      std::abort();
    }
  }
  RXKernel_CTableMap table;
  if (!CRXKernel_PackIndex::ReadCTable(data, size, table) && !table.empty()) std::abort();
  return 0;
}
