#pragma once
// The radar (1800): the circle in the top-right corner with the current map's radar picture
// around the hero (clipped by a stencil mask), the markers of players, team mates, NPCs,
// the walk target and escort carts, the hero's arrow, the map name with the hero's
// coordinates and the local time. A click inside the circle walks the hero there (or casts
// a waiting ground-target skill, or with Shift inserts a position link into the chat). Its
// buttons zoom (0.5-1.5) and open the mini map, the NPC search, the help, the rankings, the
// mail menu, the automatic-fight settings and the item recovery.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "d3dx9math.h"

class CRXGraphics_Texture;

class CVLMClient_GUI_Radar : public CRXGUI_Dialog {
public:
  static constexpr float msc_fRadius = 66.0f;  // screen pixels of the circle's half-size
  static constexpr float msc_fZoomMin = 0.5f, msc_fZoomMax = 1.5f, msc_fZoomStep = 0.1f;
  static constexpr WORD C_NAME = 0, C_ZOOM_OUT = 1, C_ZOOM_IN = 2, C_MINIMAP = 3, C_NPC_SEARCH = 4, C_HELP = 6,
                        C_RANKINGS = 7, C_MAIL = 8, C_CLOCK = 9, C_AUTO_FIGHT = 13, C_RECOVERY = 14, C_MAP_INFO = 100;
  static constexpr DWORD msc_dwInfoText = 3601, msc_dwInfoListedText = 3602, msc_dwInfoFlagText = 3603;

  // Where the picture's square starts and where the hero is drawn on screen.
  struct CView {
    float fLeft = 0.0f, fTop = 0.0f;
    float fHeroX = 0.0f, fHeroY = 0.0f;
  };

  CVLMClient_GUI_Radar();
  ~CVLMClient_GUI_Radar() override;
  CVLMClient_GUI_Radar(const CVLMClient_GUI_Radar&) = delete;
  CVLMClient_GUI_Radar& operator=(const CVLMClient_GUI_Radar&) = delete;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}

  // Every map entry: the picture of the current map's radar row (none: a box, no picture).
  void OnEnterMap();
  // The map name is written again on the next Draw.
  void Invalidate() { m_bNameRefresh = 1; }
  void SetNewMail(bool bOn);
  void ShowMailImage();
  void HideMailImage();
  void FlashHelpButton(int bOn);
  void SetNameWarning(bool bOn);
  void ShowRecoveryButton(bool bOn);

  // The square of half-size 66 / zoom around the hero's picture point (tx, ty) in a picture
  // of w x h pixels, pushed inside the picture; the hero point leaves the centre by as much.
  static CView ViewOf(float tx, float ty, float fZoom, float w, float h, float cx, float cy);
  // The zoom after one step (+1 in, -1 out), held to 0.5-1.5.
  static float Zoomed(float fZoom, int nStep);
  // The map-name markup for the current map, the hero at (x, z); starts or stops the name
  // warning as the map asks.
  std::wstring NameText(float x, float z);
  static std::wstring ClockText(int nHour, int nMinute);
  // Whether the screen point lies inside the circle and outside the NPC search button.
  bool HitTest(int x, int y);
  // The world point (x, z) under a screen point, with the hero at world (hx, hz).
  bool WorldPointAt(int x, int y, float hx, float hz, float* pX, float* pZ) const;
  // The hero's walk target counts while its x or z is not 0.
  // The map-information tip: 3601, or for a map of the configuration's list (with its map
  // row) 3602, 3603 when the map flag is 1. The list is asked through ms_pfnListedMap (none:
  // no map is listed).
  static DWORD InfoTextOf(bool bListed, BYTE byFlag);
  static bool IsListedMap(DWORD dwMapID);
  static bool (*ms_pfnListedMap)(DWORD dwMapID);
  static bool HasWalkTarget(const D3DXVECTOR3& v) { return v.x != 0.0f || v.z != 0.0f; }

  int OnLButtonDown(DWORD keys, long position) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;
  void SetSize(DWORD oldW, DWORD oldH, DWORD newW, DWORD newH) override;

  int m_bNameRefresh = 1;
  float m_fCentreX = 693.0f, m_fCentreY = 80.0f;
  float m_fHeroX = 693.0f, m_fHeroY = 80.0f;
  float m_fZoom = 1.0f;
  D3DXVECTOR3 m_vClickPos{0.0f, 0.0f, 0.0f};
  CRXGraphics_Texture* m_pIcons = nullptr;
  CRXGraphics_Texture* m_pMain = nullptr;
  CRXGraphics_Texture* m_pPicture = nullptr;
  CRXGraphics_Texture* m_pAlpha = nullptr;
  CRXGraphics_Texture* m_pFrame = nullptr;
  CVLMClient_GUIEffect m_WalkEffect;
  CVLMClient_GUIEffect m_HelpEffect, m_NameEffect, m_MailEffect;
  int m_bMailImageShown = 0;
  int m_bHelpFlash = 0;
  int m_bNameWarning = 0;
  double m_dMailStep = 0.0;
  double m_dMarkerTime = 0.0;
  double m_dClockStep = 0.0;
  D3DXVECTOR3 m_vNamedPos{0.0f, 0.0f, 0.0f};
  WORD m_wHovered = 0xFFFF;
  // The picture's size in pixels (0 until it has loaded).
  float m_fPictureW = 0.0f, m_fPictureH = 0.0f;

private:
  void ReleasePicture();
  void DrawMarkers(float tx, float ty, float r, float sx, float sy);
};
