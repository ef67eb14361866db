// libFuzzer target of the login data's readers: the first byte chooses the server list
// "sl.dat" (the rest is the file) or the role-list message (the rest is the message); a
// read never crashes, never reads past its input, and keeps the display order within the
// servers read and the role count within the records kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VLMClient_Login.h"
#include "tzp_msgbox.h"

namespace {

bool Prepare() {
  char dir[] = "/tmp/fuzz_client_sl_XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) abort();
  tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = Prepare();
  (void)s_bReady;
  if (size == 0) return 0;
  CVLMClient_Login login;
  if (data[0] & 1) {
    FILE* f = fopen("sl.dat", "wb");
    if (!f) abort();
    fwrite(data + 1, 1, size - 1, f);
    fclose(f);
    login.LoadServerList(L"sl.dat");
    if (login.m_ServerOrder.size() > login.m_Servers.size()) abort();
    return 0;
  }
  // The message as the framer hands it out: exactly its header's length in bytes.
  std::vector<uint8_t> msg(data + 1, data + size);
  if (msg.size() < 4) return 0;
  const size_t length = msg[2] | msg[3] << 8;
  if (length < 4 || length > msg.size()) return 0;
  msg.resize(length);
  login.SetPlayers(reinterpret_cast<const CRXNetwork_Parser_Msg*>(msg.data()));
  if (login.m_PlayerCount != login.m_Players.size()) abort();
  return 0;
}
