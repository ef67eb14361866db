#pragma once
// Real updater processes for the tests: the built program copied into a game folder under
// a chosen name, started with an environment of the test's own (its lock folder, no
// window) and its output in a file.
#include <sys/types.h>

#include <string>
#include <vector>

#include "VLMAutoPatch_Config.h"

namespace vldlt {

// The text of a vldl.cfg holding the configuration.
std::string ConfigText(const VLMAutoPatch_Config& config);

// Copies the built updater program to the path (executable).
bool InstallProgram(const std::string& path);

// Starts the program in the folder with the arguments; stdout and stderr go to outFile.
// The environment is the test's plus the given "NAME=value" entries. -1 on failure.
pid_t StartProcess(const std::string& folder, const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& outFile);
// Waits for the process up to the time: its exit code, -1 on timeout (it is then killed),
// 128 + signal when a signal ended it.
int WaitProcess(pid_t pid, int timeoutMs);
// The ids of running processes whose program file is the path.
std::vector<pid_t> ProcessesOf(const std::string& path);

}  // namespace vldlt
