// The crash monitor: started by a program's crInstall with its two channels on file
// descriptors 3 (additions) and 4 (the crashing thread), and the program's process id.
// On a crash it stops the program's threads and takes their stacks (elfutils' libdwfl
// over ptrace), waits for the program's callback, writes the report archive and uploads it.
#include <curl/curl.h>
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <fcntl.h>
#include <minizip/zip.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tzp_crash_proto.h"

// The monitor's own allocations live until it ends; leak checking would only slow it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using tzp::crash::CrashRecord;

constexpr int kControl = 3;
constexpr int kCrash = 4;
constexpr int kCallbackWaitMs = 15000;
// The limit is per thread and keeps the report of an endless recursion short: frames #0 to #255
// are written.
constexpr size_t kMaxFrames = 256;
// 64 MiB, the limit of ReadFile. It holds for each added file and also for the finished archive
// when it is read back for the upload.
constexpr long kMaxFileSize = 64L << 20;

// Only the path is kept. The content is read when the report is written, so it includes what the
// program wrote to the file after adding it.
struct AddedFile {
  uint32_t flags;
  std::string path;
  std::string dest;
  std::string description;
};

struct State {
  // The key=value settings of kInfo messages; the keys read here are app, version, dir, url and
  // http.
  std::map<std::string, std::string> info;
  std::vector<AddedFile> files;
  std::vector<std::pair<std::string, std::string>> properties;
  bool screenshot = false;
  uint32_t screenshotFlags = 0;
  int32_t screenshotQuality = 0;
};

// Reads one message; false at the end of the channel or on a broken one.
class Reader {
public:
  explicit Reader(int fd) : m_Fd(fd) {}
  // Appends what can be read now (blocking: wait for some).
  bool Fill(bool block) {
    // The flag is set only for the duration of a drain and removed below, because the blocking
    // calls rely on read waiting.
    if (!block) fcntl(m_Fd, F_SETFL, fcntl(m_Fd, F_GETFL) | O_NONBLOCK);
    char buffer[65536];
    bool any = false;
    for (;;) {
      const ssize_t n = read(m_Fd, buffer, sizeof buffer);
      if (n > 0) {
        m_Data.append(buffer, static_cast<size_t>(n));
        any = true;
        // One successful read is enough. A second one could block although a whole message is
        // already there.
        if (block) break;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Only a read of 0 bytes marks the end of the channel. EAGAIN, the normal end of a drain,
      // leaves it open.
      if (n == 0) m_Closed = true;
      break;
    }
    if (!block) fcntl(m_Fd, F_SETFL, fcntl(m_Fd, F_GETFL) & ~O_NONBLOCK);
    return any;
  }
  // A whole message from what was read, if there is one.
  bool Next(uint32_t* kind, std::string* payload) {
    // A message is two 32-bit words, the kind and the payload length, followed by the payload.
    if (m_Data.size() < 8) return false;
    uint32_t header[2];
    memcpy(header, m_Data.data(), sizeof header);
    if (header[1] > tzp::crash::kMaxPayload) {
      m_Closed = true;  // a broken channel: take nothing more from it
      m_Data.clear();
      return false;
    }
    // The rest of the message has not arrived. What is there stays in m_Data, and a later Fill
    // appends to it.
    if (m_Data.size() < 8 + header[1]) return false;
    *kind = header[0];
    payload->assign(m_Data, 8, header[1]);
    m_Data.erase(0, 8 + header[1]);
    return true;
  }
  // Whole messages can still be waiting in m_Data when this turns true, so callers go on with Next
  // until it returns false.
  bool Closed() const { return m_Closed; }
  int Fd() const { return m_Fd; }

private:
  int m_Fd;
  std::string m_Data;
  bool m_Closed = false;
};

// The zero-ended texts of a payload from an offset.
std::vector<std::string> Texts(const std::string& payload, size_t at) {
  // An ending zero adds no empty text: "a\0b\0" gives "a" and "b", and so does "a\0b". An offset
  // at or past the end gives an empty list.
  std::vector<std::string> out;
  while (at < payload.size()) {
    const size_t end = payload.find('\0', at);
    out.push_back(payload.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// Gives 0 when the payload is too short to hold the number. The copy avoids an unaligned read.
uint32_t U32At(const std::string& payload, size_t at) {
  uint32_t v = 0;
  if (payload.size() >= at + 4) memcpy(&v, payload.data() + at, 4);
  return v;
}

void Apply(State& state, uint32_t kind, const std::string& payload) {
  switch (kind) {
    case tzp::crash::kInfo: {
      std::istringstream lines(payload);
      std::string line;
      while (std::getline(lines, line)) {
        // The split is at the first '=', so a value may contain more of them, as the query of a
        // URL does. Lines without one are skipped.
        const size_t eq = line.find('=');
        if (eq != std::string::npos) state.info[line.substr(0, eq)] = line.substr(eq + 1);
      }
      break;
    }
    case tzp::crash::kFile: {
      std::vector<std::string> t = Texts(payload, 4);
      // Texts that were not sent become empty, which keeps the indexes below valid. The texts
      // start at 4, behind the flags.
      t.resize(3);
      if (!t[0].empty()) state.files.push_back(AddedFile{U32At(payload, 0), t[0], t[1], t[2]});
      break;
    }
    case tzp::crash::kProperty: {
      std::vector<std::string> t = Texts(payload, 0);
      t.resize(2);
      if (t[0].empty()) break;
      bool replaced = false;
      // The list is searched instead of using a map, so the report keeps the order in which names
      // were first added.
      for (auto& p : state.properties) {
        if (p.first == t[0]) {
          p.second = t[1];
          replaced = true;
        }
      }
      if (!replaced) state.properties.emplace_back(t[0], t[1]);
      break;
    }
    case tzp::crash::kScreenshot:
      state.screenshot = true;
      state.screenshotFlags = U32At(payload, 0);
      state.screenshotQuality = static_cast<int32_t>(U32At(payload, 4));
      break;
    // Unknown kinds are ignored. The main loop relies on this when it passes on whatever else
    // arrives on the crash channel.
    default:
      break;
  }
}

// ---- stacks --------------------------------------------------------------------------

struct Unwind {
  Dwfl* dwfl;
  pid_t crashed;
  std::string out;
  // Frames of the current thread only; OnThread sets it back to 0 before each walk.
  size_t frames;
};

// A plain C name is not a mangled one, so demangling fails and the name is returned as it stands.
// free accepts the null pointer of that case.
std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && plain != nullptr ? plain : name;
  free(plain);
  return out;
}

int OnFrame(Dwfl_Frame* frame, void* arg) {
  auto* u = static_cast<Unwind*>(arg);
  Dwarf_Addr pc = 0;
  bool activation = false;
  // Aborting ends the walk of this thread only, since OnThread does not look at the result.
  if (!dwfl_frame_pc(frame, &pc, &activation)) return DWARF_CB_ABORT;
  // In a caller's frame pc is the return address, just after the call. If the call is the last
  // instruction of a function, pc already belongs to the next one, so the lookup uses pc - 1. An
  // activation frame, such as the innermost, stopped at pc itself. The line prints pc, while the
  // offset is that of the looked-up address.
  const Dwarf_Addr at = activation ? pc : pc - 1;
  char line[1024];
  std::string text;
  Dwfl_Module* module = dwfl_addrmodule(u->dwfl, at);
  const char* moduleName = module != nullptr ? dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                 nullptr, nullptr)
                                             : nullptr;
  GElf_Off offset = 0;
  GElf_Sym sym;
  const char* name = module != nullptr ? dwfl_module_addrinfo(module, at, &offset, &sym, nullptr, nullptr, nullptr) : nullptr;
  snprintf(line, sizeof line, "  #%-3zu 0x%016llx ", u->frames, static_cast<unsigned long long>(pc));
  text = line;
  if (name != nullptr) {
    // The name is appended to the string directly, because long template names could exceed the
    // 1024 bytes of line and be cut.
    text += Demangle(name);
    snprintf(line, sizeof line, "+0x%llx", static_cast<unsigned long long>(offset));
    text += line;
  } else {
    text += "??";
  }
  if (moduleName != nullptr) {
    const char* slash = strrchr(moduleName, '/');
    text += std::string(" (") + (slash != nullptr ? slash + 1 : moduleName) + ")";
  }
  if (Dwfl_Line* src = module != nullptr ? dwfl_module_getsrc(module, at) : nullptr) {
    int lineno = 0;
    const char* file = dwfl_lineinfo(src, nullptr, &lineno, nullptr, nullptr, nullptr);
    if (file != nullptr) {
      snprintf(line, sizeof line, " %s:%d", file, lineno);
      text += line;
    }
  }
  u->out += text + "\n";
  // The count is raised after the frame was written, so the 256th frame is still in the text when
  // the walk stops.
  return ++u->frames >= kMaxFrames ? DWARF_CB_ABORT : DWARF_CB_OK;
}

int OnThread(Dwfl_Thread* thread, void* arg) {
  auto* u = static_cast<Unwind*>(arg);
  const pid_t tid = dwfl_thread_tid(thread);
  std::string name;
  // The kernel's name for the thread. If the file cannot be read, the name stays empty and the
  // thread is still listed.
  std::ifstream comm("/proc/" + std::to_string(dwfl_pid(u->dwfl)) + "/task/" + std::to_string(tid) + "/comm");
  std::getline(comm, name);
  u->out += "Thread " + std::to_string(tid) + " (" + name + ")" + (tid == u->crashed ? " crashed" : "") + "\n";
  u->frames = 0;
  dwfl_thread_getframes(thread, OnFrame, u);
  u->out += "\n";
  // Returned even when the frames could not be walked, so that one bad thread does not hide those
  // after it.
  return DWARF_CB_OK;
}

std::string Stacks(pid_t pid, pid_t crashed) {
  // libdwfl takes the address of this pointer, and null selects its default search path for debug
  // information.
  static char* debuginfoPath = nullptr;
  Dwfl_Callbacks callbacks{};
  callbacks.find_elf = dwfl_linux_proc_find_elf;
  callbacks.find_debuginfo = dwfl_standard_find_debuginfo;
  callbacks.debuginfo_path = &debuginfoPath;
  Dwfl* dwfl = dwfl_begin(&callbacks);
  if (dwfl == nullptr) return "no stacks: libdwfl cannot start\n";
  std::string out;
  // The modules must be reported before attaching, since unwinding looks up its tables in them.
  // The false passed to the attach tells libdwfl that the threads are not yet stopped under
  // ptrace, so it does that itself.
  if (dwfl_linux_proc_report(dwfl, pid) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0) {
    out = std::string("no stacks: the process's modules cannot be read: ") + dwfl_errmsg(-1) + "\n";
  } else if (dwfl_linux_proc_attach(dwfl, pid, false) != 0) {
    out = std::string("no stacks: the process cannot be traced: ") + dwfl_errmsg(-1) + "\n";
  } else {
    Unwind u{dwfl, crashed, std::string(), 0};
    dwfl_getthreads(dwfl, OnThread, &u);
    out = u.out;
  }
  dwfl_end(dwfl);  // detaches: the threads go on
  return out;
}

// ---- the archive -----------------------------------------------------------------------

std::string Xml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // XML 1.0 does not allow most control characters, even escaped, and one of them would make
        // the whole file unreadable to a parser. The cast matters where char is signed: bytes of
        // UTF-8 from 0x80 up would be negative and turn into blanks.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
          out += ' ';
        } else {
          out += c;
        }
    }
  }
  return out;
}

// A name inside the archive: no folders above it, no absolute path.
std::string SafeName(std::string name) {
  for (char& c : name) {
    if (c == '\\' || c == ':') c = '_';
  }
  std::string out;
  std::istringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/')) {
    // ".." is dropped, not resolved: "/var/../a.txt" becomes "var/a.txt". A name of which nothing
    // is left becomes "file".
    if (part.empty() || part == "." || part == "..") continue;
    if (!out.empty()) out += '/';
    out += part;
  }
  return out.empty() ? std::string("file") : out;
}

bool ReadFile(const std::string& path, std::string* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A position of -1 means the size cannot be told. A file over the limit is refused whole, not
  // cut.
  if (size < 0 || size > kMaxFileSize) return false;
  in.seekg(0);
  data->assign(static_cast<size_t>(size), '\0');
  return static_cast<bool>(in.read(&(*data)[0], size)) || size == 0;
}

bool AddEntry(zipFile zip, const std::string& name, const std::string& data) {
  zip_fileinfo zi{};
  time_t now = time(nullptr);
  tm t{};
  localtime_r(&now, &t);
  // Both structures count months from 0, so tm_mon passes unchanged, but minizip gets the full
  // year here while tm counts from 1900.
  zi.tmz_date = tm_zip{static_cast<uInt>(t.tm_sec), static_cast<uInt>(t.tm_min), static_cast<uInt>(t.tm_hour),
                       static_cast<uInt>(t.tm_mday), static_cast<uInt>(t.tm_mon), static_cast<uInt>(t.tm_year + 1900)};
  if (zipOpenNewFileInZip(zip, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) !=
      ZIP_OK) {
    return false;
  }
  const bool ok = data.empty() || zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
  // The entry is closed even when writing it failed, because the archive takes no further entry
  // while one is open.
  return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

std::string Guid() {
  unsigned char b[16] = {};
  std::ifstream r("/dev/urandom", std::ios::binary);
  r.read(reinterpret_cast<char*>(b), sizeof b);
  char out[40];
  // The masks set the version 4 and variant bits of a random UUID: a b[6] of 0xA7 becomes 0x47,
  // and a b[8] of 0xFF becomes 0xBF.
  snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2],
           b[3], b[4], b[5], (b[6] & 0x0F) | 0x40, b[7], (b[8] & 0x3F) | 0x80, b[9], b[10], b[11], b[12], b[13], b[14],
           b[15]);
  return out;
}

std::string Write(const State& state, const CrashRecord& record, pid_t pid, const std::string& stacks,
                  const std::string& guid) {
  const time_t now = time(nullptr);
  tm t{};
  gmtime_r(&now, &t);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
  char iso[32];
  strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", &t);
  auto info = [&](const char* key) {
    auto it = state.info.find(key);
    return it != state.info.end() ? it->second : std::string();
  };
  std::string dir = info("dir");
  if (dir.empty()) dir = ".";
  const std::string app = SafeName(info("app").empty() ? "app" : info("app"));
  const std::string base = dir + "/" + app + "_" + SafeName(info("version")) + "_" + stamp + "_" + std::to_string(pid);
  std::string path = base + ".zip";
  // The stamp has a resolution of one second, so a second report of the same process within that
  // second gets "_2" before ".zip".
  for (int i = 2; access(path.c_str(), F_OK) == 0 && i < 100; ++i) path = base + "_" + std::to_string(i) + ".zip";
  // The archive is built under this name and renamed only once it is complete, so a reader of the
  // folder does not meet a half-written .zip.
  const std::string part = path + ".part";

  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CrashRpt version=\"1\">\n";
  xml << "  <CrashGUID>" << guid << "</CrashGUID>\n";
  xml << "  <AppName>" << Xml(info("app")) << "</AppName>\n  <AppVersion>" << Xml(info("version")) << "</AppVersion>\n";
  xml << "  <SystemTimeUTC>" << iso << "</SystemTimeUTC>\n  <ProcessId>" << pid << "</ProcessId>\n";
  xml << "  <ExceptionType>" << record.exceptionType << "</ExceptionType>\n  <Signal>" << record.signal
      << "</Signal>\n  <SignalCode>" << record.code << "</SignalCode>\n";
  char address[32];
  snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(record.address));
  xml << "  <ExceptionAddress>" << address << "</ExceptionAddress>\n  <CrashedThread>" << record.thread
      << "</CrashedThread>\n  <Manual>" << record.manual << "</Manual>\n";
  xml << "  <CustomProps>\n";
  for (const auto& p : state.properties) {
    xml << "    <Prop name=\"" << Xml(p.first) << "\" value=\"" << Xml(p.second) << "\"/>\n";
  }
  xml << "  </CustomProps>\n  <FileList>\n";
  // The contents are read now and held in memory, because crashrpt.xml is the first entry and must
  // already say which files are present.
  std::vector<std::pair<std::string, std::string>> entries;
  for (const AddedFile& f : state.files) {
    std::string data;
    const bool present = ReadFile(f.path, &data);
    // Without a destination the cleaned path is the name: "/var/log/a.txt" becomes
    // "var/log/a.txt".
    const std::string name = SafeName(f.dest.empty() ? f.path : f.dest);
    // Bit 0x2 is that of CR_AF_MISSING_FILE_OK. It is only recorded: a missing file does not stop
    // the report, whether optional or not.
    xml << "    <FileItem name=\"" << Xml(name) << "\" description=\"" << Xml(f.description) << "\" present=\""
        << (present ? 1 : 0) << "\" optional=\"" << ((f.flags & 0x2u) != 0 ? 1 : 0) << "\"/>\n";
    if (present) entries.emplace_back(name, data);
  }
  xml << "  </FileList>\n";
  if (state.screenshot) {
    xml << "  <Screenshot flags=\"" << state.screenshotFlags << "\" quality=\"" << state.screenshotQuality
        << "\" taken=\"0\"/>\n";
  }
  xml << "</CrashRpt>\n";

  zipFile zip = zipOpen64(part.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return std::string();
  bool ok = AddEntry(zip, "crashrpt.xml", xml.str()) && AddEntry(zip, "stack.txt", stacks);
  for (const auto& e : entries) {
    // These names belong to the report's own entries. An added file of the same name is listed in
    // the XML but not stored.
    if (e.first == "crashrpt.xml" || e.first == "stack.txt") continue;
    // AddEntry stands first so that it runs even after a failure. One failed entry still costs the
    // whole archive below.
    ok = AddEntry(zip, e.first, e.second) && ok;
  }
  // Closing writes the archive's directory, without which the file cannot be opened normally, so
  // its result counts too.
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  if (!ok || rename(part.c_str(), path.c_str()) != 0) {
    unlink(part.c_str());
    return std::string();
  }
  return path;
}

std::string Md5Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr);
  std::string out;
  char two[3];
  for (unsigned i = 0; i < size; ++i) {
    snprintf(two, sizeof two, "%02x", digest[i]);
    out += two;
  }
  return out;
}

// Posts the archive as a form: appname, appversion, crashguid, md5 and the file "crashrpt".
void Upload(const State& state, const std::string& archive, const std::string& guid) {
  auto info = [&](const char* key) {
    auto it = state.info.find(key);
    return it != state.info.end() ? it->second : std::string();
  };
  const std::string url = info("url");
  // An empty URL or a switched-off HTTP transport leaves the archive in the folder only.
  if (url.empty() || info("http") != "1") return;
  if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0) return;
  std::string data;
  // An archive above the 64 MiB limit of ReadFile is not posted and stays in the folder.
  if (!ReadFile(archive, &data)) return;
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
  CURL* curl = curl_easy_init();
  if (curl != nullptr) {
    curl_mime* form = curl_mime_init(curl);
    const std::pair<const char*, std::string> fields[] = {
        {"appname", info("app")}, {"appversion", info("version")}, {"crashguid", guid}, {"md5", Md5Hex(data)}};
    for (const auto& f : fields) {
      curl_mimepart* p = curl_mime_addpart(form);
      curl_mime_name(p, f.first);
      curl_mime_data(p, f.second.c_str(), CURL_ZERO_TERMINATED);
    }
    curl_mimepart* file = curl_mime_addpart(form);
    curl_mime_name(file, "crashrpt");
    curl_mime_filename(file, archive.substr(archive.find_last_of('/') + 1).c_str());
    curl_mime_type(file, "application/zip");
    // The size is given because the archive contains zero bytes. libcurl copies the data into the
    // form.
    curl_mime_data(file, data.data(), data.size());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A transfer can succeed and still bring an HTTP error. Following redirects is not switched
    // on, so a 3xx answer counts as a failure too. The status stays 0 when no answer came.
    if (rc != CURLE_OK || status < 200 || status >= 300) {
      fprintf(stderr, "tzp_crash_monitor: upload to %s failed: %s (%ld)\n", url.c_str(), curl_easy_strerror(rc), status);
    }
    curl_mime_free(form);
    curl_easy_cleanup(curl);
  }
  curl_global_cleanup();
}

void Answer(int fd, char c) {
  // Only an interrupted write is repeated. Other errors are dropped, since the program that should
  // read the byte may have ended.
  while (write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "tzp_crash_monitor: started by crInstall only\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);  // the program may be gone when we answer
  const pid_t pid = static_cast<pid_t>(strtol(argv[1], nullptr, 10));
  State state;
  Reader control(kControl), crash(kCrash);
  // Without a crash the loop ends when the program closes its end of the crash channel, as the end
  // of its process does.
  while (!crash.Closed()) {
    pollfd fds[2] = {{kControl, static_cast<short>(control.Closed() ? 0 : POLLIN), 0}, {kCrash, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    uint32_t kind = 0;
    std::string payload;
    if (fds[0].revents != 0) {
      // A hang-up also sets revents, and the read then returns 0, by which Fill learns that the
      // channel is closed.
      control.Fill(true);
      while (control.Next(&kind, &payload)) Apply(state, kind, payload);
    }
    if (fds[1].revents == 0) continue;
    crash.Fill(true);
    while (crash.Next(&kind, &payload)) {
      // Additions can come over this channel too. A crash record of the wrong size also goes to
      // Apply, which ignores it.
      if (kind != tzp::crash::kCrash || payload.size() != sizeof(CrashRecord)) {
        Apply(state, kind, payload);
        continue;
      }
      CrashRecord record;
      memcpy(&record, payload.data(), sizeof record);
      // Everything added before the crash is in the control channel by now.
      control.Fill(false);
      while (control.Next(&kind, &payload)) Apply(state, kind, payload);
      // Taken before the answer below, so the stacks show the moment of the crash and not what the
      // callback does afterwards.
      const std::string stacks = Stacks(pid, record.thread);
      Answer(kCrash, tzp::crash::kStacksTaken);
      // The callback's additions, until it is done, the program ends or the time is up.
      bool write = true, done = false;
      // Each turn counts as 100 ms, however soon poll returns, so there are at most 150 turns and
      // the wait does not exceed about 15 seconds.
      for (int waited = 0; !done && !crash.Closed() && waited < kCallbackWaitMs; waited += 100) {
        pollfd p{kCrash, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        crash.Fill(true);
        // Stops at the callback's end, so messages behind it stay in the reader for the loop
        // outside.
        while (!done && crash.Next(&kind, &payload)) {
          if (kind == tzp::crash::kCallbackDone) {
            done = true;
            // write starts as true, so a callback that hangs or crashes still gets its report.
            // Only this message can cancel it, by a first byte of 0 or a payload below 4 bytes.
            write = payload.size() >= 4 && payload[0] != 0;
          } else {
            Apply(state, kind, payload);
          }
        }
      }
      const std::string guid = Guid();
      const std::string archive = write ? Write(state, record, pid, stacks, guid) : std::string();
      // Sent even if the report was cancelled or failed, and before the upload, which may take up
      // to a minute.
      Answer(kCrash, tzp::crash::kWritten);
      if (!archive.empty()) Upload(state, archive, guid);
      // After a requested report the program goes on, so the monitor keeps listening with its
      // state intact. After a crash it ends, with status 1 if there is no archive.
      if (!record.manual) return archive.empty() ? 1 : 0;
    }
  }
  return 0;
}
