// ID3DXEffect over the effect reader and the HLSL compiler; states go to the device through
// its public interface.
#include "tzp_d3dx_effect.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <strings.h>

#include "tzp_d3dx_effect_parse.h"
#include "tzp_d3d9_device.h"

namespace {

using tzp::dx::FxFile;
using tzp::dx::FxParameter;
using tzp::dx::FxState;
using tzp::dx::FxValueType;
using tzp::dx::HlslShader;

// Holds its own copy of an error text for the caller of D3DXCreateEffect, independent of the
// effect that produced it. It starts with one reference, which belongs to the caller, and deletes
// itself at zero, so it must be created with new.
class Buffer final : public ID3DXBuffer {
public:
  // The terminating zero lets callers print the buffer as a C string. GetBufferSize counts it too.
  explicit Buffer(const std::string& text) : m_Bytes(text.begin(), text.end()) { m_Bytes.push_back('\0'); }
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_Refs; }
  ULONG Release() override {
    const ULONG left = --m_Refs;
    if (left == 0) delete this;
    return left;
  }
  void* GetBufferPointer() override { return m_Bytes.data(); }
  DWORD GetBufferSize() override { return static_cast<DWORD>(m_Bytes.size()); }

private:
  std::atomic<ULONG> m_Refs{1};
  std::vector<char> m_Bytes;
};

// One compiled entry point, shared by the passes that name it with the same profile.
struct Shader {
  HlslShader compiled;
  std::vector<DWORD> function;  // stands for the shader's code in pass descriptions
};

// A global parameter or an annotation (of a parameter, a technique or a pass).
struct Parameter {
  // The address of this name's characters is the handle given to callers. The parameter must
  // therefore not be moved or renamed once handles have been given out.
  FxParameter source;
  // One DWORD per component, row by row and element after element. The bits are those of the
  // declared type, so a float is stored as its bit pattern and a bool as 0 or 1 when set through
  // the typed setters. It stays empty for strings, textures and samplers.
  std::vector<DWORD> words;  // numbers
  // SetTexture takes a reference for this pointer. Copying a Parameter copies the pointer without
  // adding one, so copies may only be made while it is null, as during Build.
  IDirect3DBaseTexture9* texture = nullptr;
  std::vector<Parameter> annotations;
};

// Passes are held through unique_ptr, so neither m_Pass nor the handle taken from name changes
// when the vector of passes grows.
struct Pass {
  std::string name;
  tzp::dx::FxPass source;
  std::shared_ptr<Shader> vs, ps;  // passes naming the same entry share it
  std::vector<Parameter> annotations;
};

// Like a pass, kept at a fixed address, because m_Current and the technique handles point into it.
struct Technique {
  std::string name;
  std::vector<std::unique_ptr<Pass>> passes;
  std::vector<Parameter> annotations;
};

D3DXPARAMETER_TYPE TypeOf(FxValueType t) {
  switch (t) {
    case FxValueType::Void: return D3DXPT_VOID;
    case FxValueType::Bool: return D3DXPT_BOOL;
    case FxValueType::Int: return D3DXPT_INT;
    case FxValueType::Float: return D3DXPT_FLOAT;
    case FxValueType::String: return D3DXPT_STRING;
    case FxValueType::Texture: return D3DXPT_TEXTURE;
    case FxValueType::Texture1D: return D3DXPT_TEXTURE1D;
    case FxValueType::Texture2D: return D3DXPT_TEXTURE2D;
    case FxValueType::Texture3D: return D3DXPT_TEXTURE3D;
    case FxValueType::TextureCube: return D3DXPT_TEXTURECUBE;
    case FxValueType::Sampler: return D3DXPT_SAMPLER;
    case FxValueType::Sampler1D: return D3DXPT_SAMPLER1D;
    case FxValueType::Sampler2D: return D3DXPT_SAMPLER2D;
    case FxValueType::Sampler3D: return D3DXPT_SAMPLER3D;
    case FxValueType::SamplerCube: return D3DXPT_SAMPLERCUBE;
  }
  return D3DXPT_UNSUPPORTED;
}

// This test and the next rely on the declaration order of FxValueType: the texture kinds must stay
// contiguous from Texture to TextureCube, and the sampler kinds must come last.
bool IsTexture(FxValueType t) { return t >= FxValueType::Texture && t <= FxValueType::TextureCube; }
bool IsSampler(FxValueType t) { return t >= FxValueType::Sampler; }
bool IsNumber(FxValueType t) { return t == FxValueType::Bool || t == FxValueType::Int || t == FxValueType::Float; }

// Converts a float to the stored form of a type. Floats keep their bits through memcpy, bools
// become 0 or 1, and ints drop the fraction, so 2.7 is stored as 2 and -1.5 as the bits of -1.
DWORD FromFloat(FxValueType t, float f) {
  if (t == FxValueType::Float) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
  }
  if (t == FxValueType::Bool) return f != 0.0f ? 1 : 0;
  return static_cast<DWORD>(static_cast<INT>(f));
}

float ToFloat(FxValueType t, DWORD d) {
  if (t == FxValueType::Float) {
    float f;
    std::memcpy(&f, &d, 4);
    return f;
  }
  if (t == FxValueType::Bool) return d ? 1.0f : 0.0f;
  return static_cast<float>(static_cast<INT>(d));
}

// The type name of the uniform block in generated GLSL ("uniform Name { ... }"); empty when
// there is none.
std::string BlockTypeName(const std::string& glsl) {
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = glsl.find("uniform "); at != std::string::npos; at = glsl.find("uniform ", at + 1)) {
    // Skips a match that is only the tail of a longer identifier.
    if (at > 0 && word(glsl[at - 1])) continue;
    size_t begin = at + 8;
    while (begin < glsl.size() && glsl[begin] == ' ') ++begin;
    size_t end = begin;
    while (end < glsl.size() && word(glsl[end])) ++end;
    size_t next = end;
    while (next < glsl.size() && std::isspace(static_cast<unsigned char>(glsl[next]))) ++next;
    // The brace tells a block from a plain uniform. "uniform Globals {" gives Globals, while in
    // "uniform mat4 m;" the word after the keyword is followed by m, so the search goes on.
    if (end > begin && next < glsl.size() && glsl[next] == '{') return glsl.substr(begin, end - begin);
  }
  return std::string();
}

// Builds the runtime form of a parsed parameter, calling itself for the annotations. These are
// removed from the stored source because they now live in Parameter::annotations.
Parameter MakeParameter(const FxParameter& p) {
  Parameter param;
  param.source = p;
  param.source.annotations.clear();
  if (IsNumber(p.type)) {
    // An element count of 0 means no array and still needs one value: a float4x4 takes 16 words
    // and a float4x4[2] takes 32. Missing defaults stay zero and surplus ones are dropped by the
    // copy below.
    param.words.assign(static_cast<size_t>(p.rows) * p.columns * std::max(1u, p.elements), 0);
    std::copy_n(p.defaults.begin(), std::min(p.defaults.size(), param.words.size()), param.words.begin());
  }
  for (const FxParameter& a : p.annotations) param.annotations.push_back(MakeParameter(a));
  return param;
}

std::vector<Parameter> MakeAnnotations(const std::vector<FxParameter>& annotations) {
  std::vector<Parameter> out;
  for (const FxParameter& a : annotations) out.push_back(MakeParameter(a));
  return out;
}

class Effect;
// Effects alive, for the shader-path lookups.
std::mutex g_EffectsMutex;
// Plain pointers without a reference. The constructor adds an effect and the destructor removes
// it, both under the mutex.
std::vector<Effect*> g_Effects;

// A saved device value to put back at End.
struct Saved {
  // Which device call reads and writes the value. index is the stage or sampler number, 0 for
  // Render; state is 0 for Texture.
  enum Kind { Render, Stage, Sampler, Texture } kind;
  DWORD index, state, value;
  // Set only for Texture entries. It carries the reference that GetTexture added, and RestoreState
  // releases it.
  IDirect3DBaseTexture9* texture;
};

// Build parses the effect and compiles its shaders; after that the parameter, technique and pass
// lists stay fixed, because handles are addresses inside them. Drawing follows the order Begin,
// BeginPass, EndPass, End, with CommitChanges after a parameter changes inside a pass. Begin
// records the device state the technique will touch, BeginPass applies the pass and hands its
// shaders and packed constants to the device, and End puts the recorded state back. The members
// take no lock of their own; g_EffectsMutex guards just the list of live effects.
class Effect final : public ID3DXEffect {
public:
  explicit Effect(IDirect3DDevice9* device) : m_Device(device) {
    m_Device->AddRef();
    std::lock_guard<std::mutex> lock(g_EffectsMutex);
    g_Effects.push_back(this);
  }
  ~Effect() {
    {
      // Leaves the list before anything is torn down, so a lookup by pointer cannot reach a
      // half-destroyed effect. The inner scope frees the mutex before the device calls that
      // follow.
      std::lock_guard<std::mutex> lock(g_EffectsMutex);
      g_Effects.erase(std::remove(g_Effects.begin(), g_Effects.end(), this), g_Effects.end());
    }
    // Needs the device, so it must come before the device reference is released. It does nothing
    // when no saved state is left over.
    RestoreState();
    for (Parameter& p : m_Parameters)
      if (p.texture) p.texture->Release();
    m_Device->Release();
  }

  // Fills an empty effect from source text and is meant to be called once. A parse error ends it
  // at once, while compile errors are collected over the passes so that the caller sees them
  // together. After false the effect may be partly filled and should be discarded, as
  // D3DXCreateEffect does.
  bool Build(const char* data, size_t size, std::string& errors) {
    FxFile fx;
    std::string error;
    if (!tzp::dx::ParseEffect(data, size, fx, error)) {
      errors = "effect(" + error + ")";
      return false;
    }
    m_Hlsl = fx.hlsl;
    for (FxParameter& p : fx.parameters) m_Parameters.push_back(MakeParameter(p));
    // Each distinct entry point compiles once.
    std::map<std::string, std::shared_ptr<Shader>> compiled;
    // Remembers entry points that did not compile, so a second pass naming one neither compiles it
    // again nor repeats its message.
    std::set<std::string> failed;
    for (tzp::dx::FxTechnique& t : fx.techniques) {
      auto tech = std::make_unique<Technique>();
      tech->name = t.name;
      tech->annotations = MakeAnnotations(t.annotations);
      for (tzp::dx::FxPass& p : t.passes) {
        auto pass = std::make_unique<Pass>();
        pass->name = p.name;
        pass->source = p;
        // The annotations are held in runtime form in pass->annotations, so the parsed copy is not
        // kept.
        pass->source.annotations.clear();
        pass->annotations = MakeAnnotations(p.annotations);
        for (int kind = 0; kind < 2; ++kind) {
          const tzp::dx::FxShader& s = kind == 0 ? p.vertexShader : p.pixelShader;
          if (s.function.empty()) continue;
          // The profile is part of the key, because one function compiled for two profiles gives
          // two different shaders.
          const std::string key = s.profile + " " + s.function;
          if (failed.count(key)) continue;
          // The lookup inserts an empty entry for a new key. It is filled after a successful
          // compile or erased again on failure; the reference is invalid after that erase, and the
          // loop moves straight on.
          std::shared_ptr<Shader>& shared = compiled[key];
          if (!shared) {
            auto shader = std::make_shared<Shader>();
            std::string why;
            if (!tzp::dx::CompileHlsl(m_Hlsl, s.function, s.profile, shader->compiled, why)) {
              errors += why;
              if (!errors.empty() && errors.back() != '\n') errors += '\n';
              compiled.erase(key);
              failed.insert(key);
              continue;
            }
            // Rounds up to whole DWORDs and leaves at least one zero byte after the text: 10
            // characters take 3 DWORDs and 12 take 4.
            shader->function.assign(shader->compiled.glsl.size() / 4 + 1, 0);
            std::memcpy(shader->function.data(), shader->compiled.glsl.data(), shader->compiled.glsl.size());
            shared = shader;
          }
          std::shared_ptr<Shader> shader = shared;
          (kind == 0 ? pass->vs : pass->ps) = std::move(shader);
        }
        tech->passes.push_back(std::move(pass));
      }
      m_Techniques.push_back(std::move(tech));
    }
    if (!errors.empty()) return false;
    // The first technique is current until SetTechnique picks another. Without techniques
    // m_Current stays null and Begin refuses.
    if (!m_Techniques.empty()) m_Current = m_Techniques.front().get();
    return true;
  }

  // ---- IUnknown
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_Refs; }
  ULONG Release() override {
    const ULONG left = --m_Refs;
    if (left == 0) delete this;
    return left;
  }

  // ---- descriptions and handles
  HRESULT GetDesc(D3DXEFFECT_DESC* desc) override {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DXEFFECT_DESC{"tzp effect", static_cast<UINT>(m_Parameters.size()),
                            static_cast<UINT>(m_Techniques.size()), 0};
    return D3D_OK;
  }
  // Clears desc first, so a failed lookup leaves zeros rather than old data. The name and semantic
  // pointers refer to the effect's own strings and are valid only as long as the effect is.
  HRESULT GetParameterDesc(D3DXHANDLE h, D3DXPARAMETER_DESC* desc) override {
    if (desc) *desc = D3DXPARAMETER_DESC{};
    Parameter* p = FindParameter(h);
    if (!p || !desc) return D3DERR_INVALIDCALL;
    const FxParameter& s = p->source;
    desc->Name = s.name.c_str();
    desc->Semantic = s.semantic.empty() ? nullptr : s.semantic.c_str();
    desc->Type = TypeOf(s.type);
    // More than one row makes a matrix, one row with several columns a vector, and the rest a
    // scalar. Strings, textures and samplers are objects, and for these Bytes below is the size of
    // a pointer.
    desc->Class = !IsNumber(s.type)         ? D3DXPC_OBJECT
                  : s.rows > 1              ? D3DXPC_MATRIX_ROWS
                  : s.columns > 1           ? D3DXPC_VECTOR
                                            : D3DXPC_SCALAR;
    desc->Rows = s.rows;
    desc->Columns = s.columns;
    desc->Elements = s.elements;
    desc->Annotations = static_cast<UINT>(p->annotations.size());
    desc->Bytes = IsNumber(s.type) ? static_cast<UINT>(p->words.size() * 4) : static_cast<UINT>(sizeof(void*));
    return D3D_OK;
  }
  HRESULT GetTechniqueDesc(D3DXHANDLE h, D3DXTECHNIQUE_DESC* desc) override {
    if (desc) *desc = D3DXTECHNIQUE_DESC{};
    Technique* t = FindTechnique(h);
    if (!t || !desc) return D3DERR_INVALIDCALL;
    desc->Name = t->name.c_str();
    desc->Passes = static_cast<UINT>(t->passes.size());
    desc->Annotations = static_cast<UINT>(t->annotations.size());
    return D3D_OK;
  }
  HRESULT GetPassDesc(D3DXHANDLE h, D3DXPASS_DESC* desc) override {
    if (desc) *desc = D3DXPASS_DESC{};
    Pass* p = FindPass(h);
    if (!p || !desc) return D3DERR_INVALIDCALL;
    desc->Name = p->name.c_str();
    desc->Annotations = static_cast<UINT>(p->annotations.size());
    // These DWORDs hold the bytes of the generated GLSL text, not Direct3D shader code. A null
    // pointer means the pass has no such shader.
    desc->pVertexShaderFunction = p->vs ? p->vs->function.data() : nullptr;
    desc->pPixelShaderFunction = p->ps ? p->ps->function.data() : nullptr;
    return D3D_OK;
  }
  // Only top-level parameters can be listed, so a non-null parent gives null. The handle is the
  // address of the stored name, which FindParameter later recognises by comparing pointers.
  D3DXHANDLE GetParameter(D3DXHANDLE parent, UINT index) override {
    if (parent || index >= m_Parameters.size()) return nullptr;
    return m_Parameters[index].source.name.c_str();
  }
  D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) override {
    if (parent || !name) return nullptr;
    for (Parameter& p : m_Parameters)
      if (p.source.name == name) return p.source.name.c_str();
    return nullptr;
  }
  D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) override {
    if (parent || !semantic) return nullptr;
    // Semantics are compared without regard to case, unlike names.
    for (Parameter& p : m_Parameters)
      if (strcasecmp(p.source.semantic.c_str(), semantic) == 0) return p.source.name.c_str();
    return nullptr;
  }
  D3DXHANDLE GetTechnique(UINT index) override {
    return index < m_Techniques.size() ? m_Techniques[index]->name.c_str() : nullptr;
  }
  D3DXHANDLE GetTechniqueByName(const char* name) override {
    if (!name) return nullptr;
    for (auto& t : m_Techniques)
      if (t->name == name) return t->name.c_str();
    return nullptr;
  }
  D3DXHANDLE GetPass(D3DXHANDLE technique, UINT index) override {
    Technique* t = FindTechnique(technique);
    return t && index < t->passes.size() ? t->passes[index]->name.c_str() : nullptr;
  }
  D3DXHANDLE GetPassByName(D3DXHANDLE technique, const char* name) override {
    Technique* t = FindTechnique(technique);
    if (!t || !name) return nullptr;
    for (auto& p : t->passes)
      if (p->name == name) return p->name.c_str();
    return nullptr;
  }

  // Works for parameters, techniques and passes alike, since AnnotationsOf finds out which of them
  // the handle denotes.
  D3DXHANDLE GetAnnotation(D3DXHANDLE object, UINT index) override {
    std::vector<Parameter>* list = AnnotationsOf(object);
    return list && index < list->size() ? (*list)[index].source.name.c_str() : nullptr;
  }
  D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) override {
    std::vector<Parameter>* list = AnnotationsOf(object);
    if (!list || !name) return nullptr;
    for (Parameter& a : *list)
      if (a.source.name == name) return a.source.name.c_str();
    return nullptr;
  }

  // ---- values
  HRESULT GetString(D3DXHANDLE h, const char** text) override {
    if (text) *text = nullptr;
    Parameter* p = FindParameter(h);
    if (!p || !text || p->source.type != FxValueType::String) return D3DERR_INVALIDCALL;
    *text = p->source.text.c_str();
    return D3D_OK;
  }
  // Copies raw words without converting them, so the data must already have the parameter's type.
  // Textures go through SetTexture, which keeps the reference counts right.
  HRESULT SetValue(D3DXHANDLE h, const void* data, UINT bytes) override {
    Parameter* p = FindParameter(h);
    if (!p || !data) return D3DERR_INVALIDCALL;
    if (IsTexture(p->source.type)) {
      if (bytes < sizeof(void*)) return D3DERR_INVALIDCALL;
      IDirect3DBaseTexture9* t;
      std::memcpy(&t, data, sizeof(t));
      return SetTexture(h, t);
    }
    if (!IsNumber(p->source.type)) return D3DERR_INVALIDCALL;
    // Limited to the smaller of the two sizes: short data changes the leading words only, and
    // surplus data is ignored without an error.
    std::memcpy(p->words.data(), data, std::min<size_t>(bytes, p->words.size() * 4));
    return D3D_OK;
  }
  HRESULT GetValue(D3DXHANDLE h, void* data, UINT bytes) override {
    Parameter* p = FindParameter(h);
    if (!p || !data) return D3DERR_INVALIDCALL;
    if (IsTexture(p->source.type)) {
      if (bytes < sizeof(void*)) return D3DERR_INVALIDCALL;
      // Hands out the pointer without adding a reference, unlike GetTexture, so the caller must
      // not release it.
      std::memcpy(data, &p->texture, sizeof(void*));
      return D3D_OK;
    }
    if (!IsNumber(p->source.type)) return D3DERR_INVALIDCALL;
    std::memcpy(data, p->words.data(), std::min<size_t>(bytes, p->words.size() * 4));
    return D3D_OK;
  }
  // Goes through the float path, where 1.0 and 0.0 convert exactly to each number type.
  HRESULT SetBool(D3DXHANDLE h, BOOL v) override { return SetFloats(h, nullptr, v ? 1.0f : 0.0f); }
  HRESULT SetInt(D3DXHANDLE h, INT v) override {
    Parameter* p = FindNumber(h);
    if (!p) return D3DERR_INVALIDCALL;
    // Ints are stored directly rather than through SetFloats, because a float cannot hold every
    // int above 16777216.
    p->words[0] = p->source.type == FxValueType::Float ? FromFloat(FxValueType::Float, static_cast<float>(v))
                  : p->source.type == FxValueType::Bool ? (v != 0)
                                                        : static_cast<DWORD>(v);
    return D3D_OK;
  }
  HRESULT SetFloat(D3DXHANDLE h, FLOAT v) override { return SetFloats(h, nullptr, v); }
  HRESULT GetBool(D3DXHANDLE h, BOOL* v) override {
    Parameter* p = FindNumber(h);
    if (!p || !v) return D3DERR_INVALIDCALL;
    *v = ToFloat(p->source.type, p->words[0]) != 0.0f;
    return D3D_OK;
  }
  HRESULT GetInt(D3DXHANDLE h, INT* v) override {
    Parameter* p = FindNumber(h);
    if (!p || !v) return D3DERR_INVALIDCALL;
    *v = p->source.type == FxValueType::Float ? static_cast<INT>(ToFloat(FxValueType::Float, p->words[0]))
                                              : static_cast<INT>(p->words[0]);
    return D3D_OK;
  }
  HRESULT GetFloat(D3DXHANDLE h, FLOAT* v) override {
    Parameter* p = FindNumber(h);
    if (!p || !v) return D3DERR_INVALIDCALL;
    *v = ToFloat(p->source.type, p->words[0]);
    return D3D_OK;
  }
  // The base of SetFloat, SetBool and SetVector. Values are converted to the parameter's type one
  // by one, and a count beyond its size is cut without an error.
  HRESULT SetFloatArray(D3DXHANDLE h, const FLOAT* values, UINT count) override {
    Parameter* p = FindNumber(h);
    if (!p || !values) return D3DERR_INVALIDCALL;
    const size_t n = std::min<size_t>(count, p->words.size());
    for (size_t i = 0; i < n; ++i) p->words[i] = FromFloat(p->source.type, values[i]);
    return D3D_OK;
  }
  HRESULT GetFloatArray(D3DXHANDLE h, FLOAT* values, UINT count) override {
    Parameter* p = FindNumber(h);
    if (!p || !values) return D3DERR_INVALIDCALL;
    const size_t n = std::min<size_t>(count, p->words.size());
    for (size_t i = 0; i < n; ++i) values[i] = ToFloat(p->source.type, p->words[i]);
    return D3D_OK;
  }
  // Passes x, y, z and w as four consecutive floats. A float3 parameter takes the first three, and
  // a larger one keeps its words after the fourth.
  HRESULT SetVector(D3DXHANDLE h, const D3DXVECTOR4* v) override {
    if (!v) return D3DERR_INVALIDCALL;
    return SetFloatArray(h, &v->x, 4);
  }
  HRESULT GetVector(D3DXHANDLE h, D3DXVECTOR4* v) override {
    if (!v) return D3DERR_INVALIDCALL;
    *v = D3DXVECTOR4(0, 0, 0, 0);
    return GetFloatArray(h, &v->x, 4);
  }
  HRESULT SetMatrix(D3DXHANDLE h, const D3DXMATRIX* m) override { return SetMatrixArray(h, m, 1); }
  HRESULT GetMatrix(D3DXHANDLE h, D3DXMATRIX* m) override { return GetMatrixArray(h, m, 1); }
  // Each element takes the top-left rows x columns of its matrix.
  HRESULT SetMatrixArray(D3DXHANDLE h, const D3DXMATRIX* m, UINT count) override {
    Parameter* p = FindNumber(h);
    if (!p || !m) return D3DERR_INVALIDCALL;
    // Elements are packed without gaps. For a float4x3 array per is 12, so row 2, column 1 of
    // element 1 is word 12 + 2 * 3 + 1 = 19.
    const UINT rows = p->source.rows, cols = p->source.columns, per = rows * cols;
    const UINT n = std::min<UINT>(count, std::max(1u, p->source.elements));
    for (UINT e = 0; e < n; ++e)
      for (UINT r = 0; r < rows; ++r)
        for (UINT c = 0; c < cols; ++c) p->words[e * per + r * cols + c] = FromFloat(p->source.type, m[e].m[r][c]);
    return D3D_OK;
  }
  HRESULT GetMatrixArray(D3DXHANDLE h, D3DXMATRIX* m, UINT count) override {
    Parameter* p = FindNumber(h);
    if (!p || !m) return D3DERR_INVALIDCALL;
    const UINT rows = p->source.rows, cols = p->source.columns, per = rows * cols;
    const UINT n = std::min<UINT>(count, std::max(1u, p->source.elements));
    for (UINT e = 0; e < n; ++e) {
      // Entries outside the parameter's rows and columns come back as 0, not as an identity
      // matrix. Matrices past the array's end are left untouched.
      std::memset(&m[e], 0, sizeof(D3DXMATRIX));
      for (UINT r = 0; r < rows; ++r)
        for (UINT c = 0; c < cols; ++c) m[e].m[r][c] = ToFloat(p->source.type, p->words[e * per + r * cols + c]);
    }
    return D3D_OK;
  }
  HRESULT SetTexture(D3DXHANDLE h, IDirect3DBaseTexture9* texture) override {
    Parameter* p = FindParameter(h);
    if (!p || !IsTexture(p->source.type)) return D3DERR_INVALIDCALL;
    // The new reference is taken before the old one is dropped. Setting the same texture again
    // could otherwise destroy it in between.
    if (texture) texture->AddRef();
    if (p->texture) p->texture->Release();
    // Stored here only. The device sees it when BeginPass or CommitChanges next resolves the
    // samplers.
    p->texture = texture;
    return D3D_OK;
  }
  HRESULT GetTexture(D3DXHANDLE h, IDirect3DBaseTexture9** texture) override {
    if (texture) *texture = nullptr;
    Parameter* p = FindParameter(h);
    if (!p || !texture || !IsTexture(p->source.type)) return D3DERR_INVALIDCALL;
    *texture = p->texture;
    // The caller gets a reference of its own and has to release it.
    if (p->texture) p->texture->AddRef();
    return D3D_OK;
  }

  // ---- techniques and passes
  HRESULT SetTechnique(D3DXHANDLE h) override {
    Technique* t = FindTechnique(h);
    // Refused between Begin and End, because the saved state and the pass count given to the
    // caller belong to the technique that was current at Begin.
    if (!t || m_InBegin) return D3DERR_INVALIDCALL;
    m_Current = t;
    return D3D_OK;
  }
  D3DXHANDLE GetCurrentTechnique() override { return m_Current ? m_Current->name.c_str() : nullptr; }

  // Opens the technique and reports its number of passes. A second Begin without End is refused,
  // so the recorded values remain those from before the effect.
  HRESULT Begin(UINT* passes, DWORD flags) override {
    if (passes) *passes = 0;
    if (!m_Current || m_InBegin) return D3DERR_INVALIDCALL;
    m_InBegin = true;
    m_SaveState = !(flags & D3DXFX_DONOTSAVESTATE);
    // Without sampler saving Save skips sampler states, but the textures bound to the stages are
    // still recorded.
    m_SaveSamplers = m_SaveState && !(flags & D3DXFX_DONOTSAVESAMPLERSTATE);
    if (m_SaveState) SaveState();
    if (passes) *passes = static_cast<UINT>(m_Current->passes.size());
    return D3D_OK;
  }
  // Needs an open Begin and no other open pass. It applies the pass's states and then lets
  // CommitChanges bind textures, pack the constants and send the shaders.
  HRESULT BeginPass(UINT index) override {
    if (!m_InBegin || m_Pass || index >= m_Current->passes.size()) return D3DERR_INVALIDCALL;
    m_Pass = m_Current->passes[index].get();
    for (const FxState& s : m_Pass->source.states) Apply(s);
    return CommitChanges();
  }
  // Brings the device up to date with the current parameter values. Plain render, stage and
  // sampler states do not depend on parameters and are not applied again, whereas textures and
  // sampler objects are resolved anew.
  HRESULT CommitChanges() override {
    if (!m_Pass) return D3DERR_INVALIDCALL;
    // Samplers the pixel shader reads take stages by their binding.
    if (m_Pass->ps) {
      const std::vector<std::string>& samplers = m_Pass->ps->compiled.samplers;
      // A sampler's position in the compiled list is its stage number.
      for (size_t stage = 0; stage < samplers.size(); ++stage) ApplySampler(samplers[stage], static_cast<DWORD>(stage));
    }
    // Runs after the shader's own samplers, so a texture or sampler the pass assigns explicitly
    // wins on a stage both use.
    for (const FxState& s : m_Pass->source.states)
      if (s.kind == FxState::Texture || s.kind == FxState::SamplerObject) Apply(s);
    for (int kind = 0; kind < 2; ++kind) {
      const Shader* shader = kind == 0 ? m_Pass->vs.get() : m_Pass->ps.get();
      std::vector<uint8_t>& bytes = kind == 0 ? m_VsBlock : m_PsBlock;
      // Cleared even without a shader, so constants of an earlier pass do not linger.
      bytes.clear();
      if (shader) Pack(shader->compiled, bytes);
    }
    // Must follow the packing, since the program is filled from the two blocks.
    SendProgram();
    return D3D_OK;
  }
  HRESULT EndPass() override {
    if (!m_Pass) return D3DERR_INVALIDCALL;
    // With no pass set SendProgram takes the effect's shaders off the device. The states of the
    // pass stay in force until End.
    m_Pass = nullptr;
    SendProgram();
    return D3D_OK;
  }
  // Also closes a pass left open. The program is withdrawn first, then the recorded device state
  // is put back.
  HRESULT End() override {
    if (!m_InBegin) return D3DERR_INVALIDCALL;
    m_Pass = nullptr;
    SendProgram();
    m_InBegin = false;
    RestoreState();
    return D3D_OK;
  }

  HRESULT GetDevice(IDirect3DDevice9** device) override {
    if (!device) return D3DERR_INVALIDCALL;
    *device = m_Device;
    m_Device->AddRef();
    return D3D_OK;
  }
  // The effect holds no default-pool resources: parameters and shaders stay as they are.
  HRESULT OnLostDevice() override {
    // Ends an open Begin the way End does, but without failing when none is open.
    m_Pass = nullptr;
    if (m_InBegin) SendProgram();
    m_InBegin = false;
    // Also releases the references held on saved textures. Outside Begin the list is empty and
    // this does nothing.
    RestoreState();
    return D3D_OK;
  }
  HRESULT OnResetDevice() override { return D3D_OK; }

  // Gives the compiled shader of the open pass, or null when no pass is open or it lacks that
  // stage. The pointer belongs to the effect.
  const HlslShader* PassShader(bool pixel) const {
    if (!m_Pass) return nullptr;
    const Shader* s = pixel ? m_Pass->ps.get() : m_Pass->vs.get();
    return s ? &s->compiled : nullptr;
  }
  bool PassUniforms(bool pixel, std::vector<uint8_t>& bytes) const {
    if (!PassShader(pixel)) return false;
    // These are the bytes packed by the last BeginPass or CommitChanges; a parameter set since
    // then is not in them yet.
    bytes = pixel ? m_PsBlock : m_VsBlock;
    return true;
  }

private:
  // The device draws with the shaders of the pass in force; none outside a pass.
  void SendProgram() {
    tzp::d3d9::Device* device = tzp::d3d9::Device::From(m_Device);
    if (!device) return;
    // A pass without either shader is treated like no pass at all: the device gets a null program.
    if (!m_Pass || (!m_Pass->vs && !m_Pass->ps)) {
      device->SetEffectProgram(nullptr);
      return;
    }
    // Each send builds a new program instead of editing the one handed to the device before.
    auto program = std::make_shared<tzp::d3d9::EffectProgram>();
    if (m_Pass->vs) {
      const HlslShader& vs = m_Pass->vs->compiled;
      program->vertexGlsl = vs.glsl;
      program->vertexBlock = BlockTypeName(vs.glsl);
      program->vertexPosition = vs.positionOutput;
      program->vertexUniforms = m_VsBlock;
      // Pairs each vertex semantic with the attribute location the compiled shader uses for it.
      for (const tzp::dx::HlslVertexInput& in : vs.inputs) program->inputs.emplace_back(in.semantic, in.location);
      for (const HlslShader::Output& o : vs.outputs) program->outputs.push_back({o.semantic, o.name, o.components});
    }
    if (m_Pass->ps) {
      const HlslShader& ps = m_Pass->ps->compiled;
      program->pixelGlsl = ps.glsl;
      program->pixelBlock = BlockTypeName(ps.glsl);
      program->pixelUniforms = m_PsBlock;
      // Matches the stages 0 to count - 1 that CommitChanges binds.
      program->samplers = static_cast<UINT>(ps.samplers.size());
    }
    device->SetEffectProgram(std::move(program));
  }

  // A handle given out for a global parameter or an annotation, or a global's name.
  Parameter* FindParameter(D3DXHANDLE h) {
    if (!h) return nullptr;
    // Pointers are compared before text throughout, so a handle finds exactly the object it was
    // taken from even when names repeat.
    for (Parameter& p : m_Parameters)
      if (p.source.name.c_str() == h) return &p;
    // Has to come before the name search: an annotation may be named like a global parameter, and
    // comparing text first would return the wrong one.
    if (Parameter* a = FindAnnotation(h)) return a;
    // Reads h as a C string. Whatever is not a handle of this effect must therefore be a
    // zero-terminated name. Annotations are not found by name here.
    for (Parameter& p : m_Parameters)
      if (p.source.name == h) return &p;
    return nullptr;
  }
  // Compares addresses only, so equal names in different lists are not mixed up.
  static Parameter* FindIn(std::vector<Parameter>& list, D3DXHANDLE h) {
    for (Parameter& a : list)
      if (a.source.name.c_str() == h) return &a;
    return nullptr;
  }
  // Searches the annotations of parameters first, then those of techniques and their passes, by
  // handle alone.
  Parameter* FindAnnotation(D3DXHANDLE h) {
    for (Parameter& p : m_Parameters)
      if (Parameter* a = FindIn(p.annotations, h)) return a;
    for (auto& t : m_Techniques) {
      if (Parameter* a = FindIn(t->annotations, h)) return a;
      for (auto& pass : t->passes)
        if (Parameter* a = FindIn(pass->annotations, h)) return a;
    }
    return nullptr;
  }
  // The annotations of the parameter, technique or pass the handle names (handles first,
  // then names in that order).
  std::vector<Parameter>* AnnotationsOf(D3DXHANDLE h) {
    if (!h) return nullptr;
    // The handles of all three kinds are tried before names. With a parameter and a technique both
    // called Glow, the technique's handle finds the technique, while the plain text "Glow" finds
    // the parameter.
    for (Parameter& p : m_Parameters)
      if (p.source.name.c_str() == h) return &p.annotations;
    for (auto& t : m_Techniques) {
      if (t->name.c_str() == h) return &t->annotations;
      for (auto& pass : t->passes)
        if (pass->name.c_str() == h) return &pass->annotations;
    }
    if (FindAnnotation(h)) return nullptr;  // annotations carry none
    for (Parameter& p : m_Parameters)
      if (p.source.name == h) return &p.annotations;
    if (Technique* t = FindTechnique(h)) return &t->annotations;
    if (Pass* pass = FindPass(h)) return &pass->annotations;
    return nullptr;
  }
  // Returns null unless the parameter is a number with at least one word, so callers may use
  // words[0] without a further check.
  Parameter* FindNumber(D3DXHANDLE h) {
    Parameter* p = FindParameter(h);
    return p && IsNumber(p->source.type) && !p->words.empty() ? p : nullptr;
  }
  // Tries handles first, then names, and the first technique with a matching name wins.
  Technique* FindTechnique(D3DXHANDLE h) {
    if (!h) return nullptr;
    for (auto& t : m_Techniques)
      if (t->name.c_str() == h) return t.get();
    for (auto& t : m_Techniques)
      if (t->name == h) return t.get();
    return nullptr;
  }
  Pass* FindPass(D3DXHANDLE h) {
    if (!h) return nullptr;
    for (auto& t : m_Techniques)
      for (auto& p : t->passes)
        if (p->name.c_str() == h) return p.get();
    // By name this gives the first match over the techniques in order, so a name such as P0 used
    // in several of them is only told apart by handle. Unnamed passes are skipped, or an empty
    // string would match one.
    for (auto& t : m_Techniques)
      for (auto& p : t->passes)
        if (!p->name.empty() && p->name == h) return p.get();
    return nullptr;
  }

  // Sets the first component only; the pointer argument is ignored.
  HRESULT SetFloats(D3DXHANDLE h, const float*, float v) { return SetFloatArray(h, &v, 1); }

  // Binds a sampler parameter to a stage: first its texture, then its sampler states. The texture
  // is looked up by name on each call, which is how a SetTexture made inside a pass takes effect
  // at CommitChanges. A sampler without a texture clears the stage.
  void ApplySampler(const std::string& name, DWORD stage) {
    Parameter* sampler = FindParameter(name.c_str());
    if (!sampler || !IsSampler(sampler->source.type)) return;
    Remember(Saved::Texture, stage, 0);
    Parameter* texture = sampler->source.texture.empty() ? nullptr : FindParameter(sampler->source.texture.c_str());
    m_Device->SetTexture(stage, texture ? texture->texture : nullptr);
    for (const FxState& s : sampler->source.samplerStates) {
      Remember(Saved::Sampler, stage, s.state);
      m_Device->SetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(s.state), s.value);
    }
  }

  // Sends one state of the pass to the device. Remember runs before each change, so a value not
  // yet recorded is read while it is still the old one.
  void Apply(const FxState& s) {
    switch (s.kind) {
      case FxState::Render:
        Remember(Saved::Render, 0, s.state);
        m_Device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s.state), s.value);
        break;
      case FxState::Stage:
        Remember(Saved::Stage, s.index, s.state);
        m_Device->SetTextureStageState(s.index, static_cast<D3DTEXTURESTAGESTATETYPE>(s.state), s.value);
        break;
      case FxState::Sampler:
        Remember(Saved::Sampler, s.index, s.state);
        m_Device->SetSamplerState(s.index, static_cast<D3DSAMPLERSTATETYPE>(s.state), s.value);
        break;
      case FxState::Texture: {
        Remember(Saved::Texture, s.index, 0);
        Parameter* t = s.object.empty() ? nullptr : FindParameter(s.object.c_str());
        m_Device->SetTexture(s.index, t ? t->texture : nullptr);
        break;
      }
      case FxState::SamplerObject:
        ApplySampler(s.object, s.index);
        break;
    }
  }

  // Saves what the whole technique may change before its first pass changes it.
  void SaveState() {
    // Walks all passes, not just the first, because a state set by one pass stays on the device
    // through the next ones until End.
    for (auto& pass : m_Current->passes) {
      for (const FxState& s : pass->source.states) {
        if (s.kind == FxState::Render) Save(Saved::Render, 0, s.state);
        if (s.kind == FxState::Stage) Save(Saved::Stage, s.index, s.state);
        if (s.kind == FxState::Sampler) Save(Saved::Sampler, s.index, s.state);
        if (s.kind == FxState::Texture) Save(Saved::Texture, s.index, 0);
        if (s.kind == FxState::SamplerObject) SaveSampler(s.object, s.index);
      }
      // The samplers a pixel shader reads are bound by CommitChanges without a state in the pass
      // naming them, so they are recorded separately.
      if (pass->ps)
        for (size_t stage = 0; stage < pass->ps->compiled.samplers.size(); ++stage)
          SaveSampler(pass->ps->compiled.samplers[stage], static_cast<DWORD>(stage));
    }
  }
  // Records the same texture stage and sampler states that ApplySampler changes; the two have to
  // be kept in step.
  void SaveSampler(const std::string& name, DWORD stage) {
    Parameter* sampler = FindParameter(name.c_str());
    if (!sampler) return;
    Save(Saved::Texture, stage, 0);
    for (const FxState& s : sampler->source.samplerStates) Save(Saved::Sampler, stage, s.state);
  }
  // Usually finds the value already recorded by SaveState, in which case Save returns without
  // reading the device.
  void Remember(Saved::Kind kind, DWORD index, DWORD state) {
    if (m_SaveState) Save(kind, index, state);
  }
  // Records the device's present value for one state, at most once per Begin. If two passes set
  // the same render state, a second recording could hold the first pass's value, and End would
  // then restore that instead of the caller's.
  void Save(Saved::Kind kind, DWORD index, DWORD state) {
    if (!m_SaveState || (kind == Saved::Sampler && !m_SaveSamplers)) return;
    for (const Saved& s : m_Saved)
      if (s.kind == kind && s.index == index && s.state == state) return;
    Saved s{kind, index, state, 0, nullptr};
    switch (kind) {
      case Saved::Render: m_Device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(state), &s.value); break;
      case Saved::Stage:
        m_Device->GetTextureStageState(index, static_cast<D3DTEXTURESTAGESTATETYPE>(state), &s.value);
        break;
      case Saved::Sampler: m_Device->GetSamplerState(index, static_cast<D3DSAMPLERSTATETYPE>(state), &s.value); break;
      // The device adds a reference to the texture it returns, which keeps it alive until
      // RestoreState.
      case Saved::Texture: m_Device->GetTexture(index, &s.texture); break;
    }
    m_Saved.push_back(s);
  }
  // Writes the recorded values back, newest first, and empties the list, so a second call has no
  // effect.
  void RestoreState() {
    for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it) {
      switch (it->kind) {
        case Saved::Render: m_Device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(it->state), it->value); break;
        case Saved::Stage:
          m_Device->SetTextureStageState(it->index, static_cast<D3DTEXTURESTAGESTATETYPE>(it->state), it->value);
          break;
        case Saved::Sampler:
          m_Device->SetSamplerState(it->index, static_cast<D3DSAMPLERSTATETYPE>(it->state), it->value);
          break;
        case Saved::Texture:
          // The device takes its own reference here before the recorded one is released in the
          // next step.
          m_Device->SetTexture(it->index, it->texture);
          if (it->texture) it->texture->Release();
          break;
      }
    }
    m_Saved.clear();
  }

  // Packs the current values into a shader's std140 block.
  void Pack(const HlslShader& shader, std::vector<uint8_t>& bytes) {
    // Starts from zeros, which is what a uniform keeps when no numeric parameter has its name.
    bytes.assign(shader.blockSize, 0);
    for (const tzp::dx::HlslUniform& u : shader.uniforms) {
      Parameter* p = FindNumber(u.name.c_str());
      if (!p) continue;
      const UINT rows = p->source.rows, cols = p->source.columns;
      // The shorter of the two arrays limits the copy. A count of 0 on either side stands for a
      // single value.
      const UINT elements = std::min(std::max(1u, u.elements), std::max(1u, p->source.elements));
      for (UINT e = 0; e < elements; ++e) {
        // Elements are spaced by the block's stride, not by their own size: with offset 32 and
        // stride 16, element 2 starts at 64.
        const size_t base = u.offset + static_cast<size_t>(e) * u.arrayStride;
        for (UINT r = 0; r < rows; ++r)
          for (UINT c = 0; c < cols; ++c) {
            // A matrix takes one register per row or one per column, as the shader was compiled.
            // With a stride of 16, row 2, column 1 lies 36 bytes from the base by rows and 24 by
            // columns. Without a matrix stride the components simply follow each other.
            size_t at = base;
            if (u.matrixStride)
              at += u.rowRegisters ? r * u.matrixStride + c * 4 : c * u.matrixStride + r * 4;
            else
              at += c * 4;
            // Drops components that would fall past the end of the block, for example when the
            // parameter is declared larger than the uniform.
            if (at + 4 <= bytes.size())
              std::memcpy(&bytes[at], &p->words[static_cast<size_t>(e) * rows * cols + r * cols + c], 4);
          }
      }
    }
  }

  // Starts at one, the reference D3DXCreateEffect passes to its caller.
  std::atomic<ULONG> m_Refs{1};
  // Referenced from the constructor to the destructor.
  IDirect3DDevice9* m_Device;
  std::string m_Hlsl;
  // Must not grow or shrink after Build: handles are the addresses of the names inside.
  std::vector<Parameter> m_Parameters;
  std::vector<std::unique_ptr<Technique>> m_Techniques;
  // Points into m_Techniques, or is null when the effect has no technique.
  Technique* m_Current = nullptr;
  // Set only between BeginPass and EndPass, and therefore only while m_InBegin is true.
  Pass* m_Pass = nullptr;
  bool m_InBegin = false, m_SaveState = false, m_SaveSamplers = false;
  // What Begin and the passes have recorded, with one entry per kind, index and state. Empty
  // outside Begin.
  std::vector<Saved> m_Saved;
  // The constants of the open pass as CommitChanges last packed them.
  std::vector<uint8_t> m_VsBlock, m_PsBlock;
};

}  // namespace

namespace tzp {
namespace dx {

// Finds the effect by comparing pointers with the list of live ones, so a pointer from elsewhere
// yields null without being cast or read. The mutex covers the lookup only: the caller has to keep
// the effect alive while it uses the result.
const HlslShader* EffectPassShader(ID3DXEffect* effect, bool pixel) {
  std::lock_guard<std::mutex> lock(g_EffectsMutex);
  for (Effect* e : g_Effects)
    if (static_cast<ID3DXEffect*>(e) == effect) return e->PassShader(pixel);
  return nullptr;
}

// Copies the packed constants of the open pass. bytes is left as it was when the effect is
// unknown, no pass is open or the pass lacks that shader.
bool EffectPassUniforms(ID3DXEffect* effect, bool pixel, std::vector<uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(g_EffectsMutex);
  for (Effect* e : g_Effects)
    if (static_cast<ID3DXEffect*>(e) == effect) return e->PassUniforms(pixel, bytes);
  return false;
}

}  // namespace dx
}  // namespace tzp

// Creates an effect from source text. Both outputs are cleared before the arguments are checked,
// so a failing call does not leave old pointers in them. On a build failure the messages go to
// stderr and, if asked for, into a buffer the caller must release.
HRESULT WINAPI D3DXCreateEffect(IDirect3DDevice9* device, const void* srcData, UINT srcDataLen,
                                const D3DXMACRO* /*defines*/, ID3DXInclude* /*include*/, DWORD /*flags*/,
                                ID3DXEffectPool* /*pool*/, ID3DXEffect** effect, ID3DXBuffer** errors) {
  if (effect) *effect = nullptr;
  if (errors) *errors = nullptr;
  if (!device || !srcData || !srcDataLen || !effect) return D3DERR_INVALIDCALL;
  try {
    // Until release() below, the unique_ptr owns the effect and deletes it directly on failure or
    // exception. After that the initial reference belongs to the caller.
    auto made = std::unique_ptr<Effect>(new Effect(device));
    std::string text;
    if (!made->Build(static_cast<const char*>(srcData), srcDataLen, text)) {
      std::fprintf(stderr, "D3DXCreateEffect: %s\n", text.c_str());
      if (errors) *errors = new Buffer(text);
      return E_FAIL;
    }
    *effect = made.release();
    return D3D_OK;
  } catch (const std::exception& e) {
    // Exceptions must not pass into callers that expect an HRESULT, so each standard exception is
    // reported here as out of memory, with its text on stderr.
    std::fprintf(stderr, "D3DXCreateEffect: %s\n", e.what());
    return E_OUTOFMEMORY;
  }
}
