/*
 * Reads a composite model through the asynchronous loader, writes it back, and answers for its
 * boxes and for merging two composites. The plain and the embedded-material form share one path:
 * Load and LoadEx go through Open, whose game-thread callbacks end in Process and then Parse, and
 * both savers go through Write. A single flag picks the record reader or writer of the form. Parse
 * and Write must keep the same order of lists, since the file has no tags to tell them apart.
 * m_pAsynFile is non-null only while a request is held, and m_Loaded is set as the last step of a
 * successful load.
 */
#include "RXGraphics_C.h"

#include "RXGraphics_A.h"
#include "RXGraphics_ModelIO.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_AsynFileMgr.h"

typedef CRXGraphics_ModelIO IO;

namespace {
// The smallest mesh record: name length, sub-mesh count, node.
constexpr DWORD kMinMeshRecord = 12;
// The smallest emitter, particle-system and ribbon records: name length and fixed fields.
constexpr DWORD kMinPtclRecord = 4 + 3 * 4 + 4 + 5 * 4;
// The leading 4 bytes are the name's length field, which a record has even when its name is empty.
constexpr DWORD kMinPPtclRecord = 4 + CRXGraphics_PPtcl::msc_dwRecordBytes;
constexpr DWORD kMinLineRecord = 4 + CRXGraphics_Line::msc_dwRecordBytes;

// A count of parts, each appended and read by itself.
template <class T>
bool ParseParts(CRXKernel_Vector<T>& parts, CRXKernel_AsynFile* pFile, bool embedded, DWORD minRecord) {
  // When a part fails, the ones read before it and the half-read one stay in the list; Parse
  // clears them with Empty.
  DWORD count = 0;
  if (!IO::ReadCount(pFile, minRecord, &count)) {
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    T& part = parts.Append();
    // The assignment makes loading start from a default-constructed part, whatever state Append
    // hands the element over in.
    part = T();
    if (!(embedded ? part.LoadEx(pFile) : part.Load(pFile))) {
      return false;
    }
  }
  return true;
}

// The mode reaches only the embedded form, because the plain Save of these parts takes no option.
template <class T>
void WriteParts(CRXKernel_Vector<T>& parts, FILE* out, bool embedded, DWORD mode) {
  IO::WriteU32(out, parts.Size());
  for (DWORD i = 0; i < parts.Size(); ++i) {
    if (embedded) {
      parts.Data()[i].SaveEx(out, mode);
    } else {
      parts.Data()[i].Save(out);
    }
  }
}
}  // namespace

CRXGraphics_C::CRXGraphics_C() : m_pAsynFile(nullptr), m_Loaded(0) {}

CRXGraphics_C::~CRXGraphics_C() { Release(); }

// Without a loader the name and callbacks are still kept, but no read starts and m_pAsynFile is
// left as it was.
void CRXGraphics_C::Open(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess, bool embedded) {
  m_Name = pszName != nullptr ? pszName : L"";
  m_ThreadCallback = onThread;
  m_ProcessCallback = onProcess;
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (loader == nullptr) {
    return;
  }
  // An earlier request still points at this object, so it is closed before its handle is
  // overwritten; otherwise two requests could call back into the same composite and Release could
  // close only the newer one.
  if (m_pAsynFile != nullptr) {
    loader->Close(&m_pAsynFile);
  }
  if (embedded) {
    // The callbacks capture this as a raw pointer, so the composite must stay alive while the
    // request is pending. The destructor keeps to that by calling Release, which closes the
    // request.
    m_pAsynFile = loader->Open(
        m_Name.c_str(), 0, [this](CRXKernel_AsynFile* file) { Callback_ThreadEx(file); },
        [this](CRXKernel_AsynFile* file) { Callback_ProcessEx(file); }, 1);
  } else {
    m_pAsynFile = loader->Open(
        m_Name.c_str(), 0, [this](CRXKernel_AsynFile* file) { Callback_Thread(file); },
        [this](CRXKernel_AsynFile* file) { Callback_Process(file); }, 1);
  }
}

void CRXGraphics_C::Load(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess) {
  Open(pszName, onThread, onProcess, false);
}

void CRXGraphics_C::LoadEx(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess) {
  Open(pszName, onThread, onProcess, true);
}

void CRXGraphics_C::Callback_Thread(CRXKernel_AsynFile* pFile) {
  // The callback is tested because calling an empty boost::function throws. It runs before Parse,
  // so it must not expect the contents of this file in the lists.
  if (pFile != nullptr && pFile->m_nState != CRXKernel_AsynFile::STATE_NOTFOUND && m_ThreadCallback) {
    m_ThreadCallback(this);
  }
}

// The two forms differ only in parsing, which happens later in Process, so the loader-thread step
// is the same for both.
void CRXGraphics_C::Callback_ThreadEx(CRXKernel_AsynFile* pFile) { Callback_Thread(pFile); }

void CRXGraphics_C::Process(CRXKernel_AsynFile* pFile, bool embedded) {
  m_pAsynFile = nullptr;  // the request is freed right after this returns
  if (pFile == nullptr || pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND) {
    return;
  }
  if (!Parse(pFile, embedded)) {
    const std::wstring text = L"Model file damaged ..." + m_Name;
    CRXKernel::MessageBox(text.c_str());
    return;
  }
  if (m_ProcessCallback) {
    m_ProcessCallback(this);
  }
  // Set after the callback, so onProcess sees the filled lists while m_Loaded still has its
  // earlier value.
  m_Loaded = 1;
}

void CRXGraphics_C::Callback_Process(CRXKernel_AsynFile* pFile) { Process(pFile, false); }

void CRXGraphics_C::Callback_ProcessEx(CRXKernel_AsynFile* pFile) { Process(pFile, true); }

void CRXGraphics_C::Empty() {
  m_Meshes.Clear();
  m_Ptcls.Clear();
  m_PPtcls.Clear();
  m_Lines.Clear();
  m_Bones.Clear();
}

// Reads five lists, each a count followed by its records. Any failure empties the whole composite,
// so a caller never sees part of a file. The first return needs no clearing of its own because
// Empty has just run.
bool CRXGraphics_C::Parse(CRXKernel_AsynFile* pFile, bool embedded) {
  Empty();
  DWORD meshes = 0;
  if (!IO::ReadCount(pFile, kMinMeshRecord, &meshes)) {
    return false;
  }
  for (DWORD i = 0; i < meshes; ++i) {
    CRXGraphics_Mesh& mesh = m_Meshes.Append();
    mesh = CRXGraphics_Mesh();
    if (!(embedded ? mesh.LoadEx(pFile) : mesh.Load(pFile))) {
      Empty();
      return false;
    }
  }
  // The short-circuit keeps the file order and stops at the first list that fails, so no later
  // list is read from a wrong position.
  if (!ParseParts(m_Ptcls, pFile, embedded, kMinPtclRecord) || !ParseParts(m_PPtcls, pFile, embedded, kMinPPtclRecord) ||
      !ParseParts(m_Lines, pFile, embedded, kMinLineRecord)) {
    Empty();
    return false;
  }
  DWORD bones = 0;
  // The smallest bone record is 4 bytes: a name length of 0 with no name bytes after it. Bones
  // have a single form and no LoadEx, so they cannot go through ParseParts, whose template names
  // both readers.
  if (!IO::ReadCount(pFile, 4, &bones)) {
    Empty();
    return false;
  }
  for (DWORD i = 0; i < bones; ++i) {
    CRXGraphics_Bone& bone = m_Bones.Append();
    bone = CRXGraphics_Bone();
    if (!bone.Load(pFile)) {
      Empty();
      return false;
    }
  }
  return true;
}

// The meaning of value depends on the form: the strip option for plain meshes, the save mode for
// embedded ones.
int CRXGraphics_C::Write(const wchar_t* pszFile, bool embedded, DWORD value) {
  FILE* out = IO::Create(pszFile);
  if (out == nullptr) {
    return 0;
  }
  IO::WriteU32(out, m_Meshes.Size());
  for (DWORD i = 0; i < m_Meshes.Size(); ++i) {
    if (embedded) {
      m_Meshes.Data()[i].SaveEx(out, value);
    } else {
      m_Meshes.Data()[i].Save(out, static_cast<int>(value));
    }
  }
  WriteParts(m_Ptcls, out, embedded, value);
  WriteParts(m_PPtcls, out, embedded, value);
  WriteParts(m_Lines, out, embedded, value);
  IO::WriteU32(out, m_Bones.Size());
  for (DWORD i = 0; i < m_Bones.Size(); ++i) m_Bones.Data()[i].Save(out);
  // The error flag has to be read before fclose ends the stream. The close is tested first in the
  // return so that it runs even after a failed write, and its own failure to flush also gives 0.
  const bool ok = std::ferror(out) == 0;
  return std::fclose(out) == 0 && ok ? 1 : 0;
}

int CRXGraphics_C::Save(const wchar_t* pszFile, int strip) { return Write(pszFile, false, static_cast<DWORD>(strip)); }

int CRXGraphics_C::SaveEx(const wchar_t* pszFile, DWORD mode) { return Write(pszFile, true, mode); }

DWORD CRXGraphics_C::Nodes() {
  return m_Meshes.Size() + m_Ptcls.Size() + m_PPtcls.Size() + m_Lines.Size() + m_Bones.Size();
}

void CRXGraphics_C::Temp_OBBs(CRXKernel_Vector<CRXGraphics_OBB>* pOut, CRXGraphics_RA* pRA, int withEmitters) {
  if (pOut == nullptr) {
    return;
  }
  // The list is emptied before the model is checked, so a caller gets no boxes instead of those
  // from an earlier call. Box i belongs to mesh i and emitters follow: with 3 meshes, emitter 1
  // has box 4.
  pOut->Resize(0);
  if (pRA == nullptr || pRA->m_pA == nullptr || pRA->m_pA->m_Loaded == 0) {
    return;
  }
  for (DWORD i = 0; i < m_Meshes.Size(); ++i) {
    CRXGraphics_OBB& box = pOut->Append();
    // A mesh whose node has no boxes leaves its box as a point at the origin.
    for (D3DXVECTOR3& corner : box.m_Corners) corner = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_Meshes.Data()[i].Temp_OBB(&box, pRA);
  }
  for (DWORD i = 0; withEmitters != 0 && i < m_Ptcls.Size(); ++i) {
    CRXGraphics_OBB& box = pOut->Append();
    for (D3DXVECTOR3& corner : box.m_Corners) corner = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_Ptcls.Data()[i].Temp_OBB(&box, pRA);
  }
}

void CRXGraphics_C::Optimize() {
  for (DWORD i = 0; i < m_Meshes.Size(); ++i) m_Meshes.Data()[i].Optimize();
}

int CRXGraphics_C::Temp_Merge(CRXGraphics_C* pOther, CRXGraphics_A* pA, const CRXGraphics_Mesh::Converter& converter) {
  if (pOther == nullptr || pOther == this) {
    return 0;
  }
  // Every check comes before the first change, so a refusal leaves both composites as they were. A
  // merge does not set m_Loaded, so further composites can be merged into the same target.
  if (m_Loaded != 0 || m_pAsynFile != nullptr || m_Meshes.Size() > 1 || m_Bones.Size() != 0) {
    return 0;
  }
  if (m_Ptcls.Size() + m_PPtcls.Size() + m_Lines.Size() != 0 ||
      pOther->m_Ptcls.Size() + pOther->m_PPtcls.Size() + pOther->m_Lines.Size() != 0) {
    return 0;
  }
  if (pOther->m_Loaded == 0 || pOther->m_Meshes.Size() != 1 || pOther->m_Bones.Size() != 0) {
    return 0;
  }
  if (pA != nullptr) {
    for (DWORD i = 0; i < pA->m_Nodes.Size(); ++i) {
      const CRXGraphics_TrackSet* set = pA->m_Nodes.Data()[i].m_pTrackSet;
      // A node without a track set is refused too. The model serves only for this check and takes
      // no part in the merge itself.
      if (set == nullptr || set->m_Matrices.size() != 1) return 0;
    }
  }
  if (m_Meshes.Size() == 0) {
    m_Meshes.Append() = CRXGraphics_Mesh();
  }
  m_Meshes.Data()[0].Temp_Merge(&pOther->m_Meshes.Data()[0], converter);
  return 1;
}

void CRXGraphics_C::Release() {
  // The request is closed before the callbacks and lists go, because its callbacks reach them
  // through this object. If the loader no longer exists, the handle is simply dropped.
  if (m_pAsynFile != nullptr) {
    if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) {
      loader->Close(&m_pAsynFile);
    }
    m_pAsynFile = nullptr;
  }
  m_Loaded = 0;
  m_ThreadCallback.clear();
  m_ProcessCallback.clear();
  Empty();
  m_Name.clear();
}
