#pragma once
// The GUI on the graphics library as the client brings it up (recording or GL back end),
// a window that receives the command events, textures written as PNG files, and controls
// that record what reaches them.
#include <d3dx9tex.h>

#include <string>
#include <vector>

#include "RXGUI_Chain.h"
#include "RXGUI_Control.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_Texture.h"
#include "TestSupport.h"
#include "test_graphics_fixture.h"
#include "test_gui_pos.h"
#include "tzp_text.h"

namespace tzft {

// One posted command event, in its four words.
struct Event {
  WORD dialog;  // low word of wParam
  WORD control; // high word of wParam
  WORD detail;  // low word of lParam
  WORD code;    // high word of lParam
  bool operator==(const Event& o) const {
    return dialog == o.dialog && control == o.control && detail == o.detail && code == o.code;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.dialog << "," << e.control << "," << e.detail << "," << e.code << "}";
}

class GuiTest : public ::testing::Test {
protected:
  explicit GuiTest(tzp::D3D9Backend backend = tzp::D3D9Backend::Record, int width = 64, int height = 48)
      : engine(backend, width, height) {}
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    Events();
  }

  DWORD Wnd() const { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(engine.m_hWnd)); }

  // The command events posted since the last call.
  std::vector<Event> Events() {
    std::vector<Event> out;
    MSG msg;
    while (PeekMessageW(&msg, engine.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      out.push_back({LOWORD(msg.wParam), HIWORD(msg.wParam), LOWORD(msg.lParam), HIWORD(msg.lParam)});
    return out;
  }

  // A PNG of width x height in one colour (A8R8G8B8); its narrow path.
  std::string Png(const std::string& name, UINT width, UINT height, DWORD colour) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(engine.device()->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < height; ++y) {
      DWORD* row = reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
      for (UINT x = 0; x < width; ++x) row[x] = colour;
    }
    texture->UnlockRect(0);
    const std::string path = dir / name;
    EXPECT_EQ(D3DXSaveTextureToFileW(tzp::Utf8ToWide(path).c_str(), D3DXIFF_PNG, texture, nullptr), D3D_OK);
    texture->Release();
    return path;
  }

  // Runs the loader until every texture is loaded.
  bool Loaded(std::initializer_list<CRXGUI_Control*> controls) {
    return engine.Pump([&] {
      for (CRXGUI_Control* c : controls)
        if (!c->m_pTexture || !c->m_pTexture->m_Loaded) return false;
      return true;
    });
  }

  tzgt::Engine engine;
  tzt::ScratchDir dir;
};

// A control whose input results are set by the test and which records every call: the
// name of the handler and its position during the call.
class Probe : public CRXGUI_Control {
public:
  struct Call {
    std::string what;
    WORD id;
    int x, y;
  };
  static std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
  }
  static int& Deleted() {
    static int deleted = 0;
    return deleted;
  }
  ~Probe() override { ++Deleted(); }

  int m_nResult = 0;
  int m_nMoveResult = -1;  // -1: the base hover tracking

  int OnMouseMove(DWORD keys, long position) override {
    Record("move");
    const int base = CRXGUI_Control::OnMouseMove(keys, position);
    return m_nMoveResult < 0 ? base : m_nMoveResult;
  }
  int OnLButtonDown(DWORD, long) override { return Record("ldown"), m_nResult; }
  int OnLButtonUp(DWORD, long) override { return Record("lup"), m_nResult; }
  int OnLButtonDBClick(DWORD, long) override { return Record("dbclick"), m_nResult; }
  int OnRButtonDown(DWORD, long) override { return Record("rdown"), m_nResult; }
  int OnRButtonUp(DWORD, long) override { return Record("rup"), m_nResult; }
  void OnChar(DWORD, long) override { Record("char"); }
  int OnKeyDown(DWORD, long) override { return Record("keydown"), m_nResult; }
  int OnKeyUp(DWORD, long) override { return Record("keyup"), m_nResult; }
  int OnCommand(DWORD, long) override { return Record("command"), m_nResult; }
  void Draw(double s, int debug, CRXGUI_TextureCache::MAP* cache) override {
    Record("draw");
    // Draws its texture's cell 0 as an image does.
    CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
    if (m_bShow && m_pTexture && m_pTexture->m_Loaded && sprites && Sub(0)) {
      sprites->Draw(m_pTexture, Sub(0)->left, Sub(0)->top, Width(), Height(), m_nX, m_nY, Width(), Height(), 0.0f, 255,
                    255, 255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, m_byAlpha, 0);
      CRXGUI_TextureCache::CheckTextureCache(cache, m_pTexture);
    }
    CRXGUI_Control::Draw(s, debug, cache);
  }
  void Process(double s) override {
    Record("process");
    CRXGUI_Control::Process(s);
  }

  // A probe of the id with a w x h cell at (x, y).
  static Probe* New(WORD id, DWORD wnd, int x, int y, LONG w, LONG h, const char* texture = nullptr) {
    Probe* p = RX_NEW(Probe, 1);
    p->Create(texture, id, wnd);
    RECT cell = {0, 0, w - 1, h - 1};
    p->SetSub(1, &cell, 1);
    p->SetPos(x, y);
    return p;
  }

private:
  void Record(const char* what) { Calls().push_back({what, m_wID, m_nX, m_nY}); }
};

// A dialog that records its commands, draws, ticks and deletion.
class ProbeDialog : public CRXGUI_Dialog {
public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static int& Deleted() {
    static int deleted = 0;
    return deleted;
  }
  ~ProbeDialog() override { ++Deleted(); }
  int OnCommand(DWORD wParam, long lParam) override {
    Calls().push_back("command " + std::to_string(m_wID));
    return CRXGUI_Dialog::OnCommand(wParam, lParam);
  }
  void Draw(double s, int debug, CRXGUI_TextureCache::MAP* cache) override {
    Calls().push_back("draw " + std::to_string(m_wID));
    CRXGUI_Dialog::Draw(s, debug, cache);
  }
  void Process(double s) override {
    Calls().push_back("process " + std::to_string(m_wID));
    CRXGUI_Dialog::Process(s);
  }

  // A dialog of the id with a w x h background at (x, y).
  static ProbeDialog* New(WORD id, DWORD wnd, int x, int y, LONG w, LONG h, const char* texture = nullptr) {
    ProbeDialog* d = RX_NEW(ProbeDialog, 1);
    d->Create(texture, id, wnd);
    RECT cell = {0, 0, w - 1, h - 1};
    d->SetOneSub(0, &cell);
    d->SetPos(x, y);
    return d;
  }
};

}  // namespace tzft
