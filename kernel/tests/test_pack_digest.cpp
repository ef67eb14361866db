/*
 * Checks the SHA-1 class and the LZMA wrappers that the packs are built on. Digests are compared
 * with known values and with Boost's implementation, and the message length field is tested on its
 * own, because a real input of 512 MiB would be too slow. The LZMA test compresses one text, then
 * reuses its packed bytes and properties for the failure cases, so the first compression must
 * succeed before the rest means anything.
 */
#include <gtest/gtest.h>

#include <boost/uuid/detail/sha1.hpp>
#include <cstdio>
#include <string>

#include "RXKernel_Lzma.h"
#include "RXKernel_SHA1.h"
#include "test_pack_fixture.h"

namespace {

std::string Hex(const DWORD d[5]) {
  char buf[41];
  // Each call writes 8 digits and a zero that the next call overwrites; the last zero lands in
  // buf[40]. The fixed width keeps leading zeros of a word.
  for (int i = 0; i < 5; ++i) std::snprintf(buf + 8 * i, 9, "%08x", d[i]);
  return buf;
}

std::string Sha1Hex(const std::string& s) {
  DWORD d[5];
  CRXKernel_SHA1::Digest(s.data(), s.size(), d);
  return Hex(d);
}

TEST(SHA1, KnownDigests) {
  EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", Sha1Hex("abc"));
  EXPECT_EQ("da39a3ee5e6b4b0d3255bfef95601890afd80709", Sha1Hex(""));
  EXPECT_EQ("84983e441c3bd26ebaae4aa1f95129e5e54670f1",
            Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"));
  EXPECT_EQ("34aa973cd4c4daa4f61eeb2bdbad27316534016f", Sha1Hex(std::string(1000000, 'a')));
}

// SHA-1 works in 64-byte blocks and its padding spills into an extra block once 56 or more bytes
// are left over. Lengths 0 to 200 pass through each remainder at least three times.
TEST(SHA1, MatchesBoostForEveryPaddingCaseAndSplit) {
  const std::string data = packtest::Noise(300, 5);
  for (size_t len = 0; len <= 200; ++len) {
    boost::uuids::detail::sha1 ref;
    ref.process_bytes(data.data(), len);
    unsigned int want[5];
    ref.get_digest(want);
    CRXKernel_SHA1 sha;  // fed in two uneven parts
    // For length 100 the parts are 33 and 67 bytes, so the second Update has to complete a partly
    // filled block. Below length 3 the first part is empty.
    sha.Update(data.data(), len / 3);
    sha.Update(data.data() + len / 3, len - len / 3);
    DWORD got[5];
    sha.Final(got);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(want[i], got[i]) << len;
  }
}

TEST(SHA1, LengthFieldKeepsOnlyTheLowThirtyTwoBits) {
  struct Case {
    uint64_t bits, field;
  } cases[] = {{0, 0},
               {24, 24},
               {0xFFFFFFF8ull, 0xFFFFFFF8ull},
               {0x100000000ull, 0},                      // 512 MiB: the high half is dropped
               {0x100000000ull + 24, 24},
               {0x123456789ABCDEF0ull, 0x9ABCDEF0ull}};
  // The argument is a count of bits: 24 stands for three bytes, and 0xFFFFFFF8 is the largest
  // whole number of bytes that still fits.
  for (const Case& c : cases) EXPECT_EQ(c.field, CRXKernel_SHA1::LengthField(c.bits)) << c.bits;
}

TEST(Lzma, RoundTripAndBoundedOutput) {
  const std::string text = packtest::Pattern(200000, 4) + packtest::Noise(5000, 9);
  std::string packed(text.size(), '\0');
  // The length arguments work both ways: room available on entry, bytes used on return. They must
  // be set again before each call that reuses them.
  size_t packedLen = packed.size();
  unsigned char props[RX_LZMA_PROPS_SIZE];
  size_t propsLen = sizeof(props);
  auto src = reinterpret_cast<const unsigned char*>(text.data());
  ASSERT_EQ(RX_LZMA_OK, LzmaCompress(reinterpret_cast<unsigned char*>(&packed[0]), &packedLen, src, text.size(), props,
                                     &propsLen, 9, 0x4000000, 3, 0, 2, 64, 2));
  EXPECT_EQ(5u, propsLen);
  // The repeating part shrinks to little, while the 5000 noise bytes do not; a quarter of 205000
  // is 51250, which leaves ample room for both.
  EXPECT_LT(packedLen, text.size() / 4);

  std::string out(text.size(), '\0');
  size_t outLen = out.size(), inLen = packedLen;
  auto in = reinterpret_cast<const unsigned char*>(packed.data());
  ASSERT_EQ(RX_LZMA_OK, LzmaUncompress(reinterpret_cast<unsigned char*>(&out[0]), &outLen, in, &inLen, props, 5));
  EXPECT_EQ(text.size(), outLen);
  EXPECT_TRUE(out == text);

  // An output buffer too small: a clear failure, nothing written past it.
  std::string small(packedLen / 2 + 16, '\x5A');
  // The wrapper is told of 16 bytes fewer than the string has, so those last bytes show any write
  // past the limit.
  size_t smallLen = packedLen / 2;
  EXPECT_EQ(RX_LZMA_ERROR_OUTPUT_EOF, LzmaCompress(reinterpret_cast<unsigned char*>(&small[0]), &smallLen, src,
                                                   text.size(), props, &propsLen, 9, 0x4000000, 3, 0, 2, 64, 2));
  EXPECT_EQ(std::string(16, '\x5A'), small.substr(packedLen / 2));

  // Compressed data cut short, damaged properties, a short output buffer.
  outLen = out.size();
  inLen = packedLen / 2;
  EXPECT_EQ(RX_LZMA_ERROR_INPUT_EOF,
            LzmaUncompress(reinterpret_cast<unsigned char*>(&out[0]), &outLen, in, &inLen, props, 5));
  // The first property byte packs three settings and must be below 225 (9 * 5 * 5), so 0xFF is
  // refused before any data is decoded.
  const unsigned char badProps[5] = {0xFF, 0, 0, 1, 0};
  outLen = out.size();
  inLen = packedLen;
  EXPECT_EQ(RX_LZMA_ERROR_UNSUPPORTED,
            LzmaUncompress(reinterpret_cast<unsigned char*>(&out[0]), &outLen, in, &inLen, badProps, 5));
  std::string part(1000 + 16, '\x5A');
  outLen = 1000;
  inLen = packedLen;
  // A short output buffer is no error when unpacking: the call fills the 1000 bytes it was given
  // and reports success. Callers must compare outLen with the size they expect.
  EXPECT_EQ(RX_LZMA_OK, LzmaUncompress(reinterpret_cast<unsigned char*>(&part[0]), &outLen, in, &inLen, props, 5));
  EXPECT_EQ(1000u, outLen);
  EXPECT_EQ(text.substr(0, 1000), part.substr(0, 1000));
  EXPECT_EQ(std::string(16, '\x5A'), part.substr(1000));
  EXPECT_EQ(RX_LZMA_ERROR_PARAM, LzmaCompress(nullptr, &outLen, src, 1, props, &propsLen, 9, 1 << 16, 3, 0, 2, 64, 1));
}

}  // namespace
