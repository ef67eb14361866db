#pragma once
// What the updater's start needs of the system's processes: waiting for a process to end,
// its own program file, copying that file, starting a program without a shell, and the
// single-instance lock.
//
// The lock is a file in the user's runtime folder ($XDG_RUNTIME_DIR, else /tmp with the
// user id in its name) taken with flock: the kernel releases it when the process ends,
// however it ends, and a program the runner starts does not inherit it.
#include <sys/types.h>

#include <string>
#include <vector>

// Whether a process of that id runs: /proc/<pid> exists and is not a zombie (a starter that
// has ended but was not yet reaped by its parent counts as ended).
bool VLMAutoPatch_ProcessRunning(long pid);
// The first argument of the command line as the id of the process to wait for: only a
// whole decimal number above 1 that is not this process names one; anything else gives 0.
long VLMAutoPatch_ParsePid(const char* arg);
// Waits, polling every 100 ms, until that process has ended (nothing for pid 0).
void VLMAutoPatch_WaitForProcess(long pid);

// The file of this process's program (/proc/self/exe) and its base name; empty when unknown.
std::string VLMAutoPatch_ModulePath();
std::string VLMAutoPatch_BaseName(const std::string& path);

// Copies the file to "to" through a temporary name beside it and a rename, so the target
// is replaced whole even while a process of the old copy still runs; the copy is
// executable. False, with nothing left behind, on any failure.
bool VLMAutoPatch_CopyFile(const std::string& from, const std::string& to);

// Starts the program with these arguments (argv[0] is the program's base name), without a
// shell; the caller's environment is passed on, its signal mask and handlers are not (no
// signal blocked, every one at its default). The id of the new process, or -1.
pid_t VLMAutoPatch_Spawn(const std::string& path, const std::vector<std::string>& args);

// The single-instance lock "vldl_inst".
class VLMAutoPatch_InstanceLock {
public:
  explicit VLMAutoPatch_InstanceLock(const std::string& name);
  ~VLMAutoPatch_InstanceLock();
  VLMAutoPatch_InstanceLock(const VLMAutoPatch_InstanceLock&) = delete;
  VLMAutoPatch_InstanceLock& operator=(const VLMAutoPatch_InstanceLock&) = delete;
  // Takes the lock without waiting; false when another process holds it (or the lock file
  // cannot be made, which counts as held: two updaters must never run together).
  bool Acquire();
  bool Held() const { return m_Fd >= 0; }
  // The lock file's path.
  const std::string& Path() const { return m_Path; }

private:
  std::string m_Path;
  int m_Fd = -1;
};
