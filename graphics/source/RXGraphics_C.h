#pragma once
// A composite model (".tz"): what one visual object is made of, read from one file:
// meshes, particle emitters, particle systems, ribbon lines and named bones. Shared
// through the resource manager (NewC / NewCEx, DeleteC) or owned by one instance.
//
// File (little-endian), the same outline in both forms:
//   u32 mesh count, mesh records (RXGraphics_Mesh.h; the embedded-material form carries
//   each sub-mesh's material block), u32 emitter count, emitters, u32 particle-system
//   count, particle systems, u32 ribbon count, ribbons, u32 bone count, bone records
//   (RXGraphics_Bone.h).
// Emitters, particle systems and ribbons are the records of RXGraphics_Ptcl.h,
// RXGraphics_PPtcl.h and RXGraphics_Line.h (the plain form their Load / Save, the
// embedded-material form their LoadEx / SaveEx).
//
// The loader thread only reads the file; parsing and buffer creation run on the game
// thread in Callback_Process / Callback_ProcessEx, because the device is not created
// for multithreaded use. A file that is short or damaged is refused: the composite stays
// empty and not loaded, no callback runs, and the kernel's box names the file.
#include <windows.h>

#include <string>

#include <boost/function.hpp>

#include "RXGraphics_Bone.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_Mesh.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "RXKernel_Vector.h"

class CRXKernel_AsynFile;
class CRXGraphics_A;
class CRXGraphics_RA;

class CRXGraphics_C {
public:
  typedef boost::function<void(CRXGraphics_C*)> Callback;

  CRXGraphics_C();
  virtual ~CRXGraphics_C();
  CRXGraphics_C(const CRXGraphics_C&) = delete;
  CRXGraphics_C& operator=(const CRXGraphics_C&) = delete;

  // Keep the name and callbacks and start the asynchronous read of the plain form
  // (Load) or of the embedded-material form (LoadEx).
  void Load(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess);
  void LoadEx(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess);
  // Loader thread: onThread unless the file was not found; nothing is parsed here.
  void Callback_Thread(CRXKernel_AsynFile* pFile);
  void Callback_ThreadEx(CRXKernel_AsynFile* pFile);
  // Game thread: parse, onProcess, m_Loaded 1 (unless not found or refused);
  // m_pAsynFile becomes null in every case.
  void Callback_Process(CRXKernel_AsynFile* pFile);
  void Callback_ProcessEx(CRXKernel_AsynFile* pFile);
  // The plain form (meshes with the strip value): 0 when the file cannot be created.
  int Save(const wchar_t* pszFile, int strip);
  // The embedded-material form in mode 0, 1 or 2: 0 when the file cannot be created.
  int SaveEx(const wchar_t* pszFile, DWORD mode);
  // Meshes + emitters + particle systems + ribbons + bones.
  DWORD Nodes();
  // One box per mesh at the instance's frame, then with withEmitters one per emitter
  // (planes not computed); nothing unless the instance's model is loaded.
  void Temp_OBBs(CRXKernel_Vector<CRXGraphics_OBB>* pOut, CRXGraphics_RA* pRA, int withEmitters);
  // Welds and reorders every mesh.
  void Optimize();
  // Merges the single mesh of a loaded one-mesh composite into this composite's mesh 0;
  // only while this one has never loaded and holds at most one mesh and nothing else, and
  // when the model (if given) has one frame per node. 1 merged, 0 refused (nothing
  // changed).
  int Temp_Merge(CRXGraphics_C* pOther, CRXGraphics_A* pA, const CRXGraphics_Mesh::Converter& converter);
  // Cancels a pending read and empties every list, the callbacks and the name.
  void Release();

  // Parses a whole file of the form at the read position: false (composite emptied)
  // when it is refused.
  bool Parse(CRXKernel_AsynFile* pFile, bool embedded);

  CRXKernel_AsynFile* m_pAsynFile;
  int m_Loaded;
  Callback m_ThreadCallback;
  Callback m_ProcessCallback;
  CRXKernel_Vector<CRXGraphics_Mesh> m_Meshes;
  CRXKernel_Vector<CRXGraphics_Ptcl> m_Ptcls;
  CRXKernel_Vector<CRXGraphics_PPtcl> m_PPtcls;
  CRXKernel_Vector<CRXGraphics_Line> m_Lines;
  CRXKernel_Vector<CRXGraphics_Bone> m_Bones;
  std::wstring m_Name;

private:
  void Open(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess, bool embedded);
  void Process(CRXKernel_AsynFile* pFile, bool embedded);
  int Write(const wchar_t* pszFile, bool embedded, DWORD value);
  void Empty();
};
