// The device holder on a machine without a sound card.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "RXSound.h"

namespace {

// Init with this process's stderr caught in a file: 0 when Init gave no device and stderr
// got exactly one line saying so (else 1, with what it got on the real stderr).
int InitWithoutACard() {
  std::fflush(stderr);
  FILE* file = std::tmpfile();
  const int saved = dup(2);
  if (file == nullptr || saved < 0 || dup2(fileno(file), 2) < 0) return 2;
  const int device = CRXSound::Init();
  std::fflush(stderr);
  dup2(saved, 2);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  if (device == 0 && text == "no sound device; sound off\n") return 0;
  std::fprintf(stderr, "device %d, stderr:\n%s", device, text.c_str());
  return 1;
}

// The sound backends' own complaints (ALSA's and OpenAL's, nine lines each start) stay off
// stderr; one line says what they mean. The backends read their settings once a process, so
// the check runs in a process of its own.
TEST(SoundDevice, WithoutACardOneLineSaysSo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  setenv("ALSA_CARD", "no-such-card", 1);
  EXPECT_EXIT(std::_Exit(InitWithoutACard()), ::testing::ExitedWithCode(0), "");
  setenv("ALSOFT_DRIVERS", "null", 1);
  unsetenv("ALSA_CARD");
}

}  // namespace
