// The leak check at a program's exit (sanitizer builds) with threads still running that hold
// dynamic TLS blocks of a library opened with dlopen, as the GL driver's and the X11
// libraries' threads do in the client: blocks that begin 16 bytes past a page boundary
// once made LeakSanitizer's tracer scan a made-up range and end the program with exit code 1
// ("Tracer caught signal 11"). The probe holds four such threads at its exit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

extern char** environ;

TEST(SanitizerExit, ThreadsHoldingDynamicTlsAtExitLeaveTheLeakCheckWhole) {
  const std::string program = tzt::Program("tzp_probe_dtls");
  const std::string library = std::string(tzt::ProgramDir()) + "/../lib/libtzp_probe_dtls_lib.so";
  const std::string out = std::string(tzt::TestDataDir()) + "/probe_dtls.out";
  const std::string err = std::string(tzt::TestDataDir()) + "/probe_dtls.err";
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("GLIBC_TUNABLES=", 0) != 0) env.push_back(*e);
  }
  // No static TLS for a library opened later: its blocks are allocated per thread.
  env.push_back("GLIBC_TUNABLES=glibc.rtld.optional_static_tls=0");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string arg0 = program, arg1 = library;
  char* argv[] = {&arg0[0], &arg1[0], nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string said = read(out), errors = read(err);
  ASSERT_TRUE(WIFEXITED(status)) << errors;
  EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
  EXPECT_EQ(errors.find("Tracer caught"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizer's allocator a 48-byte block begins there once in 64: the probe got
  // its four threads (in a build without it the place is left to the C library's allocator).
  EXPECT_EQ(said.rfind("held 4 of ", 0), 0u) << said;
#else
  EXPECT_EQ(said.rfind("held ", 0), 0u) << said;
#endif
}
