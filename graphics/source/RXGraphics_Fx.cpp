/*
 * Takes an effect from its name to a compiled ID3DXEffect and puts it on the device for drawing.
 * Load opens the first file; each request passes through Callback_Thread and then
 * Callback_Process, and the stage 0 Callback_Process opens stage 1. ParseDefine fills m_Elements,
 * m_Attributes and m_FVF on the loader thread, and Callback_Process reads them afterwards. A
 * nonzero m_FVF selects the flexible format and zero selects m_pDecl, a choice that both
 * Callback_Process and Begin rely on. m_Loaded turns 1 as the last step of stage 1, while Release
 * undoes all of it.
 */
#include "RXGraphics_Fx.h"

#include <cstdlib>

#include "RXGraphics.h"
#include "RXGraphics_Xml.h"
#include "RXKernel.h"
#include "RXKernel_AsynFileMgr.h"

namespace {

// Looked up at each use instead of being stored; null without a graphics singleton, so both
// callers test the result.
IDirect3DDevice9* Device() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr ? graphics->m_pDevice : nullptr;
}

D3DVERTEXELEMENT9 Element(WORD stream, WORD offset, BYTE type, BYTE usage, BYTE index) {
  D3DVERTEXELEMENT9 e;
  e.Stream = stream;
  e.Offset = offset;
  e.Type = type;
  e.Method = D3DDECLMETHOD_DEFAULT;
  e.Usage = usage;
  e.UsageIndex = index;
  return e;
}

// One usage keyword of a description.
struct Usage {
  const char* keyword;
  BYTE type;
  BYTE usage;
  int attribute;  // -1: none
  WORD size;      // in the single-stream form
  DWORD fvf;      // bits in the single-stream form (position and texture count apart)
};

// The size column must agree with the type column (FLOAT3 12, FLOAT4 16, UBYTE4 and D3DCOLOR 4,
// FLOAT2 8), because the single-stream form sums these sizes to place the next element.
const Usage kUsages[] = {
    {"pos", D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, CRXGraphics_Fx::ATTRIBUTE_POS, 12, D3DFVF_XYZ},
    {"blendweight", D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_BLENDWEIGHT, CRXGraphics_Fx::ATTRIBUTE_BLENDWEIGHT, 16, 0},
    {"blendindex", D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES, CRXGraphics_Fx::ATTRIBUTE_BLENDINDEX, 4,
     D3DFVF_LASTBETA_UBYTE4},
    {"normal", D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, -1, 12, D3DFVF_NORMAL},
    {"color", D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, CRXGraphics_Fx::ATTRIBUTE_COLOR, 4, D3DFVF_DIFFUSE},
    {"uv", D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, CRXGraphics_Fx::ATTRIBUTE_UV0, 8, 0},
};

// The result points into the static table, so it stays valid; null means an unknown keyword.
const Usage* FindUsage(const char* keyword) {
  for (const Usage& u : kUsages) {
    if (RXGraphics_Xml::IsName(keyword, u.keyword)) return &u;
  }
  return nullptr;
}

// Counts from 0; null when the element has n or fewer attributes.
const TiXmlAttribute* Nth(const TiXmlElement* element, int n) {
  const TiXmlAttribute* a = element->FirstAttribute();
  while (a != nullptr && n-- > 0) a = a->Next();
  return a;
}

// A flexible vertex format holds at most 8 texture-coordinate sets, so uv indices run from 0 to 7.
constexpr int kMaxTexCoords = 8;

}  // namespace

CRXGraphics_Fx::CRXGraphics_Fx()
    : m_pAsynFile(nullptr), m_Loaded(0), m_pDecl(nullptr), m_FVF(0), m_pEffect(nullptr) {}

CRXGraphics_Fx::~CRXGraphics_Fx() { Release(); }

CRXGraphics_Fx::CRXGraphics_Fx(const CRXGraphics_Fx& other)
    : m_pAsynFile(nullptr), m_Loaded(0), m_pDecl(nullptr), m_FVF(0), m_pEffect(nullptr) {
  CopyFrom(other);
}

CRXGraphics_Fx& CRXGraphics_Fx::operator=(const CRXGraphics_Fx& other) {
  // CopyFrom clears the two vectors before it reads the other object's, so copying an object onto
  // itself would empty them.
  if (this != &other) CopyFrom(other);
  return *this;
}

void CRXGraphics_Fx::CopyFrom(const CRXGraphics_Fx& other) {
  m_pAsynFile = other.m_pAsynFile;
  m_Loaded = other.m_Loaded;
  m_ThreadCallback = other.m_ThreadCallback;
  m_ProcessCallback = other.m_ProcessCallback;
  m_Elements.Clear();
  for (uint32_t i = 0; i < other.m_Elements.Size(); ++i) m_Elements.Append() = other.m_Elements.Data()[i];
  m_Attributes = other.m_Attributes;
  m_pDecl = other.m_pDecl;
  m_FVF = other.m_FVF;
  m_pEffect = other.m_pEffect;
  m_PassShaders.Clear();
  for (uint32_t i = 0; i < other.m_PassShaders.Size(); ++i) m_PassShaders.Append() = other.m_PassShaders.Data()[i];
  m_Name = other.m_Name;
}

int CRXGraphics_Fx::Load(const std::wstring& name, int description, const Callback& onThread,
                         const Callback& onProcess) {
  // Kept because the stage 0 Callback_Process builds the path of the effect file from it.
  m_Name = name;
  m_ThreadCallback = onThread;
  m_ProcessCallback = onProcess;
  if (description != 0) {
    Open(name + L".define", 0);
  } else {
    Open(name + L".hlsl", 1);
  }
  return 1;
}

// Both handlers capture this and the stage: the object must stay at its address while the request
// is pending. Without a file manager nothing is requested and no handler runs.
void CRXGraphics_Fx::Open(const std::wstring& path, DWORD stage) {
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (loader == nullptr) {
    m_pAsynFile = nullptr;
    return;
  }
  m_pAsynFile = loader->Open(
      path.c_str(), 1, [this, stage](CRXKernel_AsynFile* file) { Callback_Thread(file, stage); },
      [this, stage](CRXKernel_AsynFile* file) { Callback_Process(file, stage); }, 1);
}

int CRXGraphics_Fx::ParseDefine(const char* pText) {
  m_Elements.Clear();
  m_Attributes.clear();
  m_FVF = 0;
  int result = 1;
  TiXmlDocument doc;
  if (!RXGraphics_Xml::Parse(pText, doc)) {
    CRXKernel::MessageBox(L"异步加载 1");
    result = 0;
  } else {
    const TiXmlElement* root = doc.RootElement();
    const TiXmlAttribute* mode = root->FirstAttribute();
    bool multi = false;
    if (mode == nullptr || !RXGraphics_Xml::IsName(mode->Name(), "mode")) {
      CRXKernel::MessageBox(L"异步加载 1");
      result = 0;
    } else if (RXGraphics_Xml::IsName(mode->Value(), "multi")) {
      multi = true;
    } else if (!RXGraphics_Xml::IsName(mode->Value(), "single")) {
      CRXKernel::MessageBox(L"异步加载 2");
      result = 0;
    }
    DWORD position = 0, others = 0;
    int texCount = 0;
    WORD offset = 0;
    for (const TiXmlElement* child = result != 0 ? root->FirstChildElement() : nullptr; child != nullptr;
         child = child->NextSiblingElement()) {
      const int first = multi ? 2 : 0;  // position of the keyword
      const TiXmlAttribute* keyword = Nth(child, first);
      const Usage* usage = keyword != nullptr ? FindUsage(keyword->Value()) : nullptr;
      if (usage == nullptr) {
        CRXKernel::MessageBox(L"异步加载 5");
        result = 0;
        break;
      }
      int index = 0;
      if (usage->usage == D3DDECLUSAGE_TEXCOORD) {
        const TiXmlAttribute* indexAttribute = keyword->Next();
        // A missing attribute becomes -1 and is turned down by the test below, as are indices of 8
        // and above.
        index = indexAttribute != nullptr ? std::atoi(indexAttribute->Value()) : -1;
        if (indexAttribute == nullptr || !RXGraphics_Xml::IsName(indexAttribute->Name(), "index") || index < 0 ||
            index >= kMaxTexCoords) {
          CRXKernel::MessageBox(L"异步加载 6");
          result = 0;
          break;
        }
      }
      if (multi) {
        // The keyword was found at position 2, so the attributes at positions 0 and 1 exist and
        // need no null test.
        const WORD stream = static_cast<WORD>(std::atoi(Nth(child, 0)->Value()));
        const WORD at = static_cast<WORD>(std::atoi(Nth(child, 1)->Value()));
        m_Elements.Append() = Element(stream, at, usage->type, usage->usage, static_cast<BYTE>(index));
      } else {
        m_Elements.Append() = Element(0, offset, usage->type, usage->usage, 0);
        // For pos, normal, uv the offsets become 0, 12 and 24, with 32 left as the vertex size.
        offset = static_cast<WORD>(offset + usage->size);
        // Position formats are alternative codes, not flags to be combined, so one is chosen. A
        // blend weight wins in either order: after it, pos finds position nonzero and leaves it.
        // XYZB5 covers 16 bytes of weights and 4 of indices, five 4-byte units.
        if (usage->usage == D3DDECLUSAGE_POSITION) {
          if (position == 0) position = D3DFVF_XYZ;
        } else if (usage->usage == D3DDECLUSAGE_BLENDWEIGHT) {
          position = D3DFVF_XYZB5;
        } else if (usage->usage == D3DDECLUSAGE_TEXCOORD) {
          // Taken from the highest index, so uv 0 and uv 1 give 2 in either order.
          if (index + 1 > texCount) texCount = index + 1;
        } else {
          others |= usage->fvf;
        }
      }
      // Texture coordinate 3 gets id 5 + 3 = 8; normal has -1 and is not recorded.
      const int id = usage->usage == D3DDECLUSAGE_TEXCOORD ? ATTRIBUTE_UV0 + index : usage->attribute;
      if (id >= 0) m_Attributes.insert(id);
    }
    if (!multi) {
      // For pos, normal and uv 0 this is 0x002 | 0x010 | (1 << 8) = 0x112. The multi form skips it
      // and leaves 0, the sign that a declaration is needed.
      m_FVF = position | others | (static_cast<DWORD>(texCount) << D3DFVF_TEXCOUNT_SHIFT);
    }
  }
  // Appended on every path, errors included, since CreateVertexDeclaration reads up to this
  // marker. A list of size 1 therefore holds no elements.
  m_Elements.Append() = Element(0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0);
  return result;
}

// Stage 1 only gives the owner's callback its turn here; compiling needs the device and waits for
// Callback_Process.
void CRXGraphics_Fx::Callback_Thread(CRXKernel_AsynFile* pFile, DWORD stage) {
  if (pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND) {
    return;
  }
  if (stage == 0) {
    ParseDefine(pFile->m_pBuffer);
  } else if (m_ThreadCallback) {
    m_ThreadCallback(this);
  }
}

void CRXGraphics_Fx::Callback_Process(CRXKernel_AsynFile* pFile, DWORD stage) {
  // The kernel frees the request right after this returns.
  m_pAsynFile = nullptr;
  const bool found = pFile->m_nState != CRXKernel_AsynFile::STATE_NOTFOUND;
  IDirect3DDevice9* device = Device();
  if (stage == 0) {
    // A declaration only for the multi-stream form, and only from a list with elements
    // before its end marker.
    if (found && m_FVF == 0 && m_Elements.Size() > 1 && m_pDecl == nullptr) {
      if (device == nullptr || FAILED(device->CreateVertexDeclaration(m_Elements.Data(), &m_pDecl))) {
        m_pDecl = nullptr;
        // Ends the chain: without its declaration the effect file is not requested and m_Loaded is
        // not set.
        return;
      }
    }
    // Also reached when the description was not found, so the effect is loaded in that case too.
    Open(m_Name + L".hlsl", 1);
    return;
  }
  if (!found || device == nullptr) {
    return;
  }
  ID3DXBuffer* errors = nullptr;
  ID3DXEffect* effect = nullptr;
  const HRESULT hr = D3DXCreateEffect(device, pFile->m_pBuffer, pFile->m_dwSize, nullptr, nullptr,
                                      D3DXSHADER_OPTIMIZATION_LEVEL3, nullptr, &effect, &errors);
  // D3DX can return messages along with a success, so the buffer is released whatever hr says.
  if (errors != nullptr) {
    errors->Release();
  }
  if (FAILED(hr) || effect == nullptr) {
    CRXKernel::MessageBox((L"CreateEffect失败 " + pFile->m_wstrName).c_str());
    return;
  }
  // The former effect goes only once its successor has compiled; a failed compile leaves it in
  // place.
  if (m_pEffect != nullptr) {
    m_pEffect->Release();
  }
  m_pEffect = effect;
  // Leaving here keeps the compiled effect in m_pEffect but skips the process callback and
  // m_Loaded.
  if (FAILED(m_pEffect->SetTechnique("Main"))) {
    return;
  }
  m_PassShaders.Clear();
  D3DXHANDLE technique = m_pEffect->GetTechnique(0);
  D3DXTECHNIQUE_DESC techniqueDesc{};
  if (technique != nullptr && SUCCEEDED(m_pEffect->GetTechniqueDesc(technique, &techniqueDesc))) {
    for (UINT i = 0; i < techniqueDesc.Passes; ++i) {
      D3DXPASS_DESC passDesc{};
      D3DXHANDLE pass = m_pEffect->GetPass(technique, i);
      // One entry is appended even when a pass cannot be described, so the index stays equal to
      // the pass number that CRXGraphics_Material::Active looks up.
      m_PassShaders.Append() =
          pass != nullptr && SUCCEEDED(m_pEffect->GetPassDesc(pass, &passDesc)) ? passDesc.pPixelShaderFunction
                                                                                : nullptr;
    }
  }
  // Runs while m_Loaded has not yet been set by this load.
  if (m_ProcessCallback) {
    m_ProcessCallback(this);
  }
  m_Loaded = 1;
}

DWORD CRXGraphics_Fx::Begin() {
  IDirect3DDevice9* device = Device();
  if (m_pEffect == nullptr || device == nullptr) {
    return 0;
  }
  // The format must be on the device before the caller draws its passes; m_FVF is tested first
  // because m_pDecl is made only when it is 0.
  if (m_FVF != 0) {
    device->SetFVF(m_FVF);
  } else {
    device->SetVertexDeclaration(m_pDecl);
  }
  UINT passes = 0;
  if (FAILED(m_pEffect->Begin(&passes, 0))) {
    return 0;
  }
  return passes;
}

void CRXGraphics_Fx::End() {
  if (m_pEffect != nullptr) {
    m_pEffect->End();
  }
}

void CRXGraphics_Fx::Release() {
  // The request is closed before the members its handlers write are emptied.
  if (m_pAsynFile != nullptr) {
    CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
    if (loader != nullptr) {
      loader->Close(&m_pAsynFile);
    }
    // Every pointer ends null, so the destructor can run this again after an explicit Release.
    m_pAsynFile = nullptr;
  }
  m_Loaded = 0;
  m_ThreadCallback.clear();
  m_ProcessCallback.clear();
  m_Elements.Clear();
  m_Attributes.clear();
  if (m_pDecl != nullptr) {
    m_pDecl->Release();
    m_pDecl = nullptr;
  }
  if (m_pEffect != nullptr) {
    m_pEffect->Release();
    m_pEffect = nullptr;
  }
  m_FVF = 0;
  m_PassShaders.Clear();
  m_Name.clear();
}
