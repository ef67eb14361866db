#pragma once
// A test's stay in the source tree's data folder, where the client finds "fx/...".
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "TestSupport.h"

namespace tzgt {

// Runs in the data folder while it lives.
class DataFolder {
public:
  DataFolder() {
    char old[PATH_MAX];
    if (getcwd(old, sizeof old) != nullptr) m_Old = old;
    EXPECT_EQ(chdir((std::string(tzt::SourceDir()) + "/data").c_str()), 0);
  }
  ~DataFolder() {
    if (!m_Old.empty()) {
      EXPECT_EQ(chdir(m_Old.c_str()), 0);
    }
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

private:
  std::string m_Old;
};

}  // namespace tzgt
