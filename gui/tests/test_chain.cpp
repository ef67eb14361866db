// The dialog chain: three layers, z-order on clicks and on showing and hiding, the 1803
// rules, hover focus kept by the dialog under the mouse, command routing by the low word,
// drawing with ticks of hidden dialogs, Pop, Query, Release and the chain's sounds.
#include <AL/al.h>

#include "RXSound.h"
#include "test_gui_fixture.h"

namespace {

using tzft::Event;
using tzft::Pos;
using tzft::Probe;
using tzft::ProbeDialog;
typedef CRXGUI_Chain Chain;

class ChainTest : public tzft::GuiTest {
protected:
  void SetUp() override {
    tzft::GuiTest::SetUp();
    ProbeDialog::Calls().clear();
  }
  void TearDown() override { chain.Release(); }

  ProbeDialog* Add(WORD id, Chain::LAYER layer, int x = 0, int y = 0, LONG w = 20, LONG h = 20) {
    ProbeDialog* d = ProbeDialog::New(id, Wnd(), x, y, w, h);
    chain.Push(d, layer);
    return d;
  }
  // Dialog ids of a layer from bottom (head) to top (tail).
  std::vector<WORD> Layer(int l) {
    std::vector<WORD> ids;
    for (CRXGUI_Dialog* d = chain.m_Layer[l].Head(); d; d = chain.m_Layer[l].Next(d)) ids.push_back(d->m_wID);
    return ids;
  }
  std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (const auto& c : ProbeDialog::Calls())
      if (c.compare(0, 5, "draw ") == 0) out.push_back(c.substr(5));
    ProbeDialog::Calls().clear();
    return out;
  }

  Chain chain;
};

TEST_F(ChainTest, TheTopLayerTakesTheClickAndTheOthersHearOf1803) {
  Add(1, Chain::LAYER_MIDDLE);
  Add(2, Chain::LAYER_MIDDLE);
  Add(3, Chain::LAYER_TOP);
  EXPECT_EQ(chain.OnLButtonDown(MK_LBUTTON, Pos(5, 5)), 1);
  // The layer-0 dialog takes it; the two below are not asked and receive 1803 once.
  EXPECT_EQ(Events(), (std::vector<Event>{{3, 3, 0, 1801}, {2, 2, 0, 1803}, {1, 1, 0, 1803}}));
  chain.OnLButtonUp(0, Pos(5, 5));
  // A press that only a lower dialog takes: the one above missed (1803 from itself and
  // from the chain), the taker comes to the top of its layer.
  Add(4, Chain::LAYER_MIDDLE, 100, 0);
  chain.Query(3)->Show(0);
  Events();
  EXPECT_EQ(Layer(1), (std::vector<WORD>{1, 2, 4}));
  EXPECT_EQ(chain.OnLButtonDown(MK_LBUTTON | MK_SHIFT, Pos(5, 5)), 1);
  EXPECT_EQ(Events(), (std::vector<Event>{{4, 4, 2, 1803}, {4, 4, 2, 1803}, {2, 2, 2, 1801}, {1, 1, 2, 1803}}));
  EXPECT_EQ(Layer(1), (std::vector<WORD>{1, 4, 2}));
  chain.OnLButtonUp(0, Pos(5, 5));
  // Nobody takes it: every visible dialog hears of it.
  EXPECT_EQ(chain.OnLButtonDown(0, Pos(300, 300)), 0);
  EXPECT_EQ(Events().size(), 6u);
}

TEST_F(ChainTest, ClickingALowerDialogBringsItToTheTop) {
  Add(1, Chain::LAYER_MIDDLE);
  Add(2, Chain::LAYER_MIDDLE);
  ProbeDialog* bottom = Add(3, Chain::LAYER_BOTTOM);
  chain.Draw(0.0, 0, nullptr);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"3", "1", "2"}));
  // Dialog 1 lies under 2: only a press outside 2 reaches it.
  chain.Query(2)->SetPos(100, 100);
  EXPECT_EQ(chain.OnLButtonDown(0, Pos(5, 5)), 1);
  chain.OnLButtonUp(0, Pos(5, 5));
  EXPECT_EQ(Layer(1), (std::vector<WORD>{2, 1}));
  chain.Draw(0.0, 0, nullptr);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"3", "2", "1"}));
  // Right press and double click raise the taker too and stop at it.
  EXPECT_EQ(chain.OnRButtonDown(0, Pos(105, 105)), 0);  // no texture: not taken
  CRXGraphics_Texture stand;
  chain.Query(2)->m_pTexture = &stand;
  EXPECT_EQ(chain.OnRButtonDown(0, Pos(105, 105)), 1);
  EXPECT_EQ(chain.OnRButtonUp(0, Pos(105, 105)), 1);
  chain.Query(2)->m_pTexture = nullptr;
  EXPECT_EQ(Layer(1), (std::vector<WORD>{1, 2}));
  // Layers keep apart: the bottom layer's dialog stays under the middle ones.
  Probe* taker = Probe::New(1, Wnd(), 0, 0, 20, 20);
  taker->m_nResult = 1;
  bottom->Push(1, taker);
  bottom->SetPos(200, 200);
  EXPECT_EQ(chain.OnLButtonDBClick(0, Pos(205, 205)), 1);
  EXPECT_EQ(Layer(2), (std::vector<WORD>{3}));
  chain.Draw(0.0, 0, nullptr);
  EXPECT_EQ(Drawn().front(), "3");
}

TEST_F(ChainTest, HidingSendsADialogToTheBottomAndShowingToTheTop) {
  Add(1, Chain::LAYER_TOP);
  Add(2, Chain::LAYER_TOP);
  Add(3, Chain::LAYER_TOP);
  chain.Query(3)->Show(0);
  EXPECT_EQ(Layer(0), (std::vector<WORD>{3, 1, 2}));
  chain.Query(3)->Show(0);  // no change of visibility: not moved
  chain.Query(1)->Show(1);
  EXPECT_EQ(Layer(0), (std::vector<WORD>{3, 1, 2}));
  chain.Query(3)->Show(1);
  EXPECT_EQ(Layer(0), (std::vector<WORD>{1, 2, 3}));
  // Hidden dialogs take no input but are ticked every frame.
  chain.Query(2)->Show(0);
  ProbeDialog::Calls().clear();
  chain.Draw(0.0, 0, nullptr);
  EXPECT_EQ(ProbeDialog::Calls(),
            (std::vector<std::string>{"process 2", "draw 2", "process 1", "draw 1", "process 3", "draw 3"}));
}

TEST_F(ChainTest, CommandsGoToTheDialogOfTheLowWordShownOrNot) {
  ProbeDialog* hidden = Add(7, Chain::LAYER_BOTTOM);
  Probe* control = Probe::New(1, Wnd(), 0, 0, 5, 5);
  control->m_nResult = 1;
  hidden->Push(1, control);
  Add(8, Chain::LAYER_TOP);
  EXPECT_EQ(chain.OnCommand(MAKEWPARAM(8, 1), MAKELPARAM(0, 1101)), 0);
  EXPECT_EQ(chain.OnCommand(MAKEWPARAM(7, 1), MAKELPARAM(0, 1101)), 1);
  hidden->Show(0);
  EXPECT_EQ(chain.OnCommand(MAKEWPARAM(7, 1), MAKELPARAM(0, 1101)), 0);  // the base returns 0 when hidden
  EXPECT_EQ(chain.OnCommand(MAKEWPARAM(9, 7), MAKELPARAM(0, 1101)), 0);  // nobody has id 9
  EXPECT_EQ(ProbeDialog::Calls(), (std::vector<std::string>{"command 8", "command 7", "command 7"}));
  // A control's own event routed back through the chain reaches its dialog.
  control->SetFocus();
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, engine.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  ProbeDialog::Calls().clear();
  chain.OnCommand(static_cast<DWORD>(msg.wParam), static_cast<long>(msg.lParam));
  EXPECT_EQ(ProbeDialog::Calls(), (std::vector<std::string>{"command 7"}));
}

TEST_F(ChainTest, KeysCharactersAndMovesInInputOrder) {
  ProbeDialog* a = Add(1, Chain::LAYER_MIDDLE);
  ProbeDialog* b = Add(2, Chain::LAYER_TOP);
  Probe* pa = Probe::New(11, Wnd(), 0, 0, 20, 20);
  Probe* pb = Probe::New(12, Wnd(), 0, 0, 20, 20);
  a->Push(1, pa);
  b->Push(1, pb);
  pb->m_nResult = 1;
  Probe::Calls().clear();
  EXPECT_EQ(chain.OnKeyDown('A', 0), 1);
  EXPECT_EQ(Probe::Calls().size(), 1u);
  EXPECT_EQ(Probe::Calls()[0].id, 12);
  Probe::Calls().clear();
  chain.OnChar('a', 0);
  ASSERT_EQ(Probe::Calls().size(), 2u);
  EXPECT_EQ(Probe::Calls()[0].id, 12);
  pb->m_nResult = 0;
  EXPECT_EQ(chain.OnKeyUp('A', 0), 0);
  // The dialog under the mouse keeps its controls' hover; the others lose theirs.
  pa->SetFocus();
  Events();
  b->SetPos(100, 100);
  EXPECT_EQ(chain.OnMouseMove(0, Pos(105, 105)), 1);
  EXPECT_EQ(Events(), (std::vector<Event>{{2, 12, 0, 1001}, {1, 11, 0, 1002}}));
  EXPECT_EQ(chain.OnMouseMove(0, Pos(500, 500)), 0);
  EXPECT_EQ(Events(), (std::vector<Event>{{2, 12, 0, 1002}}));
}

TEST_F(ChainTest, PushPopQueryAndRelease) {
  ProbeDialog* d = Add(5, Chain::LAYER_MIDDLE);
  EXPECT_EQ(d->m_pChain, &chain);
  chain.Push(d, Chain::LAYER_TOP);  // already in a list: ignored
  EXPECT_EQ(Layer(0).size(), 0u);
  ProbeDialog* stray = ProbeDialog::New(6, Wnd(), 0, 0, 5, 5);
  chain.Push(stray, static_cast<Chain::LAYER>(3));
  chain.Push(stray, static_cast<Chain::LAYER>(-1));
  EXPECT_EQ(stray->m_pChain, nullptr);
  EXPECT_EQ(chain.Query(6), nullptr);
  // Query walks from the bottom, Pop from the top.
  ProbeDialog* twinTop = Add(5, Chain::LAYER_TOP);
  EXPECT_EQ(chain.Query(5), d);
  chain.Pop(5);
  EXPECT_EQ(chain.Query(5), d);
  EXPECT_EQ(twinTop->List(), nullptr);
  EXPECT_EQ(twinTop->m_pChain, &chain);  // kept
  // A popped dialog shown or hidden is not moved back in.
  twinTop->Show(0);
  twinTop->Show(1);
  EXPECT_EQ(twinTop->List(), nullptr);
  chain.Pop(5);
  EXPECT_EQ(chain.Query(5), nullptr);
  chain.Push(d, Chain::LAYER_BOTTOM);
  chain.Push(twinTop, Chain::LAYER_BOTTOM);
  chain.Push(stray, Chain::LAYER_TOP);
  // SetSize reaches every dialog.
  d->SetLock(CRXGUI_Dialog::LOCK_RIGHT);
  chain.SetSize(100, 100, 150, 100);
  EXPECT_EQ(d->m_nX, 50);
  const int before = ProbeDialog::Deleted();
  chain.Release();
  EXPECT_EQ(ProbeDialog::Deleted(), before + 3);
  for (int l = 0; l < Chain::msc_nLayers; ++l) EXPECT_EQ(chain.m_Layer[l].Count(), 0u);
}

// A mono 8-bit wave file of a few samples.
std::string Wav() {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  const std::string samples(200, char(128));
  std::string fmt = "fmt " + u32(16) + std::string{1, 0, 1, 0} + u32(8000) + u32(8000) + std::string{1, 0, 8, 0};
  std::string body = "WAVE" + fmt + "data" + u32(uint32_t(samples.size())) + samples;
  return "RIFF" + u32(uint32_t(body.size())) + body;
}

TEST_F(ChainTest, ControlsPlayTheirSoundsThroughTheirChain) {
  ASSERT_EQ(CRXSound::Init(), 1);
  ASSERT_TRUE(tzt::WriteFile(dir / "click.wav", Wav()));
  const std::wstring path = tzp::Utf8ToWide(dir / "click.wav");
  {
    Chain local;
    ProbeDialog* d = ProbeDialog::New(1, Wnd(), 0, 0, 5, 5);
    Probe* control = Probe::New(1, Wnd(), 0, 0, 5, 5);
    d->Push(1, control);
    control->PlayWave(path);  // no chain yet: silent
    EXPECT_TRUE(local.m_SoundMgr.m_WaveSounds.empty());
    local.Push(d, Chain::LAYER_TOP);
    control->PlayWave(path);
    control->PlayWave(path);
    EXPECT_EQ(local.m_SoundMgr.m_WaveSounds.size(), 2u);
    EXPECT_EQ(local.m_SoundMgr.m_WaveBuffers.size(), 1u);
    local.Release();
  }
  CRXSound::Quit();
}

}  // namespace
