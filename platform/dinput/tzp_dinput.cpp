// DirectInput 8's system mouse over the window layer's view of SDL's mouse.
#include "dinput.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "tzp_window_local.h"
#include "tzp_window_sdl.h"

const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_XAxis = {0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_YAxis = {0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_ZAxis = {0xA36D02E2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_Button = {0xA36D02F0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID IID_IDirectInput8W = {0xBF798031, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const IID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const IID IID_IDirectInputDevice8W = {0x54D41081, 0x72E0, 0x11D2, {0x8E, 0xD1, 0x00, 0xA0, 0xC9, 0x6B, 0xCE, 0x3F}};
// Mouse compares the address of the property argument with these objects, so a copy with the same
// bytes is not recognised. The two must stay separate objects.
const GUID tzp_DIPROP_BUFFERSIZE = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
const GUID tzp_DIPROP_AXISMODE = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};

namespace {

// Both standard formats use this table: c_dfDIMouse takes the first 7 entries, c_dfDIMouse2 all
// 11. The buttons have no GUID and take any instance, so MakeLayout numbers them by their order
// here; moving an entry changes which button lands at which offset.
DIOBJECTDATAFORMAT g_MouseObjects[] = {
    {&GUID_XAxis, DIMOFS_X, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0},
    {&GUID_YAxis, DIMOFS_Y, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0},
    {&GUID_ZAxis, DIMOFS_Z, DIDFT_AXIS | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON0, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0},
    {nullptr, DIMOFS_BUTTON1, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0},
    {nullptr, DIMOFS_BUTTON2, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON3, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON4, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON5, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON6, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON7, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
};

constexpr DWORD kMaxBuffer = 1u << 20;
constexpr int kAxes = 3;
constexpr int kButtons = 8;

}  // namespace

// 7 objects are 3 axes and 4 buttons: 3 * 4 + 4 = 16 bytes, the size of DIMOUSESTATE.
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, sizeof(DIMOUSESTATE),
                                  7, g_MouseObjects};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS,
                                   sizeof(DIMOUSESTATE2), 11, g_MouseObjects};

namespace {

class Mouse;

std::mutex g_DevicesMutex;  // guards g_Devices; taken before a device's own lock
// Plain pointers that own nothing: a Mouse adds itself when constructed and removes itself when
// destroyed.
std::vector<Mouse*> g_Devices;
// One counter for all devices, so their records can be put in a common order.
std::atomic<DWORD> g_Sequence{0};

void Deliver(const tzp::win::RawMouse& event);

// Where the format puts each axis and button (-1: not in the format).
struct Layout {
  // Byte offsets into the client's state structure, indexed by X, Y, Z. The same offsets become
  // dwOfs in buffered records.
  int axis[kAxes] = {-1, -1, -1};
  int button[kButtons] = {-1, -1, -1, -1, -1, -1, -1, -1};
  DWORD size = 0;
};

bool SameGuid(const GUID* a, const GUID& b) { return a != nullptr && IsEqualGUID(*a, b); }

// Turns the client's object list into fixed offsets per axis and button. The result is built in a
// local, so *out is unchanged when the format is refused.
bool MakeLayout(const DIDATAFORMAT* format, Layout* out) {
  // An empty object list passes, even with a null rgodf; GetDeviceState then returns only zeros.
  if (format == nullptr || format->dwSize != sizeof(DIDATAFORMAT) || format->dwObjSize != sizeof(DIOBJECTDATAFORMAT) ||
      format->dwDataSize == 0 || format->dwDataSize > 4096 || (format->dwDataSize % 4) != 0 ||
      (format->dwNumObjs != 0 && format->rgodf == nullptr) || format->dwNumObjs > 256) {
    return false;
  }
  Layout layout;
  layout.size = format->dwDataSize;
  int nextAxis = 0;
  int nextButton = 0;
  for (DWORD i = 0; i < format->dwNumObjs; ++i) {
    const DIOBJECTDATAFORMAT& o = format->rgodf[i];
    const bool anyInstance = (o.dwType & DIDFT_ANYINSTANCE) == DIDFT_ANYINSTANCE;
    // The instance sits in bits 8 to 23 of dwType: 0x00000204 is push button 2. With
    // DIDFT_ANYINSTANCE this is 0xFFFF and is not used.
    const int instance = DIDFT_GETINSTANCE(o.dwType);
    // Either the type bits or an axis GUID make an object an axis, so an entry with a null GUID is
    // still recognised by its type.
    if ((o.dwType & DIDFT_AXIS) != 0 || SameGuid(o.pguid, GUID_XAxis) || SameGuid(o.pguid, GUID_YAxis) ||
        SameGuid(o.pguid, GUID_ZAxis)) {
      // An axis GUID decides first, whatever the instance says. Without one, an any-instance
      // object takes the next free number and any other object its own instance.
      int axis = SameGuid(o.pguid, GUID_XAxis) ? 0 : SameGuid(o.pguid, GUID_YAxis) ? 1 : SameGuid(o.pguid, GUID_ZAxis) ? 2
                 : anyInstance                 ? nextAxis
                                               : instance;
      if (axis < 0 || axis >= kAxes || o.dwOfs + 4 > layout.size || (o.dwOfs % 4) != 0) {
        // An optional object that cannot be placed is skipped and its offset stays -1; a required
        // one makes the whole format fail.
        if (o.dwType & DIDFT_OPTIONAL) continue;
        return false;
      }
      layout.axis[axis] = static_cast<int>(o.dwOfs);
      nextAxis = std::max(nextAxis, axis + 1);
    } else if ((o.dwType & DIDFT_BUTTON) != 0 || SameGuid(o.pguid, GUID_Button)) {
      const int button = anyInstance ? nextButton : instance;
      if (button < 0 || button >= kButtons || o.dwOfs + 1 > layout.size) {
        if (o.dwType & DIDFT_OPTIONAL) continue;
        return false;
      }
      layout.button[button] = static_cast<int>(o.dwOfs);
      // Later any-instance buttons go after the highest number used so far: after an explicit
      // button 2, the next one becomes button 3.
      nextButton = std::max(nextButton, button + 1);
    } else if ((o.dwType & DIDFT_OPTIONAL) == 0) {
      return false;  // a mouse has no other objects
    }
  }
  *out = layout;
  return true;
}

// Each event feeds two independent views: m_State, read by GetDeviceState, and m_Buffer, read by
// GetDeviceData. Reading one does not consume the other. A client sets a data format, then
// acquires, then reads; the cooperative level and the buffer size can only change while the device
// is not acquired.
class Mouse final : public IDirectInputDevice8W {
public:
  Mouse() {
    std::lock_guard<std::mutex> lock(g_DevicesMutex);
    g_Devices.push_back(this);
    // Every device installs the same function, so repeating this is harmless; Deliver passes
    // events on to all of g_Devices.
    tzp::win::SetRawMouseSink(Deliver);
  }
  // Deliver holds g_DevicesMutex while it calls Take, so this waits for a running delivery, and no
  // later one can find the device. The emptiness test is under the same lock so that a device
  // being created cannot lose its sink.
  ~Mouse() {
    std::lock_guard<std::mutex> lock(g_DevicesMutex);
    g_Devices.erase(std::remove(g_Devices.begin(), g_Devices.end(), this), g_Devices.end());
    if (g_Devices.empty()) tzp::win::SetRawMouseSink(nullptr);
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDirectInputDevice8W)) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_Refs; }
  ULONG Release() override {
    // The count is kept in a local because m_Refs no longer exists after the delete.
    const ULONG left = --m_Refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetProperty(REFGUID property, LPDIPROPHEADER header) override {
    if (header == nullptr || header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwSize != sizeof(DIPROPDWORD) ||
        header->dwHow != DIPH_DEVICE || header->dwObj != 0) {
      return DIERR_INVALIDPARAM;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The dwSize check above requires the header to be the start of a DIPROPDWORD, which makes
    // this cast valid.
    auto* value = reinterpret_cast<LPDIPROPDWORD>(header);
    if (&property == &DIPROP_BUFFERSIZE) {
      value->dwData = m_BufferSize;
      return DI_OK;
    }
    if (&property == &DIPROP_AXISMODE) {
      value->dwData = DIPROPAXISMODE_REL;
      return DI_OK;
    }
    return DIERR_UNSUPPORTED;
  }

  HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) override {
    if (header == nullptr || header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwSize != sizeof(DIPROPDWORD) ||
        header->dwHow != DIPH_DEVICE || header->dwObj != 0) {
      return DIERR_INVALIDPARAM;
    }
    const DWORD data = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (&property == &DIPROP_BUFFERSIZE) {
      if (m_Acquired) return DIERR_ACQUIRED;
      if (data > kMaxBuffer) return DIERR_INVALIDPARAM;
      // Shrinking drops the newest records, as a full buffer does: with 7 queued and a new size of
      // 5, the last 2 go. Size 0 turns buffering off.
      m_BufferSize = data;
      while (m_Buffer.size() > m_BufferSize) m_Buffer.pop_back();
      return DI_OK;
    }
    if (&property == &DIPROP_AXISMODE) {
      if (data == DIPROPAXISMODE_REL) return DI_PROPNOEFFECT;
      return data == DIPROPAXISMODE_ABS ? DIERR_UNSUPPORTED : DIERR_INVALIDPARAM;
    }
    return DIERR_UNSUPPORTED;
  }

  HRESULT Acquire() override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_HasFormat) return DIERR_INVALIDPARAM;
    if (m_Acquired) return S_FALSE;
    // With DISCL_FOREGROUND set, m_Window is not null, because SetCooperativeLevel refuses that
    // level without a window.
    if ((m_Level & DISCL_FOREGROUND) != 0 && !HasFocusLocked()) return DIERR_OTHERAPPHASPRIO;
    m_Acquired = true;
    m_Lost = false;
    m_Overflow = false;
    // Motion from before is forgotten, and a button already held reads as up until its next event.
    // Records still in m_Buffer are kept.
    std::memset(&m_State, 0, sizeof m_State);
    return DI_OK;
  }

  HRESULT Unacquire() override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Acquired) return DI_NOEFFECT;
    m_Acquired = false;
    m_Lost = false;
    return DI_OK;
  }

  HRESULT GetDeviceState(DWORD size, LPVOID data) override {
    // Must run before m_Mutex is taken: pumping can deliver events to Take, which locks the same
    // non-recursive mutex.
    Pump();
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The acquisition state is reported before the arguments are checked, and neither failure
    // clears the summed motion.
    HRESULT hr = CheckReadableLocked();
    if (hr != DI_OK) return hr;
    if (data == nullptr || size != m_Layout.size) return DIERR_INVALIDPARAM;
    auto* out = static_cast<BYTE*>(data);
    // Bytes that no axis or button claims read as zero.
    std::memset(out, 0, size);
    for (int a = 0; a < kAxes; ++a) {
      if (m_Layout.axis[a] >= 0) std::memcpy(out + m_Layout.axis[a], &m_State.axis[a], sizeof(LONG));
      // Axes are relative, so a read empties the sum, also for axes outside the format. Motions of
      // 3 and -1 read as 2, and the next read gives 0. Buttons keep their state.
      m_State.axis[a] = 0;
    }
    for (int b = 0; b < kButtons; ++b) {
      if (m_Layout.button[b] >= 0) out[m_Layout.button[b]] = m_State.buttons[b];
    }
    return DI_OK;
  }

  HRESULT GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD count, DWORD flags) override {
    if (count == nullptr || recordSize != sizeof(DIDEVICEOBJECTDATA) || (flags & ~DIGDD_PEEK) != 0) {
      return DIERR_INVALIDPARAM;
    }
    Pump();
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The request is saved before *count is cleared, so a failure from here on reports zero
    // records.
    const DWORD wanted = *count;
    *count = 0;
    HRESULT hr = CheckReadableLocked();
    if (hr != DI_OK) return hr;
    if (m_BufferSize == 0) return DIERR_NOTBUFFERED;
    const bool peek = (flags & DIGDD_PEEK) != 0;
    // Without a destination only a flush or a peek is allowed; a peek then just counts the
    // records.
    if (records == nullptr && !(wanted == INFINITE || peek)) return DIERR_INVALIDPARAM;
    // With 5 records queued and 3 wanted, the oldest 3 are returned and 2 stay. INFINITE is larger
    // than any buffer size, so it takes them all.
    const size_t n = std::min<size_t>(m_Buffer.size(), wanted);
    if (records != nullptr) std::copy(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(n), records);
    *count = static_cast<DWORD>(n);
    // The overflow is reported together with the records that did fit. A peek leaves the flag set,
    // so the next real read reports it again.
    hr = m_Overflow ? DI_BUFFEROVERFLOW : DI_OK;
    if (!peek) {
      m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(n));
      m_Overflow = false;
    }
    return hr;
  }

  HRESULT SetDataFormat(LPCDIDATAFORMAT format) override {
    Layout layout;
    if (!MakeLayout(format, &layout)) return DIERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Take and the read calls use the offsets in m_Layout while acquired, so it may not change
    // then.
    if (m_Acquired) return DIERR_ACQUIRED;
    m_Layout = layout;
    m_HasFormat = true;
    return DI_OK;
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    const DWORD exclusive = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD ground = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Comparing each masked pair with its single flags refuses both "neither" and "both".
    if ((flags & ~(DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY)) != 0 ||
        (exclusive != DISCL_EXCLUSIVE && exclusive != DISCL_NONEXCLUSIVE) ||
        (ground != DISCL_FOREGROUND && ground != DISCL_BACKGROUND)) {
      return DIERR_INVALIDPARAM;
    }
    // A null window is accepted for background mode only, where focus is not checked.
    if (window != nullptr || ground == DISCL_FOREGROUND) {
      if (window == nullptr || tzp::WindowSdlHandle(window) == nullptr) return E_HANDLE;  // top-level windows only
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Acquired) return DIERR_ACQUIRED;
    m_Window = window;
    m_Level = flags;
    return DI_OK;
  }

  // A mouse event from the window layer (under g_DevicesMutex).
  void Take(const tzp::win::RawMouse& e, DWORD sequence) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Acquired) return;
    // Focus is checked on each event, so motion made after the window lost it is dropped. m_Lost
    // keeps the reason for the next read.
    if ((m_Level & DISCL_FOREGROUND) != 0 && !HasFocusLocked()) {
      m_Acquired = false;
      m_Lost = true;
      return;
    }
    if (e.dx != 0) Record(0, e.dx, e, sequence);
    if (e.dy != 0) Record(1, e.dy, e, sequence);
    if (e.wheel != 0) Record(2, e.wheel, e, sequence);
    if (e.button >= 0 && e.button < kButtons) {
      // The state is kept for all eight buttons, but a record is queued only for those in the
      // format, since a record needs an offset.
      m_State.buttons[e.button] = e.down ? 0x80 : 0;
      if (m_Layout.button[e.button] >= 0) {
        Push(DIDEVICEOBJECTDATA{static_cast<DWORD>(m_Layout.button[e.button]), e.down ? 0x80u : 0u, e.time, sequence, 0});
      }
    }
  }

private:
  struct State {
    LONG axis[kAxes];
    BYTE buttons[kButtons];
  };

  static void Pump() {
    // Only the video thread pumps; on other threads a read sees what has been delivered so far.
    if (tzp::win::IsVideoThread()) tzp::win::PumpSdlEvents();
  }

  // The caller holds m_Mutex, which guards m_Window. No active window counts as no focus.
  bool HasFocusLocked() const {
    HWND active = GetActiveWindow();
    return active != nullptr && active == m_Window;
  }

  // Repeats the focus check of Take, because focus can go without any mouse event following.
  // m_Lost is cleared when reported, so DIERR_INPUTLOST comes once and DIERR_NOTACQUIRED after it.
  HRESULT CheckReadableLocked() {
    if (m_Acquired && (m_Level & DISCL_FOREGROUND) != 0 && !HasFocusLocked()) {
      m_Acquired = false;
      m_Lost = true;
    }
    if (m_Acquired) return DI_OK;
    if (m_Lost) {
      m_Lost = false;
      return DIERR_INPUTLOST;
    }
    return DIERR_NOTACQUIRED;
  }

  // The state gets the running sum, the buffer this single motion: a delta of -3 is stored in
  // dwData as 0xFFFFFFFD. The caller holds m_Mutex.
  void Record(int axis, int delta, const tzp::win::RawMouse& e, DWORD sequence) {
    // The sum since the last GetDeviceState wraps around as a 32-bit value (a client that
    // only reads the buffer never empties it).
    m_State.axis[axis] = static_cast<LONG>(static_cast<DWORD>(m_State.axis[axis]) + static_cast<DWORD>(delta));
    if (m_Layout.axis[axis] < 0) return;
    Push(DIDEVICEOBJECTDATA{static_cast<DWORD>(m_Layout.axis[axis]), static_cast<DWORD>(delta), e.time, sequence, 0});
  }

  void Push(const DIDEVICEOBJECTDATA& record) {
    // With buffering off nothing is queued, and this does not count as an overflow.
    if (m_BufferSize == 0) return;
    if (m_Buffer.size() >= m_BufferSize) {
      m_Overflow = true;
      return;
    }
    m_Buffer.push_back(record);
  }

  // Starts at 1, the reference handed to the caller of CreateDevice, which therefore does not call
  // AddRef.
  std::atomic<ULONG> m_Refs{1};
  std::mutex m_Mutex;
  bool m_HasFormat = false;
  bool m_Acquired = false;
  bool m_Lost = false;
  bool m_Overflow = false;
  Layout m_Layout;
  HWND m_Window = nullptr;
  // Background by default, so a device can be acquired without a call to SetCooperativeLevel.
  DWORD m_Level = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
  DWORD m_BufferSize = 0;
  std::deque<DIDEVICEOBJECTDATA> m_Buffer;
  State m_State{};
};

void Deliver(const tzp::win::RawMouse& event) {
  // One number per event, taken once for all devices, so the axis, wheel and button records of
  // that event share it. The first event gets 1.
  const DWORD sequence = g_Sequence.fetch_add(1) + 1;
  std::lock_guard<std::mutex> lock(g_DevicesMutex);
  for (Mouse* m : g_Devices) m->Take(event, sequence);
}

// A factory without state besides its reference count. The devices keep no pointer to it, so they
// may outlive it.
class DirectInput final : public IDirectInput8W {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDirectInput8W) || IsEqualIID(iid, IID_IDirectInput8A)) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_Refs; }
  ULONG Release() override {
    const ULONG left = --m_Refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateDevice(REFGUID device, LPDIRECTINPUTDEVICE8W* out, LPUNKNOWN outer) override {
    if (out == nullptr) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (outer != nullptr) return DIERR_NOAGGREGATION;
    if (!IsEqualGUID(device, GUID_SysMouse)) return DIERR_DEVICENOTREG;
    *out = new Mouse;
    return DI_OK;
  }

private:
  std::atomic<ULONG> m_Refs{1};
};

}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN outer) {
  if (out == nullptr) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (version < DIRECTINPUT_HEADER_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  if (version > DIRECTINPUT_HEADER_VERSION) return DIERR_BETADIRECTINPUTVERSION;
  if (outer != nullptr) return DIERR_NOAGGREGATION;
  // Both IIDs lead to the same object and the same IDirectInput8W interface.
  if (!IsEqualIID(iid, IID_IDirectInput8W) && !IsEqualIID(iid, IID_IDirectInput8A)) return DIERR_NOINTERFACE;
  *out = static_cast<IDirectInput8W*>(new DirectInput);
  return DI_OK;
}
