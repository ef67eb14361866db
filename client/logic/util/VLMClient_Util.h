#pragma once
// Small services of the game object that many windows use: the texts of durations, clock
// times, dates and IPv4 addresses; the server suffix of cross-server player names and the
// game-server data lookups behind them; the append-only error and trace files of the working
// folder and the resource check of the table-check mode. The game object's operations of
// the same names forward here; nothing here holds state.
#include <cstdint>
#include <functional>
#include <string>

class CVLMCommon_Table_GSData;

class CVLMClient_Util {
public:
  // ---- Texts. Every number is a signed decimal; the arguments are non-negative.
  // s >= 3600: "H小时M分钟S秒"; else "M分钟S秒".
  static std::wstring FormatHourMinSec(uint32_t s);
  // With h = s / 3600 rounded up: s >= 3600 gives "D天H小时" (h >= 24) or "H小时"; below an
  // hour flag 0 gives "1小时内", another flag "MM分钟SS秒" (s > 60) or "SS秒".
  static std::wstring FormatTimeLeft(uint32_t s, int flag);
  // "HH:MM:SS" with withHours, else "MM:SS" (whole hours dropped).
  static std::wstring FormatClock(uint32_t s, int withHours);
  // The octets from the high byte down; 0 gives "未知IP".
  static std::wstring FormatIP(uint32_t ip);
  // t in seconds since 1970, in local time; 0 gives "未知时间". Style 0 "Y年MM月DD日hh:mm",
  // 1 "Y-MM-DD", 2 "hh:mm:ss", any other style an empty text.
  static std::wstring FormatDateTime(uint32_t t, int style);
  // The local weekday of t (0 Sunday to 6).
  static uint8_t LocalWeekday(uint32_t t);

  // ---- Server names and game-server data.
  // The server name of a server id; the game object's is the login data's server list.
  typedef std::function<std::wstring(uint32_t serverId)> SERVER_NAMES;

  // name := name + "*" + server name.
  static void AppendServerSuffix(const std::wstring& wstrServer, std::wstring* name);
  // name := its plain name (a cross-server name loses its padding and server digits), then
  // the server suffix.
  static void AppendKuaFuServer(const std::wstring& wstrServer, std::wstring* name);
  // The shared game-server data row of a game-server id, or null.
  static const CVLMCommon_Table_GSData* QueryGSData(uint32_t gsId);
  // The server id of a game server's row; 0 without a row.
  static uint32_t GetGSServerID(uint32_t gsId);
  // The row's first flag: true when the server forbids the features that cross-server play
  // forbids; false without a row.
  static bool IsGSRestricted(uint32_t gsId);
  // The name of the server of a game-server id, through its row; empty when unknown.
  static std::wstring GetServerNameByGS(const SERVER_NAMES& names, uint32_t gsId);
  static void AppendServerName(const SERVER_NAMES& names, uint32_t serverId, std::wstring* name);
  static void AppendServerNameByGS(const SERVER_NAMES& names, uint32_t gsId, std::wstring* name);
  // A cross-server name shown as "name*server": the game server comes from the name's
  // digits.
  static void MakeKuaFuName(const SERVER_NAMES& names, std::wstring* name);

  // ---- Files of the working folder, appended and never truncated.
  static constexpr const char* msc_pszErrFile = "ErrInfoByTables.txt";
  // Appends the text's bytes to "ErrInfoByTables.txt"; a file that cannot be opened is
  // ignored.
  static void WriteErrInfo(std::string text);
  // The table-check mode's resource check: 1 when the file exists relative to the working
  // folder (packs are not consulted). Otherwise the finding is appended to
  // "ErrInfoByTables.txt" as one line, shown in a box captioned "错误", and 0 returned.
  static int CheckTableResource(const std::string& table, const std::wstring& resource, int row, int column);
};

// Appends " text\n" to "client.log" (the map-loading steps).
void WriteClientLog(const char* text);
// From now on every message box of the process (a file that is not found, a failed check,
// a script error, any other) is also appended to "client.log" as one error line,
// " error: message box [caption] text" (UTF-8, line breaks of the text as " | "), before
// it is shown or answered. Any thread. The client calls it first thing at start-up.
void LogMessageBoxes();
// The line LogMessageBoxes writes for a box, without the leading blank and line break.
std::string MessageBoxLogLine(const std::wstring& caption, const std::wstring& text);
// Appends the text to "XL.txt" (the per-step timing).
void WriteProfileLog(std::string text);
