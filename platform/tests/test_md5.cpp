// The MD5 calls against the RFC 1321 test suite, whole and in pieces.
#include "md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks an MD5 implementation by hashing known texts in pieces of several sizes and comparing the
// results as lowercase hex. One helper takes a fresh context through init, updates and final, and
// another turns the 16 digest bytes into 32 characters. A last case looks at the context's bit
// count and at null arguments.
std::string Hex(const unsigned char* digest) {
  std::string out;
  char two[3];
  for (int i = 0; i < 16; ++i) {
    snprintf(two, sizeof two, "%02x", digest[i]);
    out += two;
  }
  return out;
}

// An empty text makes no update, so final follows init directly. The piece must be above 0, or the
// loop would not advance.
std::string Digest(const std::string& text, size_t piece) {
  MD5_CTX ctx;
  MD5Init(&ctx);
  for (size_t at = 0; at < text.size(); at += piece) {
    const size_t n = std::min(piece, text.size() - at);
    MD5Update(&ctx, reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<unsigned int>(n));
  }
  MD5Final(&ctx);
  return Hex(ctx.digest);
}

TEST(Md5, Rfc1321Vectors) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // At 64 the 80-character text splits into 64 and 16, at 7 into eleven sevens and a 3, so
    // leftovers must carry over between updates.
    for (size_t piece : {size_t{1}, size_t{7}, size_t{64}, size_t{1000}}) {
      EXPECT_EQ(Digest(c.text, piece), c.digest) << "pieces of " << piece;
    }
  }
}

TEST(Md5, CountsBitsAndToleratesMisuse) {
  MD5_CTX ctx;
  MD5Init(&ctx);
  const unsigned char data[100] = {};
  MD5Update(&ctx, data, 100);
  MD5Update(&ctx, nullptr, 0);
  MD5Update(&ctx, nullptr, 5);  // ignored
  // Only the first update counts: 100 bytes * 8 = 800 bits.
  EXPECT_EQ(ctx.i[0], 800u);
  EXPECT_EQ(ctx.i[1], 0u);
  MD5Final(&ctx);
  // A second final (nothing running any more) gives zeros rather than reading freed state.
  MD5Final(&ctx);
  const unsigned char zero[16] = {};
  EXPECT_EQ(std::memcmp(ctx.digest, zero, 16), 0);
  MD5Init(nullptr);
  MD5Update(nullptr, data, 1);
  MD5Final(nullptr);
}

}  // namespace
