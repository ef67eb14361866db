#pragma once
// The mini map (1900), opened by the radar's button or the M key. Its local view shows the
// whole current map as one 485 x 485 picture with the transport pictures, the NPC icons,
// team mates, the hero's path (dots every 20 pixels) and walk target, the hero's arrow and
// the NPC and monster dots with their animated quest marks, beside a list of the map's
// function NPCs and monsters that walks the hero to the chosen one. Its world view shows the
// world picture with nine region buttons; a region button shows that map's picture and NPC
// list without live marks. Pointing at the picture tells coordinates and what lies there; a
// click walks there (Shift: a position link into the chat input). The window also owns the
// position link the radar and the chat insert. In the world view its button 26 opens the world
// transport map (the portal map of dialog id 1920).
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_NPC.h"
#include "d3dx9math.h"

class CRXGraphics_Texture;
class CVLMCommon_Table_Map;

class CVLMClient_GUI_MiniMap : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwSize = 485;  // the picture's shown width and height
  static constexpr DWORD msc_dwTeamEffects = 60;
  static constexpr DWORD msc_dwLinkMax = 511;  // the chat input's longest markup
  static constexpr WORD C_PICTURE = 0, C_LOCAL = 1, C_WORLD = 2, C_ALL = 3, C_FUNCTION = 4, C_MONSTERS = 5,
                        C_LIST = 7, C_WORLD_PICTURE = 8, C_CLOSE = 15, C_CLOSE2 = 16, C_REGION_FIRST = 17,
                        C_REGION_LAST = 25, C_WORLD_TRANSPORT = 26, C_FIRST_ENTRY = 50, C_LAST_ENTRY = 1050;
  static constexpr DWORD msc_dwFilterAll = 3, msc_dwFilterFunction = 4, msc_dwFilterMonsters = 5;

  // An escort cart's mark on the current map: its world point, the sprite of main.tga and
  // the sprite's offset from the point.
  struct CCartMark {
    float x, z;
    DWORD sx, sy, w, h;
    int dx, dy;
  };
  static constexpr DWORD msc_dwCartActivity = 46, msc_dwCartHiddenBuff = 26138001;

  CVLMClient_GUI_MiniMap();
  ~CVLMClient_GUI_MiniMap() override;
  CVLMClient_GUI_MiniMap(const CVLMClient_GUI_MiniMap&) = delete;
  CVLMClient_GUI_MiniMap& operator=(const CVLMClient_GUI_MiniMap&) = delete;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}

  // The map type id of a region button (17-25), 0 for any other control.
  static DWORD RegionMapOf(WORD wControl);
  // The region button of a map type id, 0 for none.
  static WORD RegionButtonOf(DWORD dwMapTypeID);
  // The animated quest mark shared with the radar: the frame of the mark at a time (-1 for
  // none): 1-3 frames 48-55, 4-5 16-23, 6 8-15, 7 0-7, 8 40-47, 9 32-39, 10 24-31, above 10
  // frame 0 only; 0.1 s a frame.
  static int QuestMarkFrame(int nMark, double dTime);
  // Draws that frame of "gui/image/TaskFlag_s.tga" (40 x 40 cells) at (x, y); nothing
  // while the sheet is not loaded.
  static void DrawQuestMark(int nMark, int x, int y, double dTime);
  // Inserts a link to the point (x, z) of the current map into the chat input (the private
  // chat's while it is shown): "map name(x, z)" that walks there when clicked. Refused with
  // the notice "输入框文字长度过长" when the input would grow past 511 characters. The map row
  // of the current map, or null (then nothing is inserted).
  static const CVLMCommon_Table_Map* InsertPosLink(DWORD dwMapTypeID, int x, int z);
  // Whether the other escort carts are shown: the hero takes part in activity 46 and has no
  // buff 26138001.
  static bool ShowsOtherCarts();
  // The escort carts the mini map and the radar mark on the current map: the own guild's
  // when it is on this map, then the others' while they are shown.
  std::vector<CCartMark> CartMarks() const;
  // Sets the own guild's escort cart (map 0: none).
  void SetOwnCart(DWORD dwMapTypeID, float x, float z) {
    m_dwCartMap = dwMapTypeID;
    m_fCartX = x;
    m_fCartZ = z;
  }
  // The link markup of a click id, map, point and display text (the text escaped).
  static std::wstring PosLinkXML(DWORD dwClickID, DWORD dwMapTypeID, int x, int z, const std::wstring& strText);

  // Every map entry: the walk target cleared, the current map's picture, the filter "all".
  void OnEnterMap();
  // The picture of a map type's mini-map row (none: nothing changes); for another map than
  // the current one its NPC placements fill the window's own list.
  void SetMap(DWORD dwMapTypeID);
  // World view: the world picture, the local-view button and the region buttons; local view:
  // the picture, the world-view button and the filters; the NPC list only in the local view
  // of the current map.
  void UpdateLayout();
  // Rebuilds the NPC list when the filter asked for differs from the one built.
  void RefreshNpcList();
  // Walks the hero to the n-th entry of the current map's list (one unit beside it).
  void WalkToEntry(DWORD n);
  // Dots every 20 pixels along a polyline of picture points; the distance left at the end of
  // a segment is carried into the next. The dots' centres are returned (and drawn when
  // bDraw).
  static std::vector<POINT> PathDots(const std::vector<D3DXVECTOR2>& vecLine);
  // Draws the dots of PathDots with the icon sheet's dot (19, 9) 8 x 8 centred on each.
  void DrawPathDots(const std::vector<D3DXVECTOR2>& vecLine);
  // The hero's walk target forgotten (x and z 0).
  static void ClearWalkTarget();
  // The tooltip markup for the picture point (px, py) with world point (x, z).
  std::wstring HoverText(int px, int py, int x, int z);
  // The world point under a screen point, when the view is the current map's local view
  // with known scales and the point lies on the picture.
  bool WorldPointAt(int x, int y, int* pX, int* pZ, int* pPX = nullptr, int* pPY = nullptr);
  // The entries of the shown map: the core's list for the current map, else the window's own.
  const std::vector<CVLMClient_NPC::CMapNPCInfo>& Entries() const { return m_vecEntries; }
  // The core's list of the current map as the window reads it.
  static std::vector<CVLMClient_NPC::CMapNPCInfo> CurrentEntries();
  bool IsCurrentMap() const;

  void Show(int show) override;
  int OnMouseMove(DWORD keys, long position) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  float m_fScaleX = 0.0f, m_fScaleZ = 0.0f;
  CRXGraphics_Texture* m_pIcons = nullptr;
  CRXGraphics_Texture* m_pFlags = nullptr;
  CRXGraphics_Texture* m_pMain = nullptr;
  CVLMClient_GUIEffect m_HeroEffect;
  CVLMClient_GUIEffect m_TeamEffectA[msc_dwTeamEffects];
  CVLMClient_GUIEffect m_TeamEffectB[msc_dwTeamEffects];
  CVLMClient_GUIEffect m_WalkEffect;
  double m_dMarkerTime = 0.0;
  DWORD m_dwFilter = 0, m_dwFilterBuilt = 0;
  DWORD m_bWorldView = 0;
  DWORD m_dwShownMap = 0;
  // The own guild's escort cart (the guild's marker, G2C 692): its map (0 for none) and point.
  DWORD m_dwCartMap = 0;
  float m_fCartX = 0.0f, m_fCartZ = 0.0f;
  // The other escort carts of activity 46 (G2C 707).
  std::vector<D3DXVECTOR3> m_vecOtherCarts;
  static DWORD ms_dwLinkCounter;
  // The shown map's entries when it is not the current map.
  std::vector<CVLMClient_NPC::CMapNPCInfo> m_vecEntries;
  // The list's markup as last set (the tests read it).
  std::wstring m_strListMarkup;
  WORD m_wHovered = 0;

private:
  void DrawLive(int ox, int oy, double dt);
};
