/*
 * Turns one stored host setting into page addresses and hands them to the browser. OpenAccountPage
 * goes through AccountPage and PageAddress to BaseAddress, and an empty string from any step means
 * refusal and ends the chain. Until SetAccountHost has stored a host, every page address comes out
 * empty.
 */
#include "VLMClient_AccountWeb.h"

#include <cctype>
#include <cstring>

#include "tzp_browser.h"

namespace vlm_web {

namespace {

struct CSetting {
  std::string strHost;
  int nPort = 0;
};

CSetting& Setting() {
  static CSetting setting;
  return setting;
}

bool PathAllowed(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  for (char c : path) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Refuses blanks, control and non-ASCII bytes, so such characters must already be
    // percent-encoded in the path.
    if (u <= 0x20 || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  }
  return true;
}

}  // namespace

void SetAccountHost(const std::string& strHost, int nPort) {
  Setting().strHost = strHost;
  Setting().nPort = nPort;
}

const std::string& AccountHost() { return Setting().strHost; }
int AccountPort() { return Setting().nPort; }

std::string BaseAddress(const std::string& strHost, int nPort) {
  std::string scheme = "http://";
  std::string host = strHost;
  for (const char* prefix : {"http://", "https://"}) {
    const size_t length = std::strlen(prefix);
    if (host.compare(0, length, prefix) == 0) {
      scheme = prefix;
      host.erase(0, length);
      break;
    }
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  // Splits at the first colon; a second one lands in the port and fails the digit test.
  const size_t colon = host.find(':');
  const std::string name = host.substr(0, colon);
  const std::string port = colon == std::string::npos ? std::string() : host.substr(colon + 1);
  if (name.empty() || (colon != std::string::npos && (port.empty() || port.size() > 5))) return std::string();
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::string();
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::string();
  std::string address = scheme + host;
  if (port.empty() && nPort > 0 && nPort != 80 && nPort <= 65535) address += ":" + std::to_string(nPort);
  return address;
}

std::string PageAddress(const std::string& strHost, int nPort, const std::string& strPath) {
  const std::string base = BaseAddress(strHost, nPort);
  if (base.empty() || !PathAllowed(strPath)) return std::string();
  return base + strPath;
}

std::string AccountPage(const std::string& strPath) {
  return PageAddress(Setting().strHost, Setting().nPort, strPath);
}

bool OpenAccountPage(const std::string& strPath) {
  const std::string address = AccountPage(strPath);
  if (address.empty() || !tzp::IsWebUrl(address)) return false;
  return tzp::OpenUrl(address);
}

}  // namespace vlm_web
