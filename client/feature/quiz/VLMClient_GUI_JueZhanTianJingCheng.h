#pragma once
// The decisive-battle window (9932, "gui/script/JueZhanTianJingCheng.lua"): the three
// winners of the battle for the capital as turning figures in their equipment, each with
// the player's and the guild's name; a place without a winner shows a placeholder NPC. The
// first opening asks the server (C2G 231); its answer G2C 293 (read by ReadWinners) fills
// the window. The script places the three figures ("SetModalViews"). While its background
// (control 100) is still loading, nothing is drawn; the info button's hover shows a text tip
// with an item icon in the item tip window. Window thread only.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "RXGUI_Dialog.h"
#include "RXNetwork_Parser_Msg.h"

class CRXGraphics_Texture;
class CVLMClient_GUIEffect;
class CVLMClient_Modal;
class CVLMClient_NPC;
class CVLMClient_Core_Animal;

class CVLMClient_GUI_JueZhanTianJingCheng : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwPlaces = 3;
  static constexpr DWORD msc_dwEquips = 5;
  static constexpr DWORD msc_dwNameUnits = 14;
  static constexpr DWORD msc_dwFirstPlaceholder = 202994;
  static constexpr DWORD msc_dwOtherPlaceholder = 202160;
  static constexpr WORD msc_wBackground = 100;
  // The item resource whose icon the info button's tip shows.
  static constexpr DWORD msc_dwTipIconRes = 3470;

  // The winners' record. G2C 293: u8 count (0-3) at 4, then per place in order: u32 actor
  // id (0 no winner), u32 type id, u8 level value 1, u8 level value 2, the name and the
  // guild name (each a u8 count of at most 14 UTF-16 units, then the units), five
  // equipment entries (u32 item type id, 0 none; u8 level). Places past the count have no
  // winner.
  struct CWinner {
    DWORD dwActorID = 0;
    DWORD dwTypeID = 0;
    BYTE byLevel1 = 0;
    BYTE byLevel2 = 0;
    std::wstring strName;
    std::wstring strGuild;
    DWORD dwEquipType[msc_dwEquips] = {};
    BYTE byEquipLevel[msc_dwEquips] = {};
  };
  struct CWinners {
    CWinner places[msc_dwPlaces];
  };
  // False (the record untouched) for another type, a count above 3, a name longer than
  // its room or a field past the message's end.
  static bool ReadWinners(const CRXNetwork_Parser_Msg* pMsg, CWinners& rec);
  // The worn slot of an item sub-sort (3, 8, 10, 11; 14 the fashion), -1 for others.
  static int EquipSlotOf(DWORD dwSubSort);

  struct CView {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    float fScale = 1.0f;
  };

  CVLMClient_GUI_JueZhanTianJingCheng();
  ~CVLMClient_GUI_JueZhanTianJingCheng() override;

  int IsShow() const { return m_bShow; }
  // The award bar's icon: shown once loaded, else the winners are asked for.
  void Open();
  void ShowWinners(const CWinners& rec);
  // Frees the six figures (the record's next arrival makes them again).
  void FreeFigures();
  // The script's viewports; an index above 2 changes nothing.
  void SetModalViews(int nIndex, int x, int y, int w, int h, float fScale);

  // Whether a texture is still on its way in (an asynchronous load running); a texture
  // whose file is missing or bad counts as done, so the window is not kept from drawing.
  static bool IsLoading(const CRXGraphics_Texture* pTexture);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wHovered;
  int m_bLoaded;
  CVLMClient_Modal* m_pWinners[msc_dwPlaces];
  CVLMClient_NPC* m_pPlaceholders[msc_dwPlaces];
  CView m_Views[msc_dwPlaces];
  std::unique_ptr<CVLMClient_GUIEffect> m_pInfoEffect;
  std::unique_ptr<CVLMClient_GUIEffect> m_pWindowEffect;
  // The last markup each text control was given.
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void FreePlace(DWORD dwPlace);
  void SetText(WORD wID, const std::wstring& strMarkup);
  void RenderFigure(CVLMClient_Core_Animal* pFigure, const CView& view, double dt);
  // Draws one of the window's controls again, over the figures.
  void DrawOnTop(CRXGUI_Control* pControl, double dt, int debug, CRXGUI_TextureCache::MAP* pCache);
};
