#pragma once
// Shared by the forging and shop table tests: a scratch table folder that the facade reads
// from, and the capture of the table error reports that the kernel log queues.
#include <gtest/gtest.h>

#include <string>

#include "RXKernel_Log.h"
#include "TableSupport.h"
#include "TestSupport.h"
#include "VLMCommon.h"

namespace tzt {

// The error lines queued since construction (or the last Take). No log writer runs in
// the tests, so every entry stays in the log's queue.
class LogCapture {
public:
  LogCapture() { CRXKernel_Log::m_Double.Swap(); }
  std::wstring Take() {
    std::wstring all;
    CRXKernel_Vector<std::wstring>* lines = CRXKernel_Log::m_Double.Swap();
    for (uint32_t i = 0; i < lines->Size(); ++i) all += (*lines)[i];
    return all;
  }
};

// A scratch folder made the facade's table folder for the test's life.
class CommonTableDir {
public:
  CommonTableDir() : m_Old(CVLMCommon::ms_wstrTableDir) {
    CVLMCommon::ms_wstrTableDir = std::wstring(m_Dir.Path().begin(), m_Dir.Path().end());
  }
  ~CommonTableDir() { CVLMCommon::ms_wstrTableDir = m_Old; }
  CommonTableDir(const CommonTableDir&) = delete;
  CommonTableDir& operator=(const CommonTableDir&) = delete;

  // Writes the table as "<folder>/common/<name>".
  void Write(const std::string& name, const TableText& table) const {
    ASSERT_TRUE(WriteTable(m_Dir / ("common/" + name), table)) << name;
  }
  const std::string& Path() const { return m_Dir.Path(); }

private:
  ScratchDir m_Dir;
  std::wstring m_Old;
};

}  // namespace tzt
