#pragma once
// D3DX effects: an effect file's parameters, techniques and passes over a device.
//
// What holds everywhere here:
//   - A handle (D3DXHANDLE) is what the Get*ByName / Get* calls return; wherever a handle is
//     taken, a name is accepted too. A null or unknown handle gives D3DERR_INVALIDCALL
//     (null from the handle getters).
//   - Parameters keep their values across OnLostDevice / OnResetDevice and device resets.
//     Textures set as parameters are referenced by the effect until replaced or released.
//   - Begin saves the device state that the technique's passes change (unless
//     D3DXFX_DONOTSAVESTATE) and End restores it; BeginPass applies a pass's states,
//     textures and samplers; CommitChanges applies parameter changes made inside a pass.
#include "d3d9.h"
#include "d3dx9math.h"

typedef const char* D3DXHANDLE;

#define D3DXFX_DONOTSAVESTATE (1 << 0)
#define D3DXFX_DONOTSAVESHADERSTATE (1 << 1)
#define D3DXFX_DONOTSAVESAMPLERSTATE (1 << 2)

#define D3DXSHADER_DEBUG (1 << 0)
#define D3DXSHADER_SKIPOPTIMIZATION (1 << 2)
#define D3DXSHADER_OPTIMIZATION_LEVEL0 (1 << 14)
#define D3DXSHADER_OPTIMIZATION_LEVEL1 0
#define D3DXSHADER_OPTIMIZATION_LEVEL2 ((1 << 14) | (1 << 15))
#define D3DXSHADER_OPTIMIZATION_LEVEL3 (1 << 15)

typedef enum _D3DXPARAMETER_CLASS {
  D3DXPC_SCALAR,
  D3DXPC_VECTOR,
  D3DXPC_MATRIX_ROWS,
  D3DXPC_MATRIX_COLUMNS,
  D3DXPC_OBJECT,
  D3DXPC_STRUCT,
  D3DXPC_FORCE_DWORD = 0x7fffffff
} D3DXPARAMETER_CLASS;

typedef enum _D3DXPARAMETER_TYPE {
  D3DXPT_VOID,
  D3DXPT_BOOL,
  D3DXPT_INT,
  D3DXPT_FLOAT,
  D3DXPT_STRING,
  D3DXPT_TEXTURE,
  D3DXPT_TEXTURE1D,
  D3DXPT_TEXTURE2D,
  D3DXPT_TEXTURE3D,
  D3DXPT_TEXTURECUBE,
  D3DXPT_SAMPLER,
  D3DXPT_SAMPLER1D,
  D3DXPT_SAMPLER2D,
  D3DXPT_SAMPLER3D,
  D3DXPT_SAMPLERCUBE,
  D3DXPT_PIXELSHADER,
  D3DXPT_VERTEXSHADER,
  D3DXPT_PIXELFRAGMENT,
  D3DXPT_VERTEXFRAGMENT,
  D3DXPT_UNSUPPORTED,
  D3DXPT_FORCE_DWORD = 0x7fffffff
} D3DXPARAMETER_TYPE;

typedef struct _D3DXPARAMETER_DESC {
  const char* Name;
  const char* Semantic;
  D3DXPARAMETER_CLASS Class;
  D3DXPARAMETER_TYPE Type;
  UINT Rows;
  UINT Columns;
  UINT Elements;
  UINT Annotations;
  UINT StructMembers;
  DWORD Flags;
  UINT Bytes;
} D3DXPARAMETER_DESC;

typedef struct _D3DXTECHNIQUE_DESC {
  const char* Name;
  UINT Passes;
  UINT Annotations;
} D3DXTECHNIQUE_DESC;

// The shader functions are the passes' compiled code (SPIR-V words); null where a pass has
// no shader of that kind.
typedef struct _D3DXPASS_DESC {
  const char* Name;
  UINT Annotations;
  const DWORD* pVertexShaderFunction;
  const DWORD* pPixelShaderFunction;
} D3DXPASS_DESC;

typedef struct _D3DXEFFECT_DESC {
  const char* Creator;
  UINT Parameters;
  UINT Techniques;
  UINT Functions;
} D3DXEFFECT_DESC;

typedef struct _D3DXMACRO {
  const char* Name;
  const char* Definition;
} D3DXMACRO;

struct ID3DXInclude;
struct ID3DXEffectPool;

struct ID3DXBuffer : public IUnknown {
  virtual void* GetBufferPointer() = 0;
  virtual DWORD GetBufferSize() = 0;

protected:
  ~ID3DXBuffer() = default;
};
typedef ID3DXBuffer* LPD3DXBUFFER;

struct ID3DXEffect : public IUnknown {
  virtual HRESULT GetDesc(D3DXEFFECT_DESC* desc) = 0;
  virtual HRESULT GetParameterDesc(D3DXHANDLE parameter, D3DXPARAMETER_DESC* desc) = 0;
  virtual HRESULT GetTechniqueDesc(D3DXHANDLE technique, D3DXTECHNIQUE_DESC* desc) = 0;
  virtual HRESULT GetPassDesc(D3DXHANDLE pass, D3DXPASS_DESC* desc) = 0;
  // parent null: the global parameters (no structures exist).
  virtual D3DXHANDLE GetParameter(D3DXHANDLE parent, UINT index) = 0;
  virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) = 0;
  virtual D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) = 0;
  virtual D3DXHANDLE GetTechnique(UINT index) = 0;
  virtual D3DXHANDLE GetTechniqueByName(const char* name) = 0;
  virtual D3DXHANDLE GetPass(D3DXHANDLE technique, UINT index) = 0;
  virtual D3DXHANDLE GetPassByName(D3DXHANDLE technique, const char* name) = 0;
  // The annotations of a parameter, technique or pass (given by handle or name); an
  // annotation's handle works with GetParameterDesc and the Get* value calls (GetString for
  // strings). Annotations are reached by their handles only: a name stands for a global.
  virtual D3DXHANDLE GetAnnotation(D3DXHANDLE object, UINT index) = 0;
  virtual D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) = 0;

  // Values: a write larger than the parameter is cut to its size; Set on an array without an
  // index fills from element 0.
  virtual HRESULT SetValue(D3DXHANDLE parameter, const void* data, UINT bytes) = 0;
  // A string parameter's or annotation's text, owned by the effect.
  virtual HRESULT GetString(D3DXHANDLE parameter, const char** string) = 0;
  virtual HRESULT GetValue(D3DXHANDLE parameter, void* data, UINT bytes) = 0;
  virtual HRESULT SetBool(D3DXHANDLE parameter, BOOL value) = 0;
  virtual HRESULT GetBool(D3DXHANDLE parameter, BOOL* value) = 0;
  virtual HRESULT SetInt(D3DXHANDLE parameter, INT value) = 0;
  virtual HRESULT GetInt(D3DXHANDLE parameter, INT* value) = 0;
  virtual HRESULT SetFloat(D3DXHANDLE parameter, FLOAT value) = 0;
  virtual HRESULT GetFloat(D3DXHANDLE parameter, FLOAT* value) = 0;
  virtual HRESULT SetFloatArray(D3DXHANDLE parameter, const FLOAT* values, UINT count) = 0;
  virtual HRESULT GetFloatArray(D3DXHANDLE parameter, FLOAT* values, UINT count) = 0;
  virtual HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector) = 0;
  virtual HRESULT GetVector(D3DXHANDLE parameter, D3DXVECTOR4* vector) = 0;
  virtual HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix) = 0;
  virtual HRESULT GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* matrix) = 0;
  virtual HRESULT SetMatrixArray(D3DXHANDLE parameter, const D3DXMATRIX* matrices, UINT count) = 0;
  virtual HRESULT GetMatrixArray(D3DXHANDLE parameter, D3DXMATRIX* matrices, UINT count) = 0;
  virtual HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) = 0;
  // Adds a reference to the texture returned.
  virtual HRESULT GetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9** texture) = 0;

  virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
  virtual D3DXHANDLE GetCurrentTechnique() = 0;

  // *passes receives the number of passes of the current technique.
  virtual HRESULT Begin(UINT* passes, DWORD flags) = 0;
  virtual HRESULT BeginPass(UINT pass) = 0;
  virtual HRESULT CommitChanges() = 0;
  virtual HRESULT EndPass() = 0;
  virtual HRESULT End() = 0;

  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;

protected:
  ~ID3DXEffect() = default;
};
typedef ID3DXEffect* LPD3DXEFFECT;

// Parses the effect and compiles every pass's shaders. On failure *effect is null and
// *errors (when given) holds the reasons as zero-terminated text; on success *errors is null.
// defines, include and pool are accepted and not used.
HRESULT WINAPI D3DXCreateEffect(IDirect3DDevice9* device, const void* srcData, UINT srcDataLen,
                                const D3DXMACRO* defines, ID3DXInclude* include, DWORD flags, ID3DXEffectPool* pool,
                                ID3DXEffect** effect, ID3DXBuffer** errors);
