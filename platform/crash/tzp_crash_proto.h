#pragma once
// What the program tells its crash monitor. Every message: u32 kind, u32 payload length,
// payload. Texts are UTF-8 and end with a zero byte.
#include <cstdint>

namespace tzp {
namespace crash {

enum Kind : uint32_t {
  kInfo = 1,        // lines "key=value\n": app, version, url, dir, flags, http
  kFile = 2,        // u32 flags, path, destination, description
  kProperty = 3,    // name, value
  kScreenshot = 4,  // u32 flags, i32 quality
  kCrash = 5,       // CrashRecord; the monitor answers kStacksTaken
  kCallbackDone = 6,  // u32 1: write the report, 0: cancelled; the monitor answers kWritten
};

struct CrashRecord {
  int32_t signal;
  int32_t code;
  uint64_t address;
  int32_t thread;
  int32_t exceptionType;
  uint32_t manual;
  uint32_t reserved;
};

constexpr char kStacksTaken = 'S';
constexpr char kWritten = 'W';
constexpr uint32_t kMaxPayload = 1u << 20;

}  // namespace crash
}  // namespace tzp
