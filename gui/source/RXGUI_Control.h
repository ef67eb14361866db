#pragma once
// The base of every GUI element: type code, owner window, id, parent dialog, position,
// hit rectangle (m_rcClip), texture and its cells, alpha, rotation, filter, visibility and
// hover focus; the lazy texture load; hover events; and the command events.
//
// Command events are WM_COMMAND messages posted (never sent) to the owner window, only when
// it is not 0: wParam = MAKEWPARAM(parent dialog id or 0, control id), lParam =
// MAKELPARAM(detail, event code). The mouse detail ("keys") is 1 when the MK_CONTROL bit is
// set, else 2 when the MK_SHIFT bit is set, else 0: bits are tested, since a real press
// also carries the button's own bit.
//
// Positions of controls pushed into a dialog are relative to it between dispatches; the
// dialog makes them absolute (through SetPos) for each mouse call and each draw.
// Game (window) thread only.
#include <windows.h>

#include <string>

#include "RXGUI_TextureCache.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Vector.h"

// Edge and position arithmetic of controls: rectangles and offsets may come from markup or
// scripts with any int value, so sums and spans are made in 64 bits and held to the LONG
// range (a span to the DWORD range) instead of overflowing.
inline LONG RXGUI_ClampLong(long long v) {
  return v < -2147483647LL - 1 ? -2147483647 - 1 : v > 2147483647LL ? 2147483647 : static_cast<LONG>(v);
}
// right - left + 1: the span of two inclusive edges, held to the LONG range.
inline LONG RXGUI_Span(LONG from, LONG to) { return RXGUI_ClampLong(static_cast<long long>(to) - from + 1); }
// The same span as a DWORD: a negative span wraps as its 32-bit value, a larger one than
// 0xFFFFFFFF stays there.
inline DWORD RXGUI_SpanDword(LONG from, LONG to) {
  const long long span = static_cast<long long>(to) - from + 1;
  return span > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(span);
}

class CRXGraphics_Texture;
class CRXGUI_Dialog;

// A control's id: read as a WORD anywhere, written only by the control (SetID, the Create
// calls, copying). Every write is counted, process-wide, so that a dialog's index of its
// controls by id knows when an id may have changed.
class CRXGUI_ControlID {
public:
  CRXGUI_ControlID() : m_w(0) {}
  CRXGUI_ControlID(const CRXGUI_ControlID& other) : m_w(other.m_w) {}
  CRXGUI_ControlID& operator=(const CRXGUI_ControlID&) = delete;
  operator WORD() const { return m_w; }
  // How many ids were written so far.
  static unsigned long long Writes() { return ms_qwWrites; }

private:
  friend class CRXGUI_Control;
  void Set(WORD w) {
    m_w = w;
    ++ms_qwWrites;
  }
  WORD m_w;
  static unsigned long long ms_qwWrites;
};

class CRXGUI_Control {
public:
  // Event codes (high word of lParam).
  enum EVENT : WORD {
    EVENT_FOCUS = 1001,
    EVENT_KILLFOCUS = 1002,
    EVENT_BUTTON_CLICK = 1101,
    EVENT_BUTTON_DRAG = 1102,
    EVENT_BUTTON_DROP = 1103,
    EVENT_DBUTTON_RCLICK = 1201,
    EVENT_DBUTTON_DBCLICK = 1202,
    EVENT_CHECK_LDOWN = 1301,
    EVENT_CHECK_DBCLICK = 1302,
    EVENT_CHECK_RDOWN = 1303,
    EVENT_LINK = 1501,
    EVENT_EDIT_ENTER = 1601,
    EVENT_EDIT_ESC = 1602,
    EVENT_EDIT_CHANGE = 1603,
    EVENT_EDIT_ACCEPT = 1604,
    EVENT_EDIT_UNACCEPT = 1605,
    EVENT_SLIDER_SET = 1701,
    EVENT_DIALOG_LDOWN = 1801,
    EVENT_DIALOG_RDOWN = 1802,
    EVENT_DIALOG_OUTSIDE = 1803,
    EVENT_SCROLL_UP = 1901,
    EVENT_SCROLL_DOWN = 1902,
  };
  // The largest number of cells.
  static constexpr DWORD msc_dwSubMax = 255;

  CRXGUI_Control();
  CRXGUI_Control(const CRXGUI_Control& other);
  CRXGUI_Control& operator=(const CRXGUI_Control& other);

  // ---- virtual operations, in this order ----
  // Sets the parent dialog.
  virtual void OnPush(CRXGUI_Dialog* pDialog);
  // Release, then the cells and the path are freed.
  virtual ~CRXGUI_Control();
  // Stores the path (when not null), the id and the owner window; loads nothing. 1.
  virtual int Create(const char* texture, WORD id, DWORD wnd);
  // Clears the path, then ReleaseTexture.
  virtual void Release();
  // Gives the texture back to the resource manager.
  virtual void ReleaseTexture();
  virtual void SetPos(int x, int y);
  // Hiding first calls KillFocus.
  virtual void Show(int show);
  // Hover enter: posts 1001 once per transition.
  virtual void SetFocus();
  // Hover leave: posts 1002 once per transition.
  virtual void KillFocus();
  virtual void SetClip(int left, int top, DWORD right, DWORD bottom);
  // Largest cell width / height; 0 without cells.
  virtual DWORD Width();
  virtual DWORD Height();
  // Hover tracking: 1 when the point is inside and the control visible and not transparent.
  virtual int OnMouseMove(DWORD keys, long position);
  virtual int OnLButtonDown(DWORD keys, long position);
  virtual int OnLButtonUp(DWORD keys, long position);
  virtual int OnLButtonDBClick(DWORD keys, long position);
  virtual int OnRButtonDown(DWORD keys, long position);
  virtual int OnRButtonUp(DWORD keys, long position);
  virtual void OnChar(DWORD character, long data);
  virtual int OnKeyDown(DWORD key, long data);
  virtual int OnKeyUp(DWORD key, long data);
  virtual int OnCommand(DWORD wParam, long lParam);
  // The debug outline only (magenta, half transparent) when debug is set.
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache);
  // Lazy texture load while visible (and the parent visible).
  virtual void Process(double frameSeconds);

  // ---- exported operations ----
  void SetWnd(DWORD wnd) { m_dwWnd = wnd; }
  void SetID(WORD id) { m_wID.Set(id); }
  void SetAlpha(BYTE alpha) { m_byAlpha = alpha; }
  void SetRadian(float radian) { m_fRadian = radian; }
  void SetFilter(CRXGraphics_SpriteMgr::FILTER filter) { m_eFilter = filter; }
  void SetTrans(int trans) { m_bTrans = trans; }
  void SetCanDrag(int canDrag) { m_bCanDrag = canDrag; }
  // A new reference from the resource manager for the path; nothing for null. Neither
  // releases the texture held before nor changes m_strTexture.
  void SetTexture(const char* path);
  // Cuts the area into count equal cells side by side (horizontal) or stacked.
  void SetSub(DWORD count, RECT* area, int horizontal);
  // Stores cell index, growing the cell list when needed; nothing for null.
  void SetOneSub(DWORD index, RECT* rect);
  // Cell index, or null.
  RECT* Sub(DWORD index);
  // 1 when the rect is not null, not all zero, right >= left and bottom >= top.
  static int RectCanDraw(RECT* rect);
  // Keeps the centre at the same relative place of a resized screen.
  void SetPosByScale(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight);

  // ---- helpers of the control classes ----
  // Whether the point lies in the hit rectangle (right and bottom exclusive).
  bool HitTest(int x, int y) const;
  bool HitTest(long position) const;
  // The point of a mouse message's lParam.
  static int PosX(long position) { return static_cast<short>(LOWORD(position)); }
  static int PosY(long position) { return static_cast<short>(HIWORD(position)); }
  // The mouse detail of the key flags.
  static WORD KeyDetail(DWORD keys);
  // Posts an event of this control: wParam (parent dialog id or 0, control id).
  void PostEvent(WORD code, WORD detail = 0);
  // Plays a one-shot wave sound through the sound manager of the parent dialog's chain;
  // nothing when the dialog is in no chain.
  void PlayWave(const std::wstring& path);
  // Posts WM_COMMAND with the given words to the owner window, when there is one.
  void PostCommand(WORD wLow, WORD wHigh, WORD detail, WORD code);

  DWORD m_dwType;
  std::string m_strTexture;
  CRXGraphics_Texture* m_pTexture;
  DWORD m_dwWnd;
  CRXGUI_ControlID m_wID;
  CRXGUI_Dialog* m_pDialog;
  int m_nX;
  int m_nY;
  RECT m_rcClip;
  int m_bShow;
  int m_bFocus;
  CRXKernel_Vector<RECT> m_vSub;
  int m_bTrans;
  int m_bCanDrag;
  BYTE m_byAlpha;
  CRXGraphics_SpriteMgr::FILTER m_eFilter;
  float m_fRadian;

private:
  void CopyFrom(const CRXGUI_Control& other);
};
