/*
 * Turns the text of a settings file into checked values, and converts between bytes and hex
 * digits. Load gathers the file under a size cap and hands the text to Parse, which passes each
 * line's value to the checker for its kind. On a failure Parse names the line or the missing key
 * and Load puts the path in front. Parse fills a local object and copies it out last, so a failed
 * load leaves the caller's settings as they were.
 */
#include "VLMAutoPatch_Config.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr size_t kMaxConfig = 64 * 1024;

// Carriage returns go with the blanks, so a file with CRLF line ends parses the same. Text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool BaseUrl(std::string value, std::string& out, std::string& why) {
  const bool http = value.compare(0, 7, "http://") == 0;
  const bool https = value.compare(0, 8, "https://") == 0;
  if (!http && !https) {
    why = "is not an http:// or https:// address";
    return false;
  }
  const size_t scheme = http ? 7u : 8u;
  while (value.size() > scheme && value.back() == '/') value.pop_back();
  if (value.size() <= scheme || value[scheme] == '/') {
    why = "has no host";
    return false;
  }
  for (unsigned char c : value) {
    if (c <= ' ' || c == 0x7F || c == '?' || c == '#' || c == '"' || c == '\\') {
      why = "contains a blank, a control character, '?', '#', '\"' or '\\'";
      return false;
    }
  }
  out = value;
  return true;
}

bool Number(const std::string& value, long lo, long hi, long& out) {
  // At most nine digits keep v within 999999999, which fits a 32-bit long, so the sum cannot
  // overflow. A tenth digit is refused even when it is a leading zero.
  if (value.empty() || value.size() > 9) return false;
  long v = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

bool VLMAutoPatch_FromHex(const std::string& hex, uint8_t* out, size_t size) {
  if (hex.size() != 2 * size) return false;
  for (size_t i = 0; i < size; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[2 * i + k];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      // The high digit comes first: "a7" gives 10 * 16 + 7 = 167. A bad digit later on leaves the
      // bytes before it already written to out.
      v = v * 16 + d;
    }
    out[i] = static_cast<uint8_t>(v);
  }
  return true;
}

std::string VLMAutoPatch_ToHex(const uint8_t* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  s.reserve(2 * size);
  for (size_t i = 0; i < size; ++i) {
    s += digits[data[i] >> 4];
    s += digits[data[i] & 15];
  }
  return s;
}

bool VLMAutoPatch_Config::Parse(const std::string& text, VLMAutoPatch_Config& out, std::string& error) {
  VLMAutoPatch_Config cfg;
  std::set<std::string> seen;
  size_t pos = 0;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (raw.find('\0') != std::string::npos) return fail("contains a zero byte");
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // The first '=' splits the line, so a value may contain further ones.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("expected 'key = value'");
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    if (!seen.insert(key).second) return fail("'" + key + "' given twice");
    std::string why;
    if (key == "mirror1" || key == "mirror2" || key == "report" || key == "web_site" || key == "account_site" ||
        key == "forum") {
      std::string& dst = key == "mirror1"        ? cfg.m_Mirror[0]
                         : key == "mirror2"      ? cfg.m_Mirror[1]
                         : key == "report"       ? cfg.m_Report
                         : key == "web_site"     ? cfg.m_WebSite
                         : key == "account_site" ? cfg.m_AccountSite
                                                 : cfg.m_Forum;
      if (!BaseUrl(value, dst, why)) return fail("'" + key + "' " + why);
    } else if (key == "public_key") {
      if (!VLMAutoPatch_FromHex(value, cfg.m_PublicKey.data(), cfg.m_PublicKey.size()))
        return fail("'public_key' must be 64 hex digits (an Ed25519 public key)");
    } else if (key == "low_speed_limit") {
      if (!Number(value, 1, 100000000, cfg.m_LowSpeedLimit))
        return fail("'low_speed_limit' must be a whole number of bytes per second from 1 to 100000000");
    } else if (key == "low_speed_time") {
      if (!Number(value, 1, 3600, cfg.m_LowSpeedTime))
        return fail("'low_speed_time' must be a whole number of seconds from 1 to 3600");
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  // Being in seen is proof enough: a key whose value was refused has already ended the parse.
  for (const char* required : {"mirror1", "mirror2", "report", "public_key"}) {
    if (!seen.count(required)) {
      error = std::string("'") + required + "' is missing";
      return false;
    }
  }
  out = cfg;
  return true;
}

bool VLMAutoPatch_Config::Load(const std::string& path, VLMAutoPatch_Config& out, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + ": cannot be opened";
    return false;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
    text.append(buf, n);
    // Tested after each chunk of at most 4096 bytes, so text stays within 69632 bytes however
    // large the file is.
    if (text.size() > kMaxConfig) {
      std::fclose(f);
      error = path + ": larger than 64 KiB";
      return false;
    }
  }
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart and must
  // be asked before fclose.
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) {
    error = path + ": cannot be read";
    return false;
  }
  std::string why;
  if (!Parse(text, out, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}
