#pragma once
// The script host on the GUI as the client brings it up: the engine (recording or GL back
// end), the font manager, a host initialised with the window, and the message boxes the
// host shows, recorded with their captions. Scripts of the data folder are read through
// the file manager; the pictures they name are made by the test under g_GUIRes.
#include <functional>
#include <string>
#include <vector>

#include "RXGUI_Scrpit.h"
#include "RXGraphics_FontMgr.h"
#include "RXKernel_String.h"
#include "TestSupport.h"
#include "test_gui_fixture.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace tzft {

// The interface scripts of the data folder.
inline std::wstring DataScript(const char* name) {
  std::wstring path;
  CRXKernel_String::UTF82Unicode((std::string(tzt::SourceDir()) + "/data/gui/script/" + name).c_str(), path);
  return path;
}

class ScriptTest : public GuiTest {
protected:
  explicit ScriptTest(tzp::D3D9Backend backend = tzp::D3D9Backend::Record, int width = 64, int height = 48)
      : GuiTest(backend, width, height) {}

  void SetUp() override {
    GuiTest::SetUp();
    m_pFonts = RX_NEW(CRXGraphics_FontMgr, 1);
    ASSERT_EQ(m_pFonts->Init(), 1);
    m_OldBox = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      boxes.push_back(call);
      return IDOK;
    });
    ASSERT_EQ(host.Init(engine.m_hWnd), 1);
    ASSERT_NE(host.m_pLuaState, nullptr);
  }
  void TearDown() override {
    host.Quit();
    tzp::SetMessageBoxHandler(m_OldBox);
    RX_DELETE(m_pFonts);
  }

  // Writes the script (bytes as given) into the scratch folder and loads it.
  int LoadText(const std::string& name, const std::string& text) {
    const std::string path = dir / name;
    EXPECT_TRUE(tzt::WriteFile(path, text));
    std::wstring wide;
    CRXKernel_String::UTF82Unicode(path.c_str(), wide);
    return host.Load(wide.c_str());
  }
  // Sets a string global of the script state.
  void SetGlobal(const char* name, const std::string& value) {
    lua_pushstring(host.m_pLuaState, value.c_str());
    lua_setglobal(host.m_pLuaState, name);
  }
  // The pictures Example.lua names, made in the scratch folder, which becomes g_GUIRes.
  void LoginPictures() {
    Picture("login_bk.png", 160, 120, [](UINT, UINT) { return kBack; });
    Picture("frame.png", 24, 24, [](UINT, UINT) { return kFrame; });
    Picture("button.png", 160, 20, [](UINT x, UINT) { return x < 40 ? kButton : 0xFFFFFFFFu; });
    Picture("scroll.png", 40, 30, [](UINT, UINT) { return 0xFF808080u; });
    Picture("track.png", 16, 16, [](UINT, UINT) { return 0xFF404040u; });
    Picture("slider.png", 8, 8, [](UINT, UINT) { return 0xFFC0C0C0u; });
    SetGlobal("g_GUIRes", dir.Path() + "/");
  }
  // Global.lua and Example.lua of the data folder, through the file manager.
  bool LoadLogin() {
    return host.Load(DataScript("Global.lua").c_str()) == 1 && host.Load(DataScript("Example.lua").c_str()) == 1;
  }

  // A PNG of the size with the colour of each pixel.
  void Picture(const std::string& name, UINT width, UINT height, const std::function<DWORD(UINT, UINT)>& colour) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(engine.device()->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < height; ++y) {
      DWORD* row = reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
      for (UINT x = 0; x < width; ++x) row[x] = colour(x, y);
    }
    texture->UnlockRect(0);
    const std::string path = dir / name;
    EXPECT_EQ(D3DXSaveTextureToFileW(tzp::Utf8ToWide(path).c_str(), D3DXIFF_PNG, texture, nullptr), D3D_OK);
    texture->Release();
  }

  static constexpr DWORD kBack = 0xFF2040C0u;
  static constexpr DWORD kFrame = 0xFF10A040u;
  static constexpr DWORD kButton = 0xFFE01010u;

  CRXGraphics_FontMgr* m_pFonts = nullptr;
  CRXGUI_Scrpit host;
  std::vector<tzp::MessageBoxCall> boxes;

private:
  tzp::MessageBoxHandler m_OldBox;
};

}  // namespace tzft
