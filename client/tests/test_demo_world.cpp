// The world demo's automatic run, as scripts/demo-world.sh --auto plays it: the scripted game
// server program with its world and the client program with the demo's input scripts (the
// login, features of scripts/input/world/features.list in turn, the log-out), played through
// the window layer. The features are dealt in list order to VLT_DEMO_SESSIONS sessions (1 by
// default) that run at once, each a server and a client of its own: the login, about half of
// a session's time, is paid once per session and the features share the wait; every step happens (the walk, the fight, the
// loot, the item use, the chat, the shop, the portal), each screenshot is a picture in its
// feature's folder, each feature's time is printed, the client logs out and ends by its own
// exit path with 0, and its log holds no error line. The run has a ctest entry of its own with a timeout
// (vl_demo_world); the case is disabled in the per-case list.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <cstdio>

#include <stb/stb_image.h>

#include "VLClient_Test.h"
#include "TestSupport.h"

namespace {

using vlt::fs::path;

// The lines of a file that are neither empty nor comments, trimmed.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t from = line.find_first_not_of(" \t\r");
    if (from == std::string::npos || line[from] == '#') continue;
    const size_t to = line.find_last_not_of(" \t\r");
    out.push_back(line.substr(from, to - from + 1));
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

}  // namespace

TEST(DISABLED_DemoWorldRun, TheScriptedRunPlaysEveryStepWithItsScreenshots) {
  const path inputs = path(tzt::SourceDir()) / "scripts/input";
  const std::vector<std::string> listed = Entries(vlt::ReadText(inputs / "world/features.list"));
  ASSERT_FALSE(listed.empty());
  size_t count = 1;
  if (const char* n = std::getenv("VLT_DEMO_SESSIONS")) count = std::max<size_t>(1, std::strtoul(n, nullptr, 10));
  count = std::min(count, listed.size());
  // A session's parts as scripts/demo-world.sh --auto joins them, each under its feature's
  // name; feature i of the list goes to session i mod count (the list's order kept).
  struct Session {
    path folder, shots;
    std::vector<std::string> features{"login"};
    std::string script;
    std::unique_ptr<vlt::Client> server, client;
  };
  std::vector<Session> sessions(count);
  for (size_t i = 0; i < count; ++i) {
    Session& one = sessions[i];
    one.folder = vlt::MakeClientFolder("demo_world_" + std::to_string(i + 1));
    one.shots = one.folder / "shots";
    vlt::fs::remove_all(one.shots);
    vlt::fs::create_directories(one.shots);
    one.script = "feature login\n" + vlt::ReadText(inputs / "front-end.txt") + vlt::ReadText(inputs / "world/login.txt");
  }
  for (size_t i = 0; i < listed.size(); ++i) {
    const std::string& feature = listed[i];
    ASSERT_TRUE(vlt::fs::exists(inputs / "world" / (feature + ".txt"))) << feature;
    Session& one = sessions[i % count];
    one.features.push_back(feature);
    one.script += "feature " + feature + "\n" + vlt::ReadText(inputs / "world" / (feature + ".txt"));
  }
  const auto started = std::chrono::steady_clock::now();
  for (Session& one : sessions) {
    one.features.push_back("logout");
    one.script += "feature logout\n" + vlt::ReadText(inputs / "world/logout.txt");
    vlt::WriteText(one.folder / "demo.input", one.script);
    // The server program, as the demo starts it; it writes the server list pointing at itself.
    const path list = one.folder / "sl.dat";
    vlt::fs::remove(list);
    one.server.reset(new vlt::Client(one.folder, {"--sl-dat", list.string(), "--seconds", "900", "--world"},
                                     tzt::Program("tzgameserver")));
    ASSERT_TRUE(one.server->m_Started);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((!vlt::fs::exists(list) || vlt::fs::file_size(list) == 0) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GT(vlt::fs::file_size(list), 0u);
    setenv("VL_INPUT_SCRIPT", (one.folder / "demo.input").c_str(), 1);
    setenv("VL_INPUT_SHOTS", one.shots.c_str(), 1);
    one.client.reset(new vlt::Client(one.folder, {"-s"}));
    unsetenv("VL_INPUT_SCRIPT");
    unsetenv("VL_INPUT_SHOTS");
    ASSERT_TRUE(one.client->m_Started);
  }
  // Each step waits at most its script time (two minutes at most); the whole run is bounded
  // by the ctest timeout and by this wait.
  std::string times;
  for (Session& one : sessions) {
    SCOPED_TRACE(one.folder.string());
    EXPECT_EQ(one.client->Wait(800.0), 0) << one.client->Err();
    one.server->Signal(SIGTERM);
    one.server->Wait(20.0);
    const std::string err = one.client->Err();
    EXPECT_EQ(err.find("input: FAILED"), std::string::npos) << err;
    // The last step is the log-out box's OK: the client ends by itself. Every line that is
    // neither empty nor a comment is a step.
    const size_t steps = Entries(one.script).size();
    const std::string last = "input: step " + std::to_string(steps) + "/" + std::to_string(steps) + ": ";
    EXPECT_NE(err.find(last), std::string::npos) << err;
    // Each feature's part ended, with its time (the log-out's last click ends the client,
    // which may be gone before its part's end is printed).
    times += "; session";
    for (const std::string& feature : one.features) {
      const std::string done = "input: feature " + feature + " done in ";
      const size_t at = err.find(done);
      if (feature != one.features.back()) { EXPECT_NE(at, std::string::npos) << feature; }
      if (at != std::string::npos)
        times += " " + feature + " " + err.substr(at + done.size(), err.find('\n', at) - at - done.size());
    }
    // Each shot of the script was written into its feature's folder, and is a picture of the
    // client's size.
    size_t shots = 0;
    std::string feature;
    for (const std::string& line : Entries(one.script)) {
      if (line.compare(0, 8, "feature ") == 0) feature = line.substr(8);
      if (line.compare(0, 5, "shot ") != 0) continue;
      const path shot = one.shots / feature / (line.substr(5) + ".jpg");
      SCOPED_TRACE(shot.string());
      EXPECT_NE(err.find("input: screenshot " + shot.string() + "\n"), std::string::npos);
      int w = 0, h = 0, n = 0;
      unsigned char* rgb = stbi_load(shot.c_str(), &w, &h, &n, 3);
      ASSERT_NE(rgb, nullptr);
      EXPECT_GE(w, 640);
      EXPECT_GE(h, 480);
      stbi_image_free(rgb);
      ++shots;
    }
    EXPECT_GE(shots, 8u);
    // The client's own log has no error line over the run.
    const std::string log = Lower(vlt::ReadText(one.folder / "client.log"));
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    EXPECT_EQ(log.find("错误"), std::string::npos) << log;
    EXPECT_EQ(log.find("失败"), std::string::npos) << log;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("the world demo: %zu sessions, %.0f s in all%s\n", count, seconds, times.c_str());
}
