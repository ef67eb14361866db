// The frame statistics of the Direct3D layer: draws and primitives counted per presented
// frame on both back ends, what reached GL on the GL back end, the once-a-second line.
#include "test_d3d9_fixture.h"

#include <chrono>
#include <string>

namespace {

using tzp::D3D9FrameStats;
using tzt9::Device;

D3D9FrameStats FrameStatsLast(IDirect3DDevice9* device) {
  D3D9FrameStats last;
  EXPECT_TRUE(tzp::D3D9GetFrameStats(device, &last, nullptr));
  return last;
}

TEST(D3D9FrameStats, DrawsAndPrimitivesAreCountedPerPresentedFrame) {
  Device device(tzp::D3D9Backend::Record, 32, 32);
  ASSERT_TRUE(device.ok());
  EXPECT_FALSE(tzp::D3D9GetFrameStats(nullptr, nullptr, nullptr));
  device.PrepareQuads();
  D3D9FrameStats last;
  D3D9FrameStats total;
  ASSERT_TRUE(tzp::D3D9GetFrameStats(device.get(), &last, &total));
  EXPECT_EQ(last.frames, 0u);
  EXPECT_EQ(total.frames, 0u);

  // Frame 1: two quads and a triangle list of 5; an empty draw and a refused one count nothing.
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device.DrawQuad(0, 0, 8, 8, 0xffffffff);
  device.DrawQuad(8, 8, 16, 16, 0xffffffff);
  tzt9::TexturedVertex v[15] = {};
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 5, v, sizeof(v[0])), D3D_OK);
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 0, v, sizeof(v[0])), D3D_OK);
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 5, nullptr, sizeof(v[0])), D3DERR_INVALIDCALL);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  // Nothing is taken before Present.
  EXPECT_EQ(FrameStatsLast(device.get()).drawCalls, 0u);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  last = FrameStatsLast(device.get());
  EXPECT_EQ(last.frames, 1u);
  EXPECT_EQ(last.drawCalls, 3u);
  EXPECT_EQ(last.primitives, 9u);
  // The recording back end sends nothing to GL.
  EXPECT_EQ(last.stateChanges + last.textureBinds + last.bufferUploadBytes + last.textureUploadBytes +
                last.programSwitches,
            0u);

  // Frame 2: one quad; frame 3: nothing.
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device.DrawQuad(0, 0, 8, 8, 0xffffffff);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(FrameStatsLast(device.get()).drawCalls, 1u);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  ASSERT_TRUE(tzp::D3D9GetFrameStats(device.get(), &last, &total));
  EXPECT_EQ(last.drawCalls, 0u);
  EXPECT_EQ(last.frames, 1u);
  EXPECT_EQ(total.frames, 3u);
  EXPECT_EQ(total.drawCalls, 4u);
  EXPECT_EQ(total.primitives, 11u);

  // A lost device presents nothing: no frame is closed.
  ASSERT_TRUE(tzp::D3D9LoseDevice(device.get(), true));
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  ASSERT_TRUE(tzp::D3D9GetFrameStats(device.get(), nullptr, &total));
  EXPECT_EQ(total.frames, 3u);
}

TEST(D3D9FrameStats, TheLineGivesAveragesPerFrame) {
  D3D9FrameStats sum;
  sum.frames = 30;
  sum.drawCalls = 30 * 93;
  sum.primitives = 30 * 1204 + 14;  // rounds to the nearest
  sum.stateChanges = 30 * 310;
  sum.textureBinds = 30 * 41;
  sum.bufferUploadBytes = 30 * 1536;
  sum.textureUploadBytes = 0;
  sum.programSwitches = 30 * 12;
  EXPECT_EQ(tzp::D3D9FrameStatsLine(sum, 1.0),
            "d3d9: 30.0 fps, per frame: 93 draws, 1204 primitives, 310 state changes, 41 texture binds "
            "(0 textures), 1.5 KiB buffer uploads, 0.0 KiB texture uploads, 12 program switches");
  D3D9FrameStats none;
  EXPECT_EQ(tzp::D3D9FrameStatsLine(none, 0.0),
            "d3d9: 0.0 fps, per frame: 0 draws, 0 primitives, 0 state changes, 0 texture binds "
            "(0 textures), 0.0 KiB buffer uploads, 0.0 KiB texture uploads, 0 program switches");
  D3D9FrameStats a;
  a.frames = 1;
  a.drawCalls = 2;
  a.textureUploadBytes = 7;
  a += sum;
  EXPECT_EQ(a.frames, 31u);
  EXPECT_EQ(a.drawCalls, 30u * 93 + 2);
  EXPECT_EQ(a.textureUploadBytes, 7u);
  EXPECT_EQ(a.programSwitches, 30u * 12);
}

TEST(D3D9FrameStats, APrintingDevicePrintsALineOnceASecond) {
  Device device(tzp::D3D9Backend::Record, 32, 32);
  ASSERT_TRUE(device.ok());
  EXPECT_FALSE(tzp::D3D9PrintFrameStats(nullptr, true));
  ASSERT_TRUE(tzp::D3D9PrintFrameStats(device.get(), true));
  device.PrepareQuads();
  ::testing::internal::CaptureStderr();
  // Frames of one draw for one and a half seconds.
  const auto start = std::chrono::steady_clock::now();
  std::string printed;
  int presents = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device.DrawQuad(0, 0, 8, 8, 0xffffffff);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ++presents;
  }
  printed = ::testing::internal::GetCapturedStderr();
  ASSERT_GT(presents, 1);
  // One line a second: one or two in 1.5 s of frames, each of one draw of two triangles.
  size_t lines = 0;
  for (size_t at = 0; at < printed.size();) {
    const size_t end = printed.find('\n', at);
    ASSERT_NE(end, std::string::npos) << printed;
    const std::string line = printed.substr(at, end - at);
    EXPECT_EQ(line.rfind("d3d9: ", 0), 0u) << line;
    EXPECT_NE(line.find(" fps, per frame: 1 draws, 2 primitives, 0 state changes"), std::string::npos) << line;
    ++lines;
    at = end + 1;
  }
  EXPECT_GE(lines, 1u);
  EXPECT_LE(lines, 2u);

  // Switched off: nothing more.
  ASSERT_TRUE(tzp::D3D9PrintFrameStats(device.get(), false));
  ::testing::internal::CaptureStderr();
  const auto off = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - off < std::chrono::milliseconds(1100)) {
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// On GL: texture binds, uploads and program switches reach the counts only when GL is told
// something new; a frame that repeats the last one sends only its vertices.
TEST(D3D9FrameStats, GlCountsWhatReachedGl) {
  Device device(tzp::D3D9Backend::GL, 32, 32);
  ASSERT_TRUE(device.ok());
  auto white = [](UINT, UINT) { return 0xffffffffu; };
  IDirect3DTexture9* a = tzt9::MakeTexture(device.get(), 4, 4, white);
  IDirect3DTexture9* b = tzt9::MakeTexture(device.get(), 8, 8, white);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  device.PrepareQuads();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  const uint64_t quadBytes = 4 * sizeof(tzt9::TexturedVertex);

  auto frameOf = [&](bool alternate) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    for (int i = 0; i < 4; ++i) {
      device->SetTexture(0, alternate && (i % 2) == 1 ? b : a);
      device.DrawQuad(0, 0, 8, 8, 0xffffffff);
    }
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    return FrameStatsLast(device.get());
  };
  const D3D9FrameStats first = frameOf(false);
  EXPECT_EQ(first.drawCalls, 4u);
  EXPECT_EQ(first.primitives, 8u);
  EXPECT_EQ(first.textureBinds, 1u);
  EXPECT_EQ(first.textures, 1u);
  EXPECT_EQ(first.textureUploadBytes, 4u * 4 * 4);
  EXPECT_EQ(first.bufferUploadBytes, 4 * quadBytes);
  EXPECT_GE(first.programSwitches, 1u);
  EXPECT_GT(first.stateChanges, 0u);

  const D3D9FrameStats same = frameOf(false);
  EXPECT_EQ(same.drawCalls, 4u);
  EXPECT_EQ(same.textureBinds, 0u);
  EXPECT_EQ(same.textures, 1u);  // bound from the frame before, used again
  EXPECT_EQ(same.textureUploadBytes, 0u);
  EXPECT_EQ(same.programSwitches, 0u);
  EXPECT_EQ(same.bufferUploadBytes, 4 * quadBytes);
  EXPECT_LT(same.stateChanges, first.stateChanges);

  // Two textures in turn: a bind for each draw but the first (a is still bound), b's texels
  // sent once.
  const D3D9FrameStats alternating = frameOf(true);
  EXPECT_EQ(alternating.textureBinds, 3u);
  EXPECT_EQ(alternating.textures, 2u);
  EXPECT_EQ(alternating.textureUploadBytes, 8u * 8 * 4);
  const D3D9FrameStats again = frameOf(true);
  EXPECT_EQ(again.textureBinds, 4u);
  EXPECT_EQ(again.textures, 2u);
  EXPECT_EQ(again.textureUploadBytes, 0u);

  // A lock of a dynamic write-only buffer counts the bytes written into GL's storage.
  IDirect3DVertexBuffer9* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(static_cast<UINT>(quadBytes), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                       tzt9::kTexturedFvf, D3DPOOL_DEFAULT, &vb, nullptr),
            D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
  tzt9::TexturedVertex quad[4];
  tzt9::Quad(quad, 0, 0, 8, 8, 0xffffffff);
  std::memcpy(data, quad, sizeof(quad));
  vb->Unlock();
  device->SetStreamSource(0, vb, 0, sizeof(tzt9::TexturedVertex));
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  const D3D9FrameStats locked = FrameStatsLast(device.get());
  EXPECT_EQ(locked.drawCalls, 1u);
  EXPECT_EQ(locked.bufferUploadBytes, quadBytes);
  EXPECT_GE(locked.stateChanges, 1u);  // the vertex buffer binding

  D3D9FrameStats total;
  ASSERT_TRUE(tzp::D3D9GetFrameStats(device.get(), nullptr, &total));
  EXPECT_EQ(total.frames, 5u);
  EXPECT_EQ(total.drawCalls, 17u);
  EXPECT_EQ(total.textureBinds, first.textureBinds + same.textureBinds + alternating.textureBinds +
                                    again.textureBinds + locked.textureBinds);
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetTexture(0, nullptr);
  vb->Release();
  a->Release();
  b->Release();
}

}  // namespace
