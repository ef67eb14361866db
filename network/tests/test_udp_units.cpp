// The reliable-UDP datagram header and the flow and congestion arithmetic, without sockets.
#include <gtest/gtest.h>

#include <thread>

#include "LoopbackSupport.h"
#include "RXNetwork_U.h"
#include "RXNetwork_U_Dg.h"
#include "RXNetwork_U_Flux.h"

namespace {

typedef CRXNetwork_U_Dg Dg;

TEST(UdpDg, HeaderFieldsAndPayload) {
  Dg dg;
  // m_lLength counts the whole datagram, so a new one already holds the 12 header bytes, and
  // DataLen tells what lies beyond them.
  EXPECT_EQ(dg.m_lLength, 12);
  EXPECT_EQ(dg.DataLen(), 0u);
  EXPECT_EQ(dg.m_dTimer, 0.0);
  EXPECT_EQ(dg.Data(), dg.m_Buffer + 12);

  dg.SetID(0x80000005);
  dg.SetNumber(0xFFFFFFFE);
  dg.SetType(Dg::DG_WINDOW, 0xFFFF);
  EXPECT_EQ(dg.ID(), 0x80000005u);
  EXPECT_EQ(dg.Number(), 0xFFFFFFFEu);
  EXPECT_EQ(dg.Type(), static_cast<DWORD>(Dg::DG_WINDOW));
  EXPECT_EQ(dg.Value(), 0xFFFFu);
  // Little-endian on the wire: the third word is value | type << 29.
  const unsigned char expected[12] = {0x05, 0, 0, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80};
  // DG_WINDOW is 4 here: 4 << 29 is 0x80000000, which with the value 0xFFFF makes the word
  // 0x8000FFFF, stored as FF FF 00 80.
  EXPECT_EQ(std::memcmp(dg.m_Buffer, expected, 12), 0);
  EXPECT_EQ(dg.m_lLength, 12) << "only DG_ACK makes room for a payload word";

  // 0x3FFFFFFF also sets bit 29, the lowest bit of the type. Unless it is masked off, a large
  // value can change the type.
  dg.SetType(Dg::DG_ACK, 0x3FFFFFFF);  // the value keeps 29 bits
  EXPECT_EQ(dg.Type(), static_cast<DWORD>(Dg::DG_ACK));
  EXPECT_EQ(dg.Value(), 0x1FFFFFFFu);
  EXPECT_EQ(dg.m_lLength, 16);
  dg.SetAckNumber(7);
  EXPECT_EQ(dg.AckNumber(), 7u);
  EXPECT_EQ(dg.DataLen(), 4u);
}

TEST(UdpIds, KindAndSwap) {
  EXPECT_EQ(CRXNetwork_U::IDType(5), CRXNetwork_U::IDTYPE_FIXED);
  EXPECT_EQ(CRXNetwork_U::IDType(0x80000001), CRXNetwork_U::IDTYPE_ADDR);
  // The swap toggles bit 30 and leaves bit 31, which tells the kind, alone; swapping twice gives
  // the first ID back.
  EXPECT_EQ(CRXNetwork_U::SwapID(5), 0x40000005u);
  EXPECT_EQ(CRXNetwork_U::SwapID(0x40000005), 5u);
  EXPECT_EQ(CRXNetwork_U::SwapID(0xC0000001), 0x80000001u);
}

TEST(UdpFlux, WindowsSlowStartAndCuts) {
  CRXNetwork_U_Flux flux;
  EXPECT_EQ(flux.m_dwCongWnd, 3072u);
  EXPECT_EQ(flux.m_dwThreshold, 65535u);
  EXPECT_FALSE(flux.Fits(13)) << "nothing goes before the peer's first window";
  flux.Ack(0, 65535);
  EXPECT_TRUE(flux.Take(1024));
  EXPECT_TRUE(flux.Take(1024));
  EXPECT_TRUE(flux.Take(1024));
  EXPECT_FALSE(flux.Take(1)) << "the congestion window is full";
  EXPECT_EQ(flux.m_dwFlight, 3072u);

  flux.Grow();  // slow start
  EXPECT_EQ(flux.m_dwCongWnd, 4096u);
  // With the threshold equal to the window, Grow no longer adds a full 1024, so slow start ends at
  // equality and not one step later.
  flux.m_dwThreshold = 4096;
  flux.Grow();  // congestion avoidance: 1048576 / 4096
  EXPECT_EQ(flux.m_dwCongWnd, 4096u + 256u);

  flux.m_dwFlight = 20000;
  flux.CutFast();
  EXPECT_EQ(flux.m_dwThreshold, 10000u);
  EXPECT_EQ(flux.m_dwCongWnd, 10000u);
  // The threshold comes from the 20000 bytes still in flight; half of the 10000 byte window would
  // give 5000.
  flux.CutTimeout();
  EXPECT_EQ(flux.m_dwThreshold, 10000u);
  EXPECT_EQ(flux.m_dwCongWnd, 3072u);
  flux.m_dwFlight = 4000;
  flux.CutFast();
  EXPECT_EQ(flux.m_dwThreshold, 3072u) << "never below 3072";
  EXPECT_EQ(flux.m_dwCongWnd, 3072u);

  // The congestion window is raised out of the way so that only the peer's 2048 can refuse: 1024
  // in flight plus 1024 just fits.
  flux.m_dwCongWnd = 100000;
  flux.Ack(0, 2048);
  flux.m_dwFlight = 1024;
  EXPECT_TRUE(flux.Fits(1024));
  EXPECT_FALSE(flux.Fits(1025)) << "the peer's window binds too";
}

TEST(UdpFlux, WaitingSenderReleasedOnceTheExcessIsAcknowledged) {
  CRXNetwork_U_Flux flux;
  EXPECT_EQ(flux.Queue(65535, 1), nullptr) << "at the limit nobody waits";
  EXPECT_EQ(flux.Queue(1, 0), nullptr) << "a sender that does not wait never gets a wait object";
  flux.Ack(65536, 0);
  EXPECT_EQ(flux.m_dwQueued, 0u);

  // The queue was emptied above, so the excess is 70000 - 65535 = 4465, and that is what the
  // sender waits for.
  CRXNetwork_U_Flux_Notify* notify = flux.Queue(70000, 1);
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->m_dwRemain, 4465u);
  flux.Ack(4000, 0);
  EXPECT_EQ(notify->m_dwRemain, 465u);
  EXPECT_EQ(WaitForSingleObject(notify->m_hEvent, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  flux.Ack(465, 0);
  EXPECT_EQ(notify->m_dwRemain, 0u);
  EXPECT_EQ(WaitForSingleObject(notify->m_hEvent, 0), WAIT_OBJECT_0);
  // This leaves the queue exactly at the limit of 65535, so each 10 byte send below exceeds it and
  // needs a wait object.
  EXPECT_EQ(flux.m_dwQueued, 70000u - 4465u);

  // The same thread gets the same wait object again; another thread its own.
  EXPECT_EQ(flux.Queue(10, 1), notify);
  CRXNetwork_U_Flux_Notify* other = nullptr;
  // The join comes before other is read, so the thread's write to it is complete.
  std::thread([&] { other = flux.Queue(10, 1); }).join();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, notify);
  EXPECT_EQ(flux.m_Notifies.size(), 2u);

  flux.Stop();  // a close releases every waiter at once
  EXPECT_TRUE(flux.Stopped());
  EXPECT_EQ(WaitForSingleObject(notify->m_hEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(other->m_hEvent, 0), WAIT_OBJECT_0);
}

}  // namespace
