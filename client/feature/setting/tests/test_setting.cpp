// The settings windows over the client configuration: the settings dialog (OK writes and
// saves every option, Cancel puts back the last OK, the volumes follow the sliders at once,
// the window is touched only when its size or mode changed, sizes beyond the desktop go
// full screen, the display-mode list's markup) and the automatic-fight settings (every
// choice written at once, saved once on close and only after a change, the range radios,
// the slider captions, the Home and End diagnostics).
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Slider.h"
#include "RXSound.h"
#include "VLMClient_GUI_AutoFight.h"
#include "VLMClient_GUI_SettingWnd.h"

using namespace actor_player_test;

namespace {

typedef CVLMClient_GUI_SettingWnd SWND;
typedef CVLMClient_GUI_AutoFight SAUTO;
typedef CVLMClient_Config SCFG;

bool SettingSaved() {
  struct stat st;
  return stat("client_main.xml", &st) == 0;
}
void SettingUnsave() { std::remove("client_main.xml"); }

void SettingEvent(CRXGUI_Dialog& dialog, WORD id, WORD event) {
  dialog.OnCommand(MAKEWPARAM(dialog.m_wID, id), static_cast<long>(MAKELPARAM(0, event)));
}

template <class T>
T* SettingAdd(CRXGUI_Dialog& dialog, WORD id, DWORD key = 0) {
  T* control = nullptr;
  if constexpr (std::is_same_v<T, CRXGUI_CheckBox>) control = CRXGUI_CheckBox::NewCheckBox();
  if constexpr (std::is_same_v<T, CRXGUI_RadioButton>) control = CRXGUI_RadioButton::NewRadioButton();
  if constexpr (std::is_same_v<T, CRXGUI_Button>) control = CRXGUI_Button::NewButton();
  if constexpr (std::is_same_v<T, CRXGUI_Slider>) {
    control = CRXGUI_Slider::NewSlider();
    control->Create(nullptr, id, 0);
    control->SetHV(1);
    control->SetPixels(100);
    control->SetRange(0, 100);
  } else if constexpr (std::is_same_v<T, CRXGUI_Cooking>) {
    control = CRXGUI_Cooking::NewCooking();
    control->Create(id, 0);
    control->SetDefault("arial", 12, 0xffffffff, 200);
  } else {
    control->Create(nullptr, id, 0);
  }
  dialog.Push(key != 0 ? key : id, control);
  return control;
}

// The client configuration, the sound device and the game object's display state as they
// were; the windows of the in-game chain the configuration reaches.
class SettingTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_EQ(1, CRXSound::Init());
    m_Config = g_Global.m_Config;
    m_Display = {g_Global.m_bShadow, g_Global.m_bLowEnd, g_Global.m_bShaderModel3, g_Global.m_bFullWindow,
                 g_Global.m_nSizeState, g_Global.m_nScreenSize[0], g_Global.m_nScreenSize[1]};
    m_Modes = g_Global.m_DisplayModes;
    m_strFont = g_Global.m_GUI_Mgr.m_strFont;
    g_Global.m_GUI_Mgr.m_strFont = "arial";
    g_Global.m_bLowEnd = 0;
    g_Global.m_bShaderModel3 = 1;
    g_Global.m_bFullWindow = 0;
    g_Global.m_nSizeState = 1;
    g_Global.m_nScreenSize[0] = 1280;
    g_Global.m_nScreenSize[1] = 800;
    g_Global.m_DisplayModes = {{800, 600}, {1024, 768}, {1600, 900}};
    SWND::ms_pfnApplyWindow = [](int bFull, int w, int h) { WindowCalls().push_back({bFull, w, h}); };
    SWND::ms_pfnRestoreWindow = [] { WindowCalls().push_back({-1, 0, 0}); };
    WindowCalls().clear();
    SettingUnsave();
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd = nullptr;
    SWND::ms_pfnApplyWindow = nullptr;
    SWND::ms_pfnRestoreWindow = nullptr;
    g_Global.m_Config = m_Config;
    g_Global.m_bShadow = m_Display[0];
    g_Global.m_bLowEnd = m_Display[1];
    g_Global.m_bShaderModel3 = m_Display[2];
    g_Global.m_bFullWindow = m_Display[3];
    g_Global.m_nSizeState = m_Display[4];
    g_Global.m_nScreenSize[0] = m_Display[5];
    g_Global.m_nScreenSize[1] = m_Display[6];
    g_Global.m_DisplayModes = m_Modes;
    g_Global.m_GUI_Mgr.m_strFont = m_strFont;
    g_Global.m_Compositor.SetEffect(0, 0);
    CRXSound::Quit();
    PlayerTest::TearDown();
  }
  struct WindowCall {
    int bFull, w, h;
  };
  static std::vector<WindowCall>& WindowCalls() {
    static std::vector<WindowCall> calls;
    return calls;
  }

  // The settings dialog's controls as its script makes them (no pictures), then its set-up.
  void BuildSettings() {
    m_Settings.Create(nullptr, 6200, 0);
    for (WORD id : {1, 2, 50, 51}) SettingAdd<CRXGUI_RadioButton>(m_Settings, id);
    for (WORD id = 3; id <= 13; ++id) SettingAdd<CRXGUI_CheckBox>(m_Settings, id)->SetPos(20 + id, 10 * id);
    for (WORD id : {55, 56}) SettingAdd<CRXGUI_Slider>(m_Settings, id);
    for (WORD id = 100; id <= 112; ++id) SettingAdd<CRXGUI_Cooking>(m_Settings, id);
    for (WORD id : {60, 62, 80, 400, 401}) SettingAdd<CRXGUI_Cooking>(m_Settings, id);
    SettingAdd<CRXGUI_Cooking>(m_Settings, 63, 1000);
    for (WORD id : {0, 61, 64, 65}) SettingAdd<CRXGUI_Button>(m_Settings, id);
    g_Global.m_Config.Client_W = 1024;
    g_Global.m_Config.Client_H = 768;
    m_Settings.Init();
    g_Global.m_GUI_Mgr.m_Chain.m_pSettingWnd = &m_Settings;
  }
  void Toggle(WORD id) {
    auto* box = dynamic_cast<CRXGUI_CheckBox*>(m_Settings.Query(id));
    ASSERT_NE(box, nullptr);
    box->Check(box->IsCheck() != 0 ? 0 : 1);
    SettingEvent(m_Settings, id, 1301);
  }
  void Slide(WORD id, int value) {
    dynamic_cast<CRXGUI_Slider*>(m_Settings.Query(id))->SetValue(value);
    SettingEvent(m_Settings, id, 1701);
  }
  static float MusicVolume() { return g_Global.m_Map.m_MapMusic.m_Mgr.m_fMP3Volume; }
  static float SoundVolume() { return g_Global.m_SoundMgr.m_fWaveVolume; }

  SWND m_Settings;
  CVLMClient_Config m_Config;
  std::vector<int> m_Display;
  std::vector<std::pair<int, int>> m_Modes;
  std::string m_strFont;
};

// The check boxes of the settings and their switches.
const std::pair<WORD, int> kSettingBoxFlags[] = {
    {SWND::C_SHADOW, SCFG::FLAG_SHADOW},         {SWND::C_LIGHT, SCFG::FLAG_LIGHT},
    {SWND::C_SIMPLE, SCFG::FLAG_SIMPLE},         {SWND::C_HIDETEAM, SCFG::FLAG_HIDETEAM},
    {SWND::C_HIDEGUILD, SCFG::FLAG_HIDEGUILD},   {SWND::C_HIDEFACTION, SCFG::FLAG_HIDEFACTION},
    {SWND::C_HIDEOTHER, SCFG::FLAG_HIDEOTHER},   {SWND::C_HIDETITLE, SCFG::FLAG_HIDETITLE},
    {SWND::C_SIMPLEEFFECT, SCFG::FLAG_SIMPLEEFFECT}, {SWND::C_MUSIC, SCFG::FLAG_MUSIC},
    {SWND::C_SOUNDEFFECT, SCFG::FLAG_SOUNDEFFECT}};

// OK writes every option into its switch and the volumes into their values, and the file
// read back holds them; each pattern of boxes in turn.
TEST_F(SettingTest, OkWritesEveryOptionAndSavesTheFile) {
  BuildSettings();
  for (int pattern : {0x7ff, 0x000, 0x555, 0x2aa}) {
    SCOPED_TRACE(pattern);
    m_Settings.Show(1);
    int bit = 0;
    for (const auto& bf : kSettingBoxFlags) m_Settings.SetCheck(bf.first, (pattern >> bit++) & 1);
    Slide(SWND::C_MUSICVALUE, 30 + (pattern & 7));
    Slide(SWND::C_SOUNDVALUE, 70 - (pattern & 7));
    SettingUnsave();
    SettingEvent(m_Settings, SWND::C_OK, 1101);
    EXPECT_EQ(m_Settings.IsShow(), 0);
    ASSERT_TRUE(SettingSaved());
    CVLMClient_Config read;
    read.Load();
    bit = 0;
    for (const auto& bf : kSettingBoxFlags) {
      const int on = (pattern >> bit++) & 1;
      EXPECT_EQ(g_Global.m_Config.GetFlag(bf.second), on) << bf.first;
      if (bf.second != SCFG::FLAG_SIMPLE) { EXPECT_EQ(read.GetFlag(bf.second), on) << bf.first; }  // Simple: loaded off
    }
    EXPECT_EQ(g_Global.m_bShadow, pattern & 1);
    EXPECT_EQ(read.MusicValue, 30 + (pattern & 7));
    EXPECT_EQ(read.SoundEffectValue, 70 - (pattern & 7));
  }
}

// Shadows follow box 3 only where they are supported; effects locked off leave both
// switches as they were and only uncheck the boxes.
TEST_F(SettingTest, OkKeepsShadowsAndLightOffWhereTheyCannotBeOn) {
  BuildSettings();
  g_Global.m_bShaderModel3 = 0;
  m_Settings.SetCheck(SWND::C_SHADOW, 1);
  m_Settings.SetCheck(SWND::C_LIGHT, 1);
  m_Settings.Close(1);
  EXPECT_EQ(m_Settings.IsCheck(SWND::C_SHADOW), 0);
  EXPECT_EQ(g_Global.m_bShadow, 0);
  EXPECT_EQ(g_Global.m_Config.GetFlag(SCFG::FLAG_SHADOW), 0);
  EXPECT_EQ(g_Global.m_Config.GetFlag(SCFG::FLAG_LIGHT), 1);
  g_Global.m_bLowEnd = 1;
  g_Global.m_Config.SetFlag(SCFG::FLAG_LIGHT, 1);
  m_Settings.SetCheck(SWND::C_SHADOW, 1);
  m_Settings.SetCheck(SWND::C_LIGHT, 1);
  m_Settings.Close(1);
  EXPECT_EQ(m_Settings.IsCheck(SWND::C_SHADOW), 0);
  EXPECT_EQ(m_Settings.IsCheck(SWND::C_LIGHT), 0);
  EXPECT_EQ(g_Global.m_Config.GetFlag(SCFG::FLAG_LIGHT), 1);
}

// The volumes change while the sliders move; Cancel (the cancel button, the close button,
// Esc or the toggle that opened it) puts back the switches and volumes of the last OK, and
// the boxes from the switches, without saving.
TEST_F(SettingTest, CancelPutsBackTheLastOk) {
  BuildSettings();
  CVLMClient_Config& c = g_Global.m_Config;
  c.MusicValue = 40;
  c.SoundEffectValue = 60;
  c.SetFlag(SCFG::FLAG_MUSIC, 1);
  c.SetFlag(SCFG::FLAG_SOUNDEFFECT, 1);
  m_Settings.Show(1);
  m_Settings.SetCheck(SWND::C_MUSIC, 1);
  m_Settings.SetCheck(SWND::C_SOUNDEFFECT, 1);
  m_Settings.SetSlider(SWND::C_MUSICVALUE, 40);
  m_Settings.SetSlider(SWND::C_SOUNDVALUE, 60);
  m_Settings.SetCheck(SWND::C_HIDEOTHER, 1);
  m_Settings.Close(1);  // the last OK: music 40, sound 60, others hidden
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    m_Settings.Show(1);
    Slide(SWND::C_MUSICVALUE, 90);
    EXPECT_EQ(c.MusicValue, 90);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
    Slide(SWND::C_SOUNDVALUE, 10);
    EXPECT_EQ(c.SoundEffectValue, 10);
    EXPECT_FLOAT_EQ(SoundVolume(), 0.1f);
    Toggle(SWND::C_MUSIC);  // off at once
    EXPECT_EQ(g_Global.m_SoundMgr.m_bPlayMP3, 0);
    Toggle(SWND::C_SHADOW);
    Toggle(SWND::C_HIDEOTHER);
    SettingUnsave();
    if (way == 0) SettingEvent(m_Settings, SWND::C_CANCEL, 1101);
    if (way == 1) SettingEvent(m_Settings, SWND::C_CLOSE, 1101);
    if (way == 2) { EXPECT_EQ(m_Settings.OnKeyDown(VK_ESCAPE, 0), 1); }
    if (way == 3) m_Settings.Toggle();
    EXPECT_EQ(m_Settings.IsShow(), 0);
    EXPECT_FALSE(SettingSaved());
    EXPECT_EQ(c.MusicValue, 40);
    EXPECT_EQ(c.SoundEffectValue, 60);
    EXPECT_EQ(c.GetFlag(SCFG::FLAG_MUSIC), 1);
    EXPECT_EQ(g_Global.m_SoundMgr.m_bPlayMP3, 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundVolume(), 0.6f);
    EXPECT_EQ(m_Settings.IsCheck(SWND::C_MUSIC), 1);
    EXPECT_EQ(m_Settings.GetSlider(SWND::C_MUSICVALUE), 40);
    EXPECT_EQ(m_Settings.GetSlider(SWND::C_SOUNDVALUE), 60);
    EXPECT_EQ(m_Settings.IsCheck(SWND::C_SHADOW), c.GetFlag(SCFG::FLAG_SHADOW));
    EXPECT_EQ(g_Global.m_bShadow, c.GetFlag(SCFG::FLAG_SHADOW));
    EXPECT_EQ(m_Settings.IsCheck(SWND::C_HIDEOTHER), 1);
  }
  // Opening notes the configuration's sound as it is then: a Cancel after it keeps it.
  c.MusicValue = 25;
  m_Settings.Show(1);
  Slide(SWND::C_MUSICVALUE, 80);
  m_Settings.Close(0);
  EXPECT_EQ(c.MusicValue, 25);
}

// The window is touched only when a size was chosen or the mode differs from the one in
// force; a size beyond the desktop goes full screen; a minimized window is asked to restore
// to the chosen size first. Cancel shows the applied size again.
TEST_F(SettingTest, OkAppliesTheWindowOnlyWhenItChanged) {
  BuildSettings();
  CVLMClient_Config& c = g_Global.m_Config;
  m_Settings.Show(1);
  m_Settings.Close(1);
  EXPECT_TRUE(WindowCalls().empty());
  const struct {
    WORD wMode;  // 0: no size chosen
    WORD wRadio;
    int nSizeState;
    int bFull, w, h;
    bool bRestore;
  } cases[] = {
      {300, 1, 1, 0, 800, 600, false},   // a smaller size, framed
      {301, 2, 1, 1, 1024, 768, false},  // full screen asked for
      {302, 1, 1, 1, 1600, 900, false},  // wider than the desktop: full screen
      {0, 2, 1, 1, 1024, 768, false},    // only the mode changed
      {301, 1, 2, 0, 1024, 768, true},   // minimized: restored first
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.wMode << " " << t.wRadio);
    g_Global.m_bFullWindow = 0;
    g_Global.m_nSizeState = t.nSizeState;
    c.Client_W = 1024;
    c.Client_H = 768;
    WindowCalls().clear();
    m_Settings.Show(1);
    if (t.wMode != 0) SettingEvent(m_Settings, t.wMode, 1101);
    m_Settings.SetCheck(t.wRadio, 1);
    m_Settings.SetCheck(static_cast<WORD>(3 - t.wRadio), 0);
    SettingEvent(m_Settings, SWND::C_OK, 1101);
    ASSERT_EQ(WindowCalls().size(), t.bRestore ? 2u : 1u);
    if (t.bRestore) {
      EXPECT_EQ(WindowCalls()[0].bFull, -1);
      EXPECT_EQ(g_Global.m_nRestoreSize[0], t.w);
      EXPECT_EQ(g_Global.m_nRestoreSize[1], t.h);
    }
    const WindowCall& call = WindowCalls().back();
    EXPECT_EQ(call.bFull, t.bFull);
    EXPECT_EQ(call.w, t.w);
    EXPECT_EQ(call.h, t.h);
    EXPECT_EQ(c.GetFlag(SCFG::FLAG_FULLWIN), t.bFull);
    EXPECT_EQ(m_Settings.IsCheck(SWND::C_FULLSCREEN), t.bFull);
    EXPECT_EQ(m_Settings.m_dwAppliedSize[0], static_cast<DWORD>(t.w));
  }
  // A size picked then cancelled: the applied size is configured and shown again.
  g_Global.m_bFullWindow = 0;
  m_Settings.Show(1);
  SettingEvent(m_Settings, 300, 1101);
  EXPECT_EQ(c.Client_W, 800);
  m_Settings.Close(0);
  EXPECT_EQ(c.Client_W, 1024);
  EXPECT_EQ(c.Client_H, 768);
  // An id past the list is no mode.
  WindowCalls().clear();
  m_Settings.Show(1);
  m_Settings.SetCheck(SWND::C_WINDOW, 1);
  SettingEvent(m_Settings, 303, 1101);
  SettingEvent(m_Settings, 400, 1101);
  EXPECT_EQ(c.Client_W, 1024);
  m_Settings.Close(1);
  EXPECT_TRUE(WindowCalls().empty());
}

// The mode list: the first mode's picture, the last mode's, the others'; a single mode has
// the first mode's picture; each entry is a button of the list.
TEST_F(SettingTest, TheDisplayModeListMarkup) {
  const std::wstring kFirst = L"Left = 312 Right = 439 Top = 374 Bottom = 457";
  const std::wstring kLast = L"Left = 184 Right = 311 Top = 374 Bottom = 457";
  const std::wstring kOther = L"Left = 0 Right = 127 Top = 422 Bottom = 493";
  BuildSettings();
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(1);
  g_Global.m_DisplayModes = {{800, 600}};
  EXPECT_EQ(m_Settings.ResolutionMarkup(),
            L"<Root><div Algin = Left><control Type = button " + kFirst +
                L" ID = 300 Path = \"gui/image/setting.tga\" HV = 0 Font = arial Size = " + std::to_wstring(size) +
                L" Text = \"800 X 600\" TexColor = ffe5db97 Algin = 2 /></div></Root>");
  g_Global.m_DisplayModes = {{800, 600}, {1024, 768}, {1280, 720}, {1600, 900}};
  const std::wstring markup = m_Settings.ResolutionMarkup();
  const std::wstring pictures[] = {kFirst, kOther, kOther, kLast};
  size_t at = 0;
  for (int n = 0; n < 4; ++n) {
    at = markup.find(L"<control Type = button " + pictures[n] + L" ID = " + std::to_wstring(300 + n), at);
    EXPECT_NE(at, std::wstring::npos) << n;
  }
  EXPECT_NE(markup.find(L"Text = \"1600 X 900\""), std::wstring::npos);
  m_Settings.BuildResolutionList();
  auto* list = dynamic_cast<CRXGUI_Cooking*>(m_Settings.Query(SWND::C_MODES));
  ASSERT_NE(list, nullptr);
  for (WORD id = 300; id < 304; ++id) EXPECT_NE(dynamic_cast<CRXGUI_Button*>(list->Query(id)), nullptr) << id;
  // No modes: an empty list.
  g_Global.m_DisplayModes.clear();
  EXPECT_EQ(m_Settings.ResolutionMarkup(), L"<Root><div Algin = Left></div></Root>");
}

// The pages: display shows options 1-11 but 8, the size and the hint; sound shows 12 and 13
// with the sliders; each label sits beside its box. Button 61 opens and closes the list.
TEST_F(SettingTest, PagesShowTheirOptionsWithLabelsBesideThem) {
  BuildSettings();
  auto shown = [&](WORD id) { return m_Settings.Query(id)->m_bShow != 0; };
  for (WORD id = 1; id <= 11; ++id) EXPECT_EQ(shown(id), id != 8) << id;
  for (WORD id : {12, 13, 55, 56, 400, 401, 63}) EXPECT_FALSE(shown(id)) << id;
  for (WORD id : {60, 61, 62, 80}) EXPECT_TRUE(shown(id)) << id;
  CRXGUI_Control* box3 = m_Settings.Query(3);
  EXPECT_EQ(m_Settings.Query(102)->m_nX, box3->m_nX + 25);
  EXPECT_EQ(m_Settings.Query(102)->m_nY, box3->m_nY + 4);
  // The label's markup reads (a line of text), as does the size shown and the hint.
  for (WORD id : {100, 102, 110, 62, 80})
    EXPECT_NE(dynamic_cast<CRXGUI_Cooking*>(m_Settings.Query(id))->m_Lines.Head(), nullptr) << id;
  m_Settings.SetCheck(SWND::C_PAGE_SOUND, 1);
  SettingEvent(m_Settings, SWND::C_PAGE_SOUND, 1301);
  EXPECT_EQ(m_Settings.m_dwPage, static_cast<DWORD>(SWND::C_PAGE_SOUND));
  for (WORD id = 1; id <= 11; ++id) EXPECT_FALSE(shown(id)) << id;
  for (WORD id : {12, 13, 55, 56, 400, 401, 111, 112}) EXPECT_TRUE(shown(id)) << id;
  EXPECT_EQ(m_Settings.Query(111)->m_nX, m_Settings.Query(12)->m_nX + 30);
  m_Settings.SetCheck(SWND::C_PAGE_DISPLAY, 1);
  SettingEvent(m_Settings, SWND::C_PAGE_DISPLAY, 1301);
  EXPECT_TRUE(shown(3));
  m_Settings.Show(1);
  SettingEvent(m_Settings, SWND::C_SIZE_BUTTON, 1101);
  EXPECT_TRUE(shown(63));
  SettingEvent(m_Settings, SWND::C_SIZE_BUTTON, 1101);
  EXPECT_FALSE(shown(63));
}

// The configuration fills the dialog at map entry (boxes 3-5 off on a weak device, the
// others from their switches, the volumes on the sliders) and the simple display's switch
// moves box 5.
TEST_F(SettingTest, TheConfigurationFillsTheDialog) {
  BuildSettings();
  CVLMClient_Config& c = g_Global.m_Config;
  for (int weak : {0, 1}) {
    SCOPED_TRACE(weak);
    g_Global.m_bLowEnd = weak;
    for (const auto& bf : kSettingBoxFlags) c.SetFlag(bf.second, 1);
    c.MusicValue = 35;
    c.SoundEffectValue = 65;
    g_Global.m_bFullWindow = 1;
    c.m_DialogSynced = 0;
    c.ApplyToDialog();
    for (const auto& bf : kSettingBoxFlags)
      EXPECT_EQ(m_Settings.IsCheck(bf.first), weak != 0 && bf.first <= SWND::C_SIMPLE ? 0 : 1) << bf.first;
    EXPECT_EQ(g_Global.m_bShadow, weak ? 0 : 1);
    EXPECT_EQ(c.GetFlag(SCFG::FLAG_SIMPLE), weak ? 0 : 1);
    EXPECT_EQ(m_Settings.IsCheck(SWND::C_FULLSCREEN), 1);
    EXPECT_EQ(m_Settings.GetSlider(SWND::C_MUSICVALUE), 35);
    EXPECT_EQ(m_Settings.GetSlider(SWND::C_SOUNDVALUE), 65);
  }
  c.SetSimple(0);
  EXPECT_EQ(m_Settings.IsCheck(SWND::C_SIMPLE), 0);
  c.SetSimple(1);
  EXPECT_EQ(m_Settings.IsCheck(SWND::C_SIMPLE), 1);
}

// ---- the automatic-fight settings ----

class AutoFightWnd : public SettingTest {
protected:
  void SetUp() override {
    SettingTest::SetUp();
    m_Wnd.Create(nullptr, 9800, 0);
    for (WORD id = 1; id <= 3; ++id) SettingAdd<CRXGUI_RadioButton>(m_Wnd, id);
    for (WORD id = 4; id <= 15; ++id) SettingAdd<CRXGUI_CheckBox>(m_Wnd, id);
    for (WORD id : {16, 17}) SettingAdd<CRXGUI_Slider>(m_Wnd, id);
    for (WORD id : {0, 18}) SettingAdd<CRXGUI_Button>(m_Wnd, id);
    SettingAdd<CRXGUI_Cooking>(m_Wnd, 19);
    for (WORD id = 101; id <= 117; ++id) SettingAdd<CRXGUI_Cooking>(m_Wnd, id);
    CVLMClient_Config& c = g_Global.m_Config;
    c.AutoRange = 1;
    c.AutoHP = 40;
    c.AutoMP = 20;
    for (int n = SCFG::FLAG_AUTO1; n <= SCFG::FLAG_AUTOEXPEND; ++n) c.SetFlag(n, n % 2);
    m_Wnd.Init();
  }
  bool Checked(WORD id) { return dynamic_cast<CRXGUI_CheckBox*>(m_Wnd.Query(id))->IsCheck() != 0; }
  void Toggle(WORD id) {
    auto* box = dynamic_cast<CRXGUI_CheckBox*>(m_Wnd.Query(id));
    box->Check(box->IsCheck() != 0 ? 0 : 1);
    SettingEvent(m_Wnd, id, 1301);
  }
  SAUTO m_Wnd;
};

// The boxes show their switches and write them back at once.
TEST_F(AutoFightWnd, EveryBoxWritesItsSwitchAtOnce) {
  CVLMClient_Config& c = g_Global.m_Config;
  const std::pair<WORD, int> boxes[] = {{4, 17}, {5, 18}, {6, 8}, {7, 9}, {8, 10}, {9, 11}, {10, 12},
                                        {11, 13}, {12, 14}, {13, 15}, {14, 16}, {15, 19}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.first);
    EXPECT_EQ(Checked(b.first), b.second % 2 == 1);
    Toggle(b.first);
    EXPECT_EQ(c.GetFlag(b.second), b.second % 2 == 1 ? 0 : 1);
    EXPECT_EQ(m_Wnd.m_bChanged, 1u);
  }
  EXPECT_FALSE(SettingSaved());  // written at once, saved only on close
}

// AutoRange 0, 1 and 2 check the radios 1, 2 and 3, and pressing a radio sets it.
TEST_F(AutoFightWnd, RangeRadiosAndAutoRange) {
  CVLMClient_Config& c = g_Global.m_Config;
  for (uint8_t range : {0, 1, 2}) {
    c.AutoRange = range;
    m_Wnd.Refresh();
    EXPECT_EQ(m_Wnd.m_dwRange, static_cast<DWORD>(range + 1));
    for (WORD id = 1; id <= 3; ++id) EXPECT_EQ(Checked(id), id == range + 1) << id;
  }
  for (WORD id : {3, 1, 2}) {
    dynamic_cast<CRXGUI_RadioButton*>(m_Wnd.Query(id))->Check(1);
    SettingEvent(m_Wnd, id, 1301);
    EXPECT_EQ(c.AutoRange, id - 1);
  }
}

// A change and a close save once; a close without a change (even after the sliders were
// moved to the values they had) does not save.
TEST_F(AutoFightWnd, SavedOnceOnCloseOnlyAfterAChange) {
  CVLMClient_Config& c = g_Global.m_Config;
  m_Wnd.Show(1);
  SettingEvent(m_Wnd, 16, 1701);  // the slider's own post after Refresh: no change
  SettingEvent(m_Wnd, SAUTO::C_CLOSE, 1101);
  EXPECT_FALSE(SettingSaved());
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  m_Wnd.Show(1);
  Toggle(6);
  dynamic_cast<CRXGUI_Slider*>(m_Wnd.Query(16))->SetValue(70);
  SettingEvent(m_Wnd, 16, 1701);
  EXPECT_FALSE(SettingSaved());
  EXPECT_EQ(m_Wnd.OnKeyDown(VK_ESCAPE, 0), 1);
  ASSERT_TRUE(SettingSaved());
  CVLMClient_Config read;
  read.Load();
  EXPECT_EQ(read.AutoHP, 70);
  EXPECT_EQ(read.GetFlag(SCFG::FLAG_AUTO1), c.GetFlag(SCFG::FLAG_AUTO1));
  SettingUnsave();
  m_Wnd.Show(1);
  m_Wnd.Close();
  EXPECT_FALSE(SettingSaved());
  EXPECT_EQ(m_Wnd.m_bChanged, 0u);
}

// The sliders start at the configured values; moving one writes its value and its caption.
TEST_F(AutoFightWnd, SliderCaptionsFollowTheSliders) {
  CVLMClient_Config& c = g_Global.m_Config;
  EXPECT_EQ(dynamic_cast<CRXGUI_Slider*>(m_Wnd.Query(16))->Value(), 40);
  EXPECT_EQ(dynamic_cast<CRXGUI_Slider*>(m_Wnd.Query(17))->Value(), 20);
  for (int value : {0, 55, 100}) {
    dynamic_cast<CRXGUI_Slider*>(m_Wnd.Query(16))->SetValue(value);
    SettingEvent(m_Wnd, 16, 1701);
    dynamic_cast<CRXGUI_Slider*>(m_Wnd.Query(17))->SetValue(100 - value);
    SettingEvent(m_Wnd, 17, 1701);
    EXPECT_EQ(c.AutoHP, value);
    EXPECT_EQ(c.AutoMP, 100 - value);
    for (WORD id : {116, 117})
      EXPECT_NE(dynamic_cast<CRXGUI_Cooking*>(m_Wnd.Query(id))->m_Lines.Head(), nullptr) << id;
  }
  EXPECT_EQ(SAUTO::PotionMarkup(16, 55),
            L"<Root><div Algin = Left Stroke = ff221f0d><char>生命值低于55%时使用药品</char></div></Root>");
  EXPECT_EQ(SAUTO::PotionMarkup(17, 7),
            L"<Root><div Algin = Left Stroke = ff221f0d><char>法力值低于7%时使用药品</char></div></Root>");
  // The caption is set from the value the slider holds (a value past the range is held).
  m_Wnd.SetPotionText(16, 30);
  EXPECT_EQ(dynamic_cast<CRXGUI_Slider*>(m_Wnd.Query(16))->Value(), 30);
}

// Home shows the hero's and the automatic fight's states, End toggles the attack
// diagnostics; hidden, the keys go to the dialog base.
TEST_F(AutoFightWnd, HomeAndEndDiagnostics) {
  CVLMClient_Hero hero;
  hero.Create(kPlayerType, 7001);
  g_Global.m_pHero = &hero;
  m_Wnd.Show(1);
  EXPECT_EQ(m_Wnd.OnKeyDown(VK_HOME, 0), 1);
  ASSERT_EQ(m_Boxes.size(), 1u);
  EXPECT_EQ(m_Boxes[0], L"hero state is " + std::to_wstring(static_cast<int>(hero.m_eState)) + L" autoState is 0");
  hero.m_bDebugFailure = 0;
  m_Wnd.OnKeyDown(VK_END, 0);
  EXPECT_EQ(hero.m_bDebugFailure, 1u);
  m_Wnd.OnKeyDown(VK_END, 0);
  EXPECT_EQ(hero.m_bDebugFailure, 0u);
  m_Wnd.Show(0);
  m_Wnd.OnKeyDown(VK_END, 0);
  EXPECT_EQ(hero.m_bDebugFailure, 0u);
  g_Global.m_pHero = nullptr;
  hero.ReleaseModels();
}

// The novice quests of the script's table, by quest id.
TEST_F(AutoFightWnd, RookieTasksByQuest) {
  m_Wnd.SetAutoRookieTask(12, 201001, 3);
  m_Wnd.SetAutoRookieTask(12, 201002, 4);
  ASSERT_EQ(m_Wnd.m_mapRookieTasks.size(), 1u);
  EXPECT_EQ(m_Wnd.m_mapRookieTasks[12], std::make_pair(DWORD{201002}, DWORD{4}));
}

}  // namespace
