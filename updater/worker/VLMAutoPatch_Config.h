#pragma once
// The deployment values of the updater, read from a small text file at start
// ("vldl.cfg" in the game folder):
//
//   # comment
//   mirror1    = http://bucket.example.com/vl       first mirror (version list asked first)
//   mirror2    = http://cdn.example.com/vl          second mirror (patches asked first)
//   report     = http://stats.example.com           report endpoint
//   public_key = <64 hex digits>                    the operator's Ed25519 public key
//   low_speed_limit = 1                             optional: bytes per second ...
//   low_speed_time  = 30                            ... below which, for this many seconds,
//                                                   a transfer is given up (default 1, 30)
//   web_site     = https://www.example.com          optional: the game's web site (news
//                                                   page, manual download, site link)
//   account_site = https://passport.example.com     optional: registration and recharge
//   forum        = https://bbs.example.com          optional: the forum link
//
// Base URLs are http:// or https:// addresses; trailing slashes are dropped. Every key but
// the optional ones must be given exactly once; unknown keys are errors. A link whose
// address is not configured does nothing.
#include <array>
#include <cstdint>
#include <string>

struct VLMAutoPatch_Config {
  std::string m_Mirror[2];
  std::string m_Report;
  std::array<uint8_t, 32> m_PublicKey{};
  long m_LowSpeedLimit = 1;
  long m_LowSpeedTime = 30;
  std::string m_WebSite;
  std::string m_AccountSite;
  std::string m_Forum;

  // Parses the text; false with a message naming the line and the fault.
  static bool Parse(const std::string& text, VLMAutoPatch_Config& out, std::string& error);
  // Reads and parses the file (at most 64 KiB); false with a message when it is missing,
  // unreadable or malformed.
  static bool Load(const std::string& path, VLMAutoPatch_Config& out, std::string& error);
};

// Hex digits to bytes: exactly 2 × size digits, either case; false otherwise.
bool VLMAutoPatch_FromHex(const std::string& hex, uint8_t* out, size_t size);
std::string VLMAutoPatch_ToHex(const uint8_t* data, size_t size);
