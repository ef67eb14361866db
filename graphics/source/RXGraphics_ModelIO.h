#pragma once
// Reading and writing the binary model records (meshes, node trees, composites).
//
// Reads come from a loaded file of the kernel's loader and never pass its end: every
// count is checked against the bytes that remain before anything is sized from it, so a
// damaged or hostile file fails its read instead of making the reader allocate or walk
// what the file does not hold. Each reader returns false as soon as a field is missing.
//
// Writes go to a FILE* opened "wb"; integers and floats little-endian, as the files hold
// them. Names are written in one of the save modes:
//   0: u32 count of UTF-16 units, then the units (the native form, read back);
//   1: u32 count of bytes, then UTF-8;
//   2: nothing (modes that drop names, where the record says so).
#include <windows.h>

#include <cstdio>
#include <string>

class CRXKernel_AsynFile;

class CRXGraphics_ModelIO {
public:
  // Bytes left after the read position.
  static DWORD Left(const CRXKernel_AsynFile* pFile);
  // Exactly n bytes, or false with the position at the end of the file.
  static bool Read(CRXKernel_AsynFile* pFile, void* pOut, DWORD n);
  static bool ReadU32(CRXKernel_AsynFile* pFile, DWORD* pOut);
  // A count of elements of at least minBytes each, checked against the bytes that remain.
  static bool ReadCount(CRXKernel_AsynFile* pFile, DWORD minBytes, DWORD* pOut);
  // u32 unit count, then that many UTF-16 units.
  static bool ReadName(CRXKernel_AsynFile* pFile, std::wstring* pOut);

  static bool Write(FILE* pFile, const void* pData, size_t n);
  static bool WriteU32(FILE* pFile, DWORD value);
  // The name in the mode (0, 1 or 2; see above). Mode 2 writes nothing.
  static bool WriteName(FILE* pFile, const std::wstring& name, DWORD mode);

  // Opens a file to write by its wide name (UTF-8 on disk), or null.
  static FILE* Create(const wchar_t* pszName);
};
