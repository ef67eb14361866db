// The frame: the end-of-frame order as a call log, the device loss and reset order on the
// recording back end, one report of a malformed message, the joined download thread.
#include <chrono>
#include <thread>

#include "RXGraphics.h"
#include "RXNetwork.h"
#include "VLClient_Engine.h"
#include "VLClient_Listener.h"
#include "VLMCommon_Msg_CG.h"

namespace {

std::vector<std::string>* g_pSteps = nullptr;
void RecordStep(const char* pszStep) { g_pSteps->push_back(pszStep); }

// The recorded calls' methods in the order given, each after the previous.
bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& call : calls) {
    if (at < wanted.size() && call == wanted[at]) ++at;
  }
  return at == wanted.size();
}

// The threads of this process.
size_t Threads() {
  size_t count = 0;
  for (const auto& entry : vlt::fs::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

}  // namespace

TEST(VLClientFrame, AFrontEndFrameRunsItsStepsInOrder) {
  vlt::Engine engine("frame_order");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  g.Process();  // enters the login scene
  ASSERT_EQ(g.GetState(), F_LOGIN);
  std::vector<std::string> steps;
  g_pSteps = &steps;
  CVLMClient_Global::ms_pfnFrameTrace = RecordStep;
  const size_t from = engine.Raw().size();
  g.ProcessFrame(1.0 / 30.0);
  CVLMClient_Global::ms_pfnFrameTrace = nullptr;
  EXPECT_EQ(steps, (std::vector<std::string>{"mouse", "network", "scene", "listener", "pwd2", "input script", "paygift", "microblog", "loader"}));
  // The scene: clear, begin, the depth-only clear before the GUI, end, present.
  const std::vector<std::string> calls = engine.Calls(from);
  EXPECT_TRUE(InOrder(calls, {"Clear", "BeginScene", "Clear", "EndScene", "Present"}));
  EXPECT_EQ(g.m_dwFramesInState, 2u);
}

TEST(VLClientFrame, ALostDeviceSkipsFramesAndResetsInOrder) {
  vlt::Engine engine("frame_lost");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  g.Process();
  ASSERT_EQ(g.GetState(), F_LOGIN);
  const DWORD frames = g.m_dwFramesInState;
  const DWORD resets = g.m_dwResetCount;
  ASSERT_TRUE(tzp::D3D9LoseDevice(engine.Device(), false));
  size_t from = engine.Raw().size();
  g.Process();
  g.Process();
  // Lost and not yet resettable: no frame.
  EXPECT_EQ(g.m_dwFramesInState, frames);
  EXPECT_FALSE(InOrder(engine.Calls(from), {"BeginScene"}));
  ASSERT_TRUE(tzp::D3D9LoseDevice(engine.Device(), true));
  from = engine.Raw().size();
  g.Process();
  // Resettable: the holders released their default-pool resources (the recording device
  // refuses a reset while any is held), the device reset, the shadow target and the
  // sprite buffers came back; the frame then ran.
  EXPECT_EQ(g.m_dwResetCount, resets + 1);
  const std::vector<std::string> calls = engine.Calls(from);
  EXPECT_TRUE(InOrder(calls, {"TestCooperativeLevel", "Reset", "CreateTexture", "CreateVertexBuffer", "BeginScene",
                              "Present"}))
      << ::testing::PrintToString(calls);
  EXPECT_EQ(engine.Device()->TestCooperativeLevel(), D3D_OK);
  EXPECT_NE(g.m_RenderTexture.m_pTexture, nullptr);
  EXPECT_EQ(g.m_dwFramesInState, frames + 1);
}

// A malformed message is reported once, with its type and size as the crash reason, and
// the connection it came on is closed: the client is back in the login scene.
TEST(VLClientFrame, AMalformedMessageIsReportedOnceAndClosesTheConnection) {
  vlt::Engine engine("frame_badmsg");
  ASSERT_TRUE(engine.Start());
  CVLMClient_Global& g = g_Global;
  g.Process();
  ASSERT_EQ(g.GetState(), F_LOGIN);
  vlt::Listener server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_EQ(g.Connect("127.0.0.1", server.Port()), 1);
  EXPECT_EQ(g.GetState(), F_WAITTINGCONNECT);
  ASSERT_TRUE(server.Accept(5.0));
  for (int i = 0; i < 12000 && g.GetState() == F_WAITTINGCONNECT; ++i) {  // a minute ends only a hang
    g.ProcessFrame(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(g.GetState(), F_CONNECTED);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.Login().IsShow(), 1);
  // Type 0 is never registered.
  ASSERT_TRUE(server.Send(std::string("\x00\x00\x08\x00\x01\x02\x03\x04", 8)));
  for (int i = 0; i < 12000 && g.m_pSocket != nullptr; ++i) {
    g.ProcessFrame(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (int i = 0; i < 10; ++i) g.ProcessFrame(0.01);
  const std::vector<std::wstring> boxes = engine.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"错误！|非法消息！TYPE：0 SIZE: 8");
  EXPECT_EQ(g.m_strCrashReason, L"非法消息！TYPE：0 SIZE: 8");
  EXPECT_EQ(g.m_pSocket, nullptr);
  EXPECT_EQ(g.GetState(), F_LOGIN);
  EXPECT_TRUE(server.PeerClosed(5.0));
}

// Quit waits for the download thread (after telling it to stop) instead of leaving it
// running over a game object that goes away.
TEST(VLClientFrame, QuitJoinsTheDownloadThread) {
  CVLMClient_Global& g = g_Global;
  const size_t before = Threads();
  g.m_hDownloadThread = CreateThread(nullptr, 0, CVLMClient_Global::DownloadThread, &g, 0, nullptr);
  ASSERT_NE(g.m_hDownloadThread, nullptr);
  g.m_DownloadQueue.Push(CVLMClient_Global::DOWNLOAD("http://127.0.0.1:1/a.png", L"avatar/a.png"));
  EXPECT_EQ(Threads(), before + 1);
  g.Quit();
  EXPECT_EQ(g.m_hDownloadThread, nullptr);
  // Joined: the thread has ended when Quit returns. The kernel may list an ended thread a
  // moment longer than the join takes, so the count is read until it falls (ten seconds only
  // guard a thread that never ends).
  size_t after = Threads();
  for (int i = 0; i < 1000 && after != before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    after = Threads();
  }
  EXPECT_EQ(after, before);
  g.Quit();
}
