// The world demo's automatic run, as scripts/demo-world.sh --auto plays it: the scripted game
// server program with its world and the client program with the demo's input scripts (the
// login, each feature of scripts/input/world/features.list in turn, the log-out, in one
// session), played through the window layer; every step happens (the walk, the fight, the
// loot, the item use, the chat, the shop, the portal), each screenshot is a picture in its
// feature's folder, each feature's time is printed, the client logs out and ends by its own
// exit path with 0, and its log holds no error line. The run has a ctest entry of its own with a timeout
// (vl_demo_world); the case is disabled in the per-case list.
#include <signal.h>

#include <chrono>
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
  const path folder = vlt::MakeClientFolder("demo_world");
  const path shots = folder / "shots";
  vlt::fs::remove_all(shots);
  vlt::fs::create_directories(shots);
  const path inputs = path(tzt::SourceDir()) / "scripts/input";
  // The parts as scripts/demo-world.sh --auto joins them, each under its feature's name.
  std::vector<std::string> features{"login"};
  std::string script = "feature login\n" + vlt::ReadText(inputs / "front-end.txt") + vlt::ReadText(inputs / "world/login.txt");
  for (const std::string& feature : Entries(vlt::ReadText(inputs / "world/features.list"))) {
    ASSERT_TRUE(vlt::fs::exists(inputs / "world" / (feature + ".txt"))) << feature;
    features.push_back(feature);
    script += "feature " + feature + "\n" + vlt::ReadText(inputs / "world" / (feature + ".txt"));
  }
  features.push_back("logout");
  script += "feature logout\n" + vlt::ReadText(inputs / "world/logout.txt");
  ASSERT_GT(features.size(), 2u);
  // The last step is the log-out box's OK: the client ends by itself. Every line that is
  // neither empty nor a comment is a step.
  const size_t steps = Entries(script).size();
  vlt::WriteText(folder / "demo.input", script);
  // The server program, as the demo starts it; it writes the server list pointing at itself.
  const path list = folder / "sl.dat";
  vlt::fs::remove(list);
  const auto started = std::chrono::steady_clock::now();
  vlt::Client server(folder, {"--sl-dat", list.string(), "--seconds", "900", "--world"},
                     tzt::Program("tzgameserver"));
  ASSERT_TRUE(server.m_Started);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((!vlt::fs::exists(list) || vlt::fs::file_size(list) == 0) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_GT(vlt::fs::file_size(list), 0u);
  setenv("VL_INPUT_SCRIPT", (folder / "demo.input").c_str(), 1);
  setenv("VL_INPUT_SHOTS", shots.c_str(), 1);
  vlt::Client client(folder, {"-s"});
  unsetenv("VL_INPUT_SCRIPT");
  unsetenv("VL_INPUT_SHOTS");
  ASSERT_TRUE(client.m_Started);
  // Each step waits at most its script time (two minutes at most); the whole run is bounded
  // by the ctest timeout and by this wait.
  EXPECT_EQ(client.Wait(800.0), 0) << client.Err();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  server.Signal(SIGTERM);
  server.Wait(20.0);
  const std::string err = client.Err();
  EXPECT_EQ(err.find("input: FAILED"), std::string::npos) << err;
  const std::string last = "input: step " + std::to_string(steps) + "/" + std::to_string(steps) + ": ";
  EXPECT_NE(err.find(last), std::string::npos) << err;
  // Each feature's part ended, with its time (the log-out's last click ends the client, which
  // may be gone before its part's end is printed); the run's times go to the test's output.
  std::string times;
  for (const std::string& feature : features) {
    const std::string done = "input: feature " + feature + " done in ";
    const size_t at = err.find(done);
    if (feature != features.back()) EXPECT_NE(at, std::string::npos) << feature;
    if (at != std::string::npos) times += " " + feature + " " + err.substr(at + done.size(), err.find('\n', at) - at - done.size());
  }
  std::printf("the world demo: %.0f s in all;%s\n", seconds, times.c_str());
  // Each shot of the script was written into its feature's folder, and is a picture of the
  // client's size.
  size_t count = 0;
  std::string feature;
  for (const std::string& line : Entries(script)) {
    if (line.compare(0, 8, "feature ") == 0) feature = line.substr(8);
    if (line.compare(0, 5, "shot ") != 0) continue;
    const path shot = shots / feature / (line.substr(5) + ".jpg");
    SCOPED_TRACE(shot.string());
    EXPECT_NE(err.find("input: screenshot " + shot.string() + "\n"), std::string::npos);
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, 480);
    stbi_image_free(rgb);
    ++count;
  }
  EXPECT_GE(count, 10u);
  // The client's own log has no error line over the run.
  const std::string log = Lower(vlt::ReadText(folder / "client.log"));
  EXPECT_EQ(log.find("error"), std::string::npos) << log;
  EXPECT_EQ(log.find("错误"), std::string::npos) << log;
  EXPECT_EQ(log.find("失败"), std::string::npos) << log;
}
