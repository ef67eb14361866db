#pragma once
// What the Direct3D layer offers beyond Direct3D: the choice of back end, the call log of
// the recording mode and the device-loss hook for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "d3d9.h"

namespace tzp {

enum class D3D9Backend {
  // The environment variable TZ_D3D9_BACKEND ("gl" or "record") decides; GL without it.
  Automatic,
  // OpenGL 4.5 core: into the device window's SDL window when it has OpenGL, otherwise
  // headless through EGL's surfaceless platform.
  GL,
  // No GL: state and resources are kept, locks work on memory, draws and clears are only
  // recorded. Render targets read back as zeros until written through a lock.
  Record,
};

// The back end of devices created after the call (devices of type D3DDEVTYPE_NULLREF always
// record). Returns the setting it replaced.
D3D9Backend D3D9SetBackend(D3D9Backend backend);

// One call on a recording device: the method name and its arguments as numbers (pointers as
// their address, floats as their bits, a rectangle as its four values, null as 0).
struct D3D9Call {
  std::string method;
  std::vector<uint64_t> args;
  // "SetRenderState(D3DRS_ZENABLE, 1)": state and type names where the layer knows them.
  std::string Text() const;
};

// The calls recorded on a device since it was created or the log was cleared, in order;
// empty for a device that does not record.
std::vector<D3D9Call> D3D9Calls(IDirect3DDevice9* device);
void D3D9ClearCalls(IDirect3DDevice9* device);

// Simulates a lost device: TestCooperativeLevel reports D3DERR_DEVICELOST, and Present and
// Reset fail with it, until resettable is given; then it reports D3DERR_DEVICENOTRESET until
// a Reset succeeds. False for a null or foreign device.
bool D3D9LoseDevice(IDirect3DDevice9* device, bool resettable);

// Names for logs and tests ("D3DRS_ZENABLE"); "unknown" for a value without a name.
const char* D3D9RenderStateName(DWORD state);
const char* D3D9FormatName(D3DFORMAT format);

}  // namespace tzp
