#pragma once
// Colour variants of a model: one 32-bit colour per vertex of every sub-mesh, bound by the
// 3-D object as vertex stream 1 (stride 4). Read in the background: the loader thread
// parses the file, the game thread builds the buffers and only then sets the loaded flag.
// File (little-endian): u32 version (not checked), u32 mesh count M, per mesh a u32
// sub-mesh count S and per sub-mesh a u32 vertex count n and n u32 colours (0xAARRGGBB).
// Every count is checked against the bytes that remain: a malformed file loads nothing.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "RXGraphics_VB.h"

class CRXKernel_AsynFile;

class CVLMClient_Core_ColorEx_Sub {
public:
  CRXGraphics_VB<unsigned char> m_VB;  // n x 4 bytes; none for n = 0
  DWORD m_dwCount = 0;
};

class CVLMClient_Core_ColorEx_Mesh {
public:
  virtual ~CVLMClient_Core_ColorEx_Mesh() {}
  std::vector<std::unique_ptr<CVLMClient_Core_ColorEx_Sub>> m_Subs;  // a buffer is not copied
};

class CVLMClient_Core_ColorEx {
public:
  CVLMClient_Core_ColorEx() {}
  virtual ~CVLMClient_Core_ColorEx();
  CVLMClient_Core_ColorEx(const CVLMClient_Core_ColorEx&) = delete;
  CVLMClient_Core_ColorEx& operator=(const CVLMClient_Core_ColorEx&) = delete;

  // Starts the background read of the file (after Release when something is held).
  void Load(const wchar_t* pszPath);
  // Cancels a read still running, clears the flag and frees every buffer.
  void Release();
  // Loader thread: the parse into m_Parsed.
  void OnLoaded(CRXKernel_AsynFile* pFile);
  // Game thread: the buffers, then the flag.
  void OnDone(CRXKernel_AsynFile* pFile);
  // The parse over whole file contents: per mesh, per sub-mesh its colours. False when a
  // count claims more than the bytes that remain.
  static bool Parse(const uint8_t* p, size_t n, std::vector<std::vector<std::vector<uint32_t>>>& out);

  CRXKernel_AsynFile* m_pFile = nullptr;
  DWORD m_bLoaded = 0;
  std::vector<std::unique_ptr<CVLMClient_Core_ColorEx_Mesh>> m_Meshes;

private:
  std::vector<std::vector<std::vector<uint32_t>>> m_Parsed;  // loader thread only until OnDone
  bool m_bParsed = false;
};
