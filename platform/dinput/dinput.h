#pragma once
// DirectInput 8, the system mouse only. The device reads SDL's mouse as the window layer
// reports it: relative motion (also while the cursor is hidden, and never the motion of
// SetCursorPos), the wheel and the buttons, whichever window they happen over.
//   - Records are buffered only while the device is acquired, up to DIPROP_BUFFERSIZE;
//     a full buffer drops the newest records and the next read reports DI_BUFFEROVERFLOW.
//   - The X and Y records of one motion share a sequence number; sequence numbers grow.
//   - DISCL_FOREGROUND: Acquire fails with DIERR_OTHERAPPHASPRIO unless the cooperative
//     window is the active one; once it is not, the device is unacquired and the next read
//     reports DIERR_INPUTLOST (then DIERR_NOTACQUIRED) until it is acquired again.
// Every call may come from any thread; a device's calls are serialised by its own lock.
#define DIRECTINPUT_VERSION 0x0800
#include "tzp_com.h"
#include "windows.h"

#define DIRECTINPUT_HEADER_VERSION 0x0800

// Results
#define DI_OK S_OK
#define DI_NOTATTACHED S_FALSE
#define DI_BUFFEROVERFLOW S_FALSE
#define DI_PROPNOEFFECT S_FALSE
#define DI_NOEFFECT S_FALSE
#define DIERR_GENERIC E_FAIL
#define DIERR_INVALIDPARAM E_INVALIDARG
#define DIERR_OUTOFMEMORY E_OUTOFMEMORY
#define DIERR_UNSUPPORTED E_NOTIMPL
#define DIERR_NOINTERFACE E_NOINTERFACE
#define DIERR_OTHERAPPHASPRIO ((HRESULT)0x80070005)   // E_ACCESSDENIED
#define DIERR_READONLY ((HRESULT)0x80070005)
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000C)       // ERROR_INVALID_ACCESS
#define DIERR_NOTINITIALIZED ((HRESULT)0x80070015)    // ERROR_NOT_READY
#define DIERR_INPUTLOST ((HRESULT)0x8007001E)         // ERROR_READ_FAULT
#define DIERR_ACQUIRED ((HRESULT)0x800700AA)          // ERROR_BUSY
#define DIERR_OLDDIRECTINPUTVERSION ((HRESULT)0x8007047E)
#define DIERR_BETADIRECTINPUTVERSION ((HRESULT)0x80070481)
#define DIERR_DEVICENOTREG ((HRESULT)0x80040154)      // REGDB_E_CLASSNOTREG
#define DIERR_NOAGGREGATION ((HRESULT)0x80040110)     // CLASS_E_NOAGGREGATION
#define DIERR_NOTBUFFERED ((HRESULT)0x80040207)
#define E_HANDLE ((HRESULT)0x80070006)

// Cooperative levels
#define DISCL_EXCLUSIVE 0x00000001u
#define DISCL_NONEXCLUSIVE 0x00000002u
#define DISCL_FOREGROUND 0x00000004u
#define DISCL_BACKGROUND 0x00000008u
#define DISCL_NOWINKEY 0x00000010u

// Data formats
#define DIDF_ABSAXIS 0x00000001u
#define DIDF_RELAXIS 0x00000002u
#define DIDFT_RELAXIS 0x00000001u
#define DIDFT_ABSAXIS 0x00000002u
#define DIDFT_AXIS 0x00000003u
#define DIDFT_PSHBUTTON 0x00000004u
#define DIDFT_TGLBUTTON 0x00000008u
#define DIDFT_BUTTON 0x0000000Cu
#define DIDFT_ANYINSTANCE 0x00FFFF00u
#define DIDFT_INSTANCEMASK DIDFT_ANYINSTANCE
#define DIDFT_MAKEINSTANCE(n) (static_cast<DWORD>(static_cast<WORD>(n)) << 8)
#define DIDFT_GETINSTANCE(n) (static_cast<WORD>((n) >> 8))
#define DIDFT_OPTIONAL 0x80000000u

// GetDeviceData
#define DIGDD_PEEK 0x00000001u

typedef struct _DIMOUSESTATE {
  LONG lX;
  LONG lY;
  LONG lZ;
  BYTE rgbButtons[4];
} DIMOUSESTATE, *LPDIMOUSESTATE;

typedef struct _DIMOUSESTATE2 {
  LONG lX;
  LONG lY;
  LONG lZ;
  BYTE rgbButtons[8];
} DIMOUSESTATE2, *LPDIMOUSESTATE2;

#define DIMOFS_X 0u
#define DIMOFS_Y 4u
#define DIMOFS_Z 8u
#define DIMOFS_BUTTON0 12u
#define DIMOFS_BUTTON1 13u
#define DIMOFS_BUTTON2 14u
#define DIMOFS_BUTTON3 15u
#define DIMOFS_BUTTON4 16u
#define DIMOFS_BUTTON5 17u
#define DIMOFS_BUTTON6 18u
#define DIMOFS_BUTTON7 19u

typedef struct _DIOBJECTDATAFORMAT {
  const GUID* pguid;
  DWORD dwOfs;
  DWORD dwType;
  DWORD dwFlags;
} DIOBJECTDATAFORMAT, *LPDIOBJECTDATAFORMAT;
typedef const DIOBJECTDATAFORMAT* LPCDIOBJECTDATAFORMAT;

typedef struct _DIDATAFORMAT {
  DWORD dwSize;     // sizeof(DIDATAFORMAT)
  DWORD dwObjSize;  // sizeof(DIOBJECTDATAFORMAT)
  DWORD dwFlags;
  DWORD dwDataSize;
  DWORD dwNumObjs;
  LPDIOBJECTDATAFORMAT rgodf;
} DIDATAFORMAT, *LPDIDATAFORMAT;
typedef const DIDATAFORMAT* LPCDIDATAFORMAT;

// The standard formats: DIMOUSESTATE (3 axes, 4 buttons) and DIMOUSESTATE2 (8 buttons).
extern const DIDATAFORMAT c_dfDIMouse;
extern const DIDATAFORMAT c_dfDIMouse2;

typedef struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;       // the object's offset in the data format (DIMOFS_X ...)
  DWORD dwData;      // axes: the motion as a signed value; buttons: 0x80 down, 0 up
  DWORD dwTimeStamp;  // milliseconds
  DWORD dwSequence;
  UINT_PTR uAppData;
} DIDEVICEOBJECTDATA, *LPDIDEVICEOBJECTDATA;
typedef const DIDEVICEOBJECTDATA* LPCDIDEVICEOBJECTDATA;

// Properties
typedef struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
} DIPROPHEADER, *LPDIPROPHEADER;
typedef const DIPROPHEADER* LPCDIPROPHEADER;
typedef struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
} DIPROPDWORD, *LPDIPROPDWORD;
#define DIPH_DEVICE 0u
#define DIPH_BYOFFSET 1u
#define DIPH_BYID 2u
// The properties are objects of their own, told apart by address.
extern const GUID tzp_DIPROP_BUFFERSIZE;
extern const GUID tzp_DIPROP_AXISMODE;
#define DIPROP_BUFFERSIZE tzp_DIPROP_BUFFERSIZE
#define DIPROP_AXISMODE tzp_DIPROP_AXISMODE
#define DIPROPAXISMODE_ABS 0u
#define DIPROPAXISMODE_REL 1u

extern const GUID GUID_SysMouse;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_XAxis;
extern const GUID GUID_YAxis;
extern const GUID GUID_ZAxis;
extern const GUID GUID_Button;
extern const IID IID_IDirectInput8W;
extern const IID IID_IDirectInput8A;
extern const IID IID_IDirectInputDevice8W;
#define IID_IDirectInput8 IID_IDirectInput8W

struct IDirectInputDevice8W : public IUnknown {
  // DIPROP_BUFFERSIZE (DIPH_DEVICE, any size up to 2^20 records; DIERR_ACQUIRED while
  // acquired) and DIPROP_AXISMODE (relative only: DI_PROPNOEFFECT; absolute: DIERR_UNSUPPORTED).
  virtual HRESULT GetProperty(REFGUID property, LPDIPROPHEADER header) = 0;
  virtual HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) = 0;
  // DI_OK, S_FALSE when already acquired; DIERR_INVALIDPARAM before SetDataFormat,
  // DIERR_OTHERAPPHASPRIO in foreground mode without the focus.
  virtual HRESULT Acquire() = 0;
  // DI_OK, DI_NOEFFECT when not acquired.
  virtual HRESULT Unacquire() = 0;
  // The motion summed since the last call, the wheel and the buttons, in the data format.
  virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
  // Takes (or with DIGDD_PEEK copies) up to *count records; *count gets the number. A null
  // records pointer with *count INFINITE flushes the buffer (and counts what went).
  virtual HRESULT GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD count, DWORD flags) = 0;
  // A format of axes and buttons (DIERR_INVALIDPARAM for another, DIERR_ACQUIRED while acquired).
  virtual HRESULT SetDataFormat(LPCDIDATAFORMAT format) = 0;
  // Exactly one of exclusive/non-exclusive and of foreground/background, for a top-level
  // window of ours (E_HANDLE for another window, DIERR_INVALIDPARAM for other flags).
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;

protected:
  ~IDirectInputDevice8W() = default;
};
typedef IDirectInputDevice8W IDirectInputDevice8;
typedef IDirectInputDevice8W* LPDIRECTINPUTDEVICE8W;
typedef IDirectInputDevice8W* LPDIRECTINPUTDEVICE8;

struct IDirectInput8W : public IUnknown {
  // GUID_SysMouse only: DIERR_DEVICENOTREG for any other device, DIERR_NOAGGREGATION
  // with an outer object, DIERR_INVALIDPARAM for a null out pointer.
  virtual HRESULT CreateDevice(REFGUID device, LPDIRECTINPUTDEVICE8W* out, LPUNKNOWN outer) = 0;

protected:
  ~IDirectInput8W() = default;
};
typedef IDirectInput8W IDirectInput8;
typedef IDirectInput8W* LPDIRECTINPUT8W;
typedef IDirectInput8W* LPDIRECTINPUT8;

// version 0x0800 only (older: DIERR_OLDDIRECTINPUTVERSION, newer:
// DIERR_BETADIRECTINPUTVERSION); IID_IDirectInput8W or A (DIERR_NOINTERFACE otherwise).
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN outer);
