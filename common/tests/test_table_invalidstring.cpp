// Forbidden words: the character and word checks, star replacement and the tree censor.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TableGen_Task.h"
#include "VLMCommon_Table_InvStringMgr.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "test_table_skill_support.h"

namespace {

// Checks two managers that read the same word file. m_List searches for whole words whose mask
// shares a bit with the caller's and stars them, while m_pTree walks a letter tree, ignores masks
// and case, and stars letters even when others stand between them. Load writes the file and
// refills both, so a test calls it before it uses its words. The last test feeds random words and
// texts to both managers and compares them with the two plain Reference functions, which must keep
// the same rules.
typedef std::vector<std::pair<std::wstring, uint32_t>> Words;

class InvalidStringTest : public TableFolderTest {
protected:
  void SetUp() override {
    TableFolderTest::SetUp();
    m_fnQuit = [this] { m_List.Quit(); };
  }
  // Loads the words into both managers (fresh tree each time).
  void Load(const Words& words) {
    ASSERT_TRUE(tzt::WriteTable(Common("InvalidString.txt"), tzt::InvalidStringTable(words)));
    m_List.Quit();
    m_pTree.reset(new CVLMCommon_Table_InvStringMgr());
    // An ASSERT inside the lambda leaves only the lambda, so if m_List fails to load, the tree is
    // not loaded and the calling test still goes on.
    m_wstrOut = ConsoleOf([&] {
      ASSERT_TRUE(m_List.Init());
      ASSERT_TRUE(m_pTree->Init());
    });
  }
  // Check writes its stars into the text it is given, so it gets a zero-ended copy; the result is
  // read back up to the first zero.
  std::wstring Censor(const std::wstring& text, int* pResult = nullptr) const {
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(0);
    const int result = m_pTree->Check(buffer.data());
    if (pResult) *pResult = result;
    return buffer.data();
  }

  CVLMCommon_Table_InvalidStringMgr m_List;
  std::unique_ptr<CVLMCommon_Table_InvStringMgr> m_pTree;
  std::wstring m_wstrOut;
};

TEST_F(InvalidStringTest, ForbiddenCharacters) {
  const CVLMCommon_Table_InvalidStringMgr& mgr = m_List;
  // The string holds 13 different characters, which the size check below matches. Carriage return
  // is among them, but line feed is not.
  for (wchar_t c : std::wstring(L"/&*%#| \\'\"\t\x3000\r")) EXPECT_FALSE(mgr.CheckExtraChar(std::wstring(L"ab") + c)) << int(c);
  for (const wchar_t* text : {L"", L"a\nb", L"名_字", L"Abc09"}) EXPECT_TRUE(mgr.CheckExtraChar(text)) << text;
  EXPECT_EQ(13u, mgr.ExtraChars().size());
}

TEST_F(InvalidStringTest, AccountCharacters) {
  for (wchar_t c : std::wstring(L"_azAZ09")) EXPECT_TRUE(CVLMCommon_Table_InvalidStringMgr::IsAccountString(c)) << int(c);
  // Only ASCII counts: a full-width 1, an accented e and a Chinese character are refused.
  for (wchar_t c : std::wstring(L"-. @\xFF11\x00E9\x4E2D")) EXPECT_FALSE(CVLMCommon_Table_InvalidStringMgr::IsAccountString(c)) << int(c);
  EXPECT_TRUE(CVLMCommon_Table_InvalidStringMgr::IsNumber(L'5'));
  EXPECT_FALSE(CVLMCommon_Table_InvalidStringMgr::IsUppercase(L'a'));
  EXPECT_FALSE(CVLMCommon_Table_InvalidStringMgr::IsLowercase(L'A'));
}

TEST_F(InvalidStringTest, WordChecksAndStars) {
  struct Case {
    const char* name;
    Words words;
    std::wstring text;
    BYTE mask;
    bool passes;           // CheckString
    std::wstring starred;  // after one ReplaceInvalidString (the text when nothing is replaced)
  };
  // A word counts when its mask and the caller's share a bit: 4 & 7 is 4, but 4 & 3 is 0. The
  // caller's mask is a BYTE, so bit 256 can't be met. U+20000 takes two UTF-16 units and so gets
  // two stars.
  const Case cases[] = {
      {"chat mask finds a mask-4 word", {{L"坏", 4}}, L"好坏", 7, false, L"好*"},
      {"name mask ignores it", {{L"坏", 4}}, L"好坏", 3, true, L"好坏"},
      {"mask 256 never counts", {{L"坏", 256}}, L"坏", 255, true, L"坏"},
      {"case-sensitive", {{L"GM", 3}}, L"i am gm", 3, true, L"i am gm"},
      {"every occurrence, no overlap", {{L"ab", 7}}, L"abcab", 7, false, L"**c**"},
      {"no overlap in aaa", {{L"aa", 7}}, L"aaa", 7, false, L"**a"},
      {"first word in file order wins", {{L"bc", 7}, {L"abcd", 7}}, L"abcd", 7, false, L"a**d"},
      {"file order, reversed", {{L"abcd", 7}, {L"bc", 7}}, L"abcd", 7, false, L"****"},
      {"a word not counting is passed over", {{L"bc", 8}, {L"abcd", 1}}, L"abcd", 1, false, L"****"},
      {"word inside a longer one", {{L"xbc", 7}, {L"bc", 7}}, L"abc", 7, false, L"a**"},
      {"a star per UTF-16 unit", {{L"\U00020000", 7}}, L"a\U00020000b", 7, false, L"a**b"},
      {"no words", {}, L"anything", 7, true, L"anything"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.words);
    EXPECT_EQ(c.passes, m_List.CheckString(c.text, c.mask));
    std::wstring text = c.text;
    EXPECT_EQ(!c.passes, m_List.ReplaceInvalidString(text, c.mask));
    EXPECT_EQ(c.starred, text);
  }
}

TEST_F(InvalidStringTest, OneWordPerReplaceCall) {
  Load({{L"ab", 7}, {L"c", 7}});
  std::wstring text = L"abcab";
  // A call stars a single word, wherever it occurs, so a caller that wants all listed words gone
  // repeats it until it returns false.
  EXPECT_TRUE(m_List.ReplaceInvalidString(text, 7));
  EXPECT_EQ(L"**c**", text);
  EXPECT_TRUE(m_List.ReplaceInvalidString(text, 7));
  EXPECT_EQ(L"*****", text);
  EXPECT_FALSE(m_List.ReplaceInvalidString(text, 7));
  EXPECT_FALSE(m_List.CheckAll(L"a b", 7));  // the space fails first
  EXPECT_FALSE(m_List.CheckAll(L"xab", 7));
  EXPECT_TRUE(m_List.CheckAll(L"xyz", 7));
}

TEST_F(InvalidStringTest, DuplicatesStayAndQuitEmpties) {
  // Mask 2 meets only the second entry, so dropping the repeat as a duplicate would let the word
  // pass.
  Load({{L"坏", 1}, {L"坏", 2}});
  EXPECT_EQ(2u, m_List.Words().Count());
  EXPECT_FALSE(m_List.CheckString(L"坏", 2));
  m_List.Quit();
  EXPECT_EQ(0u, m_List.Words().Count());
  EXPECT_TRUE(m_List.CheckString(L"坏", 2));
}

TEST_F(InvalidStringTest, MissingFileFailsBothManagers) {
  CVLMCommon_Table_InvStringMgr tree;
  bool list = true, treeOk = true;
  const std::wstring out = ConsoleOf([&] {
    list = m_List.Init();
    treeOk = tree.Init();
  });
  EXPECT_FALSE(list);
  EXPECT_FALSE(treeOk);
  EXPECT_NE(std::wstring::npos, out.find(L"读取InvalidString表 失败"));
  EXPECT_NE(std::wstring::npos, out.find(L"函数[CVLMCommon_Table_InvStringMgr::Init]"));
}

TEST_F(InvalidStringTest, TreeCensor) {
  struct Case {
    const char* name;
    Words words;
    std::wstring text, censored;
  };
  // All masks are 0 and the words still match, as the tree takes no mask. In xa1b the walk takes
  // a, skips 1 and takes b; only the two taken letters become stars.
  const Case cases[] = {
      {"spread letters", {{L"ab", 0}}, L"xa1b", L"x*1*"},
      {"out of order", {{L"ba", 0}}, L"ab", L"ab"},
      {"blank between", {{L"ab", 0}}, L"a b", L"* *"},
      {"case folded", {{L"GM", 0}}, L"I am gm", L"I am **"},
      {"text case kept elsewhere", {{L"gm", 0}}, L"GMx", L"**x"},
      {"every start", {{L"ab", 0}}, L"abab", L"****"},
      {"longest path wins only when it ends", {{L"abc", 0}}, L"ab", L"ab"},
      {"shorter word ends first", {{L"abc", 0}, {L"ab", 0}}, L"abc", L"**c"},
      {"chinese", {{L"坏蛋", 0}}, L"你是坏的蛋", L"你是*的*"},
      {"no words", {}, L"abc", L"abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.words);
    int result = -1;
    EXPECT_EQ(c.censored, Censor(c.text, &result));
    EXPECT_EQ(c.censored == c.text ? 0 : 1, result);
  }
  EXPECT_EQ(0, m_pTree->Check(nullptr));
}

// The walks exactly as the censor is defined: every start, no shortcut.
int ReferenceCheck(const std::vector<std::wstring>& words, std::wstring& text) {
  auto lower = [](std::wstring s) {
    for (wchar_t& c : s)
      if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    return s;
  };
  struct Node {
    std::map<wchar_t, int> kids;
    bool end = false;
  };
  // Kids are indexes, not pointers, because emplace_back can move the nodes.
  std::vector<Node> nodes(1);
  for (const std::wstring& w : words) {
    const std::wstring lw = lower(w);
    int cur = 0;
    for (size_t i = 0; i < lw.size(); ++i) {
      auto it = nodes[cur].kids.find(lw[i]);
      int next;
      if (it == nodes[cur].kids.end()) {
        next = int(nodes.size());
        nodes[cur].kids[lw[i]] = next;
        nodes.emplace_back();
      } else {
        next = it->second;
      }
      if (i + 1 == lw.size()) nodes[next].end = true;
      cur = next;
    }
  }
  std::wstring copy = lower(text);
  int result = 0;
  for (size_t s = 0; s < text.size(); ++s) {
    std::vector<size_t> rec;
    int cur = 0;
    for (size_t p = s; p < text.size(); ++p) {
      auto it = nodes[cur].kids.find(copy[p]);
      // A letter that doesn't continue the path is skipped and the walk stays at its node, which
      // is what lets spread letters match.
      if (it == nodes[cur].kids.end()) continue;
      rec.push_back(p);
      cur = it->second;
      if (nodes[cur].end) {
        // The stars go into copy too, since later starts read it and a word may hold a star
        // itself. With the words ab and *c, the text abc becomes **c from the first start, and the
        // second then matches * and c, giving ***.
        for (size_t q : rec) text[q] = copy[q] = L'*';
        result = 1;
        break;
      }
    }
  }
  return result;
}

// The first counting word in list order that occurs, replaced everywhere.
bool ReferenceReplace(const Words& words, std::wstring& text, BYTE mask) {
  for (const auto& w : words) {
    if (!(w.second & mask) || text.find(w.first) == std::wstring::npos) continue;
    const std::wstring stars(w.first.size(), L'*');
    // The search goes on behind the stars. Starting again at pos would find the word * in its own
    // replacement without end.
    for (size_t pos = text.find(w.first); pos != std::wstring::npos; pos = text.find(w.first, pos + stars.size()))
      text.replace(pos, w.first.size(), stars);
    return true;
  }
  return false;
}

TEST_F(InvalidStringTest, FastPathsAnswerAsTheWalksDo) {
  // A fixed seed and plain remainders give the same words and texts on each run: the output of
  // mt19937 is set by the standard, while that of the library's distributions is not.
  std::mt19937 rng(12345);
  const std::wstring alphabet = L"abcAB*坏蛋";
  auto random = [&](size_t maxLength) {
    // At least one letter: an empty word would keep the loop in ReferenceReplace from ending.
    std::wstring s(1 + rng() % maxLength, L' ');
    for (wchar_t& c : s) c = alphabet[rng() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 40; ++round) {
    Words words;
    std::vector<std::wstring> plain;
    for (int k = 0; k < 12; ++k) {
      std::wstring w = random(3);
      words.push_back({w, 1u << (rng() % 3)});
      plain.push_back(w);
    }
    Load(words);
    for (int t = 0; t < 30; ++t) {
      const std::wstring text = random(24);
      // 1 to 7, so the mask shares a bit with at least one of the word masks 1, 2 and 4.
      const BYTE mask = BYTE(1 + rng() % 7);
      std::wstring mine = text, expected = text;
      EXPECT_EQ(ReferenceReplace(words, expected, mask), m_List.ReplaceInvalidString(mine, mask)) << text;
      EXPECT_EQ(expected, mine);
      std::wstring scratch = text;
      EXPECT_EQ(ReferenceReplace(words, scratch, mask), !m_List.CheckString(text, mask));
      std::wstring reference = text;
      const int expectedResult = ReferenceCheck(plain, reference);
      int result = -1;
      EXPECT_EQ(reference, Censor(text, &result)) << text;
      EXPECT_EQ(expectedResult, result);
    }
  }
}

}  // namespace
