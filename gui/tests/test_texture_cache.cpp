// The GUI texture cache: one entry per drawn texture, the idle sweep, hidden dialogs shown
// again within the limit drawing at once, and caching switched off.
#include "test_gui_fixture.h"

namespace {

using tzft::Probe;
using tzft::ProbeDialog;
typedef CRXGUI_TextureCache TC;

class TextureCacheTest : public tzft::GuiTest {
protected:
  void TearDown() override {
    TC::Clear(&map);
    chain.Release();
  }
  // One frame of the host: clear, draw (with or without the map), sweep.
  void Frame(double seconds, unsigned limit) {
    TC::BeginFrame(&map);
    chain.Draw(seconds, 0, limit ? &map : nullptr);
    if (limit) TC::EndFrame(&map, seconds, limit);
    engine.m_pSprites->Process();
  }

  CRXGUI_Chain chain;
  TC::MAP map;
};

TEST_F(TextureCacheTest, EntriesLiveWhileDrawnAndGoAfterTheIdleLimit) {
  const std::string png = Png("shared.png", 8, 8, 0xFFFFFFFF);
  ProbeDialog* dialog = ProbeDialog::New(1, Wnd(), 0, 0, 32, 32);
  Probe* a = Probe::New(1, Wnd(), 0, 0, 8, 8, png.c_str());
  Probe* b = Probe::New(2, Wnd(), 8, 0, 8, 8, png.c_str());
  dialog->Push(1, a);
  dialog->Push(2, b);
  chain.Push(dialog, CRXGUI_Chain::LAYER_TOP);
  Frame(0.0, 10);
  ASSERT_TRUE(Loaded({a, b}));
  EXPECT_TRUE(map.empty());  // not drawn while loading
  Frame(0.5, 10);
  ASSERT_EQ(map.size(), 1u);  // two controls, one texture, one entry
  CRXGraphics_Texture* texture = a->m_pTexture;
  EXPECT_EQ(map.begin()->first, texture->m_Name);
  EXPECT_EQ(map.begin()->second->m_pTexture, texture);
  EXPECT_EQ(engine.m_pMgr->m_Nodes.begin()->second.m_Ref, 2u);  // two controls and the entry

  // Hidden: the controls give their references back, the entry keeps the texture.
  dialog->Show(0);
  EXPECT_EQ(a->m_pTexture, nullptr);
  for (int i = 0; i < 9; ++i) Frame(1.0, 10);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_DOUBLE_EQ(map.begin()->second->m_dIdle, 9.0);
  // Shown within the limit: the same texture, loaded, drawn in the very next frame.
  dialog->Show(1);
  Frame(1.0, 10);
  EXPECT_EQ(a->m_pTexture, texture);
  EXPECT_EQ(a->m_pTexture->m_Loaded, 1);
  EXPECT_DOUBLE_EQ(map.begin()->second->m_dIdle, 0.0);
  // Not drawn for limit + 1 seconds: released at the end of that frame. Exactly the limit
  // is not enough.
  dialog->Show(0);
  for (int i = 0; i < 10; ++i) Frame(1.0, 10);
  EXPECT_EQ(map.size(), 1u);
  Frame(1.0, 10);
  EXPECT_TRUE(map.empty());
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
}

TEST_F(TextureCacheTest, LimitZeroCachesNothing) {
  const std::string png = Png("plain.png", 8, 8, 0xFFFFFFFF);
  ProbeDialog* dialog = ProbeDialog::New(1, Wnd(), 0, 0, 32, 32);
  Probe* a = Probe::New(1, Wnd(), 0, 0, 8, 8, png.c_str());
  dialog->Push(1, a);
  chain.Push(dialog, CRXGUI_Chain::LAYER_TOP);
  Frame(0.0, 0);
  ASSERT_TRUE(Loaded({a}));
  Frame(0.0, 0);
  EXPECT_TRUE(map.empty());
  dialog->Show(0);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());  // nothing holds it: reloaded when shown
  dialog->Show(1);
  Frame(0.0, 0);
  ASSERT_NE(a->m_pTexture, nullptr);
  EXPECT_EQ(a->m_pTexture->m_Loaded, 0);
}

TEST_F(TextureCacheTest, EntriesAndCheckEdges) {
  TC entry;
  EXPECT_EQ(entry.Create(nullptr), 0);
  EXPECT_EQ(entry.m_pTexture, nullptr);
  entry.Process(2.5);
  EXPECT_DOUBLE_EQ(entry.m_dIdle, 2.5);
  entry.m_bUsed = 1;
  entry.Process(2.5);
  EXPECT_DOUBLE_EQ(entry.m_dIdle, 0.0);
  // Null maps and textures, and textures not loaded, make no entry.
  CRXGraphics_Texture loading;
  TC::CheckTextureCache(nullptr, &loading);
  TC::CheckTextureCache(&map, nullptr);
  TC::CheckTextureCache(&map, &loading);
  EXPECT_TRUE(map.empty());
  TC::EndFrame(nullptr, 1.0, 1);
  TC::BeginFrame(nullptr);
}

}  // namespace
