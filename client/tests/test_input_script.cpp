// The input-script player against a host of its own: the script's checks at load, the
// input each step sends frame by frame, waits polled until their condition holds or their
// time is up, screenshots and the end of the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "VLMClient_InputScript.h"
#include "tzp_filechooser.h"
#include "tzp_text.h"

namespace {

// Plays short scripts frame by frame against a fake host and compares the strings that the host
// recorded. The fixture loads a text into the player, and each tick makes the player ask the host
// about conditions, targets and the time and send it input, which lands in the host's lists. The
// tests steer a run by changing the host's switches between ticks, and by its clock, which only
// the fixture's frame loop moves. Half a minute of waiting therefore costs no real time, and the
// recorded order can be checked exactly.
typedef CVLMClient_InputScript::WORDS WORDS;

// Knows the condition "flag" (holds once set) and the targets "button" (at 10, 20 once
// shown) and "at X Y"; records the input and what is printed.
class FakeHost : public CVLMClient_InputScript::CHost {
public:
  // Reads the first word without a check, so the player must refuse an empty condition itself, as
  // the "wait within 3" case expects. Extra words make "flag" unknown too. The message is bare:
  // the line number and step text in the expected errors come from the player.
  bool KnowsCondition(const WORDS& w, std::string* error) override {
    if (w[0] == "flag" && w.size() == 1) return true;
    *error = "unknown condition \"" + w[0] + "\"";
    return false;
  }
  // Checks only the number of words after "at", not that they are numbers. Locate converts them
  // with std::stoi, which throws on anything else, so the scripts here must give whole numbers.
  bool KnowsTarget(const WORDS& w, std::string* error) override {
    if ((w[0] == "button" && w.size() == 1) || (w[0] == "at" && w.size() == 3)) return true;
    *error = "unknown target \"" + w[0] + "\"";
    return false;
  }
  // Counts the starts, so a test can tell a condition begun once from one begun anew at each poll.
  void BeginCondition(const WORDS&) override { ++begun; }
  // Fills in the detail whatever the result. The player puts it in brackets behind a timeout, as
  // in "not reached within 2.0 s (flag down)".
  bool Check(const WORDS&, std::string* detail) override {
    *detail = "flag down";
    return flag;
  }
  // "at" is there from the start, while "button" can be missing for any number of frames. That
  // lets a test hold a click back and release it by setting one field.
  bool Locate(const WORDS& w, POINT* p, std::string* detail) override {
    if (w[0] == "at") {
      *p = POINT{std::stoi(w[1]), std::stoi(w[2])};
      return true;
    }
    *detail = "button hidden";
    if (!button) return false;
    *p = POINT{10, 20};
    return true;
  }
  bool MouseMove(int x, int y) override { return Note("move " + Point(x, y)); }
  // Button 0 is the left and 1 the right, as click and rclick show. The click count is written
  // only above 1, so the second press of a dclick reads "down 0 1,2 x2" and a plain one "down 0
  // 1,2".
  bool MouseButton(int b, bool down, int x, int y, int clicks) override {
    return Note(std::string(down ? "down " : "up ") + std::to_string(b) + " " + Point(x, y) +
                (clicks > 1 ? " x" + std::to_string(clicks) : ""));
  }
  bool Wheel(int n) override { return Note("wheel " + std::to_string(n)); }
  bool Key(int vk, bool down) override { return Note(std::string(down ? "keydown " : "keyup ") + std::to_string(vk)); }
  bool Char(wchar_t c) override { return Note("char " + std::to_string(static_cast<int>(c))); }
  // Only notes the path and writes no file. The shot counts as finished when the test sets
  // shotDone, one switch for all names.
  void RequestShot(const std::string& path) override { shots.push_back(path); }
  bool ShotDone(const std::string&) override { return shotDone; }
  double Now() override { return now; }
  void Print(const std::string& line) override { printed.push_back(line); }
  // Keeps a list rather than the last code, so comparing it with {0} or {1} also proves that the
  // run was ended exactly once, and an empty list that it was not ended at all.
  void Finish(int code) override { finished.push_back(code); }

  // Records the input even when it refuses it. With refuse at 2 the first call counts down to 1
  // and succeeds, the second reaches 0 and fails, and later calls succeed again because 0 means no
  // refusal.
  bool Note(const std::string& s) {
    input.push_back(s);
    return refuse == 0 || --refuse != 0;
  }
  static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  // Ends each line with a line break, so a search text that ends in one matches only where the
  // printed line ends too.
  std::string Printed() const {
    std::string all;
    for (const std::string& l : printed) all += l + "\n";
    return all;
  }

  bool flag = false, button = false, shotDone = false;
  int refuse = 0;  // the input call that fails (counting down), 0: none
  int begun = 0;
  double now = 0.0;
  std::vector<std::string> input, printed, shots;
  std::vector<int> finished;
};

class InputScript : public ::testing::Test {
protected:
  // May be called again on the same player after a run has ended; the tests rely on the new script
  // then starting from its first step.
  bool Load(const std::string& text, std::string* error = nullptr) {
    std::string e;
    const bool ok = m_Script.Load(text, "out", &e);
    if (error != nullptr) *error = e;
    return ok;
  }
  // Ticks frames (the clock moving by dt each) until the run ends or the count is spent.
  int Run(int frames, double dt = 0.0) {
    // Counts only the ticks that left the run going. The tick that ends it is not counted and does
    // not move the clock, so frames times dt is the time at which the run ended.
    int n = 0;
    while (n < frames && m_Script.Tick() == CVLMClient_InputScript::R_RUNNING) {
      m_Host.now += dt;
      ++n;
    }
    return n;
  }
  // Must stay declared before the player, which is given its address: members are built in this
  // order and destroyed in reverse.
  FakeHost m_Host;
  CVLMClient_InputScript m_Script{&m_Host};
};

TEST_F(InputScript, ScriptsWithFaultsAreRefusedAtLoadWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 3", "line 1 \"jump 3\": unknown step \"jump\""},
      {"# setup\n\nwait nothing", "line 3 \"wait nothing\": unknown condition \"nothing\""},
      {"wait flag within -1", "\"within\" wants a number of seconds above 0"},
      {"wait within 3", "wants a condition"},
      {"click nowhere", "unknown target \"nowhere\""},
      {"drag button", "wants \"drag TARGET to TARGET\""},
      {"drag button to", "wants \"drag TARGET to TARGET\""},
      {"key RETURN WARP", "unknown key \"WARP\""},
      {"key F13", "unknown key \"F13\""},
      {"timeout 0", "wants a number of seconds above 0"},
      {"timeout 1e999", "wants a number of seconds above 0"},
      {"frames 2.5", "wants a count"},
      {"wheel 0", "wants a number of notches"},
      {"shot ../../etc/x", "a shot's name holds letters, digits, '-' and '_' only"},
      {"shot", "wants one name"},
      {"type   ", "wants a text"},
      {"key ALT+", "unknown key \"ALT+\""},
      {"click button until", "wants a condition after \"until\""},
      {"click button until nothing", "unknown condition \"nothing\""},
      {"move button until flag", "a move is not repeated"},
      {"feature", "wants one name of letters"},
      {"feature ../fight", "wants one name of letters"},
      {"feature fight loot", "wants one name of letters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Load(c.text, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  // Carriage returns, blank lines, comments and a lower-case key name are all accepted. Only wait,
  // key and quit count as steps, hence 3.
  EXPECT_TRUE(Load("# a comment\r\n  \nwait flag within 2.5\r\nkey F12 a\nquit", &error)) << error;
  EXPECT_EQ(m_Script.StepCount(), 3u);
}

TEST_F(InputScript, StepsSendTheirInputOneFrameAtATimeAndEndTheRun) {
  ASSERT_TRUE(Load("say hello there\nclick button\ntype Ab 中\nkey RETURN\ndrag at 0 0 to at 8 4\nrclick at 5 6\n"
                   "dclick at 1 2\nwheel -2\nquit\n"));
  // Without this the click would wait for its target for good, since Run leaves the clock still
  // here.
  m_Host.button = true;
  Run(200);
  // One entry per input, in order. The drag from 0,0 to 8,4 goes in quarters, 2,1 then 4,2 then
  // 6,3 then 8,4, between press and release. Typed text arrives as character codes, not keys, so 中
  // is 20013.
  const std::vector<std::string> expected = {
      "move 10,20", "down 0 10,20", "up 0 10,20",                                       // click
      "char 65", "char 98", "char 32", "char 20013",                                     // type
      "keydown 13", "keyup 13",                                                          // key
      "move 0,0", "down 0 0,0", "move 2,1", "move 4,2", "move 6,3", "move 8,4", "up 0 8,4",  // drag
      "move 5,6", "down 1 5,6", "up 1 5,6",                                              // rclick
      "move 1,2", "down 0 1,2", "up 0 1,2", "down 0 1,2 x2", "up 0 1,2 x2",             // dclick
      "wheel -2"};
  EXPECT_EQ(m_Host.input, expected);
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_DONE);
  EXPECT_EQ(m_Host.finished, std::vector<int>{0});
  EXPECT_NE(m_Host.Printed().find("input: hello there\n"), std::string::npos) << m_Host.Printed();
  EXPECT_NE(m_Host.Printed().find("input: step 2/9: click button\n"), std::string::npos) << m_Host.Printed();
}

TEST_F(InputScript, AClickWaitsForItsTargetAndEachInputTakesAFrame) {
  ASSERT_TRUE(Load("click button"));
  for (int i = 0; i < 5; ++i) m_Script.Tick();
  EXPECT_TRUE(m_Host.input.empty());
  m_Host.button = true;
  m_Script.Tick();
  // The tick that finds the target already sends the move; press and release follow on the next
  // two ticks.
  EXPECT_EQ(m_Host.input.size(), 1u);
  m_Script.Tick();
  EXPECT_EQ(m_Host.input.size(), 2u);
  m_Script.Tick();
  m_Script.Tick();
  m_Script.Tick();
  EXPECT_EQ(m_Host.input.size(), 3u);
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_DONE);
  EXPECT_TRUE(m_Host.finished.empty());  // no quit step: the client runs on
}

TEST_F(InputScript, AWaitHoldsTheStepsBehindItUntilItsConditionHolds) {
  ASSERT_TRUE(Load("wait flag\nkey A"));
  // Five seconds on the fake clock, well below the 30 s a step gets when the script sets no time.
  Run(50, 0.1);
  EXPECT_TRUE(m_Host.input.empty());
  EXPECT_EQ(m_Host.begun, 1);
  EXPECT_EQ(m_Script.CurrentStep(), 0u);
  m_Host.flag = true;
  Run(10, 0.1);
  EXPECT_EQ(m_Host.input, (std::vector<std::string>{"keydown 65", "keyup 65"}));
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_DONE);
}

TEST_F(InputScript, WhatDoesNotHappenInTimeFailsTheRunWithItsLine) {
  struct Case {
    const char* text;
    double seconds;  // when the failure comes, about
    const char* line;
  };
  const Case cases[] = {
      {"timeout 2\nwait flag", 2.0, "FAILED at step 2 (line 2) \"wait flag\": not reached within 2.0 s (flag down)"},
      {"wait flag within 0.5", 0.5, "FAILED at step 1 (line 1) \"wait flag within 0.5\": not reached within 0.5 s"},
      {"\n\nclick button", 30.0, "(line 3) \"click button\": the target is not there within 30.0 s (button hidden)"},
      {"shot world", 30.0, "\"shot world\": no screenshot within 30.0 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Assigning in place empties the lists and sets the clock and switches back, while the address
    // the player holds stays valid.
    m_Host = FakeHost();
    ASSERT_TRUE(Load(c.text));
    // The frame limit stands for 1000 s, far above the longest case, so the loop ends by the
    // failure and not by the count.
    const int frames = Run(100000, 0.01);
    EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_FAILED);
    EXPECT_EQ(m_Host.finished, std::vector<int>{1});
    // Allows five frames of 0.01 s either way, for the frame in which a step starts or notices its
    // time is up.
    EXPECT_NEAR(frames * 0.01, c.seconds, 0.05);
    EXPECT_NE(m_Host.Printed().find(c.line), std::string::npos) << m_Host.Printed();
    // A failed run plays nothing more.
    EXPECT_EQ(m_Script.Tick(), CVLMClient_InputScript::R_FAILED);
  }
}

TEST_F(InputScript, ShotsGoIntoTheFolderAndAnInputTheLayerRefusesFails) {
  ASSERT_TRUE(Load("shot login-dialog\nframes 3\nkey A"));
  m_Script.Tick();
  EXPECT_EQ(m_Host.shots, std::vector<std::string>{"out/login-dialog.jpg"});
  m_Script.Tick();
  // The shot step holds the script until the host reports the picture done; asking for it is not
  // enough.
  EXPECT_EQ(m_Script.CurrentStep(), 0u);
  m_Host.shotDone = true;
  m_Script.Tick();
  EXPECT_NE(m_Host.Printed().find("input: screenshot out/login-dialog.jpg\n"), std::string::npos);
  // Three frames pass before the key.
  for (int i = 0; i < 4; ++i) m_Script.Tick();
  EXPECT_TRUE(m_Host.input.empty());
  // The next input call, the key's press, is the one refused.
  m_Host.refuse = 1;
  Run(10);
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_FAILED);
  EXPECT_NE(m_Host.Printed().find("\"key A\": the window layer refused the input"), std::string::npos);
}

TEST_F(InputScript, APressRepeatsItsKeyEachSecondUntilItsConditionHolds) {
  std::string error;
  ASSERT_FALSE(Load("press 1 when flag", &error));
  EXPECT_NE(error.find("wants \"press KEY until CONDITION\""), std::string::npos) << error;
  ASSERT_TRUE(Load("press 1 until flag within 10"));
  Run(250, 0.01);  // 2.5 s: pressed at 0, 1 and 2 s
  EXPECT_EQ(m_Host.input, (std::vector<std::string>{"keydown 49", "keyup 49", "keydown 49", "keyup 49", "keydown 49",
                                                    "keyup 49"}));
  m_Host.flag = true;
  // Covers only 2.5 to 2.6 s, before the fourth press would be due at 3 s. The step ends on the
  // condition, and the count stays at 6.
  Run(10, 0.01);
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_DONE);
  EXPECT_EQ(m_Host.input.size(), 6u);
}

TEST_F(InputScript, AChordPressesItsKeysInOrderAndReleasesThemInReverse) {
  // A plus joins keys into one chord, a blank separates strokes: ALT (18) and F4 (115) overlap,
  // and B (66) goes down only after both are up.
  ASSERT_TRUE(Load("key ALT+F4 B\nquit"));
  Run(50);
  EXPECT_EQ(m_Host.input, (std::vector<std::string>{"keydown 18", "keydown 115", "keyup 115", "keyup 18", "keydown 66",
                                                    "keyup 66"}));
}

TEST_F(InputScript, AClickUntilRepeatsWhileItsTargetIsThereAndEndsWhenItsConditionHolds) {
  ASSERT_TRUE(Load("click button until flag within 5\nquit"));
  m_Host.button = true;
  Run(150, 0.01);  // 1.5 s: clicked at 0 and 1 s
  const std::vector<std::string> twice = {"move 10,20", "down 0 10,20", "up 0 10,20",
                                          "move 10,20", "down 0 10,20", "up 0 10,20"};
  EXPECT_EQ(m_Host.input, twice);
  EXPECT_EQ(m_Host.begun, 1);  // the condition began before the first click
  m_Host.button = false;       // gone: no click, the condition still waited for
  // Runs from 1.5 s to about 3 s, past the click due at 2 s, which is left out because the button
  // is gone.
  Run(150, 0.01);
  EXPECT_EQ(m_Host.input, twice);
  m_Host.flag = true;
  Run(10, 0.01);
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_DONE);
  EXPECT_EQ(m_Host.finished, std::vector<int>{0});
  // Not reached in time: the run fails with the step's line.
  ASSERT_TRUE(Load("click button until flag within 2"));
  // The button is still hidden from above, yet the failure expected below names the condition and
  // not the missing target. The clock also goes on from the first run, so the 2 s must count from
  // the start of the step.
  m_Host.flag = false;
  m_Host.finished.clear();
  Run(400, 0.01);
  EXPECT_EQ(m_Script.Result(), CVLMClient_InputScript::R_FAILED);
  EXPECT_EQ(m_Host.finished, std::vector<int>{1});
  EXPECT_NE(m_Host.Printed().find("\"click button until flag within 2\": not reached within 2.0 s"), std::string::npos)
      << m_Host.Printed();
}

}  // namespace

namespace {

// Feature parts: each part's shots go into its folder, its end prints its time, and a failure
// names the feature and the line within its part.
TEST_F(InputScript, FeaturePartsKeepTheirShotsApartAndAFailureNamesTheFeature) {
  ASSERT_TRUE(Load("shot start\nfeature walk\nshot walked\nframes 1\nfeature fight\n# its script\nframes 1\n"
                   "wait flag within 1"));
  // Set before the run, so the two shot steps do not hold it up.
  m_Host.shotDone = true;
  const int frames = Run(1000, 0.01);
  (void)frames;
  // The shot taken before the first feature step goes straight into the output folder, the later
  // one into the folder of its part.
  EXPECT_EQ(m_Host.shots, (std::vector<std::string>{"out/start.jpg", "out/walk/walked.jpg"}));
  const std::string printed = m_Host.Printed();
  EXPECT_NE(printed.find("input: feature walk\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("input: feature walk done in "), std::string::npos) << printed;
  EXPECT_LT(printed.find("input: feature walk done in "), printed.find("input: feature fight\n")) << printed;
  EXPECT_NE(printed.find("FAILED at step 7 (feature fight, line 3 of its part) \"wait flag within 1\": not reached"),
            std::string::npos)
      << printed;
  // A part that fails gets no closing line with a time.
  EXPECT_EQ(printed.find("input: feature fight done"), std::string::npos) << printed;
  EXPECT_EQ(m_Host.finished, std::vector<int>{1});
}

TEST_F(InputScript, AChooseStepAnswersTheNextFileChooserOrCancelsIt) {
  tzt::ScratchDir dir;
  ASSERT_TRUE(tzt::WriteFile(dir / "face 1.png", "png"));
  // The answers are kept outside the player and the fixture, so they are cleared before and after
  // to keep tests from seeing each other's.
  tzp::ClearChosenFiles();
  ASSERT_TRUE(Load("choose " + (dir / "face 1.png") + "\nchoose\nquit"));
  Run(50);
  EXPECT_EQ(m_Host.finished, std::vector<int>{0});
  tzp::FileChooserRequest request;
  request.patterns = {L"*.png"};
  std::wstring path;
  // The script has ended by now; its two answers are still queued and are used up in the order of
  // the steps, first the path and then the cancel.
  ASSERT_TRUE(tzp::ChooseFileToOpen(request, &path));
  EXPECT_EQ(path, tzp::Utf8ToWide(dir / "face 1.png"));  // the rest of the line, blanks and all
  path.clear();
  EXPECT_FALSE(tzp::ChooseFileToOpen(request, &path));  // "choose" alone: a cancel
  EXPECT_EQ(path, L"");
  tzp::ClearChosenFiles();
}

}  // namespace
