// Textures and the resource manager: reference counts by name, the two-phase load through
// the kernel's loader with Process pumped by the test, the size and BMP warnings, failures,
// cancelled loads, the path load, Create, Lock and the counters.
#include "test_graphics_fixture.h"

#include <d3dx9tex.h>

#include <atomic>
#include <cstring>
#include <cwctype>
#include <future>
#include <thread>

#include "RXGraphics_Texture.h"
#include "TestSupport.h"
#include "tzp_text.h"

namespace {

using tzgt::Engine;

// A BMP of width x height at 24 or 32 bits, bottom-up, every pixel the same colour.
std::vector<uint8_t> Bmp(int width, int height, int bits) {
  const int rowBytes = ((width * bits / 8) + 3) & ~3;
  const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * height);
  std::vector<uint8_t> out(54 + pixelBytes, 0);
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  put16(26, 1);
  put16(28, static_cast<uint16_t>(bits));
  put32(34, pixelBytes);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &out[54 + y * rowBytes + x * bits / 8];
      p[0] = 0x30;
      p[1] = 0x20;
      p[2] = 0x10;
      if (bits == 32) p[3] = 0xff;
    }
  }
  return out;
}

class GraphicsTextures : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(engine.ok()); }

  // A PNG of width x height written through D3DX.
  std::wstring Png(const std::string& name, UINT width, UINT height) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(engine.device()->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture,
                                             nullptr),
              D3D_OK);
    const std::wstring path = tzp::Utf8ToWide(dir / name);
    EXPECT_EQ(D3DXSaveTextureToFileW(path.c_str(), D3DXIFF_PNG, texture, nullptr), D3D_OK);
    texture->Release();
    return path;
  }
  std::wstring File(const std::string& name, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(tzt::WriteFile(dir / name, bytes));
    return tzp::Utf8ToWide(dir / name);
  }
  std::vector<std::wstring> BoxesWith(const std::wstring& start) {
    std::vector<std::wstring> found;
    for (const auto& box : engine.Boxes()) {
      if (box.compare(0, start.size(), start) == 0) found.push_back(box);
    }
    return found;
  }

  Engine engine{tzp::D3D9Backend::Record, 64, 48};
  CRXGraphics_Mgr& mgr = *engine.m_pMgr;
  tzt::ScratchDir dir;
};

TEST_F(GraphicsTextures, Is2Pow) {
  const struct {
    int n, result;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {6, 0}, {256, 1}, {300, 0}, {-8, 0}, {-1, 0}, {0x40000000, 1}};
  for (const auto& c : cases) EXPECT_EQ(CRXGraphics_Texture::Is2Pow(c.n), c.result) << c.n;
}

// A cache key is the name in lower case, character by character as the C library lowers it.
TEST(GraphicsKeys, NamesAreLoweredAsTheCLibraryLowersEachCharacter) {
  const std::wstring names[] = {L"", L"Model/Player/Body01.A3", L"model/npc/a-z_09 ~!@#.tz", L"ABCXYZ[\\]^_`abcxyz{|}",
                                L"模型/人物/ÄÖÜ_ΣΩ_Ж.A3", std::wstring(1, wchar_t(0x7f)) + wchar_t(0x80) + wchar_t(0x10ffff)};
  for (const std::wstring& name : names) {
    std::wstring expected = name;
    for (wchar_t& c : expected) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    EXPECT_TRUE(CRXGraphics_Mgr::Key(name) == expected) << tzp::WideToUtf8(name);
  }
  EXPECT_TRUE(CRXGraphics_Mgr::Key(L"Model/Player/Body01.A3") == L"model/player/body01.a3");
}

TEST_F(GraphicsTextures, LoadsInTwoPhasesWithTheSizeWarning) {
  const std::wstring path = Png("Wide.png", 300, 200);
  std::atomic<int> threadCalls{0};
  std::thread::id threadId;
  std::vector<std::thread::id> processThreads;
  CRXGraphics_Texture* texture = mgr.NewTexture(
      path, CRXGraphics_Texture::TYPE_2D,
      [&](CRXGraphics_Texture* t) {
        threadId = std::this_thread::get_id();
        EXPECT_EQ(t->m_pTexture, nullptr);  // the Direct3D part comes later
        ++threadCalls;
      },
      [&](CRXGraphics_Texture* t) {
        processThreads.push_back(std::this_thread::get_id());
        EXPECT_NE(t->m_pTexture, nullptr);
      });
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->m_Name, CRXGraphics_Mgr::Key(path));
  EXPECT_EQ(texture->m_Loaded, 0);
  ASSERT_TRUE(engine.Pump([&] { return texture->m_Loaded == 1; }));
  EXPECT_EQ(threadCalls.load(), 1);
  EXPECT_NE(threadId, std::this_thread::get_id());
  ASSERT_EQ(processThreads.size(), 1u);
  EXPECT_EQ(processThreads[0], std::this_thread::get_id());
  EXPECT_EQ(texture->m_pAsynFile, nullptr);
  EXPECT_EQ(texture->m_Width, 512u);  // rounded up to powers of two
  EXPECT_EQ(texture->m_Height, 256u);
  EXPECT_EQ(texture->m_Type, CRXGraphics_Texture::TYPE_2D);
  EXPECT_EQ(static_cast<IDirect3DTexture9*>(texture->m_pTexture)->GetLevelCount(), 1u);
  EXPECT_EQ(BoxesWith(L"贴图文件尺寸必须是2的幂 ..."),
            (std::vector<std::wstring>{L"贴图文件尺寸必须是2的幂 ..." + CRXGraphics_Mgr::Key(path)}));
  EXPECT_EQ(engine.m_pGraphics->m_TexCreated, 1u);
  EXPECT_EQ(mgr.m_NewCount, 1u);
  mgr.DeleteTexture(&texture);
  EXPECT_EQ(texture, nullptr);
  EXPECT_TRUE(mgr.m_Nodes.empty());
  EXPECT_EQ(engine.m_pGraphics->m_TexReleased, 1u);
  EXPECT_EQ(mgr.m_ReleaseCount, 1u);

  // Type 1 has four levels, type 2 is a cube with the whole chain.
  CRXGraphics_Texture* mips = mgr.NewTexture(Png("Mips.png", 64, 32), CRXGraphics_Texture::TYPE_2D_MIP, {}, {});
  CRXGraphics_Texture* cube = mgr.NewTexture(Png("Cube.png", 16, 16), CRXGraphics_Texture::TYPE_CUBE, {}, {});
  ASSERT_TRUE(engine.Pump([&] { return mips->m_Loaded == 1 && cube->m_Loaded == 1; }));
  ASSERT_NE(mips->m_pTexture, nullptr);
  ASSERT_NE(cube->m_pTexture, nullptr);
  EXPECT_EQ(mips->m_pTexture->GetLevelCount(), 4u);
  EXPECT_EQ(cube->m_pTexture->GetType(), D3DRTYPE_CUBETEXTURE);
  EXPECT_EQ(cube->m_pTexture->GetLevelCount(), 5u);
  EXPECT_EQ(cube->m_Width, 16u);
  EXPECT_EQ(BoxesWith(L"贴图").size(), 1u);  // both are powers of two
  mgr.DeleteTexture(&mips);
  mgr.DeleteTexture(&cube);
}

TEST_F(GraphicsTextures, ThirtyTwoBitBmpsAreWarnedAbout) {
  CRXGraphics_Texture* deep = mgr.NewTexture(File("deep.bmp", Bmp(4, 4, 32)), CRXGraphics_Texture::TYPE_2D, {}, {});
  CRXGraphics_Texture* plain =
      mgr.NewTexture(File("plain.bmp", Bmp(4, 4, 24)), CRXGraphics_Texture::TYPE_2D, {}, {});
  ASSERT_TRUE(engine.Pump([&] { return deep->m_Loaded == 1 && plain->m_Loaded == 1; }));
  EXPECT_NE(deep->m_pTexture, nullptr);  // a warning: the texture is used
  EXPECT_EQ(BoxesWith(L"BMP 文件必须是 24 位色深 ..."),
            (std::vector<std::wstring>{L"BMP 文件必须是 24 位色深 ..." + deep->m_Name}));
  mgr.DeleteTexture(&deep);
  mgr.DeleteTexture(&plain);
}

TEST_F(GraphicsTextures, NamesAreSharedAndCountedWhateverTheirCase) {
  const std::wstring path = Png("Shared.png", 8, 8);
  int processed = 0;
  CRXGraphics_Texture* first =
      mgr.NewTexture(path, CRXGraphics_Texture::TYPE_2D, {}, [&](CRXGraphics_Texture*) { ++processed; });
  // Still loading: the second request gets the same object at once; its callback is dropped.
  CRXGraphics_Texture* second = mgr.NewTexture(CRXGraphics_Mgr::Key(path), CRXGraphics_Texture::TYPE_2D, {},
                                               [&](CRXGraphics_Texture*) { processed += 100; });
  ASSERT_EQ(first, second);
  EXPECT_EQ(mgr.m_Nodes.size(), 1u);
  EXPECT_EQ(mgr.m_Nodes.begin()->second.m_Ref, 1u);
  ASSERT_TRUE(engine.Pump([&] { return first->m_Loaded == 1; }));
  EXPECT_EQ(processed, 1);

  mgr.DeleteTexture(&second);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(mgr.m_Nodes.size(), 1u);
  EXPECT_EQ(first->m_Loaded, 1);
  CRXGraphics_Texture* keep = first;
  mgr.DeleteTexture(&first);
  EXPECT_EQ(first, nullptr);
  EXPECT_TRUE(mgr.m_Nodes.empty());
  (void)keep;  // freed: only the address is left

  // Null, and textures the manager never made (also one that carries a cached name), are
  // left alone.
  CRXGraphics_Texture* none = nullptr;
  mgr.DeleteTexture(&none);
  mgr.DeleteTexture(nullptr);
  CRXGraphics_Texture foreign;
  CRXGraphics_Texture* pForeign = &foreign;
  mgr.DeleteTexture(&pForeign);
  EXPECT_EQ(pForeign, &foreign);
  CRXGraphics_Texture* cached = mgr.NewTexture(path, CRXGraphics_Texture::TYPE_2D, {}, {});
  foreign.m_Name = cached->m_Name;
  mgr.DeleteTexture(&pForeign);
  EXPECT_EQ(pForeign, &foreign);
  EXPECT_EQ(mgr.m_Nodes.size(), 1u);
  foreign.m_Name.clear();
  mgr.DeleteTexture(&cached);
  EXPECT_TRUE(mgr.m_Nodes.empty());
}

// Release keeps the name, so that the manager still finds (and frees) a texture that one of
// its holders released early.
TEST_F(GraphicsTextures, AReleasedTextureIsStillFreedByItsManager) {
  CRXGraphics_Texture* texture = mgr.NewTexture(Png("early.png", 4, 4), CRXGraphics_Texture::TYPE_2D, {}, {});
  ASSERT_TRUE(engine.Pump([&] { return texture->m_Loaded == 1; }));
  texture->Release();
  EXPECT_EQ(texture->m_Loaded, 0);
  EXPECT_EQ(texture->m_pTexture, nullptr);
  EXPECT_FALSE(texture->m_Name.empty());
  mgr.DeleteTexture(&texture);
  EXPECT_EQ(texture, nullptr);
  EXPECT_TRUE(mgr.m_Nodes.empty());
  // The counters count different things: two Release calls (one by hand, one by the
  // destructor) against one real release.
  EXPECT_EQ(mgr.m_ReleaseCount, 2u);
  EXPECT_EQ(engine.m_pGraphics->m_TexReleased, 1u);
}

TEST_F(GraphicsTextures, MissingFilesAndUndecodableFilesStayCachedAsFailures) {
  int calls = 0;
  const std::wstring missing = tzp::Utf8ToWide(dir / "missing.png");
  CRXGraphics_Texture* gone = mgr.NewTexture(
      missing, CRXGraphics_Texture::TYPE_2D, [&](CRXGraphics_Texture*) { ++calls; },
      [&](CRXGraphics_Texture*) { ++calls; });
  CRXGraphics_Texture* junk = mgr.NewTexture(File("junk.png", {1, 2, 3, 4, 5}), CRXGraphics_Texture::TYPE_2D, {},
                                             [&](CRXGraphics_Texture*) { ++calls; });
  ASSERT_TRUE(engine.Pump([&] { return gone->m_pAsynFile == nullptr && junk->m_pAsynFile == nullptr; }));
  EXPECT_EQ(gone->m_Loaded, 0);
  EXPECT_EQ(junk->m_Loaded, 1);  // loaded, without a Direct3D texture
  EXPECT_EQ(junk->m_pTexture, nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(BoxesWith(L"File not found").size(), 1u);
  EXPECT_EQ(mgr.m_NewCount, 0u);
  // Asked again: the same failed objects, nothing retried.
  CRXGraphics_Texture* again = mgr.NewTexture(missing, CRXGraphics_Texture::TYPE_2D, {}, {});
  EXPECT_EQ(again, gone);
  mgr.DeleteTexture(&gone);
  mgr.DeleteTexture(&again);
  mgr.DeleteTexture(&junk);
  EXPECT_TRUE(mgr.m_Nodes.empty());
}

TEST_F(GraphicsTextures, ReleasingALoadingTextureStopsItsCallbacks) {
  // Hold the loader thread inside another request so that the texture's read waits.
  std::promise<void> entered, release;
  std::shared_future<void> go = release.get_future().share();
  CRXKernel_AsynFile* blocker = engine.m_pLoader->Open(
      tzp::Utf8ToWide(dir / "blocker.png").c_str(), 0,
      [&](CRXKernel_AsynFile*) {
        entered.set_value();
        go.wait();
      },
      [&blocker](CRXKernel_AsynFile*) { blocker = nullptr; }, 1);
  ASSERT_NE(blocker, nullptr);
  entered.get_future().wait();
  int calls = 0;
  CRXGraphics_Texture* texture = mgr.NewTexture(
      Png("late.png", 4, 4), CRXGraphics_Texture::TYPE_2D, [&](CRXGraphics_Texture*) { ++calls; },
      [&](CRXGraphics_Texture*) { ++calls; });
  ASSERT_NE(texture->m_pAsynFile, nullptr);
  mgr.DeleteTexture(&texture);  // frees it: its request is closed
  EXPECT_TRUE(mgr.m_Nodes.empty());
  release.set_value();
  ASSERT_TRUE(engine.Pump([&] { return blocker == nullptr; }));
  engine.m_pLoader->Quit();  // everything that was queued has run
  EXPECT_EQ(calls, 0);
}

TEST_F(GraphicsTextures, PathLoadCreateAndLock) {
  const std::wstring path = Png("avatar.png", 300, 200);
  CRXGraphics_Texture avatar;
  ASSERT_EQ(avatar.Load(path, 256, 256), 1);  // even: the file's own size
  EXPECT_EQ(avatar.m_Width, 300u);
  EXPECT_EQ(avatar.m_Height, 200u);
  EXPECT_EQ(avatar.m_Loaded, 1);
  EXPECT_TRUE(avatar.m_Name.empty());
  EXPECT_EQ(engine.m_pGraphics->m_TexCreated, 1u);
  // Loading again gives the first texture back (one real release), odd rounds up.
  ASSERT_EQ(avatar.Load(path, 1, 1), 1);
  EXPECT_EQ(avatar.m_Width, 512u);
  EXPECT_EQ(avatar.m_Height, 256u);
  EXPECT_EQ(engine.m_pGraphics->m_TexReleased, 1u);
  EXPECT_EQ(engine.m_pGraphics->m_TexCreated, 2u);
  // A failure changes nothing.
  EXPECT_EQ(avatar.Load(tzp::Utf8ToWide(dir / "none.png"), 256, 256), 0);
  EXPECT_EQ(avatar.m_Width, 512u);
  EXPECT_NE(avatar.m_pTexture, nullptr);
  EXPECT_EQ(avatar.Create(0, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 0);
  EXPECT_EQ(engine.m_pGraphics->m_TexCreated, 2u);

  CRXGraphics_Texture page;
  ASSERT_EQ(page.Create(16, 8, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  EXPECT_EQ(page.m_Width, 16u);
  EXPECT_EQ(page.m_Type, CRXGraphics_Texture::TYPE_2D);
  RECT rect{2, 1, 4, 3};
  const std::pair<int, void*> locked = page.Lock(&rect);
  EXPECT_EQ(locked.first, 64);
  ASSERT_NE(locked.second, nullptr);
  static_cast<uint32_t*>(locked.second)[0] = 0xff00ff00;
  page.Unlock();
  const std::pair<int, void*> whole = page.Lock(nullptr);
  EXPECT_EQ(static_cast<uint32_t*>(whole.second)[16 + 2], 0xff00ff00u);
  page.Unlock();
  page.Release();
  page.Release();  // twice is harmless
  EXPECT_EQ(page.Lock(nullptr), (std::pair<int, void*>(0, nullptr)));
  EXPECT_EQ(engine.m_pGraphics->m_TexReleased, 2u);
  avatar.Release();
}

TEST_F(GraphicsTextures, CompositeRegistrationAndExactNameQueries) {
  int a = 0, b = 0;  // stand-ins: the manager never looks inside a registered instance
  CRXGraphics_RC* first = reinterpret_cast<CRXGraphics_RC*>(&a);
  CRXGraphics_RC* second = reinterpret_cast<CRXGraphics_RC*>(&b);
  mgr.AddRC(first);
  mgr.AddRC(first);
  mgr.AddRC(second);
  EXPECT_EQ(mgr.m_RCs.size(), 2u);
  mgr.DeleteRC(first);
  EXPECT_EQ(mgr.m_RCs.count(first), 0u);
  mgr.DeleteRC(first);  // not there: nothing
  mgr.DeleteRC(second);
  EXPECT_TRUE(mgr.m_RCs.empty());
  mgr.DeviceLost();  // nothing registered: harmless
  mgr.DeviceRest();

  // Queries use the name exactly as given: the stored key is lower-case.
  CRXGraphics_Texture* texture = mgr.NewTexture(Png("Query.png", 4, 4), CRXGraphics_Texture::TYPE_2D, {}, {});
  EXPECT_EQ(static_cast<void*>(mgr.QueryFx(texture->m_Name)), static_cast<void*>(texture));
  std::wstring upper = texture->m_Name;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  EXPECT_EQ(mgr.QueryFx(upper), nullptr);
  mgr.DeleteTexture(&texture);
  EXPECT_EQ(mgr.QueryFx(upper), nullptr);
}

}  // namespace
