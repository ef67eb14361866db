#include <gtest/gtest.h>

#include "VLMClient_Core_Animal.h"

TEST(VLActorCore, StatusBitsGrowByBlocks) {
  CVLMClient_Core_Animal::CStatusBits bits;
  EXPECT_EQ(bits.m_dwCount, 32u);
  bits.Set(2);
  bits.Set(40);
  EXPECT_TRUE(bits.Test(2));
  EXPECT_TRUE(bits.Test(40));
  EXPECT_FALSE(bits.Test(3));
  EXPECT_FALSE(bits.Test(1000));
  bits.Clear(40);
  bits.Clear(5000);
  EXPECT_FALSE(bits.Test(40));
  bits.Reset();
  EXPECT_FALSE(bits.Test(2));
  EXPECT_EQ(bits.m_vecBlocks.size(), 1u);
}
