#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Parser_Signer.h"
#include "RXNetwork_Stuff.h"

namespace {

using tznt::Fill;
using tznt::Msg;

// A framer with a small table: type 1 of 4..64 bytes, type 2 of 8..20, type 3 of 5..5,
// type 5 registered with a smallest length of 0; types 4 and 6..9 unregistered.
class Framer : public ::testing::Test {
protected:
  void SetUp() override {
    signer.Init(9);
    ASSERT_TRUE(signer.Sign(1, 64, 4));
    ASSERT_TRUE(signer.Sign(2, 20, 8));
    ASSERT_TRUE(signer.Sign(3, 5, 5));
    ASSERT_TRUE(signer.Sign(5, 16, 0));
  }

  // Parser over the pieces given as blocks of one stuff.
  bool Run(const std::vector<std::string>& pieces) {
    CRXNetwork_Stuff stuff;
    Fill(stuff, pieces);
    type = 0xFFFF;
    length = 0xFFFF;
    return parser.Parser(&stuff, &signer, &type, &length);
  }

  // The messages cut by the last call, as bytes.
  std::vector<std::string> Cut() {
    std::vector<std::string> out;
    for (DWORD i = 0; i < parser.m_Msgs.Size(); ++i) {
      CRXNetwork_Parser_Msg* m = parser.m_Msgs[i];
      out.emplace_back(reinterpret_cast<const char*>(m), static_cast<size_t>(m->m_wLength));
    }
    return out;
  }

  CRXNetwork_Parser_Signer signer;
  CRXNetwork_Parser parser;
  WORD type = 0;
  WORD length = 0;
};

TEST_F(Framer, FewerThanFourBytesWait) {
  EXPECT_TRUE(Run({std::string("\x01\x00\x08", 3)}));
  EXPECT_TRUE(Cut().empty());
  EXPECT_EQ(parser.m_dwRemain, 3u);
}

TEST_F(Framer, HeaderSplitAcrossBlocksAndCalls) {
  const std::string a = Msg(1, 10, 1);
  // Across two blocks of one call.
  EXPECT_TRUE(Run({a.substr(0, 2), a.substr(2)}));
  EXPECT_EQ(Cut(), std::vector<std::string>{a});
  // Across two calls: half a header, then the rest.
  EXPECT_TRUE(Run({a.substr(0, 3)}));
  EXPECT_TRUE(Cut().empty());
  EXPECT_TRUE(Run({a.substr(3)}));
  EXPECT_EQ(Cut(), std::vector<std::string>{a});
  EXPECT_EQ(parser.m_dwRemain, 0u);
}

TEST_F(Framer, BodyMissingIsCutLater) {
  const std::string a = Msg(2, 20, 7);
  EXPECT_TRUE(Run({a.substr(0, 19)}));
  EXPECT_TRUE(Cut().empty());
  EXPECT_TRUE(Run({a.substr(19)}));
  EXPECT_EQ(Cut(), std::vector<std::string>{a});
}

TEST_F(Framer, SeveralMessagesInOneBlock) {
  const std::string a = Msg(1, 4), b = Msg(2, 12, 3), c = Msg(1, 30, 9);
  EXPECT_TRUE(Run({a + b + c.substr(0, 10)}));
  EXPECT_EQ(Cut(), (std::vector<std::string>{a, b}));
  EXPECT_TRUE(Run({c.substr(10) + a}));
  EXPECT_EQ(Cut(), (std::vector<std::string>{c, a}));
}

TEST_F(Framer, ACompleteHeaderIsCheckedBeforeItsBody) {
  // Type 2 of length 30 is over its largest length: refused with only the header present.
  EXPECT_FALSE(Run({Msg(2, 30).substr(0, 4)}));
  EXPECT_EQ(type, 2);
  EXPECT_EQ(length, 30);
}

// Lengths at the bounds: type, length, accepted.
TEST_F(Framer, BoundsTable) {
  struct Case {
    WORD type;
    WORD length;
    bool ok;
  };
  const Case cases[] = {
      {2, 7, false}, {2, 8, true},  {2, 20, true}, {2, 21, false},  // min - 1, min, max, max + 1
      {3, 4, false}, {3, 5, true},  {3, 6, false},                  // 5..5
      {1, 3, false}, {1, 4, true},  {1, 64, true}, {1, 65, false},
      {4, 1, false}, {4, 4, false}, {4, 0, false},                  // below the table size, unregistered
      {0, 8, false}, {10, 8, false}, {0xFFFF, 8, false},            // type 0 and beyond the table
      {5, 0, false}, {5, 3, false}, {5, 4, true},                   // no length below the header
  };
  for (const Case& c : cases) {
    parser.Release();
    std::string bytes = Msg(c.type, c.length >= 4 ? c.length : 4);
    bytes[2] = static_cast<char>(c.length & 0xFF);
    bytes[3] = static_cast<char>(c.length >> 8);
    const bool ok = Run({bytes});
    EXPECT_EQ(ok, c.ok) << "type " << c.type << " length " << c.length;
    if (ok) {
      EXPECT_EQ(parser.m_Msgs.Size(), 1u) << "type " << c.type << " length " << c.length;
    } else {
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(length, c.length);
    }
  }
}

TEST_F(Framer, LengthZeroFailsAndKeepsFailing) {
  // An unregistered type with length 0 would pass its {0, 0} bounds; it fails instead.
  const std::string good = Msg(1, 6);
  const std::string zero("\x04\x00\x00\x00", 4);
  EXPECT_FALSE(Run({good + zero + good}));
  EXPECT_EQ(type, 4);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Cut(), std::vector<std::string>{good});
  // Every later call fails at the same header, until Release.
  EXPECT_FALSE(Run({}));
  EXPECT_EQ(type, 4);
  EXPECT_TRUE(Cut().empty());
  parser.Release();
  EXPECT_TRUE(Run({good}));
  EXPECT_EQ(Cut(), std::vector<std::string>{good});
}

TEST_F(Framer, FailureWithNullOutputs) {
  CRXNetwork_Stuff stuff;
  Fill(stuff, {Msg(0, 8)});
  EXPECT_FALSE(parser.Parser(&stuff, &signer, nullptr, nullptr));
}

TEST_F(Framer, BreakHandsMessagesBack) {
  const std::string a = Msg(1, 6, 1), b = Msg(1, 7, 2), c = Msg(1, 8, 3), d = Msg(2, 9, 4);
  EXPECT_TRUE(Run({a + b + c}));
  ASSERT_EQ(parser.m_Msgs.Size(), 3u);
  parser.Break(3);  // the count: nothing changes
  EXPECT_EQ(parser.m_dwRemain, 0u);
  parser.Break(0);
  EXPECT_EQ(parser.m_dwRemain, 21u);
  EXPECT_TRUE(Run({d}));
  EXPECT_EQ(Cut(), (std::vector<std::string>{a, b, c, d}));

  EXPECT_TRUE(Run({a + b + c}));
  parser.Break(1);
  parser.Break(1);  // again: nothing is handed back twice
  EXPECT_TRUE(Run({}));
  EXPECT_EQ(Cut(), (std::vector<std::string>{b, c}));
}

TEST_F(Framer, ManyBlocksAndLargeMessages) {
  // A stream of mixed messages cut into 1024-byte blocks comes out whole and in order.
  signer.Init(20);
  ASSERT_TRUE(signer.Sign(20, 60000, 4));
  std::string stream;
  std::vector<std::string> sent;
  for (int i = 0; i < 50; ++i) {
    sent.push_back(i % 5 == 0 ? Msg(20, static_cast<uint16_t>(4000 + 1000 * i), static_cast<uint8_t>(i))
                              : Msg(1, static_cast<uint16_t>(4 + i), static_cast<uint8_t>(i)));
    stream += sent.back();
  }
  std::vector<std::string> got;
  for (size_t at = 0; at < stream.size(); at += 1024) {
    ASSERT_TRUE(Run({stream.substr(at, 1024)}));
    for (const std::string& m : Cut()) got.push_back(m);
  }
  EXPECT_EQ(got, sent);
}

TEST_F(Framer, ReleaseForgetsEverything) {
  EXPECT_TRUE(Run({Msg(1, 10) + Msg(1, 10).substr(0, 5)}));
  parser.Release();
  EXPECT_EQ(parser.m_dwRemain, 0u);
  EXPECT_EQ(parser.m_dwOffset, 0u);
  EXPECT_EQ(parser.m_Msgs.Size(), 0u);
  EXPECT_EQ(parser.m_Buffer.Size(), 0u);
}

// Runs Sign and returns what it printed.
std::string SignOutput(CRXNetwork_Parser_Signer& signer, DWORD type, DWORD max, DWORD min, bool* ok) {
  ::testing::internal::CaptureStdout();
  *ok = signer.Sign(type, max, min);
  return ::testing::internal::GetCapturedStdout();
}

TEST(ParserSigner, InitSizesAndKeeps) {
  CRXNetwork_Parser_Signer signer;
  bool ok = true;
  EXPECT_NE(SignOutput(signer, 1, 10, 4, &ok).find("错误的消息类型"), std::string::npos);
  EXPECT_FALSE(ok);
  signer.Init(720);
  ASSERT_EQ(signer.m_Signs.size(), 721u);
  for (const auto& s : signer.m_Signs) ASSERT_TRUE(s.dwMin == 0 && s.dwMax == 0);
  EXPECT_TRUE(signer.Sign(720, 64009, 4));
  signer.Init(800);
  EXPECT_EQ(signer.m_Signs[720].dwMax, 64009u);
  EXPECT_EQ(signer.m_Signs[720].dwMin, 4u);
}

TEST(ParserSigner, Refusals) {
  CRXNetwork_Parser_Signer signer;
  signer.Init(10);
  bool ok = true;
  const std::string zero = SignOutput(signer, 0, 10, 4, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(zero.rfind("函数[CRXNetwork_Parser_Signer::Sign]\n文件[.\\source\\RXNetwork_Parser]\n行[", 0), 0u) << zero;
  EXPECT_NE(zero.find("]\ndwType[0]\n错误的消息类型\n"), std::string::npos) << zero;

  EXPECT_NE(SignOutput(signer, 11, 10, 4, &ok).find("dwType[11]\n错误的消息类型\n"), std::string::npos);
  EXPECT_FALSE(ok);

  EXPECT_EQ(SignOutput(signer, 3, 10, 4, &ok), "");
  EXPECT_TRUE(ok);
  EXPECT_NE(SignOutput(signer, 3, 12, 4, &ok).find("消息已注册\n"), std::string::npos);
  EXPECT_FALSE(ok);
  EXPECT_EQ(signer.m_Signs[3].dwMax, 10u);

  EXPECT_NE(SignOutput(signer, 4, 70000, 4, &ok).find("\ndwMsgMaxSize=70000\n"), std::string::npos);
  EXPECT_FALSE(ok);
  EXPECT_NE(SignOutput(signer, 4, 4, 5, &ok).find("\ndwMsgMaxSize=4dwMsgMinSize=5\n"), std::string::npos);
  EXPECT_FALSE(ok);
  EXPECT_EQ(signer.m_Signs[4].dwMax, 0u);
}

TEST(ParserSigner, ZeroBoundsStayUnregistered) {
  CRXNetwork_Parser_Signer signer;
  signer.Init(10);
  EXPECT_TRUE(signer.Sign(7, 0, 0));
  EXPECT_TRUE(signer.Sign(7, 0, 0));
  EXPECT_TRUE(signer.Sign(7, 20, 4));
  EXPECT_EQ(signer.m_Signs[7].dwMin, 4u);
}

}  // namespace
