// Floating combat text: what Add queues, the stagger of entries that arrive together, the
// phases, the sprites handed to the sprite manager (read back from its batches), actors
// that have gone, the pile-up rule and the GUI draw switch.
#include <cmath>

#include "EffectTest.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_FlyFontEffectMgr.h"

namespace {

using efftest::Effects;
typedef CVLMClient_FlyFontEffectMgr MGR;

class Actor : public CVLMClient_Core_Animal {
public:
  void Notify3(uint32_t, uint32_t, uint32_t) override {}
  double QuerySkill(uint32_t) override { return -1.0; }
  void OnSkillUsed(uint32_t, bool) override {}
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX) override { return 0; }
  uint16_t GetLevel() override { return 1; }
  int Mount() override { return 1; }
  void SetMount(DWORD) override {}
};

double g_dNow = 100.0;
double Now() { return g_dNow; }
Actor* g_pActor = nullptr;  // the one actor that exists (owner id 7), or none
CVLMClient_Core_Animal* Find(int id, DWORD) { return id == 7 ? g_pActor : nullptr; }

// One sprite as the sprite manager holds it.
struct Sprite {
  int srcX, srcY, srcW, srcH;
  int x, y, w, h;
  int op, filter, alpha;
};

class FlyFonts : public Effects {
protected:
  void SetUp() override {
    Effects::SetUp();
    m_pfnOldClock = MGR::ms_pfnClock;
    m_pfnOldFind = MGR::ms_pfnFindOwner;
    MGR::ms_pfnClock = Now;
    MGR::ms_pfnFindOwner = Find;
    g_dNow = 100.0;
    actor.m_Walker.m_vPos = D3DXVECTOR3(5.0f, 6.0f, 7.0f);
    g_pActor = &actor;
    m_nOldSwitch = g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI];
    g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] = 1;
    ASSERT_EQ(fly.Init(), 1);
    ASSERT_NE(fly.m_pTexture, nullptr);
    ASSERT_TRUE(engine.Pump([this] { return fly.m_pTexture->m_Loaded != 0; }));
  }
  void TearDown() override {
    engine.m_pSprites->m_Sprites.Clear();
    fly.Release();
    g_pActor = nullptr;
    MGR::ms_pfnClock = m_pfnOldClock;
    MGR::ms_pfnFindOwner = m_pfnOldFind;
    g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] = m_nOldSwitch;
    Effects::TearDown();
  }

  // The entries of an owner's list, in order.
  std::vector<CVLMClient_FlyFont*> List(MGR::MAP& map, int id = 7, DWORD type = 0) {
    std::vector<CVLMClient_FlyFont*> v;
    auto it = map.find(MGR::KEY(id, type));
    if (it == map.end()) return v;
    for (CVLMClient_FlyFont* f = it->second.Head(); f != nullptr; f = it->second.Next(f)) v.push_back(f);
    return v;
  }
  // Draws a frame and returns the sprites it queued.
  std::vector<Sprite> Frame(double dt) {
    CRXGraphics_SpriteMgr& sprites = *engine.m_pSprites;
    sprites.m_Sprites.Clear();
    fly.Draw(dt);
    std::vector<Sprite> out;
    const float spanU = static_cast<float>(fly.m_pTexture->m_Width - 1);
    const float spanV = static_cast<float>(fly.m_pTexture->m_Height - 1);
    for (DWORD b = 0; b < sprites.m_Sprites.Size(); ++b) {
      const CRXGraphics_SpriteMgr::CSprite& batch = sprites.m_Sprites.Data()[b];
      EXPECT_EQ(batch.m_pTexture, fly.m_pTexture);
      EXPECT_EQ(batch.m_StencilOp, CRXGraphics_SpriteMgr::STENCILOP_NONE);
      for (DWORD i = 0; i + 3 < batch.m_Vertices.Size(); i += 4) {
        const CRXGraphics_Sprite_Vertex& a = batch.m_Vertices.Data()[i];
        const CRXGraphics_Sprite_Vertex& d = batch.m_Vertices.Data()[i + 3];
        EXPECT_EQ(a.colour & 0xFFFFFFu, 0xFFFFFFu);
        Sprite s;
        s.srcX = static_cast<int>(std::lround(a.u * spanU));
        s.srcY = static_cast<int>(std::lround(a.v * spanV));
        s.srcW = static_cast<int>(std::lround(d.u * spanU)) - s.srcX;
        s.srcH = static_cast<int>(std::lround(d.v * spanV)) - s.srcY;
        s.x = static_cast<int>(a.x);
        s.y = static_cast<int>(a.y);
        s.w = static_cast<int>(d.x - a.x);
        s.h = static_cast<int>(d.y - a.y);
        s.op = batch.m_DrawOp;
        s.filter = batch.m_Filter;
        s.alpha = static_cast<int>(a.colour >> 24);
        out.push_back(s);
      }
    }
    sprites.m_Sprites.Clear();
    return out;
  }

  MGR fly;
  Actor actor;
  double (*m_pfnOldClock)() = nullptr;
  CVLMClient_Core_Animal* (*m_pfnOldFind)(int, DWORD) = nullptr;
  int m_nOldSwitch = 1;
};

TEST_F(FlyFonts, GlyphRectanglesOfTheSheet) {
  EXPECT_EQ(fly.m_pTexture->m_Width, 512u);
  EXPECT_EQ(fly.m_pTexture->m_Height, 512u);
  ASSERT_EQ(fly.m_Glyphs.size(), 48u);
  const LONG tops[4] = {45, 92, 140, 188};
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 12; ++k) {
      const RECT& rc = fly.m_Glyphs[12 * r + k];
      EXPECT_EQ(rc.left, 35 * k);
      EXPECT_EQ(rc.top, tops[r]);
      EXPECT_EQ(rc.right - rc.left, 35);
      EXPECT_EQ(rc.bottom - rc.top, 45);
    }
  }
}

TEST_F(FlyFonts, WhatAddQueues) {
  const struct {
    int value;
    DWORD type;
    int crit, crit8;
    bool queued;
    DWORD shownType;
    bool gain;
    std::vector<int> glyphs;
  } cases[] = {
      {-1234, 0, 0, 0, true, 0, false, {1, 2, 3, 4}},
      {0, 1, 0, 0, true, 1, false, {0}},
      {57, 0, 1, 0, true, 2, false, {5, 7}},
      {57, 1, 1, 0, true, 3, false, {5, 7}},
      {0, 4, 1, 0, true, 4, false, {0}},  // the flag is not used up by type 4
      {12, 7, 0, 0, true, 7, true, {10, 1, 2}},
      {300, 8, 0, 1, true, 9, true, {10, 3, 0, 0}},
      {300, 8, 0, 0, true, 8, true, {10, 3, 0, 0}},
      {2147483647, 16, 0, 0, true, 16, true, {10, 2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
      {-2147483647 - 1, 0, 0, 0, true, 0, false, {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
      {5, 2, 0, 0, false, 0, false, {}},
      {5, 3, 0, 0, false, 0, false, {}},
      {5, 9, 0, 0, false, 0, false, {}},
      {5, 17, 0, 0, false, 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " type " << c.type);
    fly.Clear();
    fly.m_bCrit = c.crit;
    fly.m_bCrit8 = c.crit8;
    fly.m_dNextDelay = 0.5;
    fly.Add(7, 0, c.value, c.type);
    std::vector<CVLMClient_FlyFont*> hits = List(fly.m_HitFonts), gains = List(fly.m_GainFonts);
    if (!c.queued) {
      EXPECT_TRUE(hits.empty() && gains.empty());
      EXPECT_EQ(fly.m_dNextDelay, 0.5);
      continue;
    }
    const std::vector<CVLMClient_FlyFont*>& list = c.gain ? gains : hits;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE((c.gain ? hits : gains).empty());
    const CVLMClient_FlyFont& f = *list[0];
    EXPECT_EQ(f.m_nType, c.shownType);
    EXPECT_EQ(f.m_Glyphs, c.glyphs);
    EXPECT_EQ(f.m_nValue, c.value);
    EXPECT_EQ(f.m_nState, 0u);
    EXPECT_EQ(f.m_dDelay, 0.5);
    EXPECT_EQ(f.m_dCreated, 100.0);
    EXPECT_EQ(fly.m_dNextDelay, 0.0);
    EXPECT_EQ(fly.m_bCrit, c.type <= 1 ? 0 : c.crit);
    EXPECT_EQ(fly.m_bCrit8, c.type == 8 ? 0 : c.crit8);
  }
  // In the challenge scene only the two fighters are accepted.
  fly.Clear();
  g_Global.m_nState = F_CHALLENGE;
  fly.Add(7, 0, 1, 0);
  fly.Add(-1, 0, 1, 0);
  fly.Add(-2, 0, 1, 7);
  EXPECT_TRUE(List(fly.m_HitFonts).empty());
  EXPECT_EQ(List(fly.m_HitFonts, -1).size(), 1u);
  EXPECT_EQ(List(fly.m_GainFonts, -2).size(), 1u);
  fly.Clear();
  EXPECT_TRUE(fly.m_HitFonts.empty());
  EXPECT_TRUE(fly.m_GainFonts.empty());
}

// Entries of one actor created together show 0.33 s apart; one created 0.5 s after the
// previous one waits for nothing, and the running sum carries on to later close ones (0.1
// and 0.31 s after their previous ones).
TEST_F(FlyFonts, EntriesThatArriveTogetherAreStaggered) {
  const double created[6] = {100.0, 100.0, 100.0, 100.5, 100.6, 100.91};
  for (double t : created) {
    g_dNow = t;
    fly.Add(7, 0, 1, 0);
  }
  Frame(0.0);
  std::vector<CVLMClient_FlyFont*> list = List(fly.m_HitFonts);
  ASSERT_EQ(list.size(), 6u);
  const double delays[6] = {0.0, 0.33, 0.66, 0.0, 0.66 + 0.23, 0.66 + 0.23 + 0.02};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(list[i]->m_nState, 1u) << i;
    EXPECT_NEAR(list[i]->m_dDelay, delays[i], 1e-9) << i;
  }
  // Stepping in frames of 1/100 s: each pops in the frame its delay is reached.
  std::vector<double> shown(6, -1.0);
  double time = 0.0;
  for (int frame = 0; frame < 200; ++frame) {
    time += 0.01;
    Frame(0.01);
    for (int i = 0; i < 6; ++i) {
      if (shown[i] < 0.0 && list[i]->m_nState >= 2) shown[i] = time;
    }
  }
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(shown[i], delays[i] + 0.01, 0.0101) << i;
}

// A critical hit pops at 1.4 x 1.5 and shrinks to 1.5 while it rises, then rises at scale 1
// and fades over its last second: 1.9 s in all, then it is freed and its key erased.
TEST_F(FlyFonts, PhasesOfAnEntry) {
  fly.m_bCrit = 1;
  fly.Add(7, 0, 57, 0);
  const double dt = 1.0 / 64.0;  // exact in binary: the phase ends fall on frame ends
  Frame(dt);                     // state 1
  std::vector<CVLMClient_FlyFont*> list = List(fly.m_HitFonts);
  ASSERT_EQ(list.size(), 1u);
  CVLMClient_FlyFont& f = *list[0];
  EXPECT_EQ(f.m_nType, 2u);
  const float R = 80.0f;
  double shownFor = 0.0;
  DWORD lastState = 1;
  int frames = 0;
  while (!fly.m_HitFonts.empty() && frames < 1000) {
    const std::vector<Sprite> sprites = Frame(dt);
    ++frames;
    if (fly.m_HitFonts.empty()) {
      EXPECT_TRUE(sprites.empty());
      break;
    }
    shownFor += dt;
    ASSERT_GE(f.m_nState, lastState);
    lastState = f.m_nState;
    const float t = static_cast<float>(f.m_dTime);
    SCOPED_TRACE(testing::Message() << "state " << f.m_nState << " t " << t);
    float scale = 1.0f, y = -20.0f;
    switch (f.m_nState) {
      case 2: scale = 1.4f * 1.5f; break;
      case 3:
        scale = (1.0f + 0.4f * (0.15f - t) / 0.15f) * 1.5f;
        y -= t / 0.15f * 0.15f * R;
        break;
      case 4: y -= 0.15f * R + t / 0.5f * 0.5f * R; break;
      case 5: y -= 0.65f * R + t * R; break;
      default: ADD_FAILURE() << "not drawn in this state";
    }
    EXPECT_NEAR(f.m_fScale, scale, 1e-5);
    EXPECT_NEAR(f.m_fScreenY, y, 1e-3);
    // Centred: half of two glyphs of 25 x scale, truncated.
    EXPECT_EQ(f.m_fScreenX, -static_cast<float>(static_cast<int>(2 * 25 * f.m_fScale / 2)));
    ASSERT_EQ(sprites.size(), 3u);  // header and two digits
    const int alpha = f.m_nState == 5 ? static_cast<int>((1.0 - f.m_dTime) * 255.0) : 255;
    for (const Sprite& s : sprites) EXPECT_EQ(s.alpha, alpha);
  }
  EXPECT_EQ(lastState, 5u);
  EXPECT_NEAR(shownFor, 1.9, 4 * dt + 1e-9);  // each phase ends in the frame after its length
  EXPECT_TRUE(fly.m_HitFonts.empty());
}

// Sprites of three looks at scale 1 (the rise): rectangles of the sheet and on the screen.
TEST_F(FlyFonts, SpriteRectangles) {
  const struct {
    DWORD type;
    int value;
    std::vector<Sprite> sprites;  // header sizes may differ by a pixel of rounding
  } cases[] = {
      {0, 57, {{175, 140, 35, 45, -25, -32, 25, 19, 2, 1, 255}, {245, 140, 35, 45, -6, -32, 25, 19, 2, 1, 255}}},
      {1, 3, {{105, 92, 35, 45, -12, -32, 25, 19, 2, 1, 255}}},
      {6, 0, {{187, 0, 81, 43, -28, -32, 57, 30, 2, 2, 255}}},
      {11, 4,
       {{430, 0, 79, 44, -55, 188 - 4, 56, 31, 2, 2, 255},
        {350, 45, 35, 45, -55 + 56 + 2, 188, 25, 19, 2, 1, 255},
        {140, 45, 35, 45, -55 + 56 + 2 + 19, 188, 25, 19, 2, 1, 255}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    fly.Clear();
    fly.Add(7, 0, c.value, c.type);
    Frame(0.0);
    Frame(0.0);  // pops
    CVLMClient_FlyFont* f = c.type <= 6 ? List(fly.m_HitFonts)[0] : List(fly.m_GainFonts)[0];
    ASSERT_EQ(f->m_nState, 2u);
    // Into the rise, at its start.
    f->m_nState = 4;
    f->m_dTime = 0.0;
    const std::vector<Sprite> got = Frame(0.0);
    ASSERT_EQ(got.size(), c.sprites.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const Sprite& e = c.sprites[i];
      const Sprite& s = got[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(s.srcX, e.srcX);
      EXPECT_EQ(s.srcY, e.srcY);
      EXPECT_EQ(s.srcW, e.srcW);
      EXPECT_EQ(s.srcH, e.srcH);
      EXPECT_NEAR(s.x, e.x, 1);
      EXPECT_EQ(s.y, e.y);
      EXPECT_NEAR(s.w, e.w, 1);
      EXPECT_NEAR(s.h, e.h, 1);
      EXPECT_EQ(s.op, e.op);
      EXPECT_EQ(s.filter, e.filter);
      EXPECT_EQ(s.alpha, e.alpha);
    }
  }
}

TEST_F(FlyFonts, GoneActorsPileUpsAndTheDrawSwitch) {
  // The actor has gone when the delay ends: dropped without a sprite.
  fly.Add(8, 0, 1, 0);
  Frame(0.0);
  EXPECT_EQ(List(fly.m_HitFonts, 8).size(), 1u);
  EXPECT_TRUE(Frame(0.1).empty());
  EXPECT_TRUE(fly.m_HitFonts.empty());
  // Twenty pending entries wait their turn; a twenty-first starts them all at once, each
  // within one unit of the actor's position in every axis.
  for (int i = 0; i < 20; ++i) fly.Add(7, 0, i, 0);
  Frame(0.0);
  int waiting = 0;
  for (CVLMClient_FlyFont* f : List(fly.m_HitFonts)) waiting += f->m_nState == 1 && f->m_dDelay > 0.0;
  EXPECT_EQ(waiting, 19);
  fly.Add(7, 0, 20, 0);
  Frame(0.0);
  std::vector<CVLMClient_FlyFont*> list = List(fly.m_HitFonts);
  ASSERT_EQ(list.size(), 21u);
  for (CVLMClient_FlyFont* f : list) {
    EXPECT_EQ(f->m_nState, 2u);
    EXPECT_LE(std::fabs(f->m_vPos.x - 5.0f), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(f->m_vPos.y - 6.0f), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(f->m_vPos.z - 7.0f), 1.0f + 1e-5f);
  }
  fly.Clear();
  // With the GUI draw switch off nothing is stepped or drawn; once on, entries created
  // 0.33 s or more apart start together, closer ones are staggered.
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] = 0;
  const double created[3] = {100.0, 101.0, 101.1};
  for (double t : created) {
    g_dNow = t;
    fly.Add(7, 0, 1, 0);
  }
  EXPECT_TRUE(Frame(5.0).empty());
  for (CVLMClient_FlyFont* f : List(fly.m_HitFonts)) EXPECT_EQ(f->m_nState, 0u);
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] = 1;
  Frame(0.0);
  Frame(0.0);
  list = List(fly.m_HitFonts);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->m_nState, 2u);
  EXPECT_EQ(list[1]->m_nState, 2u);
  EXPECT_EQ(list[2]->m_nState, 1u);
  EXPECT_NEAR(list[2]->m_dDelay, 0.23, 1e-9);
  // The actor's entries go and its keys with them when they are cleared.
  fly.Clear();
  EXPECT_TRUE(fly.m_HitFonts.empty());
}

}  // namespace
