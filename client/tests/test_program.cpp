// The client program as a user starts it: a child process in a working folder made by the
// project's tool, headless, closed by a posted quit (SIGTERM posts the quit message).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <stb/stb_image.h>

#include "TestGameServer.h"
#include "VLClient_Test.h"
#include "TestSupport.h"

namespace {

using vlt::Client;
using vlt::fs::path;

const char* const kBoxPrefix = "MessageBoxW: ";

// The JPEG files of the screenshot folder.
std::vector<path> Screenshots(const path& folder) {
  std::vector<path> shots;
  std::error_code error;
  for (const auto& entry : vlt::fs::directory_iterator(folder / "screenshot", error)) {
    if (entry.path().extension() == ".jpg") shots.push_back(entry.path());
  }
  return shots;
}

// Quits a running client and measures how long it took; the exit code (-1 when it has not
// ended within kQuitLimit, which only tells a hang: a quit takes the network's one pacing
// second and the shutdown, a few seconds in the sanitizer build on a loaded machine).
const double kQuitLimit = 60.0;
int QuitAndTime(Client& client, double* seconds) {
  const auto start = std::chrono::steady_clock::now();
  client.Signal(SIGTERM);
  const int code = client.Wait(kQuitLimit);
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return code;
}

}  // namespace

TEST(VLClientProgram, NetworkedStartReachesTheLoginSceneShootsAndQuits) {
  const path folder = vlt::MakeClientFolder("login");
  Client client(folder, {"-s"});
  ASSERT_TRUE(client.m_Started);
  ASSERT_TRUE(client.WaitFor("state 2\n")) << client.Err();
  // The map load of the login scene ran in the frame between the two states.
  const std::string log = vlt::ReadText(folder / "client.log");
  EXPECT_EQ(log, " F_WAITMAPLOADING!\n 声音打开了！\n SwichMap OVER!\n");
  client.Signal(SIGUSR1);
  ASSERT_TRUE(client.WaitFor("图片保存成功")) << client.Err();
  double seconds = 0.0;
  // On a failure the client's trace shows why (a sanitizer's report ends the program with 1).
  EXPECT_EQ(QuitAndTime(client, &seconds), 0) << client.Err();
  const std::string err = client.Err();
  const size_t loading = vlt::Pos(err, "state 7\n");
  const size_t login = vlt::Pos(err, "state 2\n");
  const size_t quit = vlt::Pos(err, "state 14\n");
  ASSERT_NE(loading, std::string::npos) << err;
  ASSERT_NE(quit, std::string::npos) << err;
  EXPECT_LT(loading, login);
  EXPECT_LT(login, quit);
  EXPECT_EQ(err.find(kBoxPrefix), std::string::npos) << err;
  // The working folders of the start-up, and one picture of the login scene.
  for (const char* name : {"avatar", "billboard", "mail", "weibo", "screenshot"}) {
    EXPECT_TRUE(vlt::fs::is_directory(folder / name)) << name;
  }
  const std::vector<path> shots = Screenshots(folder);
  ASSERT_EQ(shots.size(), 1u);
  const std::string jpeg = vlt::ReadText(shots[0]);
  ASSERT_GT(jpeg.size(), 1000u);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
  // The saved picture's line names its file with the folder's own separators.
  const size_t said = err.find("图片保存成功 目录：");
  ASSERT_NE(said, std::string::npos) << err;
  const std::string line = err.substr(said, err.find('\n', said) - said);
  EXPECT_EQ(line.find('\\'), std::string::npos) << line;
  const std::string tail = "/screenshot/" + shots[0].filename().string();
  ASSERT_GE(line.size(), tail.size()) << line;
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
}

// The quit while the connection is open and the server holds its answer: the demo login
// sends its request to a scripted server that never replies, and the quit arrives while
// the client waits for it. The client closes its side, ends with 0 and waits for nothing
// from the server.
TEST(VLClientProgram, AQuitWhileTheServerHoldsItsAnswerEndsTheClient) {
  tzt::GameServer server;
  ASSERT_TRUE(server.Start());
  const path folder = vlt::MakeClientFolder("held");
  vlt::WriteText(folder / "sl.dat", tzt::DemoServerList(server.Port()));
  // The demo login of the program; this test runs in a process of its own.
  setenv("VL_DEMO_ACCOUNT", "demo", 1);
  setenv("VL_DEMO_PASSWORD", "demo-password", 1);
  Client client(folder, {"-s"});
  unsetenv("VL_DEMO_ACCOUNT");
  unsetenv("VL_DEMO_PASSWORD");
  ASSERT_TRUE(client.m_Started);
  // No reaction is scripted: the request is recorded and never answered.
  ASSERT_TRUE(server.WaitFor(tzt::GameServer::T_LOGIN, 1, 30000)) << client.Err();
  ASSERT_TRUE(client.WaitFor("demo: logging in\n")) << client.Err();
  EXPECT_TRUE(server.Connected());
  double seconds = 0.0;
  // A join that waited for the peer would outlast the wait: the server never answers.
  EXPECT_EQ(QuitAndTime(client, &seconds), 0) << client.Err();
  EXPECT_NE(client.Err().find("state 14\n"), std::string::npos) << client.Err();
  // The server sees the connection end (it notices within its one-second poll).
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.Connected() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(server.Connected());
  EXPECT_EQ(server.Connections(), 1);
}

// A hostile server at the login: the connection closed as soon as it is accepted, or a
// message shorter than its type allows. Either way the client goes back to the login screen
// (the short message reported in its box, the connection closed), keeps running, and ends
// with 0 when asked, with nothing for the sanitizers to report.
TEST(VLClientProgram, AHostileServerAtTheLoginLeavesTheClientOnTheLoginScreen) {
  struct Case { const char* name; bool refuse; const char* said; };
  const Case cases[] = {
      {"closed at once", true, nullptr},
      {"a header below the type's minimum", false, "非法消息！TYPE：200 SIZE: 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::GameServer server;
    ASSERT_TRUE(server.Start());
    if (c.refuse) server.RefuseNext(1);
    else server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::Claimed(200, 4, {})});
    const path folder = vlt::MakeClientFolder(c.refuse ? "hostile_closed" : "hostile_short");
    vlt::WriteText(folder / "sl.dat", tzt::DemoServerList(server.Port()));
    setenv("VL_DEMO_ACCOUNT", "demo", 1);
    setenv("VL_DEMO_PASSWORD", "demo-password", 1);
    Client client(folder, {"-s"});
    unsetenv("VL_DEMO_ACCOUNT");
    unsetenv("VL_DEMO_PASSWORD");
    ASSERT_TRUE(client.m_Started);
    // The demo login ends on the login scene: its connection failed, or its login came to
    // nothing.
    bool back = false;
    for (int i = 0; i < 3000 && !back && !client.Ended(); ++i) {
      const std::string err = client.Err();
      back = err.find("demo: the connection failed\n") != std::string::npos || err.find("demo: login refused\n") != std::string::npos;
      if (!back) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(back) << client.Err();
    if (c.said != nullptr) { EXPECT_NE(client.Err().find(c.said), std::string::npos) << client.Err(); }
    EXPECT_FALSE(client.Ended()) << client.Err();
    double seconds = 0.0;
    EXPECT_EQ(QuitAndTime(client, &seconds), 0) << client.Err();
    EXPECT_EQ(client.Err().find("Sanitizer"), std::string::npos) << client.Err();
  }
}

TEST(VLClientProgram, OfflineStartEntersTheWorldWithoutArguments) {
  const path folder = vlt::MakeClientFolder("offline", true);
  Client client(folder, {});
  ASSERT_TRUE(client.WaitFor("state 6\n")) << client.Err();
  double seconds = 0.0;
  EXPECT_EQ(QuitAndTime(client, &seconds), 0);
  // The generated folder holds map 1's files: no box.
  EXPECT_EQ(client.Err().find(kBoxPrefix), std::string::npos) << client.Err();
}

// The offline world shows the hero: a picture of the world, taken once the hero's models
// have loaded, holds the blue of the demo figure's body around the centre of the screen,
// where the camera looks at the hero; the generated ground has no blue.
TEST(VLClientProgram, OfflineWorldShowsTheHeroOnTheGround) {
  const path folder = vlt::MakeClientFolder("offline_hero", true);
  Client client(folder, {});
  ASSERT_TRUE(client.WaitFor("state 6\n")) << client.Err();
  auto blueNearTheCentre = [](const path& shot) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    if (rgb == nullptr) return 0;
    int blue = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y) {
      for (int x = w / 4; x < w * 3 / 4; ++x) {
        const unsigned char* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
        if (p[2] > 100 && p[2] > p[1] + 40 && p[2] > p[0] + 40) ++blue;
      }
    }
    stbi_image_free(rgb);
    return blue;
  };
  // The models load in the background: shoot until they are drawn (a minute at most).
  auto saved = [&client]() {
    const std::string err = client.Err();
    int count = 0;
    for (size_t at = err.find("图片保存成功"); at != std::string::npos; at = err.find("图片保存成功", at + 1)) ++count;
    return count;
  };
  int blue = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int shot = 1; blue < 50 && std::chrono::steady_clock::now() < end; ++shot) {
    client.Signal(SIGUSR1);
    const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (saved() < shot && !client.Ended() && std::chrono::steady_clock::now() < wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GE(saved(), shot) << client.Err();
    for (const path& file : Screenshots(folder)) blue = std::max(blue, blueNearTheCentre(file));
  }
  EXPECT_GE(blue, 50);
  double seconds = 0.0;
  EXPECT_EQ(QuitAndTime(client, &seconds), 0) << client.Err();
}

// The argument string must be exactly "-s" for a networked client; "-check" always runs.
TEST(VLClientProgram, CommandLineGating) {
  const path folder = vlt::MakeClientFolder("gate");
  struct Case {
    std::vector<std::string> args;
    bool runs;
    const char* box;
  };
  const Case cases[] = {
      {{}, false, "使用登录器登录"},
      {{"-S"}, false, "使用登录器登录"},
      {{"-s", "x"}, false, "使用登录器登录"},
      {{" -s"}, false, "使用登录器登录"},
      {{"-check"}, true, "开始表格检查模式"},
  };
  for (const Case& c : cases) {
    Client client(folder, c.args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    if (c.runs) {
      ASSERT_TRUE(client.WaitFor("state 2\n")) << client.Err();
      double seconds = 0.0;
      EXPECT_EQ(QuitAndTime(client, &seconds), 0);
    } else {
      EXPECT_EQ(client.Wait(20.0), 0);
      EXPECT_EQ(client.Err().find("state "), std::string::npos) << client.Err();
    }
    EXPECT_NE(client.Err().find(c.box), std::string::npos) << client.Err();
  }
}

// The local version: missing or not a number stops the start-up with its box; digits
// followed by letters read as the number.
TEST(VLClientProgram, VersionFileFailures) {
  const path folder = vlt::MakeClientFolder("version");
  struct Case {
    const char* content;  // null: no file
    const char* box;      // null: runs
  };
  const Case cases[] = {
      {nullptr, "[错误！] 无法得到本地版本文件！"},
      {"0\n", "[错误！] 无法解析本地版本！"},
      {"", "[错误！] 无法解析本地版本！"},
      {"abc\n", "[错误！] 无法解析本地版本！"},
      {"12abc\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content != nullptr ? c.content : "(missing)");
    std::error_code error;
    vlt::fs::remove(folder / "version.ini", error);
    if (c.content != nullptr) vlt::WriteText(folder / "version.ini", c.content);
    Client client(folder, {"-s"});
    if (c.box == nullptr) {
      ASSERT_TRUE(client.WaitFor("state 2\n")) << client.Err();
      double seconds = 0.0;
      EXPECT_EQ(QuitAndTime(client, &seconds), 0);
      EXPECT_EQ(client.Err().find(kBoxPrefix), std::string::npos) << client.Err();
    } else {
      EXPECT_EQ(client.Wait(20.0), 0);
      EXPECT_NE(client.Err().find(c.box), std::string::npos) << client.Err();
      EXPECT_EQ(client.Err().find("state 7"), std::string::npos) << client.Err();
    }
  }
}

// Three clients run at once; the fourth is refused, with its box on stderr, an error line
// in its log and exit code 1. The count compares the program's exact file name, so the test
// runs a copy of its own name, and "free.cam" lifts nothing in a build without the
// development keys. Only this user's clients in the same data folder count: a client of
// another folder starts beside the three.
TEST(VLClientProgram, AFourthClientIsRefused) {
  const path folder = vlt::MakeClientFolder("limit");
  const path copy = folder / ("vl_bin_limit_" + std::to_string(getpid()));
  vlt::fs::copy_file(tzt::Program("vl_bin"), copy, vlt::fs::copy_options::overwrite_existing);
  vlt::WriteText(folder / "free.cam", "");
  std::vector<std::unique_ptr<Client>> running;
  for (int i = 0; i < 3; ++i) {
    running.push_back(std::make_unique<Client>(folder, std::vector<std::string>{"-s"}, copy.string()));
  }
  for (auto& client : running) ASSERT_TRUE(client->WaitFor("state 2\n")) << client->Err();
  {
    Client fourth(folder, {"-s"}, copy.string());
    EXPECT_EQ(fourth.Wait(60.0), 1);
    EXPECT_NE(fourth.Err().find("客户端启动个数不能超过3个"), std::string::npos) << fourth.Err();
    EXPECT_NE(vlt::ReadText(folder / "client.log").find("error: 客户端启动个数不能超过3个"), std::string::npos)
        << vlt::ReadText(folder / "client.log");
  }
  {
    const path elsewhere = vlt::MakeClientFolder("limit_other");
    Client other(elsewhere, {"-s"}, copy.string());
    EXPECT_TRUE(other.WaitFor("state 2\n")) << other.Err();
    other.Signal(SIGTERM);
    EXPECT_EQ(other.Wait(60.0), 0);
  }
  // The same program under another name is counted apart.
  {
    Client other(folder, {"-s"});
    EXPECT_TRUE(other.WaitFor("state 2\n")) << other.Err();
    other.Signal(SIGTERM);
    EXPECT_EQ(other.Wait(20.0), 0);
  }
  for (auto& client : running) client->Signal(SIGTERM);
  for (auto& client : running) EXPECT_EQ(client->Wait(20.0), 0);
}

// A real window: the client under a virtual X server opens its SDL window, draws the
// login scene through OpenGL and shuts down on the quit.
TEST(VLClientProgram, RunsInARealWindow) {
  const path folder = vlt::MakeClientFolder("window");
  auto client = Client::Windowed(folder, {"-s"}, 1280, 1024);
  ASSERT_TRUE(client->m_Started);
  ASSERT_TRUE(client->WaitFor("state 2\n", 60.0)) << client->Err();
  client->Signal(SIGUSR1);
  ASSERT_TRUE(client->WaitFor("图片保存成功", 30.0)) << client->Err();
  client->Signal(SIGTERM);
  EXPECT_EQ(client->Wait(30.0), 0) << client->Err();
  EXPECT_NE(client->Err().find("state 14\n"), std::string::npos) << client->Err();
  EXPECT_EQ(Screenshots(folder).size(), 1u);
}

// A screen smaller than 1024 x 768 stops the start-up with the resolution box, before any
// engine start.
TEST(VLClientProgram, ASmallScreenIsRefused) {
  const path folder = vlt::MakeClientFolder("small");
  auto client = Client::Windowed(folder, {"-s"}, 800, 600);
  ASSERT_TRUE(client->m_Started);
  EXPECT_EQ(client->Wait(60.0), 0) << client->Err();
  const std::string err = client->Err();
  EXPECT_NE(err.find("[错误] 你的屏幕分辨率小于1024 * 768 启动游戏失败！请将分辨率调大后再进行尝试"), std::string::npos)
      << err;
  EXPECT_EQ(err.find("state "), std::string::npos) << err;
  EXPECT_FALSE(vlt::fs::exists(folder / "screenshot"));
}
