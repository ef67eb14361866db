#include "VLMClient_Core_3DObj.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cwchar>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_Algorithm.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_Ray.h"
#include "RXGraphics_RenderPool.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Core_Map.h"
#include "VLMClient_Map.h"

namespace {

double NoClock() { return 0.0; }

// The path with the part after the last dot of its file name replaced by the extension,
// written into out (its room is kept).
void WithExtensionInto(std::wstring& out, const wchar_t* pszPath, const wchar_t* pszExt) {
  // One pass for the last dot after the last separator, then one string of the final size.
  size_t length = 0, dot = std::wstring::npos;
  if (pszPath != nullptr) {
    for (; pszPath[length] != L'\0'; ++length) {
      const wchar_t c = pszPath[length];
      if (c == L'.') dot = length;
      else if (c == L'/' || c == L'\\') dot = std::wstring::npos;
    }
  }
  const size_t keep = dot != std::wstring::npos ? dot : length;
  const size_t ext = std::wcslen(pszExt);
  out.clear();
  out.reserve(keep + ext);
  out.append(pszPath != nullptr ? pszPath : L"", keep);
  out.append(pszExt, ext);
}

std::wstring WithExtension(const wchar_t* pszPath, const wchar_t* pszExt) {
  std::wstring path;
  WithExtensionInto(path, pszPath, pszExt);
  return path;
}

// What a name tells of the paths that make it (see NamedBy below), worked out once for a
// shared animation's name: the length of the part a path must begin with (npos when the
// name does not end with the extension, so no path makes it) and whether that part's file
// name holds a dot (then a path without an extension of its own does not make it).
struct CNameKey {
  size_t keep = std::wstring::npos;
  bool bStemDot = false;
};

CNameKey KeyOf(const std::wstring& name, const wchar_t* pszExt) {
  CNameKey key;
  const size_t ext = std::wcslen(pszExt);
  if (name.size() < ext || std::wmemcmp(name.data() + name.size() - ext, pszExt, ext) != 0) return key;
  key.keep = name.size() - ext;
  for (size_t i = key.keep; i-- > 0;) {
    if (name[i] == L'/' || name[i] == L'\\') break;
    if (name[i] == L'.') {
      key.bStemDot = true;
      break;
    }
  }
  return key;
}

}  // namespace

// One animation file shared by every object that added it: the manager's reference is
// taken once, and given back when the last object lets go.
struct CVLMClient_Core_3DObj::CAnimRes {
  std::wstring strName;      // the file, as the objects name it
  CRXGraphics_RA holder;     // holds the manager's reference
  CRXGraphics_Mgr* pMgr = nullptr;  // the manager the reference was taken from
  DWORD dwRefs = 0;
  bool bListed = true;       // still its name's entry of the table
  CNameKey key;              // of the name, for finding parked objects by their paths

  // The entries by name (never destroyed, so that objects freed at exit still find it).
  static std::unordered_map<std::wstring, CAnimRes*>& Table() {
    static auto* table = new std::unordered_map<std::wstring, CAnimRes*>();
    return *table;
  }
  // The shared resource of the file (one more holder), or null when the manager gives no
  // model (there is none, or it cannot make one).
  static CAnimRes* Acquire(const std::wstring& name) {
    CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
    if (mgr == nullptr) return nullptr;
    auto& table = Table();
    const auto found = table.find(name);
    if (found != table.end()) {
      CAnimRes* res = found->second;
      if (res->pMgr == mgr) {
        ++res->dwRefs;
        return res;
      }
      // Taken from a manager since replaced: its holders keep it, new objects do not.
      res->bListed = false;
      table.erase(found);
    }
    CAnimRes* res = new CAnimRes();
    res->strName = name;
    res->key = KeyOf(name, L".a3");
    res->pMgr = mgr;
    if (res->holder.Create(name.c_str()) == 0) {
      delete res;
      return nullptr;
    }
    res->dwRefs = 1;
    table.emplace(name, res);
    return res;
  }
  static void Release(CAnimRes* res) {
    if (res == nullptr || --res->dwRefs != 0) return;
    if (res->bListed) Table().erase(res->strName);
    delete res;
  }
};

namespace {

// The parked objects, oldest first (never destroyed, like the animations' table).
std::vector<CVLMClient_Core_3DObj*>& ParkedObjs() {
  static auto* parked = new std::vector<CVLMClient_Core_3DObj*>();
  return *parked;
}

}  // namespace

bool CVLMClient_Core_3DObj::Park(CVLMClient_Core_3DObj* pObj) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (pObj == nullptr || mgr == nullptr || typeid(*pObj) != typeid(CVLMClient_Core_3DObj)) return false;
  CVLMClient_Core_3DObj& o = *pObj;
  if (o.m_bAnimated == 0 || o.m_bColorEx != 0 || o.m_ColorEx.m_pFile != nullptr) return false;
  if (o.m_RC.m_Shared == 0 || o.m_RC.m_pC == nullptr) return false;
  // Every state with its resource, the first one made (as Create leaves it), and the
  // first animation the one Create was given last (an object created twice is not).
  const size_t count = o.m_vecAnims.size();
  if (count == 0 || o.m_vecAnimRes.size() != count || o.m_vecAnims[0] == nullptr) return false;
  for (const CAnimRes* res : o.m_vecAnimRes) {
    if (res == nullptr || !res->bListed || res->pMgr != mgr) return false;
  }
  if (o.m_vecAnims[0]->m_pA != o.m_vecAnimRes[0]->holder.m_pA || o.m_strAnim != o.m_vecAnimRes[0]->strName) return false;

  // Back to the state after Create and AddAnimation: only the first animation's state,
  // as it was made, no part instances of the composite, every other member as constructed.
  for (size_t i = 1; i < count; ++i) {
    if (o.m_vecAnims[i] != nullptr) RX_DELETE(o.m_vecAnims[i]);
    o.m_vecAnims[i] = nullptr;
  }
  CRXGraphics_RA& first = *o.m_vecAnims[0];
  first.m_Frame = FLT_MAX;
  first.m_Matrices.Clear();
  first.m_MergeTime = 0.0;
  first.m_MergeStart = DBL_MAX;
  first.m_PrevMatrices.Clear();
  o.m_RC.m_PPtcls.Clear();
  o.m_RC.m_Ptcls.Clear();
  o.m_RC.m_Lines.Clear();
  o.m_ColorEx.Release();
  o.m_dwCurAnim = 0;
  o.m_dAnimLength = 0.0;
  o.m_bBound = 0;
  o.m_strBone.clear();
  o.m_nBone = -1;
  o.m_ppParent = nullptr;
  D3DXMatrixIdentity(&o.m_BoneMatrix);
  o.m_vPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  o.m_vScale = D3DXVECTOR3(1.0f, 1.0f, 1.0f);
  o.m_fRotX = o.m_fRotZ = 0.0f;
  o.m_dwAlignMode = 0;
  o.m_fDir = 0.0f;
  o.m_vNormal = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  D3DXMatrixIdentity(&o.m_World);
  o.m_dCreateTime = 0.0;
  o.m_Color = D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f);
  o.m_bBoneTurn = 0;
  o.m_bHeadOffset = 0;
  o.m_dTime = 0.0;

  std::vector<CVLMClient_Core_3DObj*>& parked = ParkedObjs();
  if (parked.size() >= msc_dwParked) {
    RX_DELETE(parked.front());
    parked.erase(parked.begin());
  }
  parked.push_back(pObj);
  return true;
}

namespace {

// Whether WithExtensionInto makes this name of the path (without building it) for a name
// whose key is known (KeyOf): the path's characters up to the name's extension, then the
// extension, the path's own extension (the part from the last dot after the last
// separator) dropped.
bool NamedBy(const std::wstring& name, const CNameKey& key, const wchar_t* pszPath) {
  if (key.keep == std::wstring::npos) return false;
  const wchar_t* path = pszPath != nullptr ? pszPath : L"";
  const size_t keep = key.keep;
  const size_t length = std::wcslen(path);
  if (length < keep || std::wmemcmp(path, name.data(), keep) != 0) return false;
  // No extension of its own: no dot in the file name (the name's part: the same characters).
  if (length == keep) return !key.bStemDot;
  if (path[keep] != L'.') return false;
  for (size_t i = keep + 1; i < length; ++i) {
    if (path[i] == L'.' || path[i] == L'/' || path[i] == L'\\') return false;
  }
  return true;
}

// NamedBy of a known name for a path of at least dwUnits units before its terminator or an
// earlier null: the path is compared, not measured first (the name holds no null, so a
// path that ends within the name's stem differs from it there).
bool NamedBy(const std::wstring& name, const CNameKey& key, const wchar_t* pszPath, size_t dwUnits) {
  if (key.keep == std::wstring::npos) return false;
  const wchar_t* path = pszPath != nullptr ? pszPath : L"";
  if (pszPath == nullptr) dwUnits = 0;
  const size_t keep = key.keep;
  if (dwUnits < keep || std::wmemcmp(path, name.data(), keep) != 0) return false;
  if (path[keep] == L'\0') return !key.bStemDot;
  if (path[keep] != L'.') return false;
  for (const wchar_t* p = path + keep + 1; *p != L'\0'; ++p) {
    if (*p == L'.' || *p == L'/' || *p == L'\\') return false;
  }
  return true;
}

}  // namespace

CVLMClient_Core_3DObj* CVLMClient_Core_3DObj::Unpark(const wchar_t* pszMesh, const wchar_t* const* ppAnims,
                                                     DWORD dwAnims, const size_t* pLengths) {
  std::vector<CVLMClient_Core_3DObj*>& parked = ParkedObjs();
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (parked.empty() || mgr == nullptr || ppAnims == nullptr || dwAnims == 0) return nullptr;
  for (size_t k = parked.size(); k-- > 0;) {  // the newest first
    CVLMClient_Core_3DObj* o = parked[k];
    if (o->m_vecAnimRes.size() != dwAnims || !NamedBy(o->m_strMesh, CNameKey{o->m_dwMeshStem, o->m_bMeshStemDot}, pszMesh))
      continue;
    CAnimRes* const* res = o->m_vecAnimRes.data();
    DWORD i = 0;
    if (pLengths != nullptr) {
      for (; i < dwAnims; ++i) {
        const CAnimRes& r = *res[i];
        if (r.pMgr != mgr || !r.bListed || !NamedBy(r.strName, r.key, ppAnims[i], pLengths[i])) break;
      }
    } else {
      for (; i < dwAnims; ++i) {
        const CAnimRes& r = *res[i];
        if (r.pMgr != mgr || !r.bListed || !NamedBy(r.strName, r.key, ppAnims[i])) break;
      }
    }
    if (i != dwAnims) continue;
    parked.erase(parked.begin() + static_cast<std::ptrdiff_t>(k));
    o->m_dCreateTime = ms_pfnClock();
    return o;
  }
  return nullptr;
}

void CVLMClient_Core_3DObj::ReleaseParked() {
  std::vector<CVLMClient_Core_3DObj*>& parked = ParkedObjs();
  // Taken out first: freeing one frees resources, never parks anything again.
  std::vector<CVLMClient_Core_3DObj*> objs;
  objs.swap(parked);
  for (CVLMClient_Core_3DObj* o : objs) RX_DELETE(o);
}

DWORD CVLMClient_Core_3DObj::ParkedCount() { return static_cast<DWORD>(ParkedObjs().size()); }

double (*CVLMClient_Core_3DObj::ms_pfnClock)() = NoClock;
CRXGraphics_Camera* CVLMClient_Core_3DObj::ms_pSceneCamera = nullptr;
const CRXGraphics_Ray* CVLMClient_Core_3DObj::ms_pPickRay = nullptr;

CVLMClient_Core_3DObj::CVLMClient_Core_3DObj()
    : m_bAnimated(1),
      m_dwCurAnim(0xFFFFFFFF),
      m_dAnimLength(0.0),
      m_bBound(0),
      m_nBone(-1),
      m_ppParent(nullptr),
      m_vPos(0.0f, 0.0f, 0.0f),
      m_vScale(1.0f, 1.0f, 1.0f),
      m_fRotX(0.0f),
      m_fRotZ(0.0f),
      m_dwAlignMode(0),
      m_fDir(0.0f),
      m_vNormal(0.0f, 1.0f, 0.0f),
      m_dCreateTime(0.0),
      m_Color(1.0f, 1.0f, 1.0f, 1.0f),
      m_bColorEx(0),
      m_bBoneTurn(0),
      m_bHeadOffset(0),
      m_dTime(0.0) {
  D3DXMatrixIdentity(&m_BoneMatrix);
  D3DXMatrixIdentity(&m_World);
}

CVLMClient_Core_3DObj::~CVLMClient_Core_3DObj() { Release(); }

int CVLMClient_Core_3DObj::Create(const wchar_t* pszMesh, const wchar_t* pszAnim, int nFormat) {
  m_dAnimLength = 0.0;
  m_strMesh = WithExtension(pszMesh, L".tz");
  const CNameKey mesh = KeyOf(m_strMesh, L".tz");
  m_dwMeshStem = mesh.keep;
  m_bMeshStemDot = mesh.bStemDot;
  if (CRXGraphics_Mgr::getSingletonPtr() != nullptr) {
    m_RC.Create(m_strMesh.c_str(), CRXGraphics_C::Callback(),
                OnModelLoaded, nFormat);
  }
  if (m_bAnimated != 0) {
    m_strAnim = WithExtension(pszAnim, L".a3");
    if (!PushAnim(m_strAnim)) return 0;
    m_dwCurAnim = 0;
    if (m_vecAnims[0] == nullptr) MakeAnimState(0);
  }
  m_bBound = 0;
  m_dCreateTime = ms_pfnClock();
  return 1;
}

int CVLMClient_Core_3DObj::AddAnimation(const wchar_t* pszAnim) {
  static thread_local std::wstring name;
  WithExtensionInto(name, pszAnim, L".a3");
  return PushAnim(name) ? 1 : 0;
}

bool CVLMClient_Core_3DObj::PushAnim(const std::wstring& name) {
  CAnimRes* res = CAnimRes::Acquire(name);
  if (res == nullptr) return false;
  // States put in by hand have no resource: the resources line up with the states.
  m_vecAnimRes.resize(m_vecAnims.size(), nullptr);
  m_vecAnimRes.push_back(res);
  m_vecAnims.push_back(nullptr);
  return true;
}

void CVLMClient_Core_3DObj::MakeAnimState(DWORD dwIndex) {
  if (dwIndex >= m_vecAnims.size() || m_vecAnims[dwIndex] != nullptr) return;
  CRXGraphics_RA* anim = RX_NEW(CRXGraphics_RA, 1);
  if (dwIndex < m_vecAnimRes.size() && m_vecAnimRes[dwIndex] != nullptr) anim->Create(m_vecAnimRes[dwIndex]->strName.c_str());
  m_vecAnims[dwIndex] = anim;
}

void CVLMClient_Core_3DObj::Release() {
  m_ColorEx.Release();
  m_RC.Release();
  for (CRXGraphics_RA* anim : m_vecAnims) {
    if (anim != nullptr) RX_DELETE(anim);
  }
  m_vecAnims.clear();
  for (CAnimRes* res : m_vecAnimRes) CAnimRes::Release(res);
  m_vecAnimRes.clear();
}

void CVLMClient_Core_3DObj::BindBone(CVLMClient_Core_3DObj* const* ppParent, const wchar_t* pszBone) {
  m_bBound = 1;
  m_ppParent = ppParent;
  m_strBone = pszBone != nullptr ? pszBone : L"";
}

void CVLMClient_Core_3DObj::SetMerge(double dTime) {
  if (CurAnimValid()) m_vecAnims[m_dwCurAnim]->SetMerge(dTime);
}

void CVLMClient_Core_3DObj::Process(double dTime, int nFirst, int nLast) {
  m_dTime = dTime;
  if (CurAnimValid()) {
    CRXGraphics_RA* anim = m_vecAnims[m_dwCurAnim];
    anim->Build(dTime, 1.0 / 30.0, nFirst, nLast);
    if (m_dAnimLength == 0.0 && (anim->m_pA != nullptr && anim->m_pA->m_Loaded != 0) && anim->m_pA != nullptr) {
      m_dAnimLength = static_cast<double>(anim->m_pA->m_LastFrame - anim->m_pA->m_FirstFrame) / 30.0;
    }
  }
  UpdateTransform();
}

D3DXMATRIX CVLMClient_Core_3DObj::BuildOrientation() const {
  D3DXMATRIX o;
  if (m_dwAlignMode == 0) {
    D3DXMatrixRotationY(&o, m_fDir);
    return o;
  }
  D3DXMATRIX ry;
  D3DXMatrixRotationY(&ry, m_fDir);
  D3DXVECTOR3 f(0.0f, 0.0f, -1.0f), fr;
  D3DXVec3TransformNormal(&fr, &f, &ry);
  D3DXVec3Normalize(&f, &fr);
  D3DXVECTOR3 u = m_vNormal;
  if (m_dwAlignMode == 1) {
    D3DXVECTOR2 b(m_vNormal.x, m_vNormal.z);
    if (D3DXVec2Length(&b) == 0.0f) {
      u = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    } else {
      D3DXVec2Normalize(&b, &b);
      D3DXVECTOR2 c(f.x, f.z);
      D3DXVec2Normalize(&c, &c);
      // Rounding can carry the dot product of two unit vectors past 1: clamped, or acos
      // gives NaN and the whole orientation with it.
      const float dot = std::max(-1.0f, std::min(1.0f, D3DXVec2Dot(&b, &c)));
      const float e = std::fabs(std::acos(dot) * 57.2957763671875f - 90.0f) / 90.0f;
      D3DXVECTOR3 blend = m_vNormal * e + D3DXVECTOR3(0.0f, 1.0f, 0.0f) * (1.0f - e);
      D3DXVec3Normalize(&u, &blend);
    }
  }
  D3DXVECTOR3 s, f2;
  D3DXVec3Cross(&s, &f, &u);
  D3DXVec3Normalize(&s, &s);
  D3DXVec3Cross(&f2, &u, &s);
  D3DXVec3Normalize(&f2, &f2);
  D3DXMATRIX m(s.x, u.x, -f2.x, 0.0f,  //
               s.y, u.y, -f2.y, 0.0f,  //
               s.z, u.z, -f2.z, 0.0f,  //
               0.0f, 0.0f, 0.0f, 1.0f);
  D3DXMatrixInverse(&o, nullptr, &m);
  return o;
}

void CVLMClient_Core_3DObj::UpdateTransform() {
  D3DXMATRIX s, rx, rz, t;
  D3DXMatrixScaling(&s, m_vScale.x, m_vScale.y, m_vScale.z);
  D3DXMatrixRotationX(&rx, m_fRotX);
  D3DXMatrixRotationZ(&rz, m_fRotZ);
  D3DXMatrixTranslation(&t, m_vPos.x, m_vPos.y, m_vPos.z);
  const D3DXMATRIX o = BuildOrientation();
  D3DXMATRIX w = s * rx * rz * o * t;
  m_World = w;
  if (m_bBound == 0 || m_ppParent == nullptr) return;
  CVLMClient_Core_3DObj* parent = *m_ppParent;
  if (parent == nullptr || !parent->CurAnimValid()) return;
  CRXGraphics_RA* anim = parent->m_vecAnims[parent->m_dwCurAnim];
  if (!(anim->m_pA != nullptr && anim->m_pA->m_Loaded != 0) || anim->m_pA == nullptr) return;
  if (m_nBone == -1) m_nBone = static_cast<int>(anim->m_pA->Query(m_strBone.c_str()));
  D3DXMATRIX na;  // the bone's node and frame matrices of the parent's current frame
  if (m_nBone < 0 || CRXGraphics_RC::OwnerMatrix(anim, static_cast<DWORD>(m_nBone), &na) == 0) return;
  D3DXMATRIX d;
  D3DXMatrixScaling(&d, 1.0f, 1.0f, -1.0f);
  if (m_bHeadOffset != 0) {
    D3DXMATRIX shift;
    D3DXMatrixTranslation(&shift, -0.03f, 0.0f, 0.0f);
    d = d * shift;
  }
  if (m_vScale != D3DXVECTOR3(1.0f, 1.0f, 1.0f)) {
    w = rx * rz * o * t;
    m_BoneMatrix = s * d * na * parent->m_World;
  } else {
    if (m_bBoneTurn != 0) {
      D3DXMATRIX turn;
      D3DXMatrixRotationZ(&turn, -D3DX_PI / 2.0f);
      d = d * turn;
    }
    m_BoneMatrix = d * na * parent->m_World;
  }
  m_World = m_BoneMatrix * w;
}

void CVLMClient_Core_3DObj::Draw() {
  if (m_bAnimated != 0 && !CurAnimValid()) return;
  if (m_bColorEx != 0 && m_ColorEx.m_bLoaded == 0) return;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr();
  if (graphics == nullptr || pool == nullptr) return;
  graphics->m_Envionment.m_World = m_World;
  graphics->m_Envionment.m_Callback = [this](CRXGraphics_Fx* fx, DWORD a, DWORD b) { OnDraw(fx, a, b); };
  graphics->m_Envionment.m_Color = m_Color;
  graphics->m_Envionment.m_Time = ms_pfnClock() - m_dCreateTime;
  CRXGraphics_RA* anim = CurAnimValid() ? m_vecAnims[m_dwCurAnim] : nullptr;
  m_RC.Build(graphics->m_Envionment.m_Time, anim);
  pool->Push(&m_RC, anim);
}

int CVLMClient_Core_3DObj::DrawParticles() {
  if (m_bAnimated != 0 && !CurAnimValid()) return 0;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr();
  if (graphics == nullptr || pool == nullptr) return 0;
  graphics->m_Envionment.m_World = m_World;
  graphics->m_Envionment.m_Callback = [this](CRXGraphics_Fx* fx, DWORD a, DWORD b) { OnDraw(fx, a, b); };
  graphics->m_Envionment.m_Color = m_Color;
  graphics->m_Envionment.m_Time = ms_pfnClock() - m_dCreateTime;
  CRXGraphics_RA* anim = CurAnimValid() ? m_vecAnims[m_dwCurAnim] : nullptr;
  m_RC.Build(graphics->m_Envionment.m_Time, anim);
  if (m_RC.IsPPtclPlay() == 0) return 0;
  for (DWORD i = 0; i < m_RC.m_PPtcls.Size(); ++i) pool->Push(&m_RC.m_PPtcls.Data()[i], anim);
  return 1;
}

bool CVLMClient_Core_3DObj::BoneMatrix(const char* pszBone, D3DXMATRIX* pOut) {
  if (!CurAnimValid() || pszBone == nullptr) return false;
  CRXGraphics_RA* anim = m_vecAnims[m_dwCurAnim];
  if (anim->m_pA == nullptr || anim->m_pA->m_Loaded == 0) return false;
  std::wstring name;
  CRXKernel_String::Ansi2Unicode(pszBone, name);
  D3DXMATRIX na;
  if (CRXGraphics_RC::OwnerMatrix(anim, anim->m_pA->Query(name.c_str()), &na) == 0) return false;
  D3DXMATRIX d;
  D3DXMatrixScaling(&d, 1.0f, 1.0f, -1.0f);
  *pOut = d * na * m_World;
  return true;
}

bool CVLMClient_Core_3DObj::GetBonePos(const char* pszBone, D3DXVECTOR3* pOut) {
  *pOut = m_vPos;
  D3DXMATRIX m;
  if (!BoneMatrix(pszBone, &m)) return false;
  *pOut = D3DXVECTOR3(m._41, m._42, m._43);
  return true;
}

bool CVLMClient_Core_3DObj::GetBoneDir(const char* pszBone, D3DXVECTOR3* pOut) {
  *pOut = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  D3DXMATRIX m;
  if (!BoneMatrix(pszBone, &m)) return false;
  D3DXVECTOR3 x(m._11, m._12, m._13);
  D3DXVec3Normalize(pOut, &x);
  return true;
}

int CVLMClient_Core_3DObj::IsOnScreen(int bFrustum) {
  if (!CurAnimValid()) return 0;
  CRXGraphics_RA* anim = m_vecAnims[m_dwCurAnim];
  if (anim->m_Matrices.Size() == 0) return 1;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_Camera* camera = ms_pSceneCamera;
  if (camera == nullptr && graphics != nullptr) camera = graphics->m_Envionment.m_pCamera;
  if (graphics == nullptr || camera == nullptr) return 1;
  const float w = static_cast<float>(graphics->m_Present.BackBufferWidth);
  const float h = static_cast<float>(graphics->m_Present.BackBufferHeight);
  auto seen = [camera, w, h](D3DXVECTOR3 p) {
    float x = 0.0f, y = 0.0f;
    camera->Project(&p, &x, &y);
    return x >= 0.0f && x <= w && y >= 0.0f && y <= h;
  };
  if (seen(m_vPos)) return 1;
  graphics->m_Envionment.m_pCamera = camera;
  graphics->m_Envionment.m_World = m_World;
  graphics->m_Envionment.m_Callback = CRXGraphics_Envionment::Callback();
  CRXKernel_Vector<CRXGraphics_OBB> boxes;
  anim->Temp_OBBs(&boxes, bFrustum);
  CRXGraphics_Frustum frustum;
  if (bFrustum != 0 && boxes.Size() != 0) frustum.Set(&camera->m_View, &camera->m_Proj);
  for (DWORD i = 0; i < boxes.Size(); ++i) {
    CRXGraphics_OBB& box = boxes.Data()[i];
    D3DXVECTOR3 mean(0.0f, 0.0f, 0.0f);
    for (const D3DXVECTOR3& corner : box.m_Corners) {
      if (seen(corner)) return 1;
      mean += corner;
    }
    if (seen(mean / 8.0f)) return 1;
    if (bFrustum != 0 && frustum.IntersectEx(&box) != 0) return 1;
  }
  return 0;
}

int CVLMClient_Core_3DObj::HitTest(float* pDistance, float fScale) {
  if (!CurAnimValid() || pDistance == nullptr) return 0;
  D3DXMATRIX world = m_World;
  if (fScale > 0.0f) {
    const D3DXVECTOR3 scale = m_vScale;
    SetScale(fScale);
    UpdateTransform();
    world = m_World;
    SetScale(scale.x, scale.y, scale.z);
    UpdateTransform();
  }
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || ms_pPickRay == nullptr) return 0;
  if (ms_pSceneCamera != nullptr) graphics->m_Envionment.m_pCamera = ms_pSceneCamera;
  graphics->m_Envionment.m_World = world;
  graphics->m_Envionment.m_Callback = CRXGraphics_Envionment::Callback();
  CRXKernel_Vector<CRXGraphics_OBB> boxes;
  m_vecAnims[m_dwCurAnim]->Temp_OBBs(&boxes, 0);
  CRXGraphics_Ray ray = *ms_pPickRay;
  for (DWORD i = 0; i < boxes.Size(); ++i) {
    if (CRXGraphics_Algorithm::RayIntersectOBB(&ray, &boxes.Data()[i], pDistance) != 0) return 1;
  }
  return 0;
}

int CVLMClient_Core_3DObj::IsLoaded() {
  if (m_RC.m_pC != nullptr && m_RC.m_pC->m_Loaded == 0) return 0;
  if (m_bColorEx != 0 && m_ColorEx.m_bLoaded == 0) return 0;
  for (size_t i = 0; i < m_vecAnims.size(); ++i) {
    const CRXGraphics_RA* anim = m_vecAnims[i];
    if (anim == nullptr) anim = i < m_vecAnimRes.size() && m_vecAnimRes[i] != nullptr ? &m_vecAnimRes[i]->holder : nullptr;
    if (anim == nullptr || !(anim->m_pA != nullptr && anim->m_pA->m_Loaded != 0)) return 0;
  }
  return 1;
}

void CVLMClient_Core_3DObj::OnModelLoaded(CRXGraphics_C* pC) {  // static: a shared model outlives its objects
  if (pC == nullptr) return;
  for (DWORD m = 0; m < pC->m_Meshes.Size(); ++m) {
    CRXGraphics_Mesh& mesh = pC->m_Meshes.Data()[m];
    for (DWORD s = 0; s < mesh.m_Subs.Size(); ++s) {
      CRXGraphics_Material* material = mesh.m_Subs.Data()[s].m_pMaterial;
      if (material != nullptr) CVLMClient_Core_Map::OnMaterialLoaded(material);
    }
  }
}

void CVLMClient_Core_3DObj::OnDraw(CRXGraphics_Fx* pFx, DWORD dwMesh, DWORD dwSub) {
  // Colour data that does not cover the part binds no colour stream.
  if (m_bColorEx != 0 && dwMesh != 0xFFFFFFFF && dwSub != 0xFFFFFFFF && dwMesh < m_ColorEx.m_Meshes.size() &&
      dwSub < m_ColorEx.m_Meshes[dwMesh]->m_Subs.size()) {
    CVLMClient_Core_ColorEx_Sub& sub = *m_ColorEx.m_Meshes[dwMesh]->m_Subs[dwSub];
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    if (graphics != nullptr && graphics->m_pDevice != nullptr && sub.m_VB.m_pVB != nullptr) {
      graphics->m_pDevice->SetStreamSource(1, sub.m_VB.m_pVB, 0, 4);
    }
  }
  // The world map's fog, as the terrain hook gives it.
  const CVLMClient_Map* map = CVLMClient_Core_Camera::ms_pWorldMap;
  if (map == nullptr || map->m_MapInfo.m_dwFogOn == 0) return;
  if (pFx == nullptr || pFx->m_Loaded == 0 || pFx->m_pEffect == nullptr) return;
  ID3DXEffect* effect = pFx->m_pEffect;
  effect->SetFloatArray("g_FogColor", map->m_fFogColor, 4);
  effect->SetFloat("g_FogStartDepth", map->m_fFogStartDepth);
  effect->SetFloat("g_FogEndDepth", map->m_fFogEndDepth);
  effect->SetFloat("g_Jingshen", 399.89f);
  if (ms_pSceneCamera != nullptr) effect->SetFloatArray("g_CameraPos", &ms_pSceneCamera->m_Eye.x, 3);
}
