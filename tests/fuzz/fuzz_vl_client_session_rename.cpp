// libFuzzer target of the rename notice as the login data reads it: the first byte picks the
// game state (role screen or world), the rest is the message as the framer hands it out. A
// read never reads past the message and a record's name never grows past its room.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VLMClient_Login.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  std::vector<uint8_t> msg(data + 1, data + size);
  const size_t length = msg[2] | msg[3] << 8;
  if (length < 4 || length > msg.size()) return 0;
  msg.resize(length);
  CVLMClient_Login login;
  CPlayer2Client role;
  std::memset(role.m_wszName, 0, sizeof role.m_wszName);
  std::memcpy(&role.m_dwID, msg.size() >= 8 ? &msg[4] : &msg[0], 4);
  login.AddPlayer(role);
  const int state = (data[0] & 1) ? 5 : 6;
  size_t renamed = 0;
  login.m_fnGameState = [state] { return state; };
  login.m_fnHeroID = [&login] { return DWORD(login.GetPlayerByIndex(0)->m_dwID); };
  login.m_fnRenameInWorld = [&renamed](DWORD, const std::wstring& name, bool) { renamed = name.size(); };
  login.OnRename(reinterpret_cast<const CRXNetwork_Parser_Msg*>(msg.data()));
  if (renamed > CPlayer2Client::msc_dwNameMax) abort();
  return 0;
}
