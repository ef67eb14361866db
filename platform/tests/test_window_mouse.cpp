// The cursor (position, warps, shape, capture, WM_SETCURSOR) and the DirectInput mouse.
#include <dinput.h>

#include "test_window_fixture.h"

namespace {

using tzt_window::Calls;
using tzt_window::WindowTest;

// Gives each test an active window and an empty call log. The device is not created here: tests
// call MakeMouse or build it step by step, so both pointers may still be null at the end.
class MouseTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    ShowWindow(m_Window, SW_SHOW);  // active: the foreground device may be acquired
    // Showing the window produces messages of its own; they are delivered first and then wiped
    // from the log, so that tests count only what they cause.
    tzt_window::Drain();
    Calls().clear();
  }
  // Capture and cursor outlive a single test, and several tests leave the cursor null, so both are
  // put back. The device goes before the object that created it, and both go before the window the
  // device is bound to.
  void TearDown() override {
    ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (m_Device != nullptr) m_Device->Release();
    if (m_Input != nullptr) m_Input->Release();
    WindowTest::TearDown();
  }

  // Queues a motion with its client position and its deltas set independently, so a test can move
  // the mouse without moving the cursor. Nothing is delivered here; the events wait until
  // something reads them.
  void Relative(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = Id();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
  }

  // The client's set-up: a buffered, non-exclusive foreground mouse.
  void MakeMouse(DWORD buffer = 1024) {
    // The order matters: the data format must be set before Acquire, and neither format nor buffer
    // size can change afterwards. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                 reinterpret_cast<void**>(&m_Input), nullptr),
              DI_OK);
    ASSERT_EQ(m_Input->CreateDevice(GUID_SysMouse, &m_Device, nullptr), DI_OK);
    ASSERT_EQ(m_Device->SetDataFormat(&c_dfDIMouse), DI_OK);
    ASSERT_EQ(m_Device->SetCooperativeLevel(m_Window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    // The header gives the size of the whole structure, then of the header itself, and addresses
    // the device as a whole. The value counts records, not bytes.
    DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, buffer};
    ASSERT_EQ(m_Device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
    ASSERT_EQ(m_Device->Acquire(), DI_OK);
  }

  // Takes up to 1024 records out of the device's buffer and returns them oldest first. An overflow
  // still delivers data, so its records are kept; after any other result the count is not used and
  // the list is empty. Pass `result` to tell an empty buffer from a failed read.
  std::vector<DIDEVICEOBJECTDATA> Read(HRESULT* result = nullptr) {
    std::vector<DIDEVICEOBJECTDATA> records(1024);
    DWORD count = 1024;
    const HRESULT hr = m_Device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records.data(), &count, 0);
    if (result != nullptr) *result = hr;
    records.resize(hr == DI_OK || hr == DI_BUFFEROVERFLOW ? count : 0);
    return records;
  }

  // Owned references, released in TearDown; a test that fills them directly must not release them
  // itself.
  IDirectInput8W* m_Input = nullptr;
  IDirectInputDevice8W* m_Device = nullptr;
};

TEST_F(MouseTest, CursorPositionAndCoordinates) {
  EXPECT_FALSE(GetCursorPos(nullptr));
  EXPECT_TRUE(SetCursorPos(200, 150));
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 200);
  EXPECT_EQ(p.y, 150);
  // The window's client area starts inside its frame: (10, 20) plus border and caption.
  POINT q{0, 0};
  ASSERT_TRUE(ClientToScreen(m_Window, &q));
  // 10 plus 3 of border gives 13; 20 plus 22 of border and caption gives 42. Later tests reuse
  // this origin to turn client positions into screen positions.
  EXPECT_EQ(q.x, 13);
  EXPECT_EQ(q.y, 42);
  ASSERT_TRUE(ScreenToClient(m_Window, &q));
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 0);
  HWND unknown = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFE));
  EXPECT_FALSE(ScreenToClient(unknown, &q));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(MouseTest, CursorShapeVisibilityAndCapture) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // SetCursor returns the cursor that was set before, and a null cursor hides the pointer.
  EXPECT_EQ(SetCursor(nullptr), arrow);
  EXPECT_FALSE(tzp::CursorShown());
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_TRUE(tzp::CursorShown());
  // ShowCursor keeps a counter that starts at 0 here: hiding takes it to -1, showing brings it
  // back to 0. The pointer is visible only with a cursor set and a counter that isn't negative.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(tzp::CursorShown());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(tzp::CursorShown());

  // Rotating the camera: capture, then the cursor hidden: relative motion is asked for.
  EXPECT_EQ(SetCapture(m_Window), nullptr);
  EXPECT_EQ(GetCapture(), m_Window);
  SetCursor(nullptr);
  EXPECT_TRUE(tzp::RelativeMouseAsked());
  Calls().clear();
  // Giving up the capture is enough to end relative motion, although the cursor is still null.
  // WM_CAPTURECHANGED arrives within the call, so the log is read without draining the queue.
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_FALSE(tzp::RelativeMouseAsked());
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].message, static_cast<UINT>(WM_CAPTURECHANGED));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseTest, SetCursorComesBeforeEachMouseMessageButNotWhileCaptured) {
  Motion(5, 6);
  tzt_window::Drain();
  std::vector<UINT> sent = Messages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], static_cast<UINT>(WM_SETCURSOR));
  // WM_SETCURSOR names the window under the cursor, then packs the hit area in the low word and
  // the mouse message about to follow in the high word.
  EXPECT_EQ(Calls()[0].wParam, reinterpret_cast<WPARAM>(m_Window));
  EXPECT_EQ(Calls()[0].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(sent[1], static_cast<UINT>(WM_MOUSEMOVE));

  // A second window's press goes to the capturing window, in its client coordinates.
  HWND other = CreateWindowExW(0, tzt_window::kClassName, L"other", tzt_window::kStyle, 200, 20, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  tzt_window::Drain();
  SetCapture(m_Window);
  Calls().clear();
  Button(SDL_BUTTON_RIGHT, true, 4, 5, 1, other);
  tzt_window::Drain();
  // Exactly one call: while the mouse is captured no WM_SETCURSOR precedes the button message.
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].hwnd, m_Window);
  EXPECT_EQ(Calls()[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
  // The press is at screen x 200 + 3 + 4 = 207, and 207 - 13 = 194. Both windows start at y 20, so
  // the 5 is unchanged.
  EXPECT_EQ(Calls()[0].lParam, MAKELPARAM(194, 5));  // 190 further right, same height
  ReleaseCapture();
  DestroyWindow(other);
}

TEST_F(MouseTest, RelativeMotionReachesTheBufferInOrder) {
  MakeMouse();
  // 512 motions: 1024 records, the buffer's size.
  for (int i = 1; i <= 512; ++i) Relative(50, 50, i, -i);
  // A failure code to start with, so that DI_OK can only come from the read.
  HRESULT hr = E_FAIL;
  std::vector<DIDEVICEOBJECTDATA> records = Read(&hr);
  EXPECT_EQ(hr, DI_OK);
  ASSERT_EQ(records.size(), 1024u);
  // Each motion gives an X record and then a Y record, at 2i and 2i + 1. The data field is
  // unsigned, so negative steps are cast back to a signed value.
  for (int i = 0; i < 512; ++i) {
    const DIDEVICEOBJECTDATA& x = records[static_cast<size_t>(2 * i)];
    const DIDEVICEOBJECTDATA& y = records[static_cast<size_t>(2 * i + 1)];
    ASSERT_EQ(x.dwOfs, DIMOFS_X);
    ASSERT_EQ(static_cast<LONG>(x.dwData), i + 1);
    ASSERT_EQ(y.dwOfs, DIMOFS_Y);
    ASSERT_EQ(static_cast<LONG>(y.dwData), -(i + 1));
    // The two axes of one motion share a sequence number, which tells a reader that they belong
    // together; the next motion must have a higher one.
    ASSERT_EQ(x.dwSequence, y.dwSequence);
    if (i > 0) {
      ASSERT_GT(x.dwSequence, records[static_cast<size_t>(2 * i - 2)].dwSequence);
    }
  }
  EXPECT_TRUE(Read(&hr).empty());
  EXPECT_EQ(hr, DI_OK);

  // One more than fits: the newest is dropped and the read says so, once.
  for (int i = 0; i < 513; ++i) Relative(50, 50, 1, 1);
  // 513 motions would need 1026 records, two more than the buffer holds. Reading makes room and
  // also clears the overflow mark, as the following read shows.
  records = Read(&hr);
  EXPECT_EQ(hr, DI_BUFFEROVERFLOW);
  EXPECT_EQ(records.size(), 1024u);
  Read(&hr);
  EXPECT_EQ(hr, DI_OK);
}

TEST_F(MouseTest, HiddenCursorWheelButtonsAndWarps) {
  MakeMouse();
  SetCapture(m_Window);
  SetCursor(nullptr);  // the camera rotates
  // An axis that doesn't move leaves no record, so these two motions add one record each.
  Relative(10, 10, 7, 0);
  Relative(10, 10, 0, -3);
  // Putting the cursor back is no motion of the mouse.
  ASSERT_TRUE(SetCursorPos(13 + 40, 42 + 30));
  Relative(40, 30, 33, 22);  // the warp's own motion event
  Wheel(1, 40, 30);
  Button(SDL_BUTTON_LEFT, true, 40, 30);
  Button(SDL_BUTTON_LEFT, false, 40, 30);
  std::vector<DIDEVICEOBJECTDATA> records = Read();
  // Two axis records, one wheel step, one press and one release. The warp's 33 and 22 must not
  // appear among them.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].dwOfs, DIMOFS_X);
  EXPECT_EQ(static_cast<LONG>(records[0].dwData), 7);
  EXPECT_EQ(records[1].dwOfs, DIMOFS_Y);
  EXPECT_EQ(static_cast<LONG>(records[1].dwData), -3);
  EXPECT_EQ(records[2].dwOfs, DIMOFS_Z);
  EXPECT_EQ(static_cast<LONG>(records[2].dwData), WHEEL_DELTA);
  EXPECT_EQ(records[3].dwOfs, DIMOFS_BUTTON0);
  // A button record has the high bit of its low byte set for a press and is zero for a release.
  EXPECT_EQ(records[3].dwData, 0x80u);
  EXPECT_EQ(records[4].dwData, 0u);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 53);
  EXPECT_EQ(p.y, 72);

  // The state sums the motion since the last look (the warp left out).
  DIMOUSESTATE state{};
  // The sums are kept apart from the buffer: Read has already emptied that, yet 7 and -3 are still
  // here. Each look starts the sums again from zero, so the next one sees only the 2.
  ASSERT_EQ(m_Device->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 7);
  EXPECT_EQ(state.lY, -3);
  Relative(40, 30, 2, 0);
  ASSERT_EQ(m_Device->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 2);
  EXPECT_EQ(state.lY, 0);
  // A sum beyond 32 bits wraps around.
  Relative(40, 30, 0x7FFFFFFF, 0);
  Relative(40, 30, 0x7FFFFFFF, 0);
  ASSERT_EQ(m_Device->GetDeviceState(sizeof state, &state), DI_OK);
  // Twice 2147483647 is 4294967294, which is -2 as a signed 32-bit value.
  EXPECT_EQ(state.lX, -2);
}

TEST_F(MouseTest, FocusLossAndReacquiring) {
  MakeMouse();
  ShowWindow(m_Window, SW_HIDE);  // deactivates
  Relative(1, 1, 5, 5);
  HRESULT hr = DI_OK;
  Read(&hr);
  // The loss is reported once as lost input; after that the device simply counts as not acquired.
  // A foreground device can't be acquired again while its window is inactive.
  EXPECT_EQ(hr, DIERR_INPUTLOST);
  Read(&hr);
  EXPECT_EQ(hr, DIERR_NOTACQUIRED);
  EXPECT_EQ(m_Device->Acquire(), DIERR_OTHERAPPHASPRIO);
  ShowWindow(m_Window, SW_SHOW);  // the window procedure acquires again on WM_ACTIVATE
  // DI_OK rather than S_FALSE shows that activating the window did not reacquire the device by
  // itself. S_FALSE means it was already acquired.
  EXPECT_EQ(m_Device->Acquire(), DI_OK);
  EXPECT_EQ(m_Device->Acquire(), S_FALSE);
  EXPECT_TRUE(Read(&hr).empty());  // nothing was kept while unacquired
  EXPECT_EQ(hr, DI_OK);
  EXPECT_EQ(m_Device->Unacquire(), DI_OK);
  // Releasing twice is harmless: DI_NOEFFECT is a success code.
  EXPECT_EQ(m_Device->Unacquire(), DI_NOEFFECT);
}

TEST_F(MouseTest, ErrorCodes) {
  void* out = nullptr;
  struct {
    DWORD version;
    const IID* iid;
    HRESULT result;
  } const creates[] = {
      {0x0700, &IID_IDirectInput8W, DIERR_OLDDIRECTINPUTVERSION},
      {0x0900, &IID_IDirectInput8W, DIERR_BETADIRECTINPUTVERSION},
      {0x0800, &IID_IUnknown, DIERR_NOINTERFACE},
      {0x0800, &IID_IDirectInput8A, DI_OK},
  };
  // Versions below 0x0800 count as too old and those above as too new. The ANSI interface is
  // accepted as well. `out` is reset each round, so a non-null value means that this call created
  // an object.
  for (const auto& c : creates) {
    EXPECT_EQ(DirectInput8Create(nullptr, c.version, *c.iid, &out, nullptr), c.result);
    if (out != nullptr) static_cast<IDirectInput8W*>(out)->Release();
    out = nullptr;
  }
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8W, nullptr, nullptr), DIERR_INVALIDPARAM);

  // Stored in the fixture's member, so TearDown releases it even if a later ASSERT ends the test.
  ASSERT_EQ(DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8W, reinterpret_cast<void**>(&m_Input), nullptr), DI_OK);
  IDirectInputDevice8W* keyboard = nullptr;
  EXPECT_EQ(m_Input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DIERR_DEVICENOTREG);
  EXPECT_EQ(keyboard, nullptr);
  EXPECT_EQ(m_Input->CreateDevice(GUID_SysMouse, nullptr, nullptr), DIERR_INVALIDPARAM);
  // The client walks up to the top-level window before it sets the cooperative level.
  HWND child = CreateWindowExW(0, tzt_window::kClassName, L"child", WS_CHILD, 0, 0, 10, 10, m_Window, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(child, nullptr);
  // The walk up ends where GetParent returns null. The child is kept for a later check, as a
  // cooperative level accepts only a top-level window.
  EXPECT_EQ(GetParent(child), m_Window);
  EXPECT_EQ(GetParent(m_Window), nullptr);
  EXPECT_TRUE(IsWindow(child));
  ASSERT_EQ(m_Input->CreateDevice(GUID_SysMouse, &m_Device, nullptr), DI_OK);

  DWORD count = 1;
  DIDEVICEOBJECTDATA record{};
  EXPECT_EQ(m_Device->Acquire(), DIERR_INVALIDPARAM);  // no data format yet
  EXPECT_EQ(m_Device->GetDeviceData(sizeof record, &record, &count, 0), DIERR_NOTACQUIRED);
  // A changed copy, since the global format is needed intact further down.
  DIDATAFORMAT bad = c_dfDIMouse;
  bad.dwSize = 8;
  EXPECT_EQ(m_Device->SetDataFormat(&bad), DIERR_INVALIDPARAM);
  EXPECT_EQ(m_Device->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
  // The flags must hold exactly one of exclusive and non-exclusive, and one of foreground and
  // background. This call lacks the second choice; the next makes the first one twice.
  EXPECT_EQ(m_Device->SetCooperativeLevel(m_Window, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
  EXPECT_EQ(m_Device->SetCooperativeLevel(m_Window, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
            DIERR_INVALIDPARAM);
  EXPECT_EQ(m_Device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), E_HANDLE);
  EXPECT_EQ(m_Device->SetCooperativeLevel(child, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), E_HANDLE);
  DestroyWindow(child);
  ASSERT_EQ(m_Device->SetDataFormat(&c_dfDIMouse), DI_OK);
  ASSERT_EQ(m_Device->SetCooperativeLevel(m_Window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  ASSERT_EQ(m_Device->Acquire(), DI_OK);
  // No buffer size has been set, so there is nothing to read from even though the device is
  // acquired. The wrong record size in the next call is reported ahead of that.
  EXPECT_EQ(m_Device->GetDeviceData(sizeof record, &record, &count, 0), DIERR_NOTBUFFERED);
  EXPECT_EQ(m_Device->GetDeviceData(16, &record, &count, 0), DIERR_INVALIDPARAM);
  // Format and buffer size are locked while the device is acquired; the same size is accepted
  // after Unacquire.
  EXPECT_EQ(m_Device->SetDataFormat(&c_dfDIMouse), DIERR_ACQUIRED);
  DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
  EXPECT_EQ(m_Device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);
  m_Device->Unacquire();
  // The buffer belongs to the whole device, so addressing a single object by its offset is
  // refused.
  size.diph.dwHow = DIPH_BYOFFSET;
  EXPECT_EQ(m_Device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_INVALIDPARAM);
  size.diph.dwHow = DIPH_DEVICE;
  EXPECT_EQ(m_Device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  // Cleared first, so that the 16 can only come from the device.
  size.dwData = 0;
  EXPECT_EQ(m_Device->GetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  EXPECT_EQ(size.dwData, 16u);
  DIMOUSESTATE state{};
  // The device was given up above, and reading the state needs it acquired just as buffered
  // reading does.
  EXPECT_EQ(m_Device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
}

}  // namespace
