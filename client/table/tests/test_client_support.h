#pragma once
// The client table tests' fixture: a scratch working folder with a "table" folder (the
// client reads "table/client/..." from its working folder), the boxes the loaders show,
// and the shared skill table that the skill-play cache reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TableGen_All.h"
#include "TableGen_Client.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tzp_msgbox.h"
#include "tzp_text.h"

class ClientTableTest : public testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      m_Boxes.push_back(call);
      return call.type == MB_ABORTRETRYIGNORE ? IDIGNORE : IDOK;
    });
  }
  void TearDown() override {
    tzp::SetMessageBoxHandler(nullptr);
    CVLMCommon::m_TableSkillMgr.Quit();
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }

  // The whole shared and client set under "table", and the shared skill table loaded.
  void WriteWholeSet(uint32_t scale = 1) {
    ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(scale)));
    ASSERT_TRUE(tzt::WriteClientTables("table", scale));
    CVLMCommon::m_TableSkillMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  }
  // One client table file of the given rows (the header has the row width).
  static void WriteClient(const std::string& name, size_t columns, const std::vector<std::vector<std::wstring>>& rows) {
    tzt::TableText t = tzt::TableText::WithColumns(columns);
    for (const auto& r : rows) t.Row(r);
    ASSERT_TRUE(tzt::WriteTable("table/client/" + name, t));
  }
  // A client table file of exactly this text (UTF-16 with a byte-order mark).
  static void WriteClientText(const std::string& name, const std::wstring& text, bool bom = true) {
    ASSERT_TRUE(tzt::WriteUtf16File("table/client/" + name, text, bom));
  }
  std::vector<std::wstring> BoxTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& b : m_Boxes) texts.push_back(b.text);
    return texts;
  }

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::vector<tzp::MessageBoxCall> m_Boxes;
};
