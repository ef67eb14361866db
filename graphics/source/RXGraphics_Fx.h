#pragma once
// One shader effect: an effect file compiled with D3DX and the vertex format its vertex
// shader expects. An effect is known by a name without extension; its files are the name
// plus ".define" (the vertex format, XML) and plus ".hlsl" (the effect).
//
// The description's root element has any name; its first attribute is "mode" = "single"
// (one stream, offsets summed, a flexible vertex format in m_FVF) or "multi" (streams and
// offsets given, a vertex declaration in m_pDecl). Each child is one vertex element whose
// attributes are taken by position: "multi" stream, offset, keyword; "single" keyword. The
// keyword "uv" is followed by an attribute "index". Keywords (no case distinction): pos,
// blendweight, blendindex, normal, color, uv. Errors show "异步加载 n" in the kernel's box.
//
// Loading, through the resource manager: stage 0 reads and parses the description on the
// loader thread and makes the declaration on the game thread, stage 1 reads the effect on
// the loader thread and compiles it on the game thread; the technique "Main" is required.
// A missing or broken effect stays unloaded for good (the manager keeps it cached).
//
// Device loss: the resource manager calls OnLostDevice / OnResetDevice of m_pEffect; the
// vertex declaration survives a reset. Copies share the Direct3D objects without a
// reference: only one of them may release them.
#include <windows.h>

#include <d3d9.h>
#include <d3dx9effect.h>

#include <set>
#include <string>

#include <boost/function.hpp>

#include "RXKernel_Vector.h"

class CRXKernel_AsynFile;

class CRXGraphics_Fx {
public:
  typedef boost::function<void(CRXGraphics_Fx*)> Callback;

  // Vertex attribute ids in m_Attributes.
  enum ATTRIBUTE : int {
    ATTRIBUTE_POS = 0,
    ATTRIBUTE_BLENDWEIGHT = 1,
    ATTRIBUTE_BLENDINDEX = 2,
    ATTRIBUTE_COLOR = 4,
    ATTRIBUTE_UV0 = 5,  // + texture-coordinate index
  };

  CRXGraphics_Fx();
  // Release.
  virtual ~CRXGraphics_Fx();
  CRXGraphics_Fx(const CRXGraphics_Fx& other);
  CRXGraphics_Fx& operator=(const CRXGraphics_Fx& other);

  // Starts loading: with description nonzero from name + ".define" (stage 0), otherwise
  // from name + ".hlsl" (stage 1). Always 1.
  int Load(const std::wstring& name, int description, const Callback& onThread, const Callback& onProcess);
  // Sets the vertex format on the device, then begins the effect (flags 0: the effect
  // saves the device state and restores it at End). The number of passes; 0 when the
  // effect is not compiled.
  DWORD Begin();
  void End();
  // Back to empty: the pending request closed, the Direct3D objects released.
  void Release();

  // Loader-thread and game-thread handlers; stage 0 the description, 1 the effect.
  void Callback_Thread(CRXKernel_AsynFile* pFile, DWORD stage);
  void Callback_Process(CRXKernel_AsynFile* pFile, DWORD stage);

  // Parses a description (zero-terminated XML) into m_Elements, m_Attributes and m_FVF,
  // replacing what they held; the element list always ends with the end marker. 1, or 0
  // after one of the errors (shown in the kernel's box).
  int ParseDefine(const char* pText);

  CRXKernel_AsynFile* m_pAsynFile;
  int m_Loaded;
  Callback m_ThreadCallback;
  Callback m_ProcessCallback;
  CRXKernel_Vector<D3DVERTEXELEMENT9> m_Elements;
  std::set<int> m_Attributes;
  IDirect3DVertexDeclaration9* m_pDecl;
  DWORD m_FVF;
  ID3DXEffect* m_pEffect;
  // The pixel-shader function of every pass of technique 0 (null: no pixel shader).
  CRXKernel_Vector<const DWORD*> m_PassShaders;
  std::wstring m_Name;

private:
  void Open(const std::wstring& path, DWORD stage);
  void CopyFrom(const CRXGraphics_Fx& other);
};
