#pragma once
// The part of the dialog framework the updater is written against: points and rectangles,
// a window object over a window of the window layer, dialogs run modally or modeless, and
// the application object.
//
// Message handlers are virtual functions (this framework has no message maps): a class
// overrides the handlers it needs and calls the base class's for the default handling.
// What the framework does by default:
//   - a dialog's window is a popup of the dialog's template style, made by DoModal or
//     Create; OnInitDialog runs once it exists (before it shows, for a visible template);
//   - the modal loop offers every message to PreTranslateMessage first (true: dropped),
//     then gives key-downs of Esc and Enter to the dialog as the commands IDCANCEL and
//     IDOK, and dispatches the rest;
//   - WM_CLOSE (the system's close) becomes the command IDCANCEL; OnCommand's default
//     ends the dialog on IDOK and IDCANCEL;
//   - WM_NCLBUTTONDOWN with HTCAPTION drags the window with the mouse until the left
//     button is released;
//   - Invalidate may be called from any thread: the window gets one WM_PAINT soon after.
#include <atomic>
#include <cstdint>
#include <string>

#include <windows.h>

#include "tzp_gdi.h"

#define IDOK 1
#define IDCANCEL 2
#define WM_INITDIALOG 0x0110
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_QUERYDRAGICON 0x0037
#define HTCAPTION 2
#define ICON_SMALL 0
#define ICON_BIG 1
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
// The repaint request that Invalidate posts.
#define WM_TZP_REPAINT 0x7FF0

class CPoint : public POINT {
public:
  CPoint() { x = y = 0; }
  CPoint(int px, int py) { x = px; y = py; }
  explicit CPoint(LPARAM lParam) {
    x = GET_X_LPARAM(lParam);
    y = GET_Y_LPARAM(lParam);
  }
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CRect : public RECT {
public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Inside: left/top included, right/bottom not (as the system's PtInRect).
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

class CDataExchange;

// The window procedure of the framework's windows.
LRESULT CALLBACK TzpMfcWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd {
public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a window made through this framework, or null.
  static CWnd* FromHandle(HWND window);

  // Any thread: asks for one repaint.
  virtual void Invalidate(BOOL bErase = TRUE);
  BOOL ShowWindow(int command);
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  BOOL IsIconic() const;
  BOOL DestroyWindow();
  // Adds and removes extended styles (WS_EX_LAYERED takes effect when the window is made:
  // dialogs of a layered template are made layered).
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  HICON SetIcon(HICON icon, BOOL big);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // The message hooks.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnPaint();
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnMove(int x, int y);
  virtual HCURSOR OnQueryDragIcon();

  HWND m_hWnd = nullptr;

protected:
  // Makes the window of this object (a popup of the given styles) and attaches it.
  BOOL CreateEx(DWORD exStyle, DWORD style, int x, int y, int width, int height, HWND parent);
  // The message currently handled (for the default handling).
  const MSG* CurrentMessage() const { return &m_Current; }

private:
  friend LRESULT CALLBACK TzpMfcWndProc(HWND, UINT, WPARAM, LPARAM);
  void Drag();
  MSG m_Current{};
  bool m_bDragging = false;
  POINT m_DragStart{};
  RECT m_DragRect{};
  std::atomic<bool> m_bPaintPending{false};
};

class CDialog : public CWnd {
public:
  // A dialog template: the styles and size the dialog's window is made with.
  struct Template {
    DWORD style = WS_POPUP | WS_VISIBLE;
    DWORD exStyle = 0;
    int width = 0;
    int height = 0;
  };

  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Makes the window, runs OnInitDialog, shows a visible template and runs the modal
  // loop until EndDialog or WM_QUIT; returns the EndDialog result (-1 when the window could
  // not be made, the quit code's value after WM_QUIT, which is reposted for outer loops).
  INT_PTR DoModal();
  // Makes the window modeless (no loop); FALSE when it cannot be made.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* dx);
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Lets the dialog manager see a message of the modal loop (Esc and Enter); true when it
  // took it.
  BOOL IsDialogMessage(MSG* msg);

  UINT m_nIDTemplate;
  Template m_Template;

private:
  BOOL Make();
  bool m_bEnded = false;
  INT_PTR m_Result = 0;
};

class CWinApp {
public:
  CWinApp();
  virtual ~CWinApp();
  // The framework's start hook: the program ends when it returns FALSE.
  virtual BOOL InitInstance() { return FALSE; }
  virtual int ExitInstance() { return m_nExitCode; }
  // Runs the application: InitInstance, then (when it returned TRUE) the message loop.
  int Run(int argc, char** argv);
  void SetRegistryKey(const wchar_t* key) { m_RegistryKey = key ? key : L""; }

  CWnd* m_pMainWnd = nullptr;
  int m_nExitCode = 0;
  int m_argc = 0;
  char** m_argv = nullptr;
  std::wstring m_RegistryKey;
};

CWinApp* AfxGetApp();
// Initialises the common controls and the control containment (no-ops here: the window
// draws everything itself).
BOOL AfxEnableControlContainer();
