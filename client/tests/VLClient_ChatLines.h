#pragma once
// The chat window's system lines as the tests read them back: the lines of its system pane
// (17), each taken out of the client-text frame of its kind.
#include <string>
#include <utility>
#include <vector>

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chat.h"

namespace vlt {

// The system lines of the pane from the index on as (text, kind); a line in no kind's frame
// is given whole with kind -1.
inline std::vector<std::pair<std::wstring, int>> SystemMessages(CVLMClient_GUI_Chat& chat, size_t from = 0) {
  std::vector<std::pair<std::wstring, int>> out;
  const auto& lines = chat.PaneLines(17);
  for (size_t i = from; i < lines.size(); ++i) {
    const std::wstring& line = lines[i];
    std::pair<std::wstring, int> entry{line, -1};
    for (int kind = 0; kind < 7; ++kind) {
      const std::wstring frame = ClientText(1205 + kind);
      const size_t at = frame.find(L"%s");
      if (at == std::wstring::npos) continue;
      const std::wstring head = frame.substr(0, at), tail = frame.substr(at + 2);
      if (line.size() >= head.size() + tail.size() && line.compare(0, head.size(), head) == 0 &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
        entry = {line.substr(head.size(), line.size() - head.size() - tail.size()), kind};
        break;
      }
    }
    out.push_back(entry);
  }
  return out;
}

}  // namespace vlt
