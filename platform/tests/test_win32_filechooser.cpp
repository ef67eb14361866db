// The file chooser without a display: queued answers, the handler, the TZP_CHOOSE_FILE
// setting, and the check that an answer names an existing file of the patterns.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "tzp_filechooser.h"

namespace {

class Win32FileChooser : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("RX_TEST", "1", 1);
    unsetenv("TZP_CHOOSE_FILE");
    tzp::ClearChosenFiles();
    ASSERT_TRUE(tzt::WriteFile(m_Dir / "face.PNG", "png"));
    ASSERT_TRUE(tzt::WriteFile(m_Dir / "notes.txt", "txt"));
    m_Request.title = L"Vellmar";
    m_Request.filterName = L"pictures";
    m_Request.patterns = {L"*.bmp", L"*.png"};
  }
  void TearDown() override {
    tzp::SetFileChooserHandler(nullptr);
    tzp::ClearChosenFiles();
    unsetenv("TZP_CHOOSE_FILE");
  }
  std::wstring W(const std::string& rel) { return tzp::Utf8ToWide(m_Dir / rel); }

  tzt::ScratchDir m_Dir;
  tzp::FileChooserRequest m_Request;
};

TEST_F(Win32FileChooser, AnAnswerCountsOnlyForAnExistingFileOfThePatterns) {
  struct Case {
    std::wstring path;
    bool chosen;
  } cases[] = {
      {W("face.PNG"), true},         // the extension in another case
      {W("notes.txt"), false},       // another kind of file
      {W("missing.png"), false},     // not there
      {tzp::Utf8ToWide(m_Dir.Path()), false},  // a folder
      {L"", false},                  // a cancel
      {W("face.PNG; rm -rf x"), false},  // only ever a path
  };
  for (const Case& c : cases) {
    tzp::QueueChosenFile(c.path);
    std::wstring path = L"kept";
    EXPECT_EQ(tzp::ChooseFileToOpen(m_Request, &path), c.chosen) << tzp::WideToUtf8(c.path);
    EXPECT_EQ(path, c.chosen ? c.path : std::wstring(L"kept"));
  }
  m_Request.patterns.clear();
  EXPECT_TRUE(tzp::ChosenFileFits(m_Request, W("notes.txt")));
}

TEST_F(Win32FileChooser, QueuedAnswersComeFirstThenTheHandlerThenTheSetting) {
  int asked = 0;
  std::wstring title;
  tzp::SetFileChooserHandler([&](const tzp::FileChooserRequest& request, std::wstring* path) {
    ++asked;
    title = request.title;
    *path = W("face.PNG");
    return true;
  });
  tzp::QueueChosenFile(L"");
  std::wstring path;
  EXPECT_FALSE(tzp::ChooseFileToOpen(m_Request, &path));  // the queued cancel
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(tzp::ChooseFileToOpen(m_Request, &path));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(title, L"Vellmar");
  EXPECT_EQ(path, W("face.PNG"));

  tzp::SetFileChooserHandler(nullptr);
  // Headless without an answer: cancelled at once.
  EXPECT_FALSE(tzp::ChooseFileToOpen(m_Request, &path));
  setenv("TZP_CHOOSE_FILE", (m_Dir / "face.PNG").c_str(), 1);
  path.clear();
  EXPECT_TRUE(tzp::ChooseFileToOpen(m_Request, &path));
  EXPECT_EQ(path, W("face.PNG"));
  EXPECT_FALSE(tzp::ChooseFileToOpen(m_Request, nullptr));
}

}  // namespace
