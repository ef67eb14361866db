#pragma once
// Floating combat text: numbers, gains and a few word sprites rising over the actors'
// heads, cut from one texture ("gui/FlyFont/BigNumber.tga"). Entries are queued per actor
// (owner id, owner type id); entries of one actor created less than 0.33 s apart are
// staggered so that they appear one after another; each entry then runs the phases pop
// (0.25 s, scale 1.4), shrink and rise (0.15 s), rise (0.5 s), rise and fade (1.0 s) and
// is freed.
//
// Texture: four rows of twelve 35 x 45 glyphs (rows at y = 45, 92, 140, 188; glyph k at
// x = 35 k shows digit k, k = 10 the prefix sign); the word sprites of the types lie above
// and to the right (see the type table in the source).
// Window thread only.
#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include <d3dx9math.h>

#include "RXKernel_List.h"

class CRXGraphics_Texture;
class CVLMClient_Core_Animal;

// One queued text.
class CVLMClient_FlyFont : public CRXKernel_List_Node<CVLMClient_FlyFont> {
public:
  CVLMClient_FlyFont();

  int m_nOwnerID;         // -1 and -2: the two fighters of the challenge scene
  DWORD m_nOwnerType;
  int m_nValue;
  std::vector<int> m_Glyphs;  // most significant digit first; 10 the prefix sign
  D3DXVECTOR3 m_vPos;     // world point above the actor
  float m_fScreenX;
  float m_fScreenY;
  double m_dTime;         // seconds in the current phase
  double m_dDelay;        // seconds to wait before it shows
  double m_dCreated;      // the clock when it was added
  DWORD m_nType;
  DWORD m_nState;         // 0 queued, 1 waiting, 2 pop, 3 shrink, 4 rise, 5 fade, 6 done
  float m_fScale;
};

class CVLMClient_FlyFontEffectMgr {
public:
  typedef std::pair<int, DWORD> KEY;  // (owner id, owner type id)
  typedef std::map<KEY, CRXKernel_List<CVLMClient_FlyFont>> MAP;

  static constexpr const wchar_t* msc_pszTexture = L"gui/FlyFont/BigNumber.tga";
  static constexpr double msc_dStagger = 0.33;       // seconds between entries of one actor
  static constexpr DWORD msc_dwPendingMax = 20;      // more pending entries start at once
  static constexpr float msc_fRise = 80.0f;          // pixels a second
  static constexpr double msc_dPhase[4] = {0.25, 0.15, 0.5, 1.0};  // states 2 to 5

  CVLMClient_FlyFontEffectMgr();
  // Deletes the texture, then Clear.
  virtual ~CVLMClient_FlyFontEffectMgr();
  CVLMClient_FlyFontEffectMgr(const CVLMClient_FlyFontEffectMgr&) = delete;
  CVLMClient_FlyFontEffectMgr& operator=(const CVLMClient_FlyFontEffectMgr&) = delete;

  // Loads the texture and builds the 48 glyph rectangles; 1.
  int Init();
  // Queues an entry of a type over an owner (types 0, 1, 4 to 8 and 10 to 16; in the
  // challenge scene only the owners -1 and -2).
  void Add(int nOwnerID, DWORD nOwnerType, int nValue, DWORD nType);
  // Steps and draws every entry and frees the finished ones; nothing at all while the
  // game object's GUI draw switch is off.
  void Draw(double dt);
  // Frees every entry and empties both maps.
  void Clear();
  // Gives the texture back and clears, as the destructor does: the game object's shutdown,
  // while the graphics manager still runs.
  void Release();

  // The type's look: digit row (-1 none), header sprite (w 0: none), header y offset and
  // the gap after it. Types beyond 16 have no look.
  struct CLook {
    int nRow;
    int nX, nY, nW, nH;
    int nHeaderDY;
    int nGap;
  };
  static const CLook* Look(DWORD nType);
  // The owner of an entry: the challenge fighters for -1 and -2, else the registries.
  static CVLMClient_Core_Animal* FindOwner(int nOwnerID, DWORD nOwnerType);
  // The lookup the manager uses (FindOwner; tests set their own).
  static CVLMClient_Core_Animal* (*ms_pfnFindOwner)(int nOwnerID, DWORD nOwnerType);
  // The clock entries are stamped with (the kernel timer's seconds; tests set their own).
  static double (*ms_pfnClock)();

  CRXGraphics_Texture* m_pTexture;
  std::vector<RECT> m_Glyphs;  // 48 rectangles, row by row
  double m_dNextDelay;  // the next entry's delay, then 0
  int m_bCrit;          // one-shot: the next type 0 or 1 becomes 2 or 3
  int m_bCrit8;         // one-shot: the next type 8 becomes 9
  MAP m_HitFonts;       // types 0 to 6
  MAP m_GainFonts;      // types 7 to 16

private:
  void ProcessList(CRXKernel_List<CVLMClient_FlyFont>& list, double dt);
  void Step(CVLMClient_FlyFont* pFont, double dt);
  void Place(CVLMClient_FlyFont* pFont);
  void DrawFont(const CVLMClient_FlyFont* pFont);
  static void FreeList(CRXKernel_List<CVLMClient_FlyFont>& list);
};
