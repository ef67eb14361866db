#pragma once
// Helpers of the table tests: the lines the table code hands to the kernel log (queued,
// since tests start no log writer), the boxes it shows, and the scratch folder as the
// table folder.
#include <string>
#include <vector>

#include <windows.h>

#include "RXKernel_Log.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "tzp_msgbox.h"
#include "tzp_text.h"

namespace tzt {

// Collects the log lines written from construction on.
class LogLines {
public:
  LogLines() { Take(); }
  // The lines queued since the last call.
  std::vector<std::wstring> Take() {
    std::vector<std::wstring> lines;
    CRXKernel_Vector<std::wstring>* batch = CRXKernel_Log::m_Double.Swap();
    for (uint32_t i = 0; i < batch->Size(); ++i) lines.push_back((*batch)[i]);
    return lines;
  }
  // The text of every queued line of a level ("ERROR", "FUN", ...) since the last call.
  static std::vector<std::wstring> OfLevel(const std::vector<std::wstring>& lines, const std::wstring& level) {
    std::vector<std::wstring> out;
    const std::wstring tag = L"][" + level + L"] ";
    for (const std::wstring& line : lines) {
      const size_t at = line.find(tag);
      if (at != std::wstring::npos) out.push_back(line.substr(at + tag.size()));
    }
    return out;
  }
};

// Records the texts of the boxes shown while it lives; every box is answered Ignore.
class BoxRecorder {
public:
  BoxRecorder() {
    m_Old = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      texts.push_back(call.text);
      return IDIGNORE;
    });
  }
  ~BoxRecorder() { tzp::SetMessageBoxHandler(m_Old); }
  std::vector<std::wstring> texts;

private:
  tzp::MessageBoxHandler m_Old;
};

// Makes a scratch folder the table folder while it lives.
class TableDir {
public:
  TableDir() : m_Old(CVLMCommon::ms_wstrTableDir) { CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(m_Dir.Path()); }
  ~TableDir() { CVLMCommon::ms_wstrTableDir = m_Old; }
  // A path under the folder.
  std::string operator/(const std::string& rel) const { return m_Dir / rel; }
  std::wstring Wide(const std::string& rel) const { return tzp::Utf8ToWide(m_Dir / rel); }
  const std::string& Path() const { return m_Dir.Path(); }

private:
  ScratchDir m_Dir;
  std::wstring m_Old;
};

}  // namespace tzt
