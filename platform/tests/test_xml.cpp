// The bounded XML entry point: it sees the nesting TinyXML sees, however the nesting is
// hidden from a reader that only looks at tags and quotes, refuses what passes the limits
// before TinyXML reads any of it, and changes nothing about what TinyXML makes of the rest.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tz_xml.h"
#include "TestSupport.h"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct CHidden {
  const char* name;
  TiXmlEncoding encoding;
  std::string head, tail;  // around the repeated "<a>"
};

// Forms in which the elements TinyXML nests stand where a tag-and-quote reader sees a
// quoted value, a comment or a declaration's body.
std::vector<CHidden> HiddenForms() {
  return {
      {"unknown node ends at its first '>'", TIXML_DEFAULT_ENCODING, "<r>hi<!x \"", "\"></r>"},
      {"processing instruction is an unknown node", TIXML_DEFAULT_ENCODING, "<r><?pi \"", "\"?></r>"},
      {"declaration ends at its first '>'", TIXML_DEFAULT_ENCODING, "<?xml x=\"", "\"?><r/>"},
      {"UTF-8 sequence takes the closing quote", TIXML_ENCODING_UTF8, "<r b=\"\xE4\" c=\">", "\"></r>"},
      {"numeric entity runs to the next ';'", TIXML_DEFAULT_ENCODING, "<r b=\"&#\" c='#5;\">", "'></r>"},
      {"UTF-8 sequence after plain characters", TIXML_ENCODING_UTF8, "<r b=\"ab\xE4\" c=\">", "\"></r>"},
      {"entity after plain characters", TIXML_DEFAULT_ENCODING, "<r b=\"xy&#\" c='#5;\">", "'></r>"},
  };
}

TEST(Xml, HiddenNestingIsSeenAsTinyXmlSeesIt) {
  tz_xml::Limits limits;
  for (const CHidden& form : HiddenForms()) {
    SCOPED_TRACE(form.name);
    // TinyXML really nests these (a few levels past the limit is safe to read directly).
    const std::string some = form.head + Repeat("<a>", 300) + form.tail;
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument direct;
    direct.Parse(some.c_str(), nullptr, form.encoding);
    EXPECT_GT(tz_xml::Depth(direct), 256);
    const tz_xml::Scan scan = tz_xml::Check(some.data(), some.size(), limits, form.encoding);
    EXPECT_EQ(scan.result, tz_xml::kTooDeep);
    EXPECT_EQ(scan.depth, 256);

    // The size that overflows TinyXML's stack is refused before TinyXML reads it.
    const std::string deep = form.head + Repeat("<a>", 100000) + form.tail;
    TiXmlDocument doc;
    EXPECT_EQ(tz_xml::Parse(doc, deep, limits, form.encoding), tz_xml::kTooDeep);
    EXPECT_EQ(doc.FirstChild(), nullptr);
    // Read as far as it goes: cut before the element that passes the limit.
    TiXmlDocument cut;
    EXPECT_EQ(tz_xml::ParsePrefix(cut, deep.data(), deep.size(), limits, form.encoding), tz_xml::kTooDeep);
    EXPECT_LE(tz_xml::Depth(cut), 256);
  }
}

TEST(Xml, QuotedTagsInsideRealTagsAndSectionsDoNotNest) {
  tz_xml::Limits limits;
  const std::string many = Repeat("<a>", 1000);
  const std::string texts[] = {
      "<r v=\"" + many + "\"/>",
      "<r v='" + many + "'/>",
      "<r><!--" + many + "--></r>",
      "<r><![CDATA[" + many + "]]></r>",
      "<?xml version=\"1.0\"?><!-- " + many + " --><r/>",
  };
  for (const std::string& text : texts) {
    TiXmlDocument doc;
    EXPECT_EQ(tz_xml::Parse(doc, text, limits), tz_xml::kOk);
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    EXPECT_EQ(tz_xml::Depth(doc), 1);
  }
}

TEST(Xml, ReadsWhatTinyXmlReadsAndCountsItsDepth) {
  // Well-formed and malformed texts: the checked read gives TinyXML's own answer, and for a
  // well-formed one the check counts the depth TinyXML built.
  const char* const texts[] = {
      "<a><b><c/></b><b x='1' y=\"2\">t&amp;u<d>v</d></b></a>",
      "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><a>\xE4\xB8\xAD<b/></a>",
      "<?xml version='1.0' encoding='GBK'?><a><b>\xD6\xD0</b></a>",
      "  <a>\n<b >text</b  >\n</a>  trailing",
      "<a/><b><c/></b>",
      "<a><b></a>",
      "<a x=1 y=2><b/></a>",
      "<a x='1' x='2'/>",
      "<a><!x y><b/></a>",
      "<a>&#x41;&#66;<b/>&#x;</a>",
      "<a><b>",
      "",
      "text only",
      "<a></a><",
      "<_a:b-c.d><_e/></_a:b-c.d>",
      "<a b='&#x4x1;'><c/></a>",
      "\xEF\xBB\xBF<?xml\x01",        // a declaration TinyXML stops in, keeping it
      "<![CDATA[open",              // a section TinyXML stops in
      "<?xml x=?\"<a><a",            // an element after the declaration, cut off
      "<r/><a",
      "<a>\v 1  2 \n<b>\t</b></a>",
      "<a b = 'x'\tc=\"y\"\n/><a\n b='1'></a>",
      "<a b=\"x\"",
      "<a b=\"x",
      "<a b=><c/></a>",
      "<a 1b='x'><c/></a>",
      "<a b='x'c='y'><c/></a>",
  };
  tz_xml::Limits limits;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    for (int mode = 0; mode < 4; ++mode) {
      const TiXmlEncoding encoding = (mode & 1) != 0 ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING;
      limits.condenseWhiteSpace = (mode & 2) != 0;
      TiXmlBase::SetCondenseWhiteSpace(limits.condenseWhiteSpace);
      TiXmlDocument direct;
      direct.Parse(text, nullptr, encoding);
      TiXmlDocument checked;
      ASSERT_EQ(tz_xml::Parse(checked, text, std::strlen(text), limits, encoding), tz_xml::kOk);
      EXPECT_EQ(checked.Error(), direct.Error());
      EXPECT_EQ(tz_xml::Depth(checked), tz_xml::Depth(direct));
      TiXmlPrinter a, b;
      direct.Accept(&a);
      checked.Accept(&b);
      if (!direct.Error()) {
        EXPECT_EQ(b.Str(), a.Str());
        EXPECT_EQ(tz_xml::Check(text, std::strlen(text), limits, encoding).depth, tz_xml::Depth(direct));
      }
    }
  }
}

TEST(Xml, AttributeAndSizeLimits) {
  tz_xml::Limits limits;
  auto attributes = [](int n) {
    std::string s = "<list><server";
    for (int i = 0; i < n; ++i) s += " a" + std::to_string(i) + "=\"1\"";
    return s + "/></list>";
  };
  TiXmlDocument doc;
  EXPECT_EQ(tz_xml::Parse(doc, attributes(256), limits), tz_xml::kOk);
  EXPECT_FALSE(doc.Error());
  TiXmlDocument wide;
  EXPECT_EQ(tz_xml::Parse(wide, attributes(100000), limits), tz_xml::kTooManyAttributes);
  EXPECT_EQ(wide.FirstChild(), nullptr);

  tz_xml::Limits small;
  small.maxBytes = 16;
  TiXmlDocument large;
  EXPECT_EQ(tz_xml::Parse(large, std::string("<a>0123456789</a>"), small), tz_xml::kTooLarge);
  EXPECT_EQ(tz_xml::Parse(large, std::string("<a>01234567</a>"), small), tz_xml::kOk);
  EXPECT_EQ(tz_xml::Check("<a>0123456789</a>", 17, small).result, tz_xml::kTooLarge);

  tz_xml::Limits shallow;
  shallow.maxDepth = 2;
  EXPECT_EQ(tz_xml::Check("<a><b/></a>", 11, shallow).result, tz_xml::kOk);
  EXPECT_EQ(tz_xml::Check("<a><b><c/></b></a>", 18, shallow).result, tz_xml::kTooDeep);
}

TEST(Xml, TextEndsAtItsNulAndAtAnIncompleteSequence) {
  tz_xml::Limits limits;
  // A lead byte at the very end: TinyXML would take its whole sequence past the terminator.
  for (const std::string& text : {std::string("<a b=\"x\xE4"), std::string("<a>x\xF0\x9F"),
                                 std::string("<a>ok</a>\0<b><b><b>", 20)}) {
    TiXmlDocument doc;
    EXPECT_EQ(tz_xml::Parse(doc, text, limits, TIXML_ENCODING_UTF8), tz_xml::kOk);
  }
  // The cut leaves no incomplete sequence at the new end either, so a second cut changes nothing.
  const std::string tail("<a/><\xCF\xC3", 7);
  EXPECT_EQ(tz_xml::ReadableLength(tail.data(), tail.size()), 5u);
  EXPECT_EQ(tz_xml::ReadableLength("\xF0\xF0\xF0\xF0", 4), 0u);
  EXPECT_EQ(tz_xml::ReadableLength("<a>\xE4\xB8\xAD", 6), 6u);
  TiXmlDocument doc;
  tz_xml::Parse(doc, std::string("<a>ok</a>\0<b>", 13), limits);
  EXPECT_FALSE(doc.Error());
  ASSERT_NE(doc.RootElement(), nullptr);
  EXPECT_STREQ(doc.RootElement()->GetText(), "ok");
}

TEST(Xml, LoadFileKeepsTinyXmlsLineEndsAndItsLimits) {
  const std::string path = std::string(tzt::TestDataDir()) + "/xml_load.xml";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<a v='1\r\n2\r3'>x</a>", f);
  std::fclose(f);
  std::wstring wide(path.begin(), path.end());
  TiXmlDocument doc;
  tz_xml::Result result = tz_xml::kTooDeep;
  ASSERT_TRUE(tz_xml::LoadFile(doc, wide.c_str(), tz_xml::Limits(), &result));
  EXPECT_EQ(result, tz_xml::kOk);
  EXPECT_STREQ(doc.RootElement()->Attribute("v"), "1\n2\n3");
  tz_xml::Limits small;
  small.maxBytes = 8;
  EXPECT_FALSE(tz_xml::LoadFile(doc, wide.c_str(), small, &result));
  EXPECT_EQ(result, tz_xml::kTooLarge);
  EXPECT_FALSE(tz_xml::LoadFile(doc, L"/nonexistent/none.xml", tz_xml::Limits(), &result));
}

}  // namespace
