#pragma once
// Helpers of the network library's tests: a data block over plain bytes and message
// builders.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Stuff.h"

namespace tznt {

// A data block holding up to 2048 bytes; counts its live instances.
class BytesDg : public CRXNetwork_Dg {
public:
  static int& Live() {
    static int live = 0;
    return live;
  }
  BytesDg() { ++Live(); }
  ~BytesDg() override { --Live(); }
  DWORD DataLen() override { return m_dwLen; }
  char* Data() override { return m_Data; }

  char m_Data[2048];
  DWORD m_dwLen = 0;
};

inline BytesDg* MakeDg(const std::string& bytes) {
  BytesDg* dg = RX_NEW(BytesDg, 1);
  dg->m_dwLen = static_cast<DWORD>(bytes.size());
  if (!bytes.empty()) std::memcpy(dg->m_Data, bytes.data(), bytes.size());
  return dg;
}

// Pushes each piece as one block.
inline void Fill(CRXNetwork_Stuff& stuff, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) stuff.Push(MakeDg(piece));
}

// A message of the given type and total length (at least 4), its body bytes counting
// up from seed.
inline std::string Msg(uint16_t type, uint16_t length, uint8_t seed = 0) {
  std::string bytes(length < 4 ? 4 : length, '\0');
  bytes[0] = static_cast<char>(type & 0xFF);
  bytes[1] = static_cast<char>(type >> 8);
  bytes[2] = static_cast<char>(length & 0xFF);
  bytes[3] = static_cast<char>(length >> 8);
  for (size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i);
  return bytes.substr(0, length < 4 ? length : bytes.size());
}

}  // namespace tznt
