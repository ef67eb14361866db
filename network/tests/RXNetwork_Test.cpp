/*
 * Checks the static helpers of CRXNetwork: name lookup into a list of dotted addresses, and
 * conversion between text, sockaddr_in and a 64-bit key. The tests that call them run between Init
 * and Quit. Packed ports and the key are compared as bytes in memory, so the expected values spell
 * out network byte order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "RXNetwork.h"
#include "RXNetwork_Resolve.h"

namespace {

class Network : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(CRXNetwork::Init(), 1); }
  void TearDown() override { CRXNetwork::Quit(); }
};

std::vector<std::string> Resolve(const char* name) {
  // The old entry shows whether Resolve replaces the list or appends to it, as a leftover would
  // fail the callers' checks.
  std::vector<std::string> out = {"stale"};
  std::string text(name);
  CRXNetwork::Resolve(&text[0], &out);
  return out;
}

TEST_F(Network, ResolveDottedTextIsItself) {
  EXPECT_EQ(Resolve("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(Resolve("10.1.2.3"), std::vector<std::string>{"10.1.2.3"});
}

TEST_F(Network, ResolveName) {
  const std::vector<std::string> out = Resolve("localhost");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "127.0.0.1");
}

// A name the resolver refuses without asking a name server (tests have no network).
TEST_F(Network, ResolveUnknownNameGivesAnEmptyList) { EXPECT_TRUE(Resolve("").empty()); }

TEST_F(Network, ResolveFromSeveralThreads) {
  std::vector<std::thread> threads;
  // Each thread counts in its own element and the vector is never resized, so no lock is needed;
  // the result is read after the joins.
  std::vector<int> bad(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &bad] {
      for (int i = 0; i < 25; ++i) {
        const std::vector<std::string> out = Resolve("localhost");
        if (out.empty() || out[0] != "127.0.0.1") ++bad[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(bad, std::vector<int>(8, 0));
}

TEST_F(Network, IPPort2Addr) {
  sockaddr_in addr;
  // A nonzero fill tells written bytes from bytes left alone.
  std::memset(&addr, 0xAB, sizeof addr);
  CRXNetwork::IPPort2Addr(nullptr, 80, &addr);
  EXPECT_EQ(addr.sin_family, AF_INET);
  EXPECT_EQ(addr.sin_addr.s_addr, 0u);
  const unsigned char* port = reinterpret_cast<const unsigned char*>(&addr.sin_port);
  // Port 80 is 0x0050, and network order puts the high byte first.
  EXPECT_EQ(port[0], 0x00);
  EXPECT_EQ(port[1], 0x50);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&addr.sin_zero)[0], 0xAB);  // left as it was

  CRXNetwork::IPPort2Addr("1.2.3.4", 8080, &addr);
  const unsigned char* ip = reinterpret_cast<const unsigned char*>(&addr.sin_addr.s_addr);
  EXPECT_EQ(std::vector<int>(ip, ip + 4), (std::vector<int>{1, 2, 3, 4}));

  CRXNetwork::IPPort2Addr("not an address", 1, &addr);
  EXPECT_EQ(addr.sin_addr.s_addr, INADDR_NONE);
}

TEST_F(Network, Addr2IPPortAndAddr2Int64) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof addr);
  CRXNetwork::IPPort2Addr("1.2.3.4", 80, &addr);
  u_short port = 0;
  EXPECT_STREQ(CRXNetwork::Addr2IPPort(&addr, &port), "1.2.3.4");
  EXPECT_EQ(port, 80);

  const __int64 key = CRXNetwork::Addr2Int64(&addr);
  unsigned char bytes[8];
  std::memcpy(bytes, &key, 8);
  // The port in network order, two zero bytes, then the four address bytes.
  EXPECT_EQ(std::vector<int>(bytes, bytes + 8), (std::vector<int>{0x00, 0x50, 0x00, 0x00, 1, 2, 3, 4}));
}

TEST(NetworkResolve, StartsEmpty) {
  CRXNetwork_Resolve resolve;
  EXPECT_EQ(resolve.m_Addresses.Size(), 0u);
  resolve.m_Addresses.Append() = "127.0.0.1";
  EXPECT_EQ(resolve.m_Addresses.Size(), 1u);
}

}  // namespace
