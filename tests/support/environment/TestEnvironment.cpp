// Linked into every test executable: the headless defaults of a test run, set before any
// test (or library) looks at them, whether the executable runs under ctest or by hand.
// A value already in the environment is kept, so a run can still choose a real driver.
#include <cstdlib>

namespace {

__attribute__((constructor(101))) void HeadlessDefaults() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card
  setenv("ALSOFT_DRIVERS", "null", 0);    // OpenAL Soft's null back end
  setenv("RX_TEST", "1", 0);              // message boxes answer on stderr, never on screen
}

}  // namespace
