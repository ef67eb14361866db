/*
 * Turns a model and a time into one matrix per node and derives oriented boxes from them. The
 * model may finish loading after Create, so Build, SetMerge and the box queries produce nothing
 * until its loaded flag is set. Build picks a frame, stops early when m_Frame already holds it,
 * evaluates the tree into m_Matrices and, while a blend runs, mixes in the pose saved in
 * m_PrevMatrices. The box queries read m_Matrices and m_Frame, so they need a Build first.
 */
#include "RXGraphics_RA.h"

#include <cmath>

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_Algorithm.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_TrackSet.h"

namespace {

// Starts every entry as identity, so a node that no tree entry names still holds a valid matrix.
void SizeTo(CRXKernel_Vector<D3DXMATRIX>& matrices, DWORD count) {
  matrices.Resize(count);
  for (DWORD i = 0; i < count; ++i) D3DXMatrixIdentity(&matrices.Data()[i]);
}

}  // namespace

CRXGraphics_RA::CRXGraphics_RA() : m_pA(nullptr), m_Frame(FLT_MAX), m_MergeTime(0.0), m_MergeStart(DBL_MAX) {}

CRXGraphics_RA::~CRXGraphics_RA() { Release(); }

int CRXGraphics_RA::Create(const wchar_t* pszName) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr || pszName == nullptr) {
    return 0;
  }
  Release();
  m_Frame = FLT_MAX;
  m_pA = mgr->NewA(pszName, CRXGraphics_A::Callback(), CRXGraphics_A::Callback());
  return m_pA != nullptr ? 1 : 0;
}

bool CRXGraphics_RA::Loaded() const { return m_pA != nullptr && m_pA->m_Loaded != 0; }

// Calling this during a blend restarts it: DBL_MAX makes the next Build save the partly mixed pose
// as the new starting pose.
void CRXGraphics_RA::SetMerge(double length) {
  if (!Loaded()) {
    return;
  }
  m_MergeTime = length;
  m_MergeStart = DBL_MAX;
}

void CRXGraphics_RA::Build(double time, double frameTime, int first, int last) {
  if (!Loaded()) {
    return;
  }
  CRXGraphics_A* model = m_pA;
  const DWORD nodes = model->m_Nodes.Size();
  // Without an earlier pose there is nothing to blend from, so the first Build drops a pending
  // merge.
  if (m_Matrices.Size() == 0) {
    SizeTo(m_Matrices, nodes);
    m_MergeTime = 0.0;
  }
  float w = 1.0f;
  bool blend = false;
  if (m_MergeTime > 0.0) {
    // The old pose must be saved here, before the evaluation below overwrites m_Matrices.
    if (m_MergeStart == DBL_MAX) {
      if (m_PrevMatrices.Size() == 0) SizeTo(m_PrevMatrices, nodes);
      m_MergeStart = time;
      for (DWORD i = 0; i < m_Matrices.Size() && i < m_PrevMatrices.Size(); ++i) {
        m_PrevMatrices.Data()[i] = m_Matrices.Data()[i];
      }
    }
    // With length 0.2, start 3.0 and time 3.05, w is 0.25: a quarter new pose, three quarters old.
    w = static_cast<float>((time - m_MergeStart) / m_MergeTime);
    if (w > 1.0f) {
      m_MergeTime = 0.0;
      m_MergeStart = DBL_MAX;
    } else {
      blend = true;
    }
  }
  if (first == INT_MAX && last == INT_MAX) {
    first = model->m_FirstFrame;
    last = model->m_LastFrame;
  }
  // For first 10, last 14 and frameTime 0.5 the period is 2.0; time 5.2 leaves 1.2, which is 2
  // whole steps, so frame 12. The subtraction is done in double, so extreme bounds cannot overflow
  // an int.
  const double period = (static_cast<double>(last) - first) * frameTime;
  int frame = first;
  if (period != 0.0 && frameTime != 0.0) {
    const double step = std::trunc(std::fmod(time, period) / frameTime);
    if (std::isfinite(step)) frame = static_cast<int>(static_cast<double>(first) + step);
  }
  // FLT_MAX is ruled out before the cast because it does not fit in an int.
  if (m_Frame != FLT_MAX && static_cast<int>(std::trunc(m_Frame)) == frame) {
    return;  // the pose is up to date
  }
  const std::vector<CRXGraphics_A::CTree::CEntry>& entries = model->m_Tree.m_Entries;
  D3DXMATRIX* matrices = m_Matrices.Data();
  const DWORD size = m_Matrices.Size();
  // Pre-order: a parent's matrix is final before its children read it. The loader has
  // checked every index against the node count; the size check keeps a model that has
  // changed under an old instance from being walked past its matrices.
  for (size_t e = 1; e < entries.size(); ++e) {
    const DWORD i = entries[e].second;
    if (i >= size || i >= nodes) continue;
    const CRXGraphics_A::CNode& node = model->m_Nodes.Data()[i];
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &node.m_Bind) == nullptr) D3DXMatrixIdentity(&inverse);
    matrices[i] = inverse;
    const std::vector<D3DXMATRIX>* track = node.m_pTrackSet != nullptr ? &node.m_pTrackSet->m_Matrices : nullptr;
    if (track == nullptr || track->empty()) continue;
    // Tracks are indexed from the model's first frame, not from the range passed in. With
    // m_FirstFrame 10, frame 14 and 3 matrices, k is 4 and is clamped to 2, the last one.
    long long k = static_cast<long long>(frame) - model->m_FirstFrame;
    if (k < 0) k = 0;
    if (k > static_cast<long long>(track->size()) - 1) k = static_cast<long long>(track->size()) - 1;
    matrices[i] = inverse * (*track)[static_cast<size_t>(k)] * node.m_Bind;
    const DWORD parent = entries[e].m_Parent;
    // m_Parent is a position in the entry list, not a node index; the entry's second member gives
    // the node.
    const DWORD p = parent != CRXGraphics_A::msc_dwRoot ? entries[parent].second : CRXGraphics_A::msc_dwRoot;
    if (p != CRXGraphics_A::msc_dwRoot && p < size) {
      matrices[i] = matrices[i] * matrices[p];
    }
  }
  // Mixing waits until the whole tree is evaluated; done inside the loop above, children would
  // multiply by an already mixed parent.
  if (blend) {
    const DWORD prev = m_PrevMatrices.Size();
    for (size_t e = 1; e < entries.size(); ++e) {
      const DWORD i = entries[e].second;
      if (i >= size || i >= prev) continue;
      D3DXMATRIX& to = matrices[i];
      const D3DXMATRIX& from = m_PrevMatrices.Data()[i];
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) to.m[r][c] = from.m[r][c] * (1.0f - w) + to.m[r][c] * w;
      }
    }
  }
  m_Frame = static_cast<float>(frame);
}

void CRXGraphics_RA::Boxes(CRXKernel_Vector<CRXGraphics_OBB>* pOut, int withEmitters, bool stopAtBones) {
  if (pOut == nullptr) {
    return;
  }
  pOut->Resize(0);
  if (!Loaded()) {
    return;
  }
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  const DWORD nodes = m_pA->m_Nodes.Size();
  // Tests before decrementing because n is unsigned: it visits nodes - 1 down to 0 and does not
  // run for an empty model.
  for (DWORD n = nodes; n-- > 0;) {
    const CRXGraphics_A::CNode& node = m_pA->m_Nodes.Data()[n];
    if (node.m_Type == CRXGraphics_A::TYPE_BONE && stopAtBones) {
      break;
    }
    const bool wanted =
        node.m_Type == CRXGraphics_A::TYPE_MESH || (node.m_Type == CRXGraphics_A::TYPE_PTCL && withEmitters != 0);
    std::vector<CRXGraphics_AABB>* boxes = CRXGraphics_A::Boxes(node.m_pTrackSet);
    // Before the first Build m_Matrices is empty, so this check skips the node.
    if (!wanted || boxes == nullptr || boxes->empty() || n >= m_Matrices.Size()) {
      continue;
    }
    const DWORD index = CRXGraphics_A::BoxIndex(m_Frame, m_pA->m_FirstFrame, static_cast<DWORD>(boxes->size()));
    D3DXMATRIX matrix = m_Matrices.Data()[n];
    if (graphics != nullptr) matrix = matrix * graphics->m_Envionment.m_World;
    CRXGraphics_OBB& box = pOut->Append();
    CRXGraphics_Algorithm::AABB2OBB(&(*boxes)[index], &matrix, &box);
  }
}

void CRXGraphics_RA::Temp_OBBs(CRXKernel_Vector<CRXGraphics_OBB>* pOut, int withEmitters) {
  Boxes(pOut, withEmitters, true);
}

void CRXGraphics_RA::Temp_OBBs_ALL(CRXKernel_Vector<CRXGraphics_OBB>* pOut, int withEmitters) {
  Boxes(pOut, withEmitters, false);
}

void CRXGraphics_RA::Release() {
  if (m_pA != nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
      mgr->DeleteA(&m_pA);
    }
    m_pA = nullptr;
  }
  // An empty m_Matrices also makes the next Build clear any leftover merge length.
  m_Matrices.Clear();
  m_PrevMatrices.Clear();
  m_Frame = FLT_MAX;
}
