// The run-time library's rand sequence, as another client draws it for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLMClient_CRand.h"

namespace {

TEST(ClientCRand, TheSequenceOfASeedIsTheRunTimeLibrarys) {
  // The well-known first draws of the sequence for seed 1 (also the unseeded start) and
  // seed 0, written out by hand from the recurrence.
  CVLMClient_CRand unseeded;
  const uint32_t seed1[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (uint32_t v : seed1) EXPECT_EQ(unseeded.Next(), v);
  CVLMClient_CRand zero(0);
  const uint32_t seed0[] = {38, 7719, 21238, 2437};
  for (uint32_t v : seed0) EXPECT_EQ(zero.Next(), v);
  // Reseeding starts the sequence again; every draw stays within 0..32767, also for the
  // largest seed.
  unseeded.Seed(1);
  EXPECT_EQ(unseeded.Next(), 41u);
  CVLMClient_CRand big(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(big.Next(), CVLMClient_CRand::msc_dwMax);
}

TEST(ClientCRand, TheQuizShuffleSwapsByTheDrawsInTurn) {
  // Seed 1 draws 41, 18467, 6334: j = 41 % 2 = 1 and 18467 % 3 = 2 swap nothing, 6334 % 4 = 2
  // swaps the last two.
  std::vector<std::wstring> answers = {L"甲", L"乙", L"丙", L"丁"};
  CVLMClient_CRand rand(1);
  rand.ShuffleFour(answers);
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"甲", L"乙", L"丁", L"丙"}));
  // Shorter lists are shuffled over what they hold; an empty one is left alone.
  std::vector<int> two = {1, 2}, none;
  CVLMClient_CRand again(1);
  again.ShuffleFour(two);
  EXPECT_EQ(two, (std::vector<int>{1, 2}));  // j = 41 % 2 = 1: no swap
  again.ShuffleFour(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
