/*
 * Formats durations, IP numbers and local dates, builds player names with a server suffix, and
 * appends diagnostics to files in the working folder. A name passes from MakeKuaFuName through the
 * GS table lookup and the caller's name function to AppendKuaFuServer, which converts it and adds
 * the suffix. The log writers share AppendFile, which opens and closes the file on each call.
 * LogMessageBoxes has to run before message boxes reach the client log.
 */
#include "VLMClient_Util.h"

#include <windows.h>

#include <cstdio>
#include <ctime>
#include <mutex>

#include "RXKernel_String.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "VLMCommon_Player.h"
#include "tzp_msgbox_observer.h"
#include "tzp_text.h"

namespace {

// A decimal with at least nWidth digits (zeros in front), as "%0Nd" gives it.
std::wstring Num(int64_t v, int nWidth = 0) {
  // The width is a minimum: Num(5, 2) gives "05", while Num(123, 2) stays "123".
  std::wstring digits = std::to_wstring(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) < nWidth) digits.insert(0, static_cast<size_t>(nWidth) - digits.size(), L'0');
  return v < 0 ? L"-" + digits : digits;
}

// Uses the host's time zone, unlike the UTC+8 calendar of CVLMClient_ServerTime. The result goes
// into the caller's own tm, so no static buffer is shared.
bool LocalTime(uint32_t t, std::tm& out) {
  const time_t tt = static_cast<time_t>(t);
  return localtime_r(&tt, &out) != nullptr;
}

// Appends bytes to a file of the working folder; nothing when it cannot be opened.
void AppendFile(const wchar_t* pszFile, const std::string& bytes) {
  FILE* f = _wfopen(pszFile, L"a");
  if (!f) return;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

}  // namespace

std::wstring CVLMClient_Util::FormatHourMinSec(uint32_t s) {
  if (s >= 3600) return Num(s / 3600) + L"小时" + Num(s % 3600 / 60) + L"分钟" + Num(s % 60) + L"秒";
  return Num(s / 60) + L"分钟" + Num(s % 60) + L"秒";
}

std::wstring CVLMClient_Util::FormatTimeLeft(uint32_t s, int flag) {
  if (s >= 3600) {
    // Hours round up: 3601 seconds show as 2 hours, and 82801 seconds become 24 hours, shown as 1
    // day 0 hours. The 64-bit sum keeps the added 3599 from wrapping near the top of the 32-bit
    // range.
    const uint64_t h = (static_cast<uint64_t>(s) + 3599) / 3600;
    if (h >= 24) return Num(static_cast<int64_t>(h / 24)) + L"天" + Num(static_cast<int64_t>(h % 24)) + L"小时";
    return Num(static_cast<int64_t>(h)) + L"小时";
  }
  // With flag 0 anything under an hour, 0 included, gets the same fixed text; another flag gives
  // the exact minutes and seconds.
  if (flag == 0) return L"1小时内";
  // Exactly 60 stays in seconds ("60秒"); 61 gives "01分钟01秒".
  if (s > 60) return Num(s / 60, 2) + L"分钟" + Num(s % 60, 2) + L"秒";
  return Num(s, 2) + L"秒";
}

std::wstring CVLMClient_Util::FormatClock(uint32_t s, int withHours) {
  // Whole hours are dropped from this part, so 3725 gives "02:05" without hours and "01:02:05"
  // with them.
  const std::wstring ms = Num(s % 3600 / 60, 2) + L":" + Num(s % 60, 2);
  return withHours ? Num(s / 3600, 2) + L":" + ms : ms;
}

std::wstring CVLMClient_Util::FormatIP(uint32_t ip) {
  if (ip == 0) return L"未知IP";
  // The highest byte is printed first, so the number must be in host order with the first octet on
  // top.
  return Num(ip >> 24 & 0xFF) + L"." + Num(ip >> 16 & 0xFF) + L"." + Num(ip >> 8 & 0xFF) + L"." + Num(ip & 0xFF);
}

std::wstring CVLMClient_Util::FormatDateTime(uint32_t t, int style) {
  if (t == 0) return L"未知时间";
  std::tm tm{};
  if (!LocalTime(t, tm)) return std::wstring();
  const int64_t year = static_cast<int64_t>(tm.tm_year) + 1900;
  switch (style) {
    case 0:
      return Num(year) + L"年" + Num(tm.tm_mon + 1, 2) + L"月" + Num(tm.tm_mday, 2) + L"日" + Num(tm.tm_hour, 2) +
             L":" + Num(tm.tm_min, 2);
    case 1:
      return Num(year) + L"-" + Num(tm.tm_mon + 1, 2) + L"-" + Num(tm.tm_mday, 2);
    case 2:
      return Num(tm.tm_hour, 2) + L":" + Num(tm.tm_min, 2) + L":" + Num(tm.tm_sec, 2);
    default:
      return std::wstring();
  }
}

uint8_t CVLMClient_Util::LocalWeekday(uint32_t t) {
  std::tm tm{};
  if (!LocalTime(t, tm)) return 0;
  // 0 is Sunday and 6 Saturday; a failed conversion also returns 0.
  return static_cast<uint8_t>(tm.tm_wday);
}

void CVLMClient_Util::AppendServerSuffix(const std::wstring& wstrServer, std::wstring* name) {
  if (!name) return;
  *name += L"*";
  *name += wstrServer;
}

void CVLMClient_Util::AppendKuaFuServer(const std::wstring& wstrServer, std::wstring* name) {
  if (!name) return;
  // Changes the name in place, so it must run before the suffix is added; otherwise it would work
  // on the server's name as well.
  CVLMCommon_Player::KuaFu_NameByKuaFuName(*name);
  AppendServerSuffix(wstrServer, name);
}

const CVLMCommon_Table_GSData* CVLMClient_Util::QueryGSData(uint32_t gsId) {
  return CVLMCommon::m_Table_GSDataMgr.Query(gsId);
}

uint32_t CVLMClient_Util::GetGSServerID(uint32_t gsId) {
  const CVLMCommon_Table_GSData* pRow = QueryGSData(gsId);
  // An id without a row gives 0, and GetServerNameByGS then asks for the name of server 0.
  return pRow ? pRow->m_dwGSID : 0;
}

bool CVLMClient_Util::IsGSRestricted(uint32_t gsId) {
  const CVLMCommon_Table_GSData* pRow = QueryGSData(gsId);
  // An id without a row counts as not restricted.
  return pRow && pRow->m_bySwitch != 0;
}

std::wstring CVLMClient_Util::GetServerNameByGS(const SERVER_NAMES& names, uint32_t gsId) {
  return names ? names(GetGSServerID(gsId)) : std::wstring();
}

void CVLMClient_Util::AppendServerName(const SERVER_NAMES& names, uint32_t serverId, std::wstring* name) {
  // Without a name function the server name is empty, but the "*" is still appended.
  AppendKuaFuServer(names ? names(serverId) : std::wstring(), name);
}

void CVLMClient_Util::AppendServerNameByGS(const SERVER_NAMES& names, uint32_t gsId, std::wstring* name) {
  AppendKuaFuServer(GetServerNameByGS(names, gsId), name);
}

void CVLMClient_Util::MakeKuaFuName(const SERVER_NAMES& names, std::wstring* name) {
  if (!name) return;
  std::wstring copy = *name;  // the digits are cut out of the copy
  // The id must be read before the next call, which rewrites the name.
  const uint32_t gsId = CVLMCommon_Player::KuaFu_GSIDByKuaFuName(copy);
  AppendServerNameByGS(names, gsId, name);
}

void CVLMClient_Util::WriteErrInfo(std::string text) { AppendFile(L"ErrInfoByTables.txt", text); }

int CVLMClient_Util::CheckTableResource(const std::string& table, const std::wstring& resource, int row, int column) {
  // Tests only that the path exists, so a folder passes too. A resource that is found leaves no
  // trace in the file.
  if (GetFileAttributesW(resource.c_str()) != INVALID_FILE_ATTRIBUTES) return 1;
  std::wstring wstrTable;
  CRXKernel_String::Ansi2Unicode(table.c_str(), wstrTable);
  // One finding a line.
  const std::wstring text = L"表格[" + wstrTable + L"]中第[" + Num(row) + L"]行第[" + Num(column) + L"]列中的资源" +
                            resource + L"未找到!\n";
  std::string ansi;
  CRXKernel_String::Unicode2Ansi(text.c_str(), ansi);
  // Written before the box is shown, because MessageBoxW blocks until the player closes it and the
  // finding should be on disk by then.
  WriteErrInfo(ansi);
  MessageBoxW(NULL, text.c_str(), L"错误", MB_OK);
  return 0;
}

void WriteClientLog(const char* text) {
  std::string line = " ";
  // A null text still writes a line, holding just the leading space.
  if (text) line += text;
  line += "\n";
  AppendFile(L"client.log", line);
}

std::string MessageBoxLogLine(const std::wstring& caption, const std::wstring& text) {
  std::wstring flat;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      // One separator for each break (\r\n counts once); none at the end.
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      // Blank lines keep their own separator: "a\n\nb" becomes "a |  | b", while "a\r\nb\n"
      // becomes "a | b".
      if (i + 1 < text.size()) flat += L" | ";
    } else {
      flat += c;
    }
  }
  return "error: message box [" + tzp::WideToUtf8(caption) + "] " + tzp::WideToUtf8(flat);
}

void LogMessageBoxes() {
  // Allocated once and never freed, so a box shown while static objects are being destroyed can
  // still lock it.
  static std::mutex* const mutex = new std::mutex;
  tzp::SetMessageBoxObserver([](const tzp::MessageBoxCall& call) {
    // The line is built before the lock is taken, so the lock is held just for the file write,
    // which keeps boxes from several threads apart.
    const std::string line = MessageBoxLogLine(call.caption, call.text);
    std::lock_guard<std::mutex> lock(*mutex);
    WriteClientLog(line.c_str());
  });
}

void WriteProfileLog(std::string text) { AppendFile(L"XL.txt", text); }
