#pragma once
// Shared by the skill, quest, forbidden-word and NPC-menu table tests: a scratch table
// folder that the facade reads from while a test runs, the console text of a call (where
// the reader's lines and the table error reports go), and the reset of the load mode and of
// the tables the tests fill.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestSupport.h"
#include "VLMCommon.h"
#include "tzp_text.h"

namespace {

// The console output (UTF-8) of fn, decoded.
std::wstring ConsoleOf(const std::function<void()>& fn) {
  testing::internal::CaptureStdout();
  fn();
  return tzp::Utf8ToWide(testing::internal::GetCapturedStdout());
}

// A test whose table folder is a fresh scratch folder; fn_Quit empties what it loaded.
class TableFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_wstrOldDir = CVLMCommon::ms_wstrTableDir;
    m_bOldGS = CVLMCommon::ms_IsGS;
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(m_Dir.Path());
  }
  void TearDown() override {
    if (m_fnQuit) m_fnQuit();
    CVLMCommon::ms_wstrTableDir = m_wstrOldDir;
    CVLMCommon::ms_IsGS = m_bOldGS;
  }
  const std::string& Dir() const { return m_Dir.Path(); }
  std::string Common(const std::string& file) const { return m_Dir.Path() + "/common/" + file; }

  tzt::ScratchDir m_Dir;
  std::function<void()> m_fnQuit;
  std::wstring m_wstrOldDir;
  bool m_bOldGS = false;
};

}  // namespace
