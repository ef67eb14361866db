// The settings applied to the game object: the sound switches on its four wave managers and
// the map's music, the simple display's effect scale and who it draws, and the settings
// dialog's one fill per map entry.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RXSound.h"
#include "VLMClient_Global.h"

namespace {

// The sound device (the test environment picks the null driver), and the game object's
// settings as they were.
class GameSettings : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(1, CRXSound::Init());
    m_Saved = Take();
  }
  void TearDown() override {
    CVLMClient_Config& c = g_Global.m_Config;
    for (int n = 0; n < 32; ++n) c.SetFlag(n, (m_Saved.flags >> n) & 1u);
    c.MusicValue = m_Saved.music;
    c.SoundEffectValue = m_Saved.sound;
    c.m_DialogSynced = m_Saved.synced;
    g_Global.m_fEffectScale = m_Saved.scale;
    g_Global.m_bLowEnd = m_Saved.lowEnd;
    g_Global.m_bShadow = m_Saved.shadow;
    CRXSound::Quit();
  }
  struct State {
    uint32_t flags = 0;
    int music = 0, sound = 0, synced = 0, lowEnd = 0, shadow = 0;
    float scale = 1.0f;
  };
  static State Take() {
    State s;
    const CVLMClient_Config& c = g_Global.m_Config;
    for (int n = 0; n < 32; ++n) s.flags |= static_cast<uint32_t>(c.GetFlag(n)) << n;
    s.music = c.MusicValue;
    s.sound = c.SoundEffectValue;
    s.synced = c.m_DialogSynced;
    s.lowEnd = g_Global.m_bLowEnd;
    s.shadow = g_Global.m_bShadow;
    s.scale = g_Global.m_fEffectScale;
    return s;
  }
  static CRXSound_Mgr* Wave(int n) {
    CRXSound_Mgr* const mgrs[4] = {&g_Global.m_SoundMgr, &g_Global.m_GUI_Mgr.m_ModalChain.m_SoundMgr,
                                   &g_Global.m_GUI_Mgr.m_Chain.m_SoundMgr,
                                   &g_Global.m_GUI_Mgr.m_LoginChain.m_SoundMgr};
    return mgrs[n];
  }

private:
  State m_Saved;
};

TEST_F(GameSettings, SoundEffectsSwitchAllFourWaveManagers) {
  CVLMClient_Config& c = g_Global.m_Config;
  c.SoundEffectValue = 25;
  c.ApplySoundEffect(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0, Wave(i)->m_bPlayWave) << i;
  c.ApplySoundEffect(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(1, Wave(i)->m_bPlayWave) << i;
    EXPECT_FLOAT_EQ(0.25f, Wave(i)->m_fWaveVolume) << i;
  }
}

TEST_F(GameSettings, MusicSwitchesTheMapAndTheCoreStream) {
  CVLMClient_Config& c = g_Global.m_Config;
  c.MusicValue = 60;
  c.ApplyMusic(1);
  EXPECT_EQ(1, g_Global.m_Map.m_MapMusic.m_bPlayMP3);
  EXPECT_FLOAT_EQ(0.6f, g_Global.m_Map.m_MapMusic.m_Mgr.m_fMP3Volume);
  EXPECT_FLOAT_EQ(0.6f, g_Global.m_Map.m_MapMusic.m_Mgr.m_fWaveVolume);
  EXPECT_EQ(1, g_Global.m_SoundMgr.m_bPlayMP3);
  c.ApplyMusic(0);
  EXPECT_EQ(0, g_Global.m_Map.m_MapMusic.m_bPlayMP3);
  EXPECT_EQ(0, g_Global.m_SoundMgr.m_bPlayMP3);
}

// The effect scale is 0.2 only with the simple display and its effect switch both on.
TEST_F(GameSettings, SimpleDisplaySetsTheEffectScale) {
  CVLMClient_Config& c = g_Global.m_Config;
  const struct {
    int simple, simpleEffect;
    float scale;
  } cases[] = {{1, 1, 0.2f}, {1, 0, 1.0f}, {0, 1, 1.0f}, {0, 0, 1.0f}};
  for (const auto& t : cases) {
    c.SetFlag(CVLMClient_Config::FLAG_SIMPLEEFFECT, t.simpleEffect);
    c.SetSimple(t.simple);
    EXPECT_EQ(t.simple, c.GetFlag(CVLMClient_Config::FLAG_SIMPLE));
    EXPECT_FLOAT_EQ(t.scale, g_Global.m_fEffectScale) << t.simple << t.simpleEffect;
  }
}

TEST_F(GameSettings, SimpleDisplayHidesStrangersWhenAsked) {
  CVLMClient_Config& c = g_Global.m_Config;
  const struct {
    int simple, hideOther, visible;
  } cases[] = {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 0}};
  for (const auto& t : cases) {
    c.SetFlag(CVLMClient_Config::FLAG_SIMPLE, t.simple);
    c.SetFlag(CVLMClient_Config::FLAG_HIDEOTHER, t.hideOther);
    EXPECT_EQ(t.visible, c.IsPlayerVisible(nullptr)) << t.simple << t.hideOther;
  }
}

// Filled once per map entry: shadows and the simple display follow the switches (all off on
// a weak device), and the sound switches start their sounds again.
TEST_F(GameSettings, DialogIsFilledOncePerMapEntry) {
  CVLMClient_Config& c = g_Global.m_Config;
  const struct {
    int weak, shadow, simple, music, sound;
  } cases[] = {{0, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.weak << t.shadow << t.simple << t.music << t.sound);
    g_Global.m_bLowEnd = t.weak;
    c.SetFlag(CVLMClient_Config::FLAG_SHADOW, t.shadow);
    c.SetFlag(CVLMClient_Config::FLAG_SIMPLE, t.simple);
    c.SetFlag(CVLMClient_Config::FLAG_MUSIC, t.music);
    c.SetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT, t.sound);
    c.m_DialogSynced = 0;
    c.ApplyToDialog();
    EXPECT_EQ(1, c.m_DialogSynced);
    EXPECT_EQ(t.weak ? 0 : t.shadow, g_Global.m_bShadow);
    EXPECT_EQ(t.weak ? 0 : t.simple, c.GetFlag(CVLMClient_Config::FLAG_SIMPLE));
    EXPECT_EQ(t.music, g_Global.m_SoundMgr.m_bPlayMP3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.sound, Wave(i)->m_bPlayWave) << i;
    // A second call before the next map entry changes nothing.
    g_Global.m_bShadow = 7;
    c.ApplyToDialog();
    EXPECT_EQ(7, g_Global.m_bShadow);
  }
}

}  // namespace
