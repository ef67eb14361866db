/*
 * Pins the generator's output stream and the way integer and real draws are derived from it. The
 * raw stream is compared with std::mt19937, the draws with fixed tables and with the Boost
 * distributions. Since each draw advances the engine, most checks depend on call order, and a draw
 * that uses one output too many shows up as a mismatch further on.
 */
#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <boost/random/uniform_real_distribution.hpp>
#include <cstdint>
#include <random>

#include "RXKernel.h"
#include "RXKernel_Random.h"

namespace {

// The raw 32-bit output: a full-range draw returns lo + x.
uint32_t Raw(CRXKernel_Random& g) {
  // Adding INT32_MIN only flips the top bit, so the XOR undoes it: for x = 5 the draw is
  // 0x80000005 as bits, and the result is 5 again.
  return static_cast<uint32_t>(g.Die(INT32_MIN, INT32_MAX)) ^ 0x80000000u;
}

TEST(KernelRandom, StandardReferenceValue) {
  CRXKernel_Random g;
  g.Seed(5489);
  uint32_t x = 0;
  for (int i = 0; i < 10000; ++i) x = Raw(g);
  // The C++ standard fixes this value as the 10000th output of mt19937 with its default seed,
  // 5489.
  EXPECT_EQ(x, 4123659995u);
}

TEST(KernelRandom, MatchesTheStandardEngine) {
  for (uint32_t seed : {0u, 1u, 19650218u, 0xFFFFFFFFu}) {
    CRXKernel_Random g;
    g.Seed(seed);
    std::mt19937 reference(seed);
    // The engine state is 624 words, so 1500 outputs cross two refills.
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(Raw(g), reference()) << "seed " << seed << " output " << i;
  }
}

TEST(KernelRandom, SeedUsesTheLow32Bits) {
  CRXKernel_Random a, b;
  // The low 32 bits of 0x100000005 are 5, the seed given to b.
  a.Seed(0x100000005ul);
  b.Seed(5);
  EXPECT_EQ(Raw(a), Raw(b));
}

// Expected draws computed once, independently, from the written algorithms.
TEST(KernelRandom, IntegerDrawTable) {
  struct Draw {
    int lo, hi, value;
  } table[] = {
      {0, 9, 4},       {0, 360, 14},  {-100, 100, -9},           {1, 6, 6},           {0, 1, 0},
      {INT32_MIN, INT32_MAX, 367926474}, {5, 5, 5}, {0, 2147483647, 1404054460}, {-7, 1000000, 622869},
      {0, 2, 2},       {0, 9, 7},     {0, 360, 50},              {-100, 100, 14},     {1, 6, 2},
      {0, 1, 0},       {INT32_MIN, INT32_MAX, 684005982}, {5, 5, 5}, {0, 2147483647, 1159101152},
      {-7, 1000000, 383234}, {0, 2, 0},
  };
  CRXKernel_Random g;
  g.Seed(20240601);
  // One generator runs through the whole table, so each value depends on the rows before it;
  // inserting or reordering rows changes the later results.
  for (const Draw& d : table) EXPECT_EQ(g.Die(d.lo, d.hi), d.value) << d.lo << ".." << d.hi;
}

TEST(KernelRandom, RealDrawTable) {
  struct Draw {
    double lo, hi, value;
  } table[] = {
      {0.0, 1.0, 0.15266373171471059},   {-5.0, 5.0, 1.4644975564442575},  {10.0, 20.0, 13.023566144984215},
      {0.0, 360.0, 72.26144989952445},   {0.0, 1.0, 0.06203641532920301},  {-5.0, 5.0, 1.3625429221428931},
      {10.0, 20.0, 14.598603413905948},  {0.0, 360.0, 89.301480101421475},
  };
  CRXKernel_Random g;
  g.Seed(777);
  for (const Draw& d : table) EXPECT_DOUBLE_EQ(g.Die(d.lo, d.hi), d.value);
}

TEST(KernelRandom, DrawsWithASourceReseedFromIt) {
  CRXKernel_Random source, g;
  source.Seed(99);
  g.Seed(1);
  EXPECT_EQ(g.Die(0, 9, source), 5);
  EXPECT_EQ(g.Die(0, 100, source), 13);
  EXPECT_EQ(g.Die(-100, 100, source), -24);
  EXPECT_DOUBLE_EQ(g.Die(0.0, 1.0, source), 0.23375514498911798);
}

// The server draws with the Boost distributions over the same engine.
TEST(KernelRandom, AgreesWithTheServerDistributions) {
  const int ranges[][2] = {{0, 9}, {0, 360}, {-100, 100}, {0, 1}, {7, 7}, {INT32_MIN, INT32_MAX},
                           {0, 2147483647}, {-2147483647, 0}, {3, 1000003}, {0, 2}};
  CRXKernel_Random g;
  g.Seed(4242);
  boost::random::mt19937 server(4242u);
  for (int round = 0; round < 300; ++round)
    for (const auto& r : ranges) {
      boost::random::uniform_int_distribution<int> dist(r[0], r[1]);
      // Both engines start at 4242 and must use the same number of outputs per draw, rejected ones
      // included. ASSERT stops at the first difference, as everything after it would be out of
      // step.
      ASSERT_EQ(g.Die(r[0], r[1]), dist(server)) << r[0] << ".." << r[1];
    }
  for (int round = 0; round < 300; ++round) {
    boost::random::uniform_real_distribution<double> dist(-3.0, 8.0);
    ASSERT_EQ(g.Die(-3.0, 8.0), dist(server));
  }
}

TEST(KernelRandom, DegenerateRangeUsesNoOutput) {
  CRXKernel_Random a, b;
  a.Seed(31337);
  b.Seed(31337);
  EXPECT_EQ(a.Die(5, 5), 5);
  EXPECT_EQ(a.Die(-9, -9), -9);
  // Equal next outputs show that the two draws with lo == hi left a where it was seeded.
  EXPECT_EQ(Raw(a), Raw(b));
}

TEST(KernelRandom, DrawsStayInRange) {
  CRXKernel_Random g;
  g.Seed(8);
  bool low = false, high = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = g.Die(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    low |= v == -3;
    high |= v == 3;
    const double d = g.Die(2.0, 2.5);
    ASSERT_GE(d, 2.0);
    // Real draws exclude the upper bound, while integer draws include both ends.
    ASSERT_LT(d, 2.5);
  }
  EXPECT_TRUE(low && high);  // both ends are reachable
  EXPECT_EQ(g.Die(4.0, 4.0), 4.0);
}

TEST(KernelRandom, SameSeedSameSequenceAndCopiesContinue) {
  CRXKernel_Random a, b;
  a.Seed(123);
  b.Seed(123);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(a.Die(0, 1000), b.Die(0, 1000));
  CRXKernel_Random copy(a);
  // The copy is taken in mid-stream, so it has to carry the position as well as the state words.
  for (int i = 0; i < 700; ++i) ASSERT_EQ(copy.Die(0, 1000000), a.Die(0, 1000000));
}

TEST(KernelRandom, SharedGeneratorDraws) {
  // This test does not seed the shared generator, so only the range can be checked.
  const int v = CRXKernel::m_Random.Die(0, 360);
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 360);
}

}  // namespace
