// Crash reports: a child program crashes on purpose in each way, and its report archive
// is complete (description, every thread's stack, the added files and properties).
#include <CrashRpt.h>
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

// Runs a probe program that crashes, reports or cancels according to its mode argument, then
// judges the run by its wait status and by the zip archive it leaves. A test first calls Folder to
// wipe and seed a directory, then RunProbe, and then Archives and Unzip read the result, mostly
// through ExpectCompleteReport. The upload test adds a loopback server, whose address reaches the
// probe through the environment. The last test also calls the cr functions in the test process
// itself, where nothing was installed.
extern char** environ;

namespace {

// Removes what an earlier run left, since the checks count archives and expect exactly one. The
// path goes into single quotes for the shell, so a name must not contain one.
std::string Folder(const std::string& name) {
  const std::string dir = std::string(tzt::TestDataDir()) + "/crash_" + name;
  std::string command = "rm -rf '" + dir + "'";
  EXPECT_EQ(system(command.c_str()), 0);
  mkdir(dir.c_str(), 0755);
  // ExpectCompleteReport compares these bytes with the archived copies, so change both together.
  std::ofstream(dir + "/version.ini") << "12\n3456\n";
  std::ofstream(dir + "/client.bug") << "bug lines\n";
  return dir;
}

// Runs the probe in a folder; the wait status.
int RunProbe(const std::string& dir, const char* mode) {
  // With exec the probe takes the shell's process, so the status waited for is the probe's own. A
  // shell left in between could turn a fatal signal into an ordinary exit code, and WIFSIGNALED
  // would fail.
  std::string script = "cd '" + dir + "' && exec '" + tzt::Program("tzp_probe_crash") + "' " + mode + " 2>probe.err";
  char sh[] = "/bin/sh";
  char c[] = "-c";
  char* argv[] = {sh, c, &script[0], nullptr};
  pid_t pid = 0;
  // Passing environ hands the child variables set with setenv, such as PROBE_CRASH_URL. The -1
  // returned on failure counts as neither exited nor signalled, so the callers' assertions stop
  // there.
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::vector<std::string> Archives(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return out;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    // The length test keeps size() - 4 from wrapping and leaves out a file named just ".zip";
    // "a.zip" has 5 characters and is compared from index 1.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".zip") == 0) out.push_back(dir + "/" + name);
  }
  closedir(d);
  return out;
}

// Maps entry names to their unpacked bytes. An entry whose read fails or comes up short is left
// out, so callers see it as missing.
std::map<std::string, std::string> Unzip(const std::string& path) {
  std::map<std::string, std::string> entries;
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) return entries;
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    if (unzOpenCurrentFile(zip) != UNZ_OK) break;
    std::string data(static_cast<size_t>(info.uncompressed_size), '\0');
    // An empty entry skips the read and counts as 0 bytes, which equals its size, so it is still
    // stored.
    const int n = data.empty() ? 0 : unzReadCurrentFile(zip, &data[0], static_cast<unsigned>(data.size()));
    unzCloseCurrentFile(zip);
    if (n == static_cast<int>(data.size())) entries[name] = data;
  }
  unzClose(zip);
  return entries;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Pass signal 0 for a report made without a crash. A failed ASSERT here leaves this function but
// not the calling test.
void ExpectCompleteReport(const std::string& dir, int signal, const char* mode, const char* function) {
  const std::vector<std::string> archives = Archives(dir);
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_NE(archives[0].find("/VLMClient_0.0.1_"), std::string::npos);
  auto entries = Unzip(archives[0]);
  ASSERT_EQ(entries.count("crashrpt.xml"), 1u);
  ASSERT_EQ(entries.count("stack.txt"), 1u);
  const std::string& xml = entries["crashrpt.xml"];
  EXPECT_TRUE(Has(xml, "<AppName>VLMClient</AppName>")) << xml;
  EXPECT_TRUE(Has(xml, "<Signal>" + std::to_string(signal) + "</Signal>")) << xml;
  EXPECT_TRUE(Has(xml, "<Prop name=\"DumpReason\" value=\"\xe5\xae\x95\xe6\x9c\xba\xef\xbc\x81" + std::string(mode) + "\"/>"))
      << xml;
  EXPECT_TRUE(Has(xml, "<Prop name=\"Before\" value=\"and replaced\"/>")) << xml;
  EXPECT_TRUE(Has(xml, "name=\"treeload.txt\" description=\"load tree\" present=\"0\" optional=\"1\"")) << xml;
  EXPECT_TRUE(Has(xml, "<Screenshot flags=\"8\" quality=\"30\" taken=\"0\"/>")) << xml;
  // Indexing the map yields an empty string for a missing file, so a file absent from the archive
  // fails here too.
  EXPECT_EQ(entries["version.ini"], "12\n3456\n");
  EXPECT_EQ(entries["client.bug"], "bug lines\n");
  const std::string& stacks = entries["stack.txt"];
  EXPECT_TRUE(Has(stacks, " crashed\n")) << stacks;
  EXPECT_TRUE(Has(stacks, function)) << stacks;
}

// The mode serves as probe argument, folder suffix, end of the DumpReason value and test name, so
// keep it to letters, digits and underscores.
struct CrashCase {
  const char* mode;
  int signal;
  const char* function;  // a frame the crashed thread's stack shows
};

class CrashTest : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashTest, ChildCrashesAndLeavesACompleteReport) {
  const CrashCase& c = GetParam();
  const std::string dir = Folder(c.mode);
  const int status = RunProbe(dir, c.mode);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.signal);
  ExpectCompleteReport(dir, c.signal, c.mode, c.function);
}

// An uncaught exception ends in std::terminate, which aborts by default, hence SIGABRT for that
// case as well.
INSTANTIATE_TEST_SUITE_P(Ways, CrashTest,
                         testing::Values(CrashCase{"null", SIGSEGV, "CrashByNullWrite"},
                                         CrashCase{"abort", SIGABRT, "wWinMain"},
                                         CrashCase{"overflow", SIGSEGV, "CrashByRecursion"},
                                         CrashCase{"exception", SIGABRT, "CrashByException"}),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.mode); });

TEST(Crash, UncaughtExceptionNamesItself) {
  // A folder of its own keeps this run apart from the parameterized "exception" case.
  const std::string dir = Folder("exception_reason");
  RunProbe(dir, "exception");
  const std::vector<std::string> archives = Archives(dir);
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_TRUE(Has(Unzip(archives[0])["crashrpt.xml"], "no way out"));
}

// A loopback server that takes one request and answers 200.
class OneRequestServer {
public:
  OneRequestServer() {
    m_Socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_Socket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    // Binding to port 0 lets the kernel choose a free port; getsockname tells which one.
    getsockname(m_Socket, reinterpret_cast<sockaddr*>(&a), &size);
    m_Port = ntohs(a.sin_port);
    // Listening starts before the constructor returns, so a client may connect before the thread
    // reaches accept.
    listen(m_Socket, 1);
    m_Thread = std::thread([this] {
      const int peer = accept(m_Socket, nullptr, nullptr);
      if (peer < 0) return;
      // Ends the loop after ten silent seconds if the client sends less than it announced.
      timeval tv{10, 0};
      setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      char buffer[65536];
      for (;;) {
        const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        m_Request.append(buffer, static_cast<size_t>(n));
        const size_t head = m_Request.find("\r\n\r\n");
        const size_t length = m_Request.find("Content-Length: ");
        // The request is whole once the header, its four-byte terminator and the announced body
        // are in. With the terminator at 100 and a length of 50, that is 154 bytes.
        if (head != std::string::npos && length != std::string::npos &&
            m_Request.size() >= head + 4 + std::stoul(m_Request.substr(length + 16))) {
          break;
        }
      }
      const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      // MSG_NOSIGNAL turns a peer that has already gone into an error instead of a SIGPIPE that
      // would end the test program.
      send(peer, answer, sizeof answer - 1, MSG_NOSIGNAL);
      close(peer);
    });
  }
  // The shutdown wakes a thread still blocked in accept; without it the join could wait forever.
  ~OneRequestServer() {
    shutdown(m_Socket, SHUT_RDWR);
    close(m_Socket);
    if (m_Thread.joinable()) m_Thread.join();
  }
  int Port() const { return m_Port; }
  // Joining first makes m_Request readable without a lock, as the server thread writes it until it
  // ends.
  std::string Wait() {
    if (m_Thread.joinable()) m_Thread.join();
    return m_Request;
  }

private:
  int m_Socket = -1;
  int m_Port = 0;
  std::thread m_Thread;
  std::string m_Request;
};

TEST(Crash, ReportAskedForIsWrittenAndUploaded) {
  OneRequestServer server;
  const std::string dir = Folder("manual");
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/crash";
  setenv("PROBE_CRASH_URL", url.c_str(), 1);
  const int status = RunProbe(dir, "manual");
  // Cleared at once so that probes started by later tests do not inherit the address.
  unsetenv("PROBE_CRASH_URL");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);  // the program goes on after the report
  ExpectCompleteReport(dir, 0, "manual", "wWinMain");
  const std::string request = server.Wait();
  EXPECT_TRUE(Has(request, "POST /crash ")) << request.substr(0, 300);
  EXPECT_TRUE(Has(request, "name=\"appname\"\r\n\r\nVLMClient"));
  EXPECT_TRUE(Has(request, "name=\"crashrpt\"; filename=\"VLMClient_0.0.1_"));
}

TEST(Crash, CallbackMayCancelAndCallsNeedAnInstall) {
  const std::string dir = Folder("cancel");
  const int status = RunProbe(dir, "cancel");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 6);
  EXPECT_TRUE(Archives(dir).empty());

  // This process has made no successful install, so the calls below must report failure with 1 and
  // not act.
  EXPECT_EQ(crInstallW(nullptr), 1);
  CR_INSTALL_INFOW info{};
  info.cb = 40;
  EXPECT_EQ(crInstallW(&info), 1);
  wchar_t text[128];
  EXPECT_GT(crGetLastErrorMsgW(text, 128), 0);
  EXPECT_EQ(crUninstall(), 1);
  EXPECT_EQ(crAddPropertyW(L"a", L"b"), 1);
  EXPECT_EQ(crAddFile2W(nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(crGenerateErrorReport(nullptr), 1);
}

}  // namespace
