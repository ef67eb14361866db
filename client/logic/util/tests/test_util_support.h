#pragma once
// The settings and utility tests' fixture: a scratch working folder of the test's own (the
// client reads and writes its files there) and the boxes shown meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "tzp_msgbox.h"
#include "tzp_text.h"

class ClientUtilTest : public testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      m_Boxes.push_back(call);
      return IDOK;
    });
  }
  void TearDown() override {
    tzp::SetMessageBoxHandler(nullptr);
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }
  // The whole file of the working folder as text ("" when missing).
  static std::string ReadText(const std::string& file) {
    const std::vector<uint8_t> bytes = tzt::ReadFile(file);
    return std::string(bytes.begin(), bytes.end());
  }

  tzt::ScratchDir m_Dir;
  std::vector<tzp::MessageBoxCall> m_Boxes;

private:
  std::string m_strOldDir;
};
