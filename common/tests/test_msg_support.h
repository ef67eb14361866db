#pragma once
// Helpers of the message tests: framing bytes through the parser, and messages held in
// buffers of exactly their received length (as the parser hands them out), so that a read
// past the message trips the address sanitizer.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Parser_Signer.h"
#include "RXNetwork_Stuff.h"

namespace vlmt {

class BytesDg : public CRXNetwork_Dg {
public:
  DWORD DataLen() override { return static_cast<DWORD>(m_Data.size()); }
  char* Data() override { return m_Data.data(); }
  std::vector<char> m_Data;
};

// A message of the given type and declared length; the body (if any) is filled.
inline std::string MsgBytes(WORD type, DWORD length) {
  std::string bytes(length < 4 ? 4 : length, '\x5A');
  bytes[0] = static_cast<char>(type & 0xFF);
  bytes[1] = static_cast<char>(type >> 8);
  bytes[2] = static_cast<char>(length & 0xFF);
  bytes[3] = static_cast<char>((length >> 8) & 0xFF);
  return bytes;
}

// One parse of bytes with a fresh parser: the result and the number of messages cut.
struct ParseResult {
  bool ok;
  DWORD cut;
};
inline ParseResult ParseOnce(CRXNetwork_Parser_Signer& signer, const std::string& bytes) {
  CRXNetwork_Parser parser;
  CRXNetwork_Stuff stuff;
  BytesDg* dg = RX_NEW(BytesDg, 1);
  dg->m_Data.assign(bytes.begin(), bytes.end());
  stuff.Push(dg);
  WORD type = 0;
  WORD length = 0;
  const bool ok = parser.Parser(&stuff, &signer, &type, &length);
  return {ok, parser.m_Msgs.Size()};
}

// The bytes of a filled message, as many as its length says.
template <class T>
std::vector<BYTE> Wire(const T& msg) {
  const BYTE* p = reinterpret_cast<const BYTE*>(&msg);
  return std::vector<BYTE>(p, p + msg.m_wLength);
}

// A field of a packed structure by value: gtest binds references to what it compares,
// which a packed field may not take.
template <class T>
T V(T value) {
  return value;
}

template <class T>
T Read(const std::vector<BYTE>& bytes, size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// A message of type T held in a heap block of exactly its received bytes.
template <class T>
class Exact {
public:
  explicit Exact(const std::vector<BYTE>& bytes) : m_Bytes(bytes.empty() ? 1 : bytes.size()) {
    if (!bytes.empty()) std::memcpy(m_Bytes.data(), bytes.data(), bytes.size());
  }
  const T* operator->() const { return reinterpret_cast<const T*>(m_Bytes.data()); }
  const T* Get() const { return reinterpret_cast<const T*>(m_Bytes.data()); }

private:
  std::vector<BYTE> m_Bytes;
};

}  // namespace vlmt
