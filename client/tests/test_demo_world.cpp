// The world demo's automatic run, as scripts/demo-world.sh --auto plays it: the scripted game
// server program with its world and the client program with the demo's input scripts,
// played through the window layer; every step happens (the fight, the loot, the item use,
// the chat, the portal), each screenshot is a picture, the client logs out and ends by its
// own exit path with 0, and its log holds no error line. The run has a ctest entry of its own with a timeout
// (vl_demo_world); the case is disabled in the per-case list.
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include <stb/stb_image.h>

#include "VLClient_Test.h"
#include "TestSupport.h"

namespace {

using vlt::fs::path;

std::string Lower(std::string s) {
  for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

}  // namespace

TEST(DISABLED_DemoWorldRun, TheScriptedRunPlaysEveryStepWithItsScreenshots) {
  const path folder = vlt::MakeClientFolder("demo_world");
  const path shots = folder / "shots";
  vlt::fs::create_directories(shots);
  const path source = tzt::SourceDir();
  // The death box's steps go in before the portal, as scripts/demo-world.sh puts them.
  std::string world = vlt::ReadText(source / "scripts/input/world.txt");
  const size_t portal = world.find("\nsay the portal");
  ASSERT_NE(portal, std::string::npos);
  world.insert(portal + 1, vlt::ReadText(source / "scripts/input/world/death.txt"));
  const std::string script = vlt::ReadText(source / "scripts/input/front-end.txt") + world;
  // The last step is the log-out box's OK: the client ends by itself. Every line that is
  // neither empty nor a comment is a step.
  size_t steps = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find_first_not_of(" \t\r");
    if (at != std::string::npos && line[at] != '#') ++steps;
  }
  ASSERT_GT(steps, 0u);
  vlt::WriteText(folder / "demo.input", script);
  // The server program, as the demo starts it; it writes the server list pointing at itself.
  const path list = folder / "sl.dat";
  vlt::fs::remove(list);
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
  server.Signal(SIGTERM);
  server.Wait(20.0);
  const std::string err = client.Err();
  EXPECT_EQ(err.find("input: FAILED"), std::string::npos) << err;
  const std::string last = "input: step " + std::to_string(steps) + "/" + std::to_string(steps) + ": ";
  EXPECT_NE(err.find(last), std::string::npos) << err;
  // Each shot of the script was written, and is a picture of the client's size.
  size_t count = 0;
  for (size_t at = script.find("\nshot "); at != std::string::npos; at = script.find("\nshot ", at + 1)) {
    const size_t from = at + 6;
    const std::string name = script.substr(from, script.find('\n', from) - from);
    const path shot = shots / (name + ".jpg");
    SCOPED_TRACE(name);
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
