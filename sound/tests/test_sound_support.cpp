#include <cstdlib>

#include "RXKernel_Log.h"
#include "test_sound_fixture.h"

namespace {
// The null back end unless a recording child already chose the wave-file back end; set
// before the first OpenAL call of the process.
const int s_Driver = setenv("ALSOFT_DRIVERS", "null", 0);
}  // namespace

namespace sndtest {

std::vector<std::wstring> TakeLogLines() {
  std::vector<std::wstring> lines;
  CRXKernel_Vector<std::wstring>* side = CRXKernel_Log::m_Double.Swap();
  for (uint32_t i = 0; i < side->Size(); ++i) lines.push_back((*side)[i]);
  return lines;
}

}  // namespace sndtest
