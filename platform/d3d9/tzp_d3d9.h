#pragma once
// What the Direct3D layer offers beyond Direct3D: the choice of back end, the call log of
// the recording mode, the frame statistics and the device-loss hook for tests.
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

// What frames asked of a device and what of it reached GL: one presented frame's counts, or
// the sum over frames. The GL counts stay zero on the recording back end.
struct D3D9FrameStats {
  uint64_t frames = 0;      // presented frames in the sum (1 for one frame)
  uint64_t drawCalls = 0;   // draws that reached the back end (empty and failed ones not)
  uint64_t primitives = 0;  // the primitives of those draws
  // State groups the draws sent to GL, each one to a few GL commands: the viewport, the
  // depth range, the scissor, the raster group (culling, fill, polygon offset), the blend
  // group (with the colour masks), the depth and stencil group, the framebuffer, the vertex
  // format, each vertex and index buffer binding, each sampler's parameters and each group
  // of uniforms set.
  uint64_t stateChanges = 0;
  uint64_t textureBinds = 0;        // a texture unit given another texture
  uint64_t textures = 0;            // distinct textures bound in the frame (a sum: per frame summed)
  uint64_t bufferUploadBytes = 0;   // vertex, index and uniform bytes copied or locked for writing into GL storage
  uint64_t textureUploadBytes = 0;  // texel bytes sent to GL textures
  uint64_t programSwitches = 0;     // another program made current

  D3D9FrameStats& operator+=(const D3D9FrameStats& other);
};

// The counts of the frame presented last (zero before the first Present) and the sum of the
// presented frames since the device was made; either pointer may be null. False (nothing
// written) for a null or foreign device. Draws after the last Present count toward the next.
bool D3D9GetFrameStats(IDirect3DDevice9* device, D3D9FrameStats* lastFrame, D3D9FrameStats* total);

// Once a second of presenting, a device that prints writes to stderr one line of its frames'
// averages (D3D9FrameStatsLine). Devices print when the environment variable TZ_D3D9_STATS
// is set to anything but "0" or empty when they are made, or when switched here; false for a
// null or foreign device.
bool D3D9PrintFrameStats(IDirect3DDevice9* device, bool print);

// "d3d9: 30.0 fps, per frame: 93 draws, 1204 primitives, 310 state changes, 41 texture
// binds (20 textures), 36.5 KiB buffer uploads, 0.0 KiB texture uploads, 12 program
// switches": sum's averages per frame over its frames, which were presented in seconds.
std::string D3D9FrameStatsLine(const D3D9FrameStats& sum, double seconds);

// Names for logs and tests ("D3DRS_ZENABLE"); "unknown" for a value without a name.
const char* D3D9RenderStateName(DWORD state);
const char* D3D9FormatName(D3DFORMAT format);

}  // namespace tzp
