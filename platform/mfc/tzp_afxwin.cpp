/*
 * Binds window handles to CWnd objects and turns window messages into virtual calls. CreateEx
 * makes a window whose procedure, TzpMfcWndProc, finds the object in g_Objects, records the
 * message and calls the object's WindowProc, which picks a handler or falls back to the default
 * handling. Dialogs add a life cycle on top: Make creates the window hidden, sends WM_INITDIALOG
 * and then shows it, and DoModal pumps messages until EndDialog sets a flag, then destroys the
 * window.
 */
#include "afxwin.h"

#include <map>
#include <mutex>

#include "tzp_cursor.h"

namespace {

// Guards g_Objects only, and is released before a handler runs, so handlers can make and destroy
// windows without deadlock.
std::mutex g_Mutex;
std::map<uintptr_t, CWnd*> g_Objects;
CWinApp* g_pApp = nullptr;
const wchar_t kClassName[] = L"TzpDialog";

uintptr_t Key(HWND h) { return reinterpret_cast<uintptr_t>(h); }

void Attach(HWND window, CWnd* object) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  g_Objects[Key(window)] = object;
}

void Detach(HWND window) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  g_Objects.erase(Key(window));
}

CWnd* g_pCreating = nullptr;  // the object whose window is being made on this thread

bool RegisterOnce() {
  // The static's initialiser runs once, on the first window made; a class that is already
  // registered counts as success.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TzpMfcWndProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

LRESULT CALLBACK TzpMfcWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandle(window);
  // Messages sent from inside CreateWindowExW arrive before CreateEx has the handle. The first one
  // binds the window to the object being made, so its handlers see creation messages too.
  if (!object && g_pCreating) {
    object = g_pCreating;
    object->m_hWnd = window;
    Attach(window, object);
  }
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  // A handler may send another message to the same window; restoring the saved one makes
  // CurrentMessage describe the outer message again afterwards.
  const MSG saved = object->m_Current;
  object->m_Current = MSG{window, message, wParam, lParam, 0, {}};
  const LRESULT result = object->WindowProc(message, wParam, lParam);
  object->m_Current = saved;
  // The last message of a window. Forgetting the handle here keeps a later window with the same
  // handle value from reaching this object, and keeps the destructor from destroying the window
  // twice.
  if (message == WM_NCDESTROY) {
    Detach(window);
    object->m_hWnd = nullptr;
  }
  return result;
}

CWnd::~CWnd() {
  if (m_hWnd) {
    HWND h = m_hWnd;
    // Detached before the window is destroyed: the derived parts of the object are already gone,
    // so the closing messages must not reach its virtual handlers.
    Detach(h);
    m_hWnd = nullptr;
    ::DestroyWindow(h);
  }
}

CWnd* CWnd::FromHandle(HWND window) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  auto it = g_Objects.find(Key(window));
  return it == g_Objects.end() ? nullptr : it->second;
}

void CWnd::Invalidate(BOOL) {
  HWND h = m_hWnd;
  // The exchange lets only the first caller post: ten calls before the next paint give one
  // WM_TZP_REPAINT.
  if (h && !m_bPaintPending.exchange(true)) ::PostMessageW(h, WM_TZP_REPAINT, 0, 0);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

BOOL CWnd::IsIconic() const { return (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_MINIMIZE) != 0; }

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  if (!m_hWnd) return FALSE;
  const DWORD old = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
  const DWORD now = (old & ~remove) | add;
  if (now != old) ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(now));
  return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL) { return icon; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::SendMessageW(m_hWnd, message, wParam, lParam); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostMessageW(m_hWnd, message, wParam, lParam); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::Drag() {
  // Follows the cursor until the left button is released; the window layer sends every
  // mouse message to the capturing window.
  m_bDragging = true;
  ::GetCursorPos(&m_DragStart);
  ::GetWindowRect(m_hWnd, &m_DragRect);
  ::SetCapture(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TZP_REPAINT:
    case WM_PAINT: {
      // Cleared before OnPaint, so an Invalidate made while painting posts a new request instead
      // of being swallowed.
      m_bPaintPending = false;
      OnPaint();
      if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
      }
      return 0;
    }
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION) {
        Drag();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
      return 0;
    case WM_LBUTTONUP:
      // The flag is dropped before the capture is released. OnLButtonUp still runs after a drag.
      if (m_bDragging) {
        m_bDragging = false;
        ::ReleaseCapture();
      }
      OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      // The position is worked out from where the drag began, not from the last move, so no error
      // builds up: a window at left 100 gripped at cursor x 250 goes to 120 when the cursor
      // reaches 270.
      if (m_bDragging) {
        POINT now;
        ::GetCursorPos(&now);
        ::SetWindowPos(m_hWnd, nullptr, m_DragRect.left + now.x - m_DragStart.x, m_DragRect.top + now.y - m_DragStart.y,
                       0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      OnMouseMove(static_cast<UINT>(wParam), CPoint(lParam));
      return 0;
    // Losing the capture in another way also ends the drag; otherwise the window would go on
    // following the cursor.
    case WM_CAPTURECHANGED:
      m_bDragging = false;
      break;
    case WM_MOVE:
      OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    default:
      break;
  }
  return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnPaint() {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnMove(int, int) {}
HCURSOR CWnd::OnQueryDragIcon() { return nullptr; }

BOOL CWnd::CreateEx(DWORD exStyle, DWORD style, int x, int y, int width, int height, HWND parent) {
  if (!RegisterOnce()) return FALSE;
  // Saved because a handler may make another window while this one is still being created; the
  // outer object must be current again afterwards.
  CWnd* outer = g_pCreating;
  g_pCreating = this;
  HWND h = ::CreateWindowExW(exStyle, kClassName, L"", style, x, y, width, height, parent, nullptr, nullptr, nullptr);
  g_pCreating = outer;
  if (!h) return FALSE;
  m_hWnd = h;
  Attach(h, this);
  return TRUE;
}

CDialog::CDialog(UINT templateId, CWnd*) : m_nIDTemplate(templateId) {}

CDialog::~CDialog() = default;

BOOL CDialog::Make() {
  // WS_VISIBLE is held back from creation so that OnInitDialog can set the window up unseen. The
  // window is shown afterwards unless that handler ended the dialog or destroyed the window.
  const DWORD visible = m_Template.style & WS_VISIBLE;
  if (!CreateEx(m_Template.exStyle, m_Template.style & ~WS_VISIBLE, 0, 0, m_Template.width, m_Template.height, nullptr))
    return FALSE;
  // Cleared for each run, so a dialog object that has ended can be run again.
  m_bEnded = false;
  SendMessage(WM_INITDIALOG, 0, 0);
  if (visible && m_hWnd && !m_bEnded) ::ShowWindow(m_hWnd, SW_SHOW);
  return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal() {
  if (!Make()) return -1;
  MSG msg;
  // Tested before the first wait: an EndDialog called from OnInitDialog skips the loop entirely.
  while (!m_bEnded) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loops outside this one
      m_Result = static_cast<INT_PTR>(msg.wParam);
      break;
    }
    if (got < 0) break;
    // GetMessageW has no window filter, so messages of the thread's other windows pass through
    // here too; the hook asked is that of the window addressed, not of this dialog.
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    if (target && target->PreTranslateMessage(&msg)) continue;
    if (IsDialogMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  return m_Result;
}

BOOL CDialog::Create(UINT templateId, CWnd*) {
  m_nIDTemplate = templateId;
  return Make();
}

// Only records the result and the flag, so a handler can call it and still use its window; DoModal
// destroys the window after leaving its loop.
void CDialog::EndDialog(int result) {
  m_Result = result;
  m_bEnded = true;
  if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
  }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    // Goes through WM_COMMAND so that an overridden OnCommand or OnCancel decides whether closing
    // ends the dialog.
    case WM_CLOSE: return SendMessage(WM_COMMAND, IDCANCEL, 0);
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL CDialog::IsDialogMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  HWND h = msg->hwnd;
  // Keys in other framework windows are taken as well, and the command goes to the window that got
  // the key.
  if (h != m_hWnd && CWnd::FromHandle(h) == nullptr) return FALSE;
  if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) {
    const WPARAM id = msg->wParam == VK_ESCAPE ? IDCANCEL : IDOK;
    ::SendMessageW(h, WM_COMMAND, id, 0);
    return TRUE;
  }
  return FALSE;
}

CWinApp::CWinApp() { g_pApp = this; }
CWinApp::~CWinApp() {
  // Clears the pointer only if a later application object has not replaced it.
  if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run(int argc, char** argv) {
  m_argc = argc;
  m_argv = argv;
  if (!InitInstance()) return ExitInstance();
  MSG msg;
  // Testing for more than 0 ends the loop on a GetMessageW error (-1) as well as on WM_QUIT.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return ExitInstance();
}

CWinApp* AfxGetApp() { return g_pApp; }
BOOL AfxEnableControlContainer() { return TRUE; }
