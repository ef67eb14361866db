/*
 * Loads a set of named nodes, each with a track set and a bind matrix, plus the tree that arranges
 * them, and can write both back to a file. Load opens an asynchronous request; Callback_Thread
 * parses the data, and Callback_Process later drops the request pointer and marks the object
 * loaded. The two stages share m_Refused, which stops the second when parsing failed. Tree entries
 * refer to nodes by index, so nodes are read first and both are emptied together. Save writes the
 * same record order that Parse reads, so a change to one needs the same change in the other.
 */
#include "RXGraphics_A.h"

#include <cmath>
#include <cstring>

#include "RXGraphics_ModelIO.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_Memory.h"
#include "tzp_text.h"

typedef CRXGraphics_ModelIO IO;

namespace {

// The smallest node record: type, name length, matrix count, bind matrix.
constexpr DWORD kMinNodeRecord = 4 + 4 + 4 + 64;
// The smallest entry record: name length, index, child count.
constexpr DWORD kMinEntryRecord = 12;

// Reads all 64 bytes into a buffer first, so a short file leaves the target matrix as it was.
bool ReadMatrix(CRXKernel_AsynFile* pFile, D3DXMATRIX* pOut) {
  unsigned char bytes[64];
  if (!IO::Read(pFile, bytes, sizeof bytes)) {
    return false;
  }
  std::memcpy(static_cast<void*>(pOut), bytes, sizeof bytes);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CNode

CRXGraphics_A::CNode::CNode() : m_Type(TYPE_BONE), m_pTrackSet(nullptr) { D3DXMatrixIdentity(&m_Bind); }

CRXGraphics_A::CNode::~CNode() { Release(); }

CRXGraphics_A::CNode::CNode(const CNode& other)
    : m_Type(other.m_Type), m_Name(other.m_Name), m_pTrackSet(other.m_pTrackSet), m_Bind(other.m_Bind) {}

CRXGraphics_A::CNode& CRXGraphics_A::CNode::operator=(const CNode& other) {
  if (this != &other) {
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_pTrackSet = other.m_pTrackSet;
    m_Bind = other.m_Bind;
  }
  return *this;
}

CRXGraphics_A::CNode::CNode(CNode&& other) noexcept
    : m_Type(other.m_Type), m_Name(std::move(other.m_Name)), m_pTrackSet(other.m_pTrackSet), m_Bind(other.m_Bind) {
  // The track set now belongs to this node; without this the source's destructor would delete it
  // too.
  other.m_pTrackSet = nullptr;
}

CRXGraphics_A::CNode& CRXGraphics_A::CNode::operator=(CNode&& other) noexcept {
  if (this != &other) {
    // Frees the set held so far before taking the other one. The self-check above matters here, as
    // it would otherwise delete the very set being moved.
    Release();
    m_Type = other.m_Type;
    m_Name = std::move(other.m_Name);
    m_pTrackSet = other.m_pTrackSet;
    m_Bind = other.m_Bind;
    other.m_pTrackSet = nullptr;
  }
  return *this;
}

// Shared by Load and Save, so the class always fits the type number in the record. The caller owns
// the result; an unknown type gives null.
CRXGraphics_TrackSet* CRXGraphics_A::CNode::NewTrackSet(DWORD type) {
  switch (type) {
    case TYPE_BONE:
      return RX_NEW(CRXGraphics_BoneTrackSet, 1);
    case TYPE_MESH:
      return RX_NEW(CRXGraphics_MeshTrackSet, 1);
    case TYPE_PTCL:
      return RX_NEW(CRXGraphics_PtclTrackSet, 1);
    case TYPE_LINE:
      return RX_NEW(CRXGraphics_LineTrackSet, 1);
    case TYPE_PPTCL:
      return RX_NEW(CRXGraphics_PPtclTrackSet, 1);
    default:
      return nullptr;
  }
}

// The record is type, name, track set, then bind matrix. A failure can leave the node half filled,
// and Parse then discards all nodes.
bool CRXGraphics_A::CNode::Load(CRXKernel_AsynFile* pFile) {
  Release();
  if (!IO::ReadU32(pFile, &m_Type) || !IO::ReadName(pFile, &m_Name)) {
    return false;
  }
  // A type outside 0..4 names no track set: the file is refused.
  m_pTrackSet = NewTrackSet(m_Type);
  if (m_pTrackSet == nullptr || m_pTrackSet->Load(pFile) == 0) {
    return false;
  }
  return ReadMatrix(pFile, &m_Bind);
}

void CRXGraphics_A::CNode::Save(FILE* pFile, DWORD mode) {
  IO::WriteU32(pFile, m_Type);
  IO::WriteName(pFile, m_Name, mode);
  if (m_pTrackSet != nullptr) {
    m_pTrackSet->Save(pFile, mode);
  } else {
    // A node without frames: an empty set of its type keeps the record readable.
    CRXGraphics_TrackSet* empty = NewTrackSet(m_Type);
    if (empty != nullptr) {
      empty->Save(pFile, mode);
      RX_DELETE(empty);
    } else {
      IO::WriteU32(pFile, 0);
    }
  }
  IO::Write(pFile, &m_Bind, sizeof m_Bind);
}

void CRXGraphics_A::CNode::Release() {
  if (m_pTrackSet != nullptr) {
    RX_DELETE(m_pTrackSet);
    m_pTrackSet = nullptr;
  }
}

// ---------------------------------------------------------------------------------------
// CTree

DWORD CRXGraphics_A::CTree::Append(DWORD parent, const std::wstring& name, DWORD index) {
  // The size before the push is the new entry's position, which TreeLoad passes back as the parent
  // of its children.
  const DWORD position = Size();
  m_Entries.push_back(CEntry{name, index, parent, 0});
  // The child count is built up here as children arrive, and Save writes it out. The parent is
  // addressed by position, so a reallocation during push_back does no harm.
  if (parent != msc_dwRoot) {
    ++m_Entries[parent].m_Children;
  }
  return position;
}

// ---------------------------------------------------------------------------------------
// CRXGraphics_A

CRXGraphics_A::CRXGraphics_A()
    : m_pAsynFile(nullptr), m_Loaded(0), m_FirstFrame(0), m_LastFrame(0), m_Refused(0) {}

CRXGraphics_A::~CRXGraphics_A() { Release(); }

// Keeps its own copy of the name and callbacks. Both lambdas capture this, so the object must stay
// alive and in place while the request is open; a request from an earlier Load is closed first.
void CRXGraphics_A::Load(const wchar_t* pszName, const Callback& onThread, const Callback& onProcess) {
  m_Name = pszName != nullptr ? pszName : L"";
  m_ThreadCallback = onThread;
  m_ProcessCallback = onProcess;
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (loader == nullptr) {
    return;
  }
  if (m_pAsynFile != nullptr) {
    loader->Close(&m_pAsynFile);
  }
  m_pAsynFile = loader->Open(
      m_Name.c_str(), 0, [this](CRXKernel_AsynFile* file) { Callback_Thread(file); },
      [this](CRXKernel_AsynFile* file) { Callback_Process(file); }, 1);
}

void CRXGraphics_A::Callback_Thread(CRXKernel_AsynFile* pFile) {
  if (pFile == nullptr || pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND) {
    return;
  }
  // The caller's callback runs only after a complete parse, so it can rely on nodes and tree both
  // being there.
  if (!Parse(pFile)) {
    return;
  }
  if (m_ThreadCallback) {
    m_ThreadCallback(this);
  }
}

void CRXGraphics_A::Callback_Process(CRXKernel_AsynFile* pFile) {
  m_pAsynFile = nullptr;  // the request is freed right after this returns
  if (pFile == nullptr || pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND || m_Refused != 0) {
    return;
  }
  if (m_ProcessCallback) {
    m_ProcessCallback(this);
  }
  // Set last, after the caller's callback, so m_Loaded does not announce data that callback has
  // yet to process.
  m_Loaded = 1;
}

void CRXGraphics_A::Empty() {
  m_FirstFrame = 0;
  m_LastFrame = 0;
  m_Nodes.Clear();
  m_Tree.Clear();
}

bool CRXGraphics_A::Parse(CRXKernel_AsynFile* pFile) {
  Empty();
  // Assumes refusal from the start, so every early return below counts as one; only the end of a
  // full parse clears it.
  m_Refused = 1;
  DWORD first = 0;
  DWORD last = 0;
  DWORD count = 0;
  if (!IO::ReadU32(pFile, &first) || !IO::ReadU32(pFile, &last) || !IO::ReadCount(pFile, kMinNodeRecord, &count)) {
    return false;
  }
  // Frame numbers are stored as unsigned 32-bit values and cast back, so negative ones survive: -5
  // is written as 4294967291 and read as -5 again.
  m_FirstFrame = static_cast<int>(first);
  m_LastFrame = static_cast<int>(last);
  for (DWORD i = 0; i < count; ++i) {
    CNode& node = m_Nodes.Append();
    // Move-assigns a fresh node, which frees any track set the slot holds and resets its type and
    // matrix before loading.
    node = CNode();
    if (!node.Load(pFile)) {
      Empty();
      return false;
    }
  }
  if (!TreeLoad(msc_dwRoot, pFile)) {
    Empty();
    return false;
  }
  m_Refused = 0;
  return true;
}

// Opened for writing from scratch, so the file in the working directory describes only the latest
// refused entry. If it cannot be opened, the report is dropped silently.
void CRXGraphics_A::Diagnose(DWORD length, const std::wstring& name, DWORD index) {
  if (FILE* out = std::fopen("treeload.txt", "w")) {
    std::fprintf(out, "dwlen %d first %s second %d TreeSize %d\n", static_cast<int>(length),
                 tzp::WideToUtf8(name).c_str(), static_cast<int>(index), static_cast<int>(m_Tree.Size()));
    std::fclose(out);
  }
}

// Reads name, node index and child count per entry, parents before children. Parse passes
// msc_dwRoot as parent, so the first entry must be the root itself; anything else is refused for
// having no parent.
bool CRXGraphics_A::TreeLoad(DWORD parent, CRXKernel_AsynFile* pFile) {
  // Depth-first with an explicit stack of (entry position, children still to read), so a
  // deep hierarchy cannot exhaust the thread's stack.
  struct Open {
    DWORD position;
    DWORD left;
  };
  std::vector<Open> stack;
  DWORD under = parent;
  for (;;) {
    std::wstring name;
    DWORD index = 0;
    DWORD children = 0;
    if (!IO::ReadName(pFile, &name) || !IO::ReadU32(pFile, &index)) {
      return false;
    }
    // Counted in UTF-16 units and used only for the diagnostic output.
    const DWORD length = static_cast<DWORD>(tzp::Utf16Length(name.data(), name.size()));
    DWORD position;
    if (index == msc_dwRoot) {
      // The one root, first in the file; a second root would be walked as a node.
      if (m_Tree.Size() != 0) {
        Diagnose(length, name, index);
        return false;
      }
      position = m_Tree.Append(msc_dwRoot, name, index);
    } else if (under == msc_dwRoot || index >= m_Nodes.Size()) {
      // No parent, or a node that does not exist.
      Diagnose(length, name, index);
      return false;
    } else {
      position = m_Tree.Append(under, name, index);
    }
    if (!IO::ReadCount(pFile, kMinEntryRecord, &children)) {
      return false;
    }
    // Example: root with children A and B, and C under A, comes as root, A, C, B. The stack holds
    // root 2, then A 1. C has no children, so A drops to 0 and is popped, root drops to 1, and B
    // is read under root. B then takes root to 0 and the walk ends.
    if (children > 0) {
      stack.push_back(Open{position, children});
      under = position;
      continue;
    }
    // The entry is complete: climb to the nearest open entry with children still to read.
    while (!stack.empty() && --stack.back().left == 0) {
      stack.pop_back();
    }
    // Nothing is open any more, so the root's whole subtree has been read; a root without children
    // ends here at once.
    if (stack.empty()) {
      return true;
    }
    under = stack.back().position;
  }
}

// Linear search for an exact, case-sensitive match. Of several nodes with the same name the first
// wins, and msc_dwRoot stands for not found.
DWORD CRXGraphics_A::Query(const wchar_t* pszName) {
  if (pszName == nullptr) {
    return msc_dwRoot;
  }
  for (DWORD i = 0; i < m_Nodes.Size(); ++i) {
    if (m_Nodes.Data()[i].m_Name == pszName) return i;
  }
  return msc_dwRoot;
}

int CRXGraphics_A::Save(const wchar_t* pszFile, DWORD mode) {
  FILE* out = IO::Create(pszFile);
  if (out == nullptr) {
    return 0;
  }
  IO::WriteU32(out, static_cast<DWORD>(m_FirstFrame));
  IO::WriteU32(out, static_cast<DWORD>(m_LastFrame));
  IO::WriteU32(out, m_Nodes.Size());
  for (DWORD i = 0; i < m_Nodes.Size(); ++i) m_Nodes.Data()[i].Save(out, mode);
  // Pre-order with each entry's own child count: the order the entries are kept in.
  for (const CTree::CEntry& entry : m_Tree.m_Entries) {
    IO::WriteName(out, entry.first, mode);
    IO::WriteU32(out, entry.second);
    IO::WriteU32(out, entry.m_Children);
  }
  // The error flag must be read before fclose, which ends the stream's life. fclose can fail as
  // well when it flushes the last buffered data, so success needs both.
  const bool ok = std::ferror(out) == 0;
  return std::fclose(out) == 0 && ok ? 1 : 0;
}

void CRXGraphics_A::Release() {
  if (m_pAsynFile != nullptr) {
    if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) {
      // The request is closed before the callbacks and data it works with are cleared.
      loader->Close(&m_pAsynFile);
    }
    m_pAsynFile = nullptr;
  }
  m_Loaded = 0;
  m_ThreadCallback.clear();
  m_ProcessCallback.clear();
  Empty();
  m_Name.clear();
  m_Refused = 0;
}

// Gives a pointer into the set, valid only as long as the set lives. A null set, or one of neither
// type, gives null.
std::vector<CRXGraphics_AABB>* CRXGraphics_A::Boxes(CRXGraphics_TrackSet* pSet) {
  if (auto* mesh = dynamic_cast<CRXGraphics_MeshTrackSet*>(pSet)) {
    return &mesh->m_Boxes;
  }
  if (auto* emitter = dynamic_cast<CRXGraphics_PtclTrackSet*>(pSet)) {
    return &emitter->m_Boxes;
  }
  return nullptr;
}

// Drops the fraction, makes the frame relative to first and clamps it to 0..count - 1. With first
// 10 and count 5, frame 12.7 gives 2, frame 20 gives 4 and frame 3 gives 0. count must be at least
// 1, because count - 1 is unsigned and wraps at 0.
DWORD CRXGraphics_A::BoxIndex(float frame, int first, DWORD count) {
  double index = std::trunc(static_cast<double>(frame)) - first;
  // Written as a negated comparison so that a NaN frame, for which every comparison is false, also
  // ends up at 0.
  if (!(index >= 0.0)) {
    index = 0.0;  // negative (or no frame built yet)
  }
  if (index > static_cast<double>(count - 1)) {
    index = static_cast<double>(count - 1);
  }
  return static_cast<DWORD>(index);
}
