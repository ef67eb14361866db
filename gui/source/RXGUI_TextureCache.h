#pragma once
// The GUI texture cache: an extra reference to every texture drawn recently, so that a
// dialog hidden (its controls' textures released) and shown again soon draws at once.
//
// The host owns a CRXGUI_TextureCache::MAP (texture name -> entry) and, once a frame:
// clears every entry's used flag (BeginFrame), draws its chains passing the map (or null
// when its idle limit is 0), then sweeps (EndFrame): every entry ages by the frame's
// seconds unless drawn, and entries idle for longer than the limit are deleted, returning
// their reference. Controls call CheckTextureCache right after drawing a texture.
// Game thread only.
#include <map>
#include <string>

class CRXGraphics_Texture;

class CRXGUI_TextureCache {
public:
  // Texture name (CRXGraphics_Texture::m_Name) -> entry; the last argument of every
  // control's Draw, possibly null.
  typedef std::map<std::wstring, CRXGUI_TextureCache*> MAP;

  CRXGUI_TextureCache();
  // Release.
  virtual ~CRXGUI_TextureCache();
  // Copies the three members; the reference is not taken again.
  CRXGUI_TextureCache(const CRXGUI_TextureCache&) = default;
  CRXGUI_TextureCache& operator=(const CRXGUI_TextureCache&) = default;

  // A new reference to the same texture from the resource manager; used set. 0 for null.
  int Create(CRXGraphics_Texture* pTexture);
  // Gives the reference back to the resource manager.
  void Release();
  // idle becomes 0 when used is set, else grows by the frame's seconds.
  void Process(double frameSeconds);

  // Marks a drawn texture: nothing for a null map or texture or one not loaded; otherwise
  // the entry of its name gets its used flag, or is created.
  static void CheckTextureCache(MAP* pMap, CRXGraphics_Texture* pTexture);

  // The host's frame protocol around drawing its chains.
  static void BeginFrame(MAP* pMap);
  // Ages every entry and deletes those idle for longer than limitSeconds.
  static void EndFrame(MAP* pMap, double frameSeconds, unsigned limitSeconds);
  // Deletes every entry (the host's shutdown).
  static void Clear(MAP* pMap);

  CRXGraphics_Texture* m_pTexture;
  int m_bUsed;
  double m_dIdle;
};
