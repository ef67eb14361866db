#pragma once
// The offline world of the message tests: the game object started offline in a folder of
// tzclientdata and entered into map 1 with its hero and in-game dialogs, and a message built
// byte by byte that lies in a buffer of exactly its length (so a read past it is a
// sanitizer fault).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "VLClient_Engine.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Chain.h"

namespace vlt {

// The bits of a float, as a message carries it.
inline DWORD Bits(float f) {
  DWORD v = 0;
  std::memcpy(&v, &f, 4);
  return v;
}

// A message of the type; its length field is set by Get.
class Msg {
public:
  explicit Msg(WORD wType) { U16(wType).U16(0); }
  Msg& U8(DWORD v) {
    m_Bytes.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Msg& U16(DWORD v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Msg& U32(DWORD v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Msg& F32(float f) { return U32(Bits(f)); }
  Msg& Raw(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
  // Zero bytes up to (not including) the offset.
  Msg& PadTo(size_t n) {
    if (m_Bytes.size() < n) m_Bytes.resize(n, 0);
    return *this;
  }
  Msg& Put8(size_t at, DWORD v) {
    PadTo(at + 1);
    m_Bytes[at] = static_cast<BYTE>(v);
    return *this;
  }
  Msg& Put32(size_t at, DWORD v) {
    PadTo(at + 4);
    std::memcpy(&m_Bytes[at], &v, 4);
    return *this;
  }
  // The first n bytes only (header included; the length field says n).
  Msg& Cut(size_t n) {
    m_Bytes.resize(std::min(n, m_Bytes.size()));
    return *this;
  }
  size_t Size() const { return m_Bytes.size(); }
  CRXNetwork_Parser_Msg* Get() {
    const WORD length = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &length, 2);
    m_Buffer.reset(new BYTE[m_Bytes.size()]);
    std::memcpy(m_Buffer.get(), m_Bytes.data(), m_Bytes.size());
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Buffer.get());
  }

private:
  std::vector<BYTE> m_Bytes;
  std::unique_ptr<BYTE[]> m_Buffer;
};

// The fixture: an offline world entered, the hero in it. A derived SetUp calls
// World::SetUp first and stops on HasFatalFailure().
class World : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();  // enters map 1: the hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
  }
  void TearDown() override { m_Engine.reset(); }

  CVLMClient_GUI_Chain& chain() { return g.m_GUI_Mgr.m_Chain; }
  void Send(Msg& m) { g.ProcessMsg(m.Get()); }
  void Send(Msg&& m) { Send(m); }

  std::unique_ptr<Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

}  // namespace vlt
