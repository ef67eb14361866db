// The update worker: version lists from two mirrors, then one signed patch archive per
// version step, applied to the pack file, the folders and the loose files of the game
// folder (the working folder).
//
// Crash safety: loose files, version.ini and sl.dat are written to "<name>.vldl-new",
// flushed and renamed into place, so a kill leaves the old or the new content. A pack
// segment is appended at the end offset recorded in version.ini and the pack is cut
// there, so a repeated step (after a retry or a kill) leaves exactly one copy. When
// version.ini records no end, the end found at the step's first pack entry is kept as the
// step's start, so a retry of the step appends there again, not behind its own segment.
// An entry's CRC is checked before its content replaces anything.
#include "VLMAutoPatch_Update.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <filesystem>

#include "VLMAutoPatchDlg.h"
#include "VLMAutoPatch_Parse.h"
#include "VLMAutoPatch_Sign.h"
#include "VLMAutoPatch_Start.h"


namespace fs = std::filesystem;

namespace {

constexpr size_t kChunk = 1048576;
constexpr size_t kSignatureLimit = 1024;
const wchar_t kCaption[] = L"错误！";
const char kTempSuffix[] = ".vldl-new";
const char kSelfName[] = "vldl";

std::atomic<VLMAutoPatch_CheckpointHook> g_Checkpoint{nullptr};

void Checkpoint(const char* where) {
  if (VLMAutoPatch_CheckpointHook hook = g_Checkpoint.load()) hook(where);
}

void Message(HWND owner, const std::wstring& text) { MessageBoxW(owner, text.c_str(), kCaption, MB_OK); }

// Writes a whole small file through a temporary name, flushed and synced, then renamed.
bool WriteReplace(const std::string& path, const std::string& bytes, const char* point) {
  const std::string tmp = path + kTempSuffix;
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ok && ::fsync(fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
  Checkpoint(point);
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  return false;
}

bool ReadSmallFile(const char* path, std::string& out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[4096];
  const size_t n = std::fread(buf, 1, sizeof(buf), f);
  std::fclose(f);
  out.assign(buf, n);
  return true;
}

enum StepResult { STEP_OK, STEP_RETRY, STEP_FINAL, STEP_QUIT };

class CUpdateWorker {
public:
  explicit CUpdateWorker(CVLMAutoPatchDlg* pDlg) : m_pDlg(pDlg), m_Chunk(kChunk) {}
  ~CUpdateWorker() {
    CloseAll();
    if (m_pDlg->m_pCurl) {
      curl_easy_cleanup(m_pDlg->m_pCurl);
      m_pDlg->m_pCurl = nullptr;
    }
  }
  DWORD Run();

private:
  DWORD Fail(const std::wstring& text) {
    Message(m_pDlg->m_hWnd, text);
    m_pDlg->PostQuit();
    return 1;
  }
  // One GET; false on a transfer error, an unreadable status or a status other than 200.
  bool Get(const std::string& url, CURLcode* pRes = nullptr, CURLcode* pInfo = nullptr, long* pStatus = nullptr);
  void Report(const std::string& path);
  bool FetchAnswer(const std::string& url, VLMAutoPatch_Answer& answer, size_t limit);
  StepResult Step(uint32_t v, int mirror, std::wstring& text);
  StepResult ApplyEntry(uint32_t v, const std::string& path, VLMAutoPatch_EntryKind kind, bool executable,
                        uint64_t size, std::wstring& text);
  bool SaveVersion(uint32_t version, int64_t offset);
  void CloseAll();

  CVLMAutoPatchDlg* m_pDlg;
  std::vector<char> m_Chunk;
  FILE* m_pPatch = nullptr;
  FILE* m_pTarget = nullptr;
  std::string m_TargetTemp;
  unzFile m_pZip = nullptr;
  bool m_bSelfUpdate = false;
  int64_t m_EndOffset = 0;
  // False while version.ini records no end (0): the first pack entry finds it.
  bool m_bEndKnown = false;
  // The end offset at the start of the running step; every attempt of the step starts there.
  int64_t m_StepOffset = 0;
  bool m_bStepEndKnown = false;
};

void CUpdateWorker::CloseAll() {
  if (m_pPatch) {
    std::fclose(m_pPatch);
    m_pPatch = nullptr;
  }
  if (m_pTarget) {
    std::fclose(m_pTarget);
    m_pTarget = nullptr;
  }
  if (!m_TargetTemp.empty()) {
    std::remove(m_TargetTemp.c_str());
    m_TargetTemp.clear();
  }
  if (m_pZip) {
    unzCloseCurrentFile(m_pZip);
    unzClose(m_pZip);
    m_pZip = nullptr;
  }
}

bool CUpdateWorker::Get(const std::string& url, CURLcode* pRes, CURLcode* pInfo, long* pStatus) {
  CURL* curl = m_pDlg->m_pCurl;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  const CURLcode res = curl_easy_perform(curl);
  long status = 0;
  const CURLcode info = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (pRes) *pRes = res;
  if (pInfo) *pInfo = info;
  if (pStatus) *pStatus = status;
  return res == CURLE_OK && info == CURLE_OK && status == 200;
}

void CUpdateWorker::Report(const std::string& path) {
  curl_easy_setopt(m_pDlg->m_pCurl, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(m_pDlg->m_pCurl, CURLOPT_WRITEDATA, nullptr);
  Get(m_pDlg->m_Config.m_Report + path);
}

bool CUpdateWorker::FetchAnswer(const std::string& url, VLMAutoPatch_Answer& answer, size_t limit) {
  answer.m_Data.clear();
  answer.m_Limit = limit;
  curl_easy_setopt(m_pDlg->m_pCurl, CURLOPT_WRITEFUNCTION, AppendToString);
  curl_easy_setopt(m_pDlg->m_pCurl, CURLOPT_WRITEDATA, &answer);
  return Get(url);
}

bool CUpdateWorker::SaveVersion(uint32_t version, int64_t offset) {
  CClient_MutexGuard guard(m_pDlg->m_Mutex);
  return WriteReplace("version.ini", VLMAutoPatch_FormatVersionIni(version, offset), "version-temp");
}

DWORD CUpdateWorker::Run() {
  CVLMAutoPatchDlg* dlg = m_pDlg;
  const VLMAutoPatch_Config& cfg = dlg->m_Config;

  // 1. HTTP set-up: one handle for every request of the run.
  static std::once_flag s_Global;
  std::call_once(s_Global, [] { curl_global_init(CURL_GLOBAL_ALL); });
  dlg->m_pCurl = curl_easy_init();
  if (!dlg->m_pCurl) return Fail(L"[0]无法初始化网络！");
  CURL* curl = dlg->m_pCurl;
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
  // A stalled mirror is given up, not waited for.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, cfg.m_LowSpeedLimit);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, cfg.m_LowSpeedTime);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
  // Larger receive pieces: fewer callbacks and writes for large archives.
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024);

  // 2. First-launch report, once per installation.
  FILE* marker = std::fopen("report", "a+");
  if (!marker) marker = std::fopen("report", "w");
  if (marker) {
    std::fseek(marker, 0, SEEK_END);
    if (std::ftell(marker) == 0) {
      std::fputs(".", marker);
      std::fflush(marker);
      Report("/otherservices/firstlaunch.php");
    }
    std::fclose(marker);
  }

  // 3. Local version.
  std::string ini;
  if (!ReadSmallFile("version.ini", ini)) return Fail(L"[10]无法得到本地版本！");
  uint32_t local = 0;
  VLMAutoPatch_ParseVersionIni(ini, local, m_EndOffset);
  m_bEndKnown = m_EndOffset != 0;
  if (local == 0) return Fail(L"[20]无法得到本地版本！");
  dlg->m_LocalVersion = local;
  dlg->Invalidate();

  // 4. Version lists of both mirrors, each checked against its signature before it is read.
  std::mt19937 random(static_cast<uint32_t>(timeGetTime()));
  uint32_t ver[2] = {0, 0}, sub[2] = {0, 0};
  VLMAutoPatch_Answer answers[2];
  for (int i = 0; i < 2; ++i) {
    char query[32];
    std::snprintf(query, sizeof(query), "?seed=%d", static_cast<int>(random() % 32768));
    if (!FetchAnswer(cfg.m_Mirror[i] + "/sl.dat" + query, answers[i], 4u << 20)) continue;
    VLMAutoPatch_Answer sigText;
    VLMAutoPatch_Signature sig;
    if (!FetchAnswer(cfg.m_Mirror[i] + "/sl.dat.sig" + query, sigText, kSignatureLimit) ||
        !VLMAutoPatch_Sign::ParseSignature(sigText.m_Data, sig) ||
        !VLMAutoPatch_Sign::VerifyServerList(cfg.m_PublicKey, answers[i].m_Data, sig)) {
      answers[i].m_Data.clear();
      continue;
    }
    VLMAutoPatch_ParseVersionList(answers[i].m_Data, ver[i], sub[i]);
  }

  // 5. The mirror with the higher version; on a tie the first only with a higher SubVer.
  const int chosen = (ver[0] > ver[1] || (ver[0] == ver[1] && sub[0] > sub[1])) ? 0 : 1;
  const uint32_t server = ver[chosen];
  dlg->m_ServerVersion = server;
  dlg->Invalidate();
  if (server == 0) return Fail(L"[40]无法得到服务器版本！");
  {
    CClient_MutexGuard guard(dlg->m_Mutex);
    WriteReplace("sl.dat", answers[chosen].m_Data, "list-temp");
  }

  // 6. Compare.
  if (server < local) return Fail(L"官方进行大规模版本提升，无法自动更新，请重新下载最新客户端！");
  if (server == local) dlg->m_ProgressBar.SetPercent(100);

  // 7./8. One step at a time; patches come from the second mirror until it fails once.
  int mirror = 1;
  for (uint32_t v = local; v < server; ++v) {
    dlg->m_SpeedSum = 0;
    dlg->m_SpeedCount = 0;
    m_StepOffset = m_EndOffset;
    m_bStepEndKnown = m_bEndKnown;
    for (;;) {
      m_EndOffset = m_StepOffset;
      m_bEndKnown = m_bStepEndKnown;
      std::wstring text;
      const StepResult r = Step(v, mirror, text);
      if (r == STEP_OK) break;
      CloseAll();
      if (r == STEP_QUIT) return 1;
      if (r == STEP_RETRY && mirror == 1) {
        mirror = 0;
        continue;
      }
      return Fail(text);
    }
    CloseAll();
    // 8.10 The step is complete: record it.
    if (!SaveVersion(v + 1, m_EndOffset)) return Fail(L"[200]无法得到本地版本！");
    dlg->m_LocalVersion = v + 1;
    dlg->Invalidate();
    Checkpoint("step-done");
    // 8.11 A new updater came with the step: start it and end.
    if (m_bSelfUpdate) {
      const std::string pid = std::to_string(static_cast<int>(GetCurrentProcessId()));
      const pid_t child = VLMAutoPatch_Spawn("./vldl", {pid});
      if (child < 0) {
        Message(dlg->m_hWnd, L"启动更新器失败，请重新进入游戏！");
      } else {
        dlg->m_SelfUpdatePid = static_cast<int>(child);
      }
      dlg->PostQuit();
      return 1;
    }
  }

  // 9. Done.
  if (server == local) dlg->m_ProgressBar.SetPercent(100);
  dlg->m_Speed = CVLMAutoPatchDlg::SPEED_DONE;
  curl_easy_cleanup(dlg->m_pCurl);
  dlg->m_pCurl = nullptr;
  dlg->m_StartButton.SetDisabled(false);
  dlg->Invalidate();
  return 0;
}

StepResult CUpdateWorker::Step(uint32_t v, int mirror, std::wstring& text) {
  CVLMAutoPatchDlg* dlg = m_pDlg;
  const VLMAutoPatch_Config& cfg = dlg->m_Config;
  CURL* curl = dlg->m_pCurl;
  CloseAll();
  m_bSelfUpdate = false;

  // 8.3 The patch file.
  char name[64];
  std::snprintf(name, sizeof(name), "%u-%u.zip", v, v + 1);
  const std::string patchPath = std::string("patch/") + name;
  std::error_code ec;
  fs::create_directories("patch", ec);
  m_pPatch = std::fopen(patchPath.c_str(), "wb");
  if (!m_pPatch) {
    text = L"[50]写入文件失败，是否磁盘空间不够！";
    return STEP_FINAL;
  }
  std::setvbuf(m_pPatch, nullptr, _IOFBF, 1 << 20);
  dlg->m_bWriteFailed = false;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, m_pPatch);
  dlg->m_ProgressBar.SetPercent(0);

  // 8.4 Download, with progress reports.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CVLMAutoPatchDlg::OnDownloadProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, dlg);
  CURLcode res, info;
  long status;
  const bool got = Get(cfg.m_Mirror[mirror] + "/" + name, &res, &info, &status);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
  // A patch file that could not take the bytes is final: WriteToFile showed its box and
  // posted the quit.
  if (dlg->m_bWriteFailed.load()) return STEP_QUIT;
  if (!got) {
    wchar_t buf[128];
    swprintf(buf, 128, L"[60]下载补丁过程中异常错误！%d %d %d", static_cast<int>(res), static_cast<int>(info),
                  static_cast<int>(status));
    text = buf;
    return STEP_RETRY;
  }
  const bool flushed = std::fflush(m_pPatch) == 0;
  const bool closed = std::fclose(m_pPatch) == 0;
  m_pPatch = nullptr;
  if (!flushed || !closed) {
    Message(dlg->m_hWnd, L"写入文件失败，是否磁盘空间不够！");
    dlg->PostQuit();
    return STEP_QUIT;
  }

  // 8.5 Download rate, only when there is a sample to average.
  if (dlg->m_SpeedCount.load() > 0) {
    char path[96];
    std::snprintf(path, sizeof(path), "/otherservices/downloadrate.php?rate=%f",
                  dlg->m_SpeedSum.load() / dlg->m_SpeedCount.load());
    Report(path);
  }
  dlg->m_Speed = CVLMAutoPatchDlg::SPEED_APPLYING;
  dlg->m_ProgressBar.SetPercent(100);
  dlg->Invalidate();

  // 8.6 Authenticity: the operator's signature over this step and the archive's bytes,
  // checked before anything of the archive is opened.
  text = L"[70]读取补丁文件失败！";
  VLMAutoPatch_Answer sigText;
  VLMAutoPatch_Signature sig;
  if (!FetchAnswer(cfg.m_Mirror[mirror] + "/" + name + ".sig", sigText, kSignatureLimit) ||
      !VLMAutoPatch_Sign::ParseSignature(sigText.m_Data, sig) ||
      !VLMAutoPatch_Sign::VerifyPatch(cfg.m_PublicKey, v, patchPath, sig))
    return STEP_RETRY;

  // 8.7 Open.
  m_pZip = unzOpen64(patchPath.c_str());
  if (!m_pZip) return STEP_RETRY;

  // 8.8 Check pass: every header and every name, before anything is written. A symbolic
  // link (Unix file type in the external attributes) is refused, and so is an archive with
  // a file at a path that another of its entries needs as a folder: either would fail, or
  // write outside the entry's own path, after other entries had been written.
  unz_global_info64 global;
  if (unzGetGlobalInfo64(m_pZip, &global) != UNZ_OK) return STEP_RETRY;
  std::vector<char> rawName(65536);
  if (global.number_entry > 0) {
    std::set<std::string> files, folders;
    int err = unzGoToFirstFile(m_pZip);
    for (;;) {
      unz_file_info64 fi;
      std::string path;
      VLMAutoPatch_EntryKind kind;
      if (err != UNZ_OK ||
          unzGetCurrentFileInfo64(m_pZip, &fi, rawName.data(), rawName.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
          fi.size_filename >= rawName.size() ||
          !VLMAutoPatch_EntryPath(std::string(rawName.data(), fi.size_filename), (fi.flag & 0x800) != 0, path, kind) ||
          ((fi.external_fa >> 16) & S_IFMT) == S_IFLNK) {
        text = L"[80]读取补丁文件失败！";
        return STEP_RETRY;
      }
      // Folders are named without their trailing '/', files by their path.
      if (kind == ENTRY_FOLDER) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        if (!path.empty()) folders.insert(path);
      } else {
        files.insert(path);
      }
      for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (slash > 0) folders.insert(path.substr(0, slash));
      err = unzGoToNextFile(m_pZip);
      if (err == UNZ_END_OF_LIST_OF_FILE) break;
      if (err != UNZ_OK) {
        text = L"[90]读取补丁文件失败！";
        return STEP_RETRY;
      }
    }
    for (const std::string& f : files)
      if (folders.count(f)) {
        text = L"[80]读取补丁文件失败！";
        return STEP_RETRY;
      }

    // 8.9 Apply pass.
    err = unzGoToFirstFile(m_pZip);
    for (;;) {
      unz_file_info64 fi;
      if (err != UNZ_OK || unzGetCurrentFileInfo64(m_pZip, &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        text = L"[100]读取补丁文件失败！";
        return STEP_RETRY;
      }
      std::string path;
      VLMAutoPatch_EntryKind kind;
      if (unzGetCurrentFileInfo64(m_pZip, &fi, rawName.data(), rawName.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
          fi.size_filename >= rawName.size() ||
          !VLMAutoPatch_EntryPath(std::string(rawName.data(), fi.size_filename), (fi.flag & 0x800) != 0, path, kind)) {
        text = L"[110]读取补丁文件失败！";
        return STEP_RETRY;
      }
      if (unzOpenCurrentFile(m_pZip) != UNZ_OK) {
        text = L"[120]读取补丁文件失败！";
        return STEP_RETRY;
      }
      // Unix permissions when the archive was made on Unix: an executable stays one.
      const bool executable = (fi.version >> 8) == 3 && ((fi.external_fa >> 16) & 0111) != 0;
      // ApplyEntry closes the entry's data (the CRC check) before the entry takes effect.
      const StepResult r = ApplyEntry(v, path, kind, executable, fi.uncompressed_size, text);
      if (r != STEP_OK) return r;
      err = unzGoToNextFile(m_pZip);
      if (err == UNZ_END_OF_LIST_OF_FILE) break;
      if (err != UNZ_OK) {
        text = L"[190]读取补丁文件失败！";
        return STEP_RETRY;
      }
    }
  }
  unzClose(m_pZip);
  m_pZip = nullptr;
  return STEP_OK;
}

StepResult CUpdateWorker::ApplyEntry(uint32_t v, const std::string& name, VLMAutoPatch_EntryKind kind,
                                     bool executable, uint64_t size, std::wstring& text) {
  CVLMAutoPatchDlg* dlg = m_pDlg;
  std::error_code ec;
  // Names are lower case; files and folders that exist in another case are the ones meant,
  // as on the game's original platform.
  const std::string path = tzp::NativePath(name);
  // A damaged entry shows when its data is closed (the CRC check over all its bytes).
  const auto closeEntry = [&]() {
    if (unzCloseCurrentFile(m_pZip) == UNZ_OK) return true;
    text = kind == ENTRY_PACK ? L"[140]读取补丁文件失败！" : L"[170]读取补丁文件失败！";
    return false;
  };
  if (kind == ENTRY_FOLDER) {
    if (!closeEntry()) return STEP_RETRY;
    // A folder that cannot be made (a file of its name) shows in the files written into it.
    fs::create_directories(path, ec);
    return STEP_OK;
  }

  if (kind == ENTRY_PACK) {
    FILE* pack = std::fopen(path.c_str(), "r+b");
    if (!pack) {
      text = L"[130]无法找到原始package文件！";
      return STEP_FINAL;
    }
    m_pTarget = pack;
    if (!m_bEndKnown) {
      // No recorded end yet: the end of the pack's last whole segment, recorded before the
      // first byte goes in, so that a rerun appends at the same place.
      fseeko(pack, 0, SEEK_END);
      const uint64_t length = static_cast<uint64_t>(ftello(pack));
      m_EndOffset = static_cast<int64_t>(VLMAutoPatch_CompleteSegmentsEnd(pack, length));
      m_bEndKnown = true;
      if (!m_bStepEndKnown) {
        m_StepOffset = m_EndOffset;
        m_bStepEndKnown = true;
      }
      if (!SaveVersion(v, m_EndOffset)) {
        text = L"[200]无法得到本地版本！";
        return STEP_FINAL;
      }
    }
    if (fseeko(pack, static_cast<off_t>(m_EndOffset), SEEK_SET) != 0) {
      text = L"[150]更新文件失败，是否磁盘空间不够！";
      return STEP_FINAL;
    }
    for (uint64_t done = 0; done < size;) {
      const unsigned n = static_cast<unsigned>(std::min<uint64_t>(kChunk, size - done));
      const int got = unzReadCurrentFile(m_pZip, m_Chunk.data(), n);
      if (got <= 0) {
        text = L"[140]读取补丁文件失败！";
        return STEP_RETRY;
      }
      if (std::fwrite(m_Chunk.data(), 1, static_cast<size_t>(got), pack) != static_cast<size_t>(got)) {
        text = L"[150]更新文件失败，是否磁盘空间不够！";
        return STEP_FINAL;
      }
      done += static_cast<uint64_t>(got);
      Checkpoint("pack-chunk");
    }
    // A damaged segment does not move the end: the retry writes over it.
    if (!closeEntry()) return STEP_RETRY;
    const off_t end = ftello(pack);
    // Whatever lay beyond the new end (an earlier, longer or interrupted append) goes.
    if (std::fflush(pack) != 0 || end < 0 || ::ftruncate(fileno(pack), end) != 0) {
      text = L"[150]更新文件失败，是否磁盘空间不够！";
      return STEP_FINAL;
    }
    m_EndOffset = static_cast<int64_t>(end);
    m_pTarget = nullptr;
    if (std::fclose(pack) != 0) {
      text = L"[150]更新文件失败，是否磁盘空间不够！";
      return STEP_FINAL;
    }
    Checkpoint("pack-end");
    return STEP_OK;
  }

  // A loose file: written under a temporary name and renamed into place, under the lock
  // that the window's close takes.
  CClient_MutexGuard guard(dlg->m_Mutex);
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  m_TargetTemp = path + kTempSuffix;
  m_pTarget = std::fopen(m_TargetTemp.c_str(), "wb");
  if (!m_pTarget) {
    m_TargetTemp.clear();
    text = L"[160]更新文件失败，请先关闭所有正在运行的Vellmar游戏，并重新打开客户端进行更新！";
    return STEP_FINAL;
  }
  for (uint64_t done = 0; done < size;) {
    const unsigned n = static_cast<unsigned>(std::min<uint64_t>(kChunk, size - done));
    const int got = unzReadCurrentFile(m_pZip, m_Chunk.data(), n);
    if (got <= 0) {
      text = L"[170]读取补丁文件失败！";
      return STEP_RETRY;
    }
    if (std::fwrite(m_Chunk.data(), 1, static_cast<size_t>(got), m_pTarget) != static_cast<size_t>(got)) {
      text = L"[180]更新文件失败，是否磁盘空间不够！";
      return STEP_FINAL;
    }
    done += static_cast<uint64_t>(got);
  }
  // Checked before the rename: a damaged entry leaves the old file as it was.
  if (!closeEntry()) return STEP_RETRY;
  bool ok = std::fflush(m_pTarget) == 0;
  ok = ok && ::fsync(fileno(m_pTarget)) == 0;
  const bool self = name == kSelfName;
  if (ok && (self || executable)) ok = ::fchmod(fileno(m_pTarget), 0755) == 0;
  ok = std::fclose(m_pTarget) == 0 && ok;
  m_pTarget = nullptr;
  if (!ok) {
    text = L"[180]更新文件失败，是否磁盘空间不够！";
    return STEP_FINAL;
  }
  Checkpoint("file-temp");
  if (std::rename(m_TargetTemp.c_str(), path.c_str()) != 0) {
    text = L"[160]更新文件失败，请先关闭所有正在运行的Vellmar游戏，并重新打开客户端进行更新！";
    return STEP_FINAL;
  }
  m_TargetTemp.clear();
  if (self) m_bSelfUpdate = true;
  Checkpoint("file-done");
  return STEP_OK;
}

}  // namespace

size_t AppendToString(char* ptr, size_t size, size_t nmemb, void* pAnswer) {
  VLMAutoPatch_Answer* answer = static_cast<VLMAutoPatch_Answer*>(pAnswer);
  const size_t n = size * nmemb;
  if (answer->m_Data.size() + n > answer->m_Limit) return 0;
  answer->m_Data.append(ptr, n);
  return n;
}

size_t WriteToFile(char* ptr, size_t size, size_t nmemb, void* pFile) {
  const size_t n = size * nmemb;
  const size_t written = std::fwrite(ptr, 1, n, static_cast<FILE*>(pFile));
  if (written < n) {
    CVLMAutoPatchDlg* dlg = g_pAutoPatchDlg;
    // Once per download: the transfer stops with this answer.
    if (dlg && !dlg->m_bWriteFailed.exchange(true)) {
      Message(dlg->m_hWnd, L"写入文件失败，是否磁盘空间不够！");
      dlg->PostQuit();
    }
    return 0;
  }
  return n;
}

size_t DiscardBody(char*, size_t size, size_t nmemb, void*) { return size * nmemb; }

int CVLMAutoPatchDlg::OnDownloadProgress(void* pDlg, int64_t dltotal, int64_t dlnow, int64_t, int64_t) {
  CVLMAutoPatchDlg* dlg = static_cast<CVLMAutoPatchDlg*>(pDlg);
  if (dltotal > 0) {
    const double percent = static_cast<double>(dlnow) / static_cast<double>(dltotal) * 100.0;
    dlg->m_ProgressBar.SetPercent(static_cast<uint8_t>(percent < 0 ? 0 : percent > 100 ? 100 : percent));
  }
  curl_off_t speed = 0;
  if (dlg->m_pCurl && curl_easy_getinfo(dlg->m_pCurl, CURLINFO_SPEED_DOWNLOAD_T, &speed) == CURLE_OK) {
    dlg->m_Speed = static_cast<double>(speed);
    dlg->m_SpeedSum = dlg->m_SpeedSum.load() + static_cast<double>(speed);
    dlg->m_SpeedCount = dlg->m_SpeedCount.load() + 1;
    dlg->Invalidate();
  }
  return 0;
}

void VLMAutoPatch_SetCheckpointHook(VLMAutoPatch_CheckpointHook hook) { g_Checkpoint = hook; }

DWORD CVLMAutoPatchDlg::UpdateThreadProc(LPVOID pParam) {
  CVLMAutoPatchDlg* dlg = static_cast<CVLMAutoPatchDlg*>(pParam);
  CUpdateWorker worker(dlg);
  return worker.Run();
}
