#pragma once
// System queries and file-type associations.

class CRXKernel_System {
public:
  // Processors this process may run on.
  static unsigned long CPUs();
  // Total and available physical memory, the process's working set and its peak, in
  // bytes. A null output is skipped; a figure that cannot be read is 0.
  static void Memory(unsigned long* totalPhys, unsigned long* availPhys, unsigned long* workingSet,
                     unsigned long* peakWorkingSet);
  // Registers a file type under HKEY_CLASSES_ROOT: extension -> type name,
  // type\defaulticon -> icon, type\shell\open\command -> command (REG_SZ default values).
  // A key that cannot be created is skipped.
  static void RegFileRelation(const wchar_t* ext, const wchar_t* type, const wchar_t* icon, const wchar_t* command);
  // 1 when the three values exist and equal the texts exactly (case counts), else 0.
  static int CheckFileRelation(const wchar_t* ext, const wchar_t* type, const wchar_t* icon,
                               const wchar_t* command);
};
