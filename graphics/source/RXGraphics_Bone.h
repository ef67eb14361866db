#pragma once
// A named bone of a composite: only stored, saved and counted.
//
// Record: u32 n, the name's length in characters, then n BYTES: the first n bytes of the
// name's UTF-16 text, not 2 n. This is how stored composites hold bones, and the reader
// keeps to it: the name comes back as n characters, the first ceil(n / 2) taken from the
// bytes (the last of them possibly cut to its low byte), the rest zeros. "Bip01" is saved
// as 5, 'B' 0 'i' 0 'p' and reads back as B, i, p, 0, 0.
#include <windows.h>

#include <cstdio>
#include <string>

class CRXKernel_AsynFile;

class CRXGraphics_Bone {
public:
  CRXGraphics_Bone() {}
  virtual ~CRXGraphics_Bone() { Release(); }
  CRXGraphics_Bone(const CRXGraphics_Bone&) = default;
  CRXGraphics_Bone& operator=(const CRXGraphics_Bone&) = default;
  CRXGraphics_Bone(CRXGraphics_Bone&&) = default;
  CRXGraphics_Bone& operator=(CRXGraphics_Bone&&) = default;

  // False when the record runs past the end of the file.
  bool Load(CRXKernel_AsynFile* pFile);
  // Writes the stored layout above (n characters, n bytes).
  void Save(FILE* pFile);
  void Release() { m_Name.clear(); }

  std::wstring m_Name;
};
