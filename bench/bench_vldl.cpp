// The updater applying one 64 MiB pack patch beside a plain local copy of the same bytes.
//   ApplyPackPatch: a whole update run of one step against a mirror on 127.0.0.1: version
//                   lists and their signatures, the download of the archive (a stored
//                   entry holding one 64 MiB pack segment), its signature check, the check
//                   pass and the append to the pack, and the rewrite of version.ini
//   CopyLocal:      the archive's bytes copied from one local file to another in 1 MiB pieces
// The fixture is made in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "TestHttpServer.h"
#include "VLDLTool_Zip.h"
#include "VLMAutoPatchDlg.h"
#include "VLMAutoPatch_Sign.h"

namespace fs = std::filesystem;

namespace {

// Both benchmarks share one Fixture, built by Fix() on first use: it writes a signed archive to
// disk and serves it over HTTP under two mirror paths. The update benchmark calls Reset() before
// each run to put the game folder back at version 1, then times the dialog's worker. The copy
// benchmark reads the same archive straight from disk. Both count archiveSize bytes per iteration,
// so their rates compare directly. A failed setup step leaves ok false, and both benchmarks then
// skip with an error.
constexpr size_t kData = 64u << 20;

// Appends low byte first whatever the host's byte order: 12 becomes 0C 00 00 00.
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Builds a pack segment holding one file: a 12-byte header, the data, one key, then the file's
// entry, which ends in the same key. Apart from the data and the name this adds 88 bytes, so the
// 4-byte "base" gives 122 bytes in all.
std::string SegmentOf(uint32_t version, const std::string& data) {
  std::string seg;
  PutU32(seg, version);
  PutU32(seg, static_cast<uint32_t>(data.size()));
  PutU32(seg, 0);
  seg += data;
  std::string key;
  // Unsigned arithmetic wraps, and the version shifts each word: for version 1 the second word is
  // 0x3C6EF373. The key depends on version and size alone, not on the data's content.
  for (int i = 0; i < 5; ++i) PutU32(key, 0x9E3779B9u * (i + 1) + version);
  PutU32(key, static_cast<uint32_t>(data.size()));
  PutU32(seg, 1);
  seg += key;
  // Equals the offset of the data in the segment, after three 32-bit words.
  PutU32(seg, 12);
  PutU32(seg, 0);
  PutU32(seg, static_cast<uint32_t>(data.size()));
  PutU32(seg, 0);
  PutU32(seg, 1);
  const std::string name = "model/world.bin";
  // The length counts characters, not bytes: 15 here, while the loop below writes 30 bytes by
  // widening each ASCII character to two.
  PutU32(seg, static_cast<uint32_t>(name.size()));
  for (char c : name) {
    seg += c;
    seg += '\0';
  }
  seg += key;
  return seg;
}

// An unopenable file and an empty one both give an empty string.
std::string ReadAll(const fs::path& p) {
  std::string s;
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return s;
  std::vector<char> buf(1 << 20);
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) s.append(buf.data(), n);
  std::fclose(f);
  return s;
}

struct Fixture {
  fs::path root;
  tzt::HttpServer server;
  VLMAutoPatch_Config config;
  std::string base;
  size_t archiveSize = 0;
  bool ok = false;

  Fixture() {
    root = fs::temp_directory_path() / ("tz-bench-vldl-" + std::to_string(::getpid()));
    fs::create_directories(root / "game");
    std::string data(kData, '\0');
    uint32_t x = 2463534242u;
    // A xorshift generator with a fixed nonzero seed gives the same bytes in every run. kData is a
    // multiple of 4, so the last copy ends exactly at the end of the buffer.
    for (size_t i = 0; i < data.size(); i += 4) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      std::memcpy(&data[i], &x, 4);
    }
    VLDLTool_ZipEntry entry;
    entry.m_Name = "res.pak";
    entry.m_Data = SegmentOf(2, data);
    entry.m_bStored = true;
    std::string error;
    const fs::path zip = root / "1-2.zip";
    if (!VLDLTool_WriteZip(zip.string(), {entry}, error)) return;
    VLMAutoPatch_PrivateKey priv;
    VLMAutoPatch_PublicKey pub;
    VLMAutoPatch_Signature sig;
    if (!VLMAutoPatch_Sign::GenerateKey(priv, pub) || !VLMAutoPatch_Sign::SignPatch(priv, 1, zip.string(), sig)) return;
    const std::string list = "<ServerList><Ver>2</Ver><SubVer>0</SubVer></ServerList>";
    VLMAutoPatch_Signature listSig;
    if (!VLMAutoPatch_Sign::SignServerList(priv, list, listSig)) return;
    std::string archive = ReadAll(zip);
    archiveSize = archive.size();
    for (const char* m : {"/m1", "/m2"}) {
      // The list must be served byte for byte as it was signed above.
      server.SetFile(std::string(m) + "/sl.dat", list);
      server.SetFile(std::string(m) + "/sl.dat.sig", VLMAutoPatch_Sign::FormatSignature(listSig));
      server.SetFile(std::string(m) + "/1-2.zip", archive);
      server.SetFile(std::string(m) + "/1-2.zip.sig", VLMAutoPatch_Sign::FormatSignature(sig));
    }
    server.SetFile("/r/otherservices/firstlaunch.php", "");
    server.SetFile("/r/otherservices/downloadrate.php", "");
    if (!server.Start()) return;
    config.m_Mirror[0] = server.BaseUrl("/m1");
    config.m_Mirror[1] = server.BaseUrl("/m2");
    config.m_Report = server.BaseUrl("/r");
    config.m_PublicKey = pub;
    base = SegmentOf(1, "base");
    tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
    ok = true;
  }
  ~Fixture() {
    server.Stop();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The game folder at version 1 with the base pack.
  bool Reset() {
    const fs::path game = root / "game";
    FILE* f = std::fopen((game / "res.pak").c_str(), "wb");
    if (!f) return false;
    std::fwrite(base.data(), 1, base.size(), f);
    std::fclose(f);
    f = std::fopen((game / "version.ini").c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "1\n%zu\n", base.size());
    std::fclose(f);
    return true;
  }
};

// Later calls, including the library's repeated calls of a benchmark to settle its iteration
// count, reuse the same fixture.
Fixture& Fix() {
  static Fixture f;
  return f;
}

void BM_ApplyPackPatch(benchmark::State& state) {
  Fixture& fx = Fix();
  if (!fx.ok) return state.SkipWithError("fixture");
  char cwd[4096];
  // The config set above does not name the game folder, so the process enters it and returns to
  // the old folder afterwards.
  if (!getcwd(cwd, sizeof(cwd)) || chdir((fx.root / "game").c_str()) != 0) return state.SkipWithError("chdir");
  for (auto _ : state) {
    state.PauseTiming();
    if (!fx.Reset()) return state.SkipWithError("reset");
    state.ResumeTiming();
    // The dialog is made and destroyed inside the timed part.
    CVLMAutoPatchDlg dlg(fx.config);
    if (dlg.RunWorker() != 0) {
      state.SkipWithError("update failed");
      break;
    }
  }
  if (chdir(cwd) != 0) state.SkipWithError("chdir back");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.archiveSize));
}
// Wall-clock time includes waits and work on other threads, which this thread's CPU time would
// miss.
BENCHMARK(BM_ApplyPackPatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyLocal(benchmark::State& state) {
  Fixture& fx = Fix();
  if (!fx.ok) return state.SkipWithError("fixture");
  const std::string from = (fx.root / "1-2.zip").string(), to = (fx.root / "copy.bin").string();
  std::vector<char> buf(1 << 20);
  for (auto _ : state) {
    FILE* in = std::fopen(from.c_str(), "rb");
    FILE* out = std::fopen(to.c_str(), "wb");
    if (!in || !out) {
      if (in) std::fclose(in);
      if (out) std::fclose(out);
      state.SkipWithError("open");
      break;
    }
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0) std::fwrite(buf.data(), 1, n, out);
    // Closing flushes the stream's buffer to the system but does not force the bytes onto the
    // disk.
    std::fclose(in);
    std::fclose(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.archiveSize));
}
BENCHMARK(BM_CopyLocal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
