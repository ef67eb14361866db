#pragma once
// Shared by the item table tests: a scratch table folder that the facade reads from, the
// console text of a call (where the table reports and the reader's lines go), and the
// clean-up of the item tables after each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableGen_Item.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_SuitEquipMgr.h"
#include "tzp_text.h"

namespace tzt {

// The console output (UTF-8) of fn, decoded.
inline std::wstring ConsoleOf(const std::function<void()>& fn) {
  testing::internal::CaptureStdout();
  fn();
  return tzp::Utf8ToWide(testing::internal::GetCapturedStdout());
}

inline bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

// A scratch folder that is the facade's table folder while the test runs; the tables named
// by the fixture's TearDown are emptied afterwards.
class ItemTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Old = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(m_Dir.Path());
  }
  void TearDown() override {
    CVLMCommon::m_TableSuitEquipMgr.Quit();
    CVLMCommon::m_AddAttrMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    CVLMCommon::ms_wstrTableDir = m_Old;
  }
  const std::string& Dir() const { return m_Dir.Path(); }

  // Writes the kind files and loads the item table, with the console text in m_wstrOut.
  bool LoadItems(const ItemFiles& files) {
    EXPECT_TRUE(files.Write(Dir()));
    bool ok = false;
    m_wstrOut = ConsoleOf([&] { ok = CVLMCommon::m_TableItemMgr.Init(); });
    return ok;
  }

  ScratchDir m_Dir;
  std::wstring m_Old;
  std::wstring m_wstrOut;
};

}  // namespace tzt
