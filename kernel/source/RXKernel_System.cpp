/*
 * Reads processor and memory figures from the system, and writes or checks the registry values
 * that tie a file extension to a program. Writing and checking use the same three keys under
 * HKEY_CLASSES_ROOT: the extension, whose default value names the type, and two subkeys of that
 * type. Text is turned into UTF-16 units before it is stored or compared, because wchar_t holds
 * whole code points here.
 */
#include "RXKernel_System.h"

#include <windows.h>

#include <string>

namespace {

void SetDefault(const std::wstring& subKey, const wchar_t* text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  // Null text is stored as an empty value. RegFileRelation relies on this, as it passes icon and
  // command on unchecked.
  const std::u16string units = tzp::WideToUtf16(text ? std::wstring(text) : std::wstring());
  // The size is in bytes and leaves out a terminator, so "abc" is written as 6 bytes.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(units.data()),
                 static_cast<DWORD>(units.size() * sizeof(WCHAR)));
  RegCloseKey(key);
}

// True when the key's default value reads as exactly the text.
bool DefaultEquals(const std::wstring& subKey, const wchar_t* text) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  bool equal = false;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    // The first query gives only the size in bytes; the buffer counts units, so 8 bytes make 4
    // units.
    std::u16string stored(size / sizeof(WCHAR), u'\0');
    DWORD got = static_cast<DWORD>(stored.size() * sizeof(WCHAR));
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(&stored[0]), &got) ==
        ERROR_SUCCESS) {
      stored.resize(got / sizeof(WCHAR));
      // A value may be stored with or without its terminator. One trailing zero is dropped, so
      // "abc" read as 8 bytes becomes 4 units, then 3, and still matches.
      if (!stored.empty() && stored.back() == u'\0') stored.pop_back();
      equal = stored == tzp::WideToUtf16(std::wstring(text));
    }
  }
  RegCloseKey(key);
  return equal;
}

}  // namespace

unsigned long CRXKernel_System::CPUs() {
  SYSTEM_INFO info = {};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors;
}

void CRXKernel_System::Memory(unsigned long* totalPhys, unsigned long* availPhys, unsigned long* workingSet,
                              unsigned long* peakWorkingSet) {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) status = {};
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  // A failed call clears the whole structure, so its figures come out as 0 and not as leftovers.
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) counters = {};
  if (totalPhys) *totalPhys = static_cast<unsigned long>(status.ullTotalPhys);
  if (availPhys) *availPhys = static_cast<unsigned long>(status.ullAvailPhys);
  if (workingSet) *workingSet = static_cast<unsigned long>(counters.WorkingSetSize);
  if (peakWorkingSet) *peakWorkingSet = static_cast<unsigned long>(counters.PeakWorkingSetSize);
}

void CRXKernel_System::RegFileRelation(const wchar_t* ext, const wchar_t* type, const wchar_t* icon,
                                       const wchar_t* command) {
  if (!ext || !*ext || !type || !*type) return;
  const std::wstring typeKey(type);
  SetDefault(ext, type);
  SetDefault(typeKey + L"\\defaulticon", icon);
  SetDefault(typeKey + L"\\shell\\open\\command", command);
}

int CRXKernel_System::CheckFileRelation(const wchar_t* ext, const wchar_t* type, const wchar_t* icon,
                                        const wchar_t* command) {
  // DefaultEquals builds a std::wstring from its text, which must not be null, so a null icon or
  // command is turned away here.
  if (!ext || !*ext || !type || !*type || !icon || !command) return 0;
  const std::wstring typeKey(type);
  if (!DefaultEquals(ext, type)) return 0;
  if (!DefaultEquals(typeKey + L"\\defaulticon", icon)) return 0;
  if (!DefaultEquals(typeKey + L"\\shell\\open\\command", command)) return 0;
  return 1;
}
