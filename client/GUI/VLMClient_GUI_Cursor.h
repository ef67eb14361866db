#pragma once
// The mouse cursor of the game and the drag icon. The cursor has one mode at a time (0
// normal, 1 split, 2 to 5 world hover: pick up, attack, talk, collect, 6 repair, 7 and 8
// picture drag, 9 teleport, 10 and 11 colour wash, 101 point-target skill), each with its
// cursor loaded once from gui/cursor; the modes 1, 6, 9 and 101 are kept unless forced.
// The drag icon follows the mouse while an item, skill, soul, spirit, meridian or fate star
// is dragged or picked, with the frame bars of a meridian, a text label and the effect of
// a fate star. While an icon shows, the system cursor is hidden (not for the soul icon);
// showing and hiding are kept in a visible flag, so repeated drags never stack hides.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_TextureCache.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_Cursor {
public:
  // The record of a dragged meridian: its id and its four state values.
  struct CJingMai {
    BYTE byID;
    BYTE byState[4];
  };
  // The record of a dragged spirit: its resource id.
  struct CFengLing {
    WORD wResID;
  };
  // The record of a dragged fate star: its type id.
  struct CMingGe {
    DWORD dwTypeID;
  };
  // The cursor files by mode, in the order they are loaded.
  struct CFile {
    BYTE byMode;
    const wchar_t* pszPath;
  };
  static const CFile msc_Files[13];

  // Loads the thirteen cursors (a file that cannot be loaded leaves a null handle) and makes
  // the four hidden frame bars.
  CVLMClient_GUI_Cursor();
  virtual ~CVLMClient_GUI_Cursor();
  CVLMClient_GUI_Cursor(const CVLMClient_GUI_Cursor&) = delete;
  CVLMClient_GUI_Cursor& operator=(const CVLMClient_GUI_Cursor&) = delete;

  // Without force nothing happens while the mode is 1, 6, 9 or 101; otherwise the mode is
  // stored and applied.
  void SetMode(int nMode, int bForce);
  int GetMode() const { return m_nMode; }
  // Sets the cursor of the mode (WM_SETCURSOR); nothing while the right button turns the
  // camera. Always 0.
  int ApplyCursor();
  // Draws the drag icon and its companions at the mouse.
  void Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache);

  // The drag icons; each clears the one before, a null source only clears.
  void SetDragIcon(CRXGUI_ImageList* pSource, DWORD dwItemTypeID);
  void SetDragSoulIcon(BYTE bySoulID);
  void SetDragFengLingIcon(const CFengLing* pSpirit);
  void SetDragJingMaiIcon(const CJingMai* pMeridian);
  void SetDragMingGeIcon(const CMingGe* pStar);
  // Whether a drag icon's picture (or a fate star's effect) shows.
  int HasDragIcon() const { return m_DragIcon.m_bShow != 0 || m_Effect.m_bPlaying != 0; }
  // Whether this holder has the system cursor shown.
  int IsSystemCursorShown() const { return m_bSystemCursorShown; }

  // ---- members, in declaration order ----
  CRXGUI_ImageList m_DragIcon;
  CRXGUI_ImageList m_FrameBar[4];
  CVLMClient_GUIEffect m_Effect;
  CRXGUI_Cooking m_Label;
  std::map<BYTE, HCURSOR> m_Cursors;
  int m_nMode;
  // The markup the label was given last (meridian and fate-star icons).
  std::wstring m_strLabelXML;
  // The system cursor as this holder last set it (1 shown).
  int m_bSystemCursorShown;

private:
  // Clears the icon before each drag-icon operation; bShowCursor: the system cursor shows
  // (no source), hides (a source), or -1: left as it is.
  void Clear(int bShowCursor);
  void ShowSystemCursor(int bShow);
  // The drag icon made from a picture: size of a frame, size drawn, first frame.
  void MakeIcon(const char* pszPath, DWORD dwFrameW, DWORD dwFrameH, DWORD dwDestW, DWORD dwDestH, DWORD dwFirst);
};
