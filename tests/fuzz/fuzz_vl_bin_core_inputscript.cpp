// libFuzzer target of the input scripts the client plays (VL_INPUT_SCRIPT): any text is read
// and, when it loads, played for a bounded number of frames against a host that knows every
// condition and target. A script never names a screenshot outside its shots folder and a
// finished run ends with 0 or 1.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VLMClient_InputScript.h"

namespace {
const std::string kShots = "/shots";
using WORDS = CVLMClient_InputScript::WORDS;

class Host : public CVLMClient_InputScript::CHost {
public:
  bool KnowsCondition(const WORDS&, std::string*) override { return true; }
  bool KnowsTarget(const WORDS&, std::string*) override { return true; }
  bool Check(const WORDS& words, std::string*) override { return (words.size() + m_nFrame) % 3 != 0; }
  bool Locate(const WORDS&, POINT* point, std::string*) override {
    point->x = 10;
    point->y = 20;
    return true;
  }
  bool MouseMove(int, int) override { return true; }
  bool MouseButton(int, bool, int, int, int) override { return true; }
  bool Wheel(int) override { return true; }
  bool Key(int, bool) override { return true; }
  bool Char(wchar_t) override { return true; }
  void RequestShot(const std::string& path) override {
    if (path.compare(0, kShots.size() + 1, kShots + "/") != 0 || path.find("..") != std::string::npos) __builtin_trap();
  }
  bool ShotDone(const std::string&) override { return true; }
  double Now() override { return m_nFrame * 0.5; }
  void Print(const std::string&) override {}
  void Finish(int code) override {
    if (code != 0 && code != 1) __builtin_trap();
  }
  unsigned m_nFrame = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host host;
  CVLMClient_InputScript script(&host);
  std::string error;
  if (!script.Load(std::string(reinterpret_cast<const char*>(data), size), kShots, &error)) return 0;
  for (; host.m_nFrame < 400 && script.Tick() == CVLMClient_InputScript::R_RUNNING; ++host.m_nFrame) {
  }
  return 0;
}
