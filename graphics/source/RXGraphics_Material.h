#pragma once
// How a piece of geometry is shaded: the effect that draws it, the textures of its slots
// (a slot may change texture as the frame runs), a colour over frames, a colour over a
// particle's life, a UV scroll and step, and sprite-sheet tiling. Stand-alone materials are
// XML files loaded through the resource manager (NewMaterial); the parts of a model file
// carry theirs as a binary block (LoadEx / SaveEx).
//
// The material only describes: whoever loads it attaches m_pFx and m_Textures from the
// names it holds (through the resource manager, on the game thread), and Release gives them
// back to the manager. Active binds the textures and sets "g_Texture%d", "g_UVTrans" and
// "g_Color" on the effect just before a pass is drawn.
//
// XML form: a root element of any name whose first attribute is "fx"; children "texture"
// (one per slot, keys of "frame" and UTF-8 "value"), "draw", "color", "timecolor", "uvstep"
// (keys), "uvtrans", "uvrotate" (a "value" of their own), "tile" (a "value" of its own,
// then keys). Names compare without regard to case; anything else stops the parse there.
//
// Binary block (little-endian; a wide string is a u32 count of UTF-16 units, then the
// units; a track is a u32 key count, then (f32 frame, value) entries):
//   mode 0 and 2: fx name; u32 slot count, per slot f32 0.0 and the first key's name; draw
//   (i32), colour and time colour (4 x f32), m_UVTrans (2 x f32), m_UVRotate (f32), UV step
//   (2 x f32), m_TileX and m_TileY (2 x i32), tile (u32);
//   mode 1: no fx name; u32 byte count + UTF-8 of slot 0's first name; draw, colour, time
//   colour, m_UVTrans, tiles, tile track (no m_UVRotate, no UV step).
// LoadEx reads modes 0 and 2; every count is checked against the bytes that remain.
//
// Not copied: Clone duplicates the description.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "RXGraphics_Track.h"
#include "RXKernel_Vector.h"

class CRXKernel_AsynFile;
class CRXGraphics_Fx;

class CRXGraphics_Material {
public:
  typedef boost::function<void(CRXGraphics_Material*)> Callback;

  CRXGraphics_Material();
  // Release, then the members.
  virtual ~CRXGraphics_Material();
  CRXGraphics_Material(const CRXGraphics_Material&) = delete;
  CRXGraphics_Material& operator=(const CRXGraphics_Material&) = delete;

  // Starts the asynchronous read of the XML file (zero-terminated text).
  void Load(const wchar_t* path, const Callback& onThread, const Callback& onProcess);
  // Loader thread: parses the XML unless the read failed.
  void Callback_Thread(CRXKernel_AsynFile* pFile);
  // Game thread: unless the read failed, onProcess and m_Loaded 1; the request is gone.
  void Callback_Process(CRXKernel_AsynFile* pFile);
  // Reads the binary block at the file's read position and sets m_Loaded. 1 when the whole
  // block was there; 0 when it ended early or a count claimed more than the bytes that
  // remain (what was read before stays; the position moves to the end of the file).
  int LoadEx(CRXKernel_AsynFile* pFile);
  // Writes the XML form; 1 when the file was written.
  int Save(const wchar_t* path);
  // Appends the binary block in mode 0, 1 or 2.
  void SaveEx(FILE* pFile, unsigned long mode);
  // Binds the textures and sets the effect's parameters for pass `pass` at `frame`.
  // m_pFx must be attached and compiled; a pass beyond its passes binds device stages.
  void Active(float frame, unsigned long pass);
  // 1 when every texture of every key of every slot is loaded (cached once true).
  int IsAllTexturesLoaded();
  // A new material (kernel allocator) with a copy of the description only.
  CRXGraphics_Material* Clone();
  // The members Clone copies are equal.
  bool operator==(const CRXGraphics_Material& other) const;
  // Back to empty; the effect and textures go back to the resource manager. m_UVTrans,
  // m_UVRotate and the tile counts keep their values.
  void Release();

  // Parses XML text (zero-terminated) into the description; 1 when it ran to the end
  // (then m_ThreadCallback has run), 0 when it stopped.
  int ParseXML(const char* pText);

  CRXKernel_AsynFile* m_pAsynFile;
  int m_Loaded;
  Callback m_ThreadCallback;
  Callback m_ProcessCallback;
  std::wstring m_FxName;
  CRXKernel_Vector<CRXGraphics_Track<std::wstring>> m_TextureNames;
  CRXGraphics_Track<int> m_DrawTrack;
  CRXGraphics_Track<D3DXCOLOR> m_ColorTrack;
  CRXGraphics_Track<D3DXCOLOR> m_TimeColorTrack;
  D3DXVECTOR2 m_UVTrans;
  float m_UVRotate;
  CRXGraphics_Track<D3DXVECTOR2> m_UVStepTrack;
  int m_TileX;
  int m_TileY;
  CRXGraphics_Track<unsigned long> m_TileTrack;
  std::wstring m_FileName;
  CRXGraphics_Fx* m_pFx;
  // Values are CRXGraphics_Texture pointers held as references through the manager.
  CRXKernel_Vector<CRXGraphics_Track<unsigned long>> m_Textures;
  int m_AllTexturesLoaded;
  int m_Trace;
  DWORD m_TraceCount;
  // Per slot: the frame and the texture value of the slot's first key, taken once.
  std::vector<const float*> m_TraceKeys;
  std::vector<const unsigned long*> m_TraceValues;
  std::wstring m_TraceText[2];
};
