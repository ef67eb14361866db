#pragma once
// The object model the Direct3D interfaces are built on: GUIDs and IUnknown. Every object
// starts with one reference; Release returns the count left and frees at zero.
#include <cstring>

#include "tzp_types.h"

#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
#endif

typedef GUID IID;
typedef const IID& REFIID;
typedef const GUID& REFGUID;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
#define IsEqualIID(a, b) IsEqualGUID(a, b)

#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)

extern const IID IID_IUnknown;

struct IUnknown {
  // S_OK and an added reference in *object when the object has that interface;
  // E_NOINTERFACE and null otherwise.
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;
