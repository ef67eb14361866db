// The client's texts by id: the texts file the table generator reads (data/table/texts.tsv)
// and the text table it writes, read back through the client's own loader.
#include <fstream>

#include "VLMClient_Table_ShowInfo.h"
#include "test_client_support.h"

namespace {

using Texts = ClientTableTest;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST_F(Texts, EveryTextOfTheProjectsFileIsInTheGeneratedTable) {
  std::vector<tzt::ClientText> texts;
  std::string error;
  ASSERT_TRUE(tzt::ReadClientTexts(tzt::DefaultClientTextsPath(), texts, error)) << error;
  ASSERT_FALSE(texts.empty());
  ASSERT_TRUE(tzt::WriteClientTables("table", 10));  // the live size: filler ids cover the texts' ids
  CVLMClient_Table_ShowInfoMgr mgr;
  ASSERT_TRUE(mgr.Init());
  for (const tzt::ClientText& t : texts) {
    const CVLMClient_Table_ShowInfo* row = mgr.Query(static_cast<int>(t.id));
    ASSERT_NE(row, nullptr) << t.id;
    EXPECT_EQ(row->m_wstrText, t.TableText()) << t.id;
    EXPECT_EQ(row->m_nKind, t.kind) << t.id;
    // A text not written yet is a placeholder naming its id.
    if (t.text.empty()) {
      EXPECT_EQ(row->m_wstrText.rfind(L"[" + std::to_wstring(t.id), 0), 0u) << t.id;
    }
  }
  // The texts of the login path, among them the refused login of the scripted server.
  for (int id : {2103, 2104, 2108, 2109, 2130, 2131}) EXPECT_NE(mgr.Query(id), nullptr) << id;
  // The filler rows keep the ids the file leaves free.
  ASSERT_NE(mgr.Query(1), nullptr);
  EXPECT_EQ(mgr.Query(1)->m_wstrText, L"获得%d金币");
  EXPECT_EQ(m_Boxes.size(), 0u);
}

TEST_F(Texts, AGivenTextReachesTheClientExactly) {
  WriteBytes("texts.tsv",
             "# comment\r\n\n2103\t0\t正在连接服务器……%s\tconnecting\r\n2109\t1\t\tlogin refused\n"
             "7\t2\t𠀀 a\t\n8\t0\t\n");
  std::vector<tzt::ClientText> texts;
  std::string error;
  ASSERT_TRUE(tzt::ReadClientTexts("texts.tsv", texts, error)) << error;
  ASSERT_EQ(texts.size(), 4u);
  ASSERT_TRUE(tzt::WriteClientTables("table", 1, "texts.tsv"));
  CVLMClient_Table_ShowInfoMgr mgr;
  ASSERT_TRUE(mgr.Init());
  const struct {
    int id;
    std::wstring text;
    int kind;
  } expected[] = {{2103, L"正在连接服务器……%s", 0},
                  {2109, L"[2109: login refused]", 1},
                  {7, L"\U00020000 a", 2},  // outside the BMP: a surrogate pair in the file
                  {8, L"[8]", 0}};
  for (const auto& e : expected) {
    const CVLMClient_Table_ShowInfo* row = mgr.Query(e.id);
    ASSERT_NE(row, nullptr) << e.id;
    EXPECT_EQ(row->m_wstrText, e.text) << e.id;
    EXPECT_EQ(row->m_nKind, e.kind) << e.id;
  }
  // Filler ids the file uses are not written twice.
  EXPECT_EQ(mgr.Size(), 50u + 2u);
}

TEST_F(Texts, AMalformedTextsFileIsRefusedWithItsLine) {
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"too few fields", "1\t0\n", ":1: expected"},
      {"too many fields", "# c\n1\t0\ta\tb\tc\n", ":2: expected"},
      {"id 0", "0\t0\ta\n", ":1: the id"},
      {"id not a number", "x1\t0\ta\n", ":1: the id"},
      {"id too large", "2147483648\t0\ta\n", ":1: the id"},
      {"negative kind", "1\t-1\ta\n", ":1: the kind"},
      {"id twice", "5\t0\ta\n6\t0\tb\n5\t0\tc\n", ":3: id 5 is given twice"},
      {"cut UTF-8", "1\t0\t\xE6\xAD\n", ":1: not UTF-8"},
      {"overlong UTF-8", "1\t0\t\xC0\xAF\n", ":1: not UTF-8"},
      {"surrogate in UTF-8", "1\t0\t\xED\xA0\x80\n", ":1: not UTF-8"},
      {"bad note", "1\t0\ta\t\xFF\n", ":1: not UTF-8"},
  };
  for (const auto& c : cases) {
    WriteBytes("bad.tsv", c.bytes);
    std::vector<tzt::ClientText> texts;
    std::string error;
    EXPECT_FALSE(tzt::ReadClientTexts("bad.tsv", texts, error)) << c.name;
    EXPECT_NE(error.find(std::string("bad.tsv") + c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(texts.empty()) << c.name;
    EXPECT_FALSE(tzt::WriteClientTables("table", 1, "bad.tsv")) << c.name;
  }
  std::vector<tzt::ClientText> texts;
  std::string error;
  EXPECT_FALSE(tzt::ReadClientTexts("missing.tsv", texts, error));
  EXPECT_NE(error.find("missing.tsv: cannot be read"), std::string::npos) << error;
}

}  // namespace
