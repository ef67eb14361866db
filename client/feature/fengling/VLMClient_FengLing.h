#pragma once
#include <windows.h>

class CVLMClient_FengLing {
public:
  static constexpr DWORD msc_dwBagSlots = 16, msc_dwEntryBytes = 14;
  // The spirit bag and every soul's spirit grid emptied (a role's set-up).
  void Reset() {
    ++m_dwResets;
    for (auto& entry : m_byBag)
      for (BYTE& b : entry) b = 0;
  }
  // The entry of bag slot 0-15 (u16 spirit id first, 0 when empty; the last byte at 13);
  // null above 15.
  BYTE* GetBagSlot(DWORD dwSlot) { return dwSlot < msc_dwBagSlots ? m_byBag[dwSlot] : nullptr; }
  DWORD m_dwResets = 0;
  BYTE m_byBag[msc_dwBagSlots][msc_dwEntryBytes] = {};
};
