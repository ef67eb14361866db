// Rich-text markup: how documents become lines of elements, the defaults element, white
// space, partial documents, the line limit, breaks with gaps, text encodings, the flat
// reading beside TinyXML's document, quoting of plain text and the filter for received
// markup.
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXGraphics_SpriteMgr.h"
#include "test_rich_fixture.h"

using tzft::Chars;
using tzft::Count;
using tzft::GlyphOf;
using tzft::Lines;
using tzft::Ready;

namespace {

class RichMarkup : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_Cooking c;
  void SetUp() override { Ready(c); }

  // The code points the characters show, read back through the glyph records.
  std::wstring Shown(CRXGUI_Cooking& cooking, const char* font = "arial", int size = 12) {
    std::wstring out;
    for (CRXGUI_Cooking_Char* ch : Chars(cooking)) {
      (void)font;
      (void)size;
      out += m_Codes.count(ch->m_pChar) ? m_Codes[ch->m_pChar] : L'?';
    }
    return out;
  }
  // Registers the glyph records of the given text so that Shown can name them.
  void Know(const std::wstring& text, const char* font = "arial", int size = 12) {
    for (wchar_t code : text) m_Codes[GlyphOf(code, font, size)] = code;
  }
  std::map<CRXGraphics_Font_Char*, wchar_t> m_Codes;
};

int Advances(const std::wstring& text, int size = 12) {
  int sum = 0;
  for (wchar_t code : text) sum += GlyphOf(code, "arial", size)->m_Advance;
  return sum;
}

}  // namespace

TEST_F(RichMarkup, DefaultElementByInitialPartSetsWidthForItsBlocks) {
  c.SetDefault("arial", 12, 0xFFFFFFFFu, 400);
  struct Case {
    const wchar_t* markup;
    int centredIn;  // the width the line is centred in, or -1 when it is a block of its own
  } cases[] = {
      {L"<Root><Default Width = 100><div Algin = Center><char>ab</char></div></Default></Root>", 100},
      {L"<Root><Def W = 100><div Algin = Center><char>ab</char></div></Def></Root>", 100},
      {L"<Root><div Algin = Center><char>ab</char></div></Root>", 400},
  };
  for (const Case& k : cases) {
    c.SetXML(k.markup, 0, 0, 0);
    ASSERT_EQ(c.m_Lines.Count(), 1u) << k.markup;
    EXPECT_EQ(c.m_Lines.Head()->m_nStartX, (k.centredIn - Advances(L"ab")) / 2) << k.markup;
  }
  // A first child named "div" is a block: its characters appear.
  c.SetXML(L"<Root><div><char>x</char></div><div><char>y</char></div></Root>", 0, 0, 0);
  EXPECT_EQ(Chars(c).size(), 2u);
}

TEST_F(RichMarkup, WhiteSpaceKeptUnquotedValuesAndEmptyChars) {
  Know(L"  a b");
  c.SetXML(L"<Root><div Algin = Right   Color=ff00ff00><char>  a  </char><char></char><char/></div></Root>", 0, 0, 0);
  EXPECT_EQ(Shown(c), L"  a  ");
  ASSERT_EQ(Chars(c).size(), 5u);
  EXPECT_EQ(Chars(c)[2]->m_dwColorNormal, 0xff00ff00u);
  EXPECT_EQ(c.m_Lines.Head()->m_dwAlign, 1u);
  // CDATA is text; a tab-indented document keeps only the characters' own text.
  c.SetXML(L"<Root>\n\t<div>\n\t\t<char><![CDATA[<b>]]></char>\n\t</div>\n</Root>", 0, 0, 0);
  Know(L"<b>");
  EXPECT_EQ(Shown(c), L"<b>");
}

TEST_F(RichMarkup, BlockValuesReachEveryCharThatSetsNoneOfItsOwn) {
  c.SetXML(L"<Root><div FoucsColor = ff112233 DownColor = ff445566 UnderLine = ff778899 Stroke = ff000001 "
           L"Color = ff0000ff><char>a</char><char Color = ffff0000 UnderLine = ff00ff00>b</char></div></Root>",
           0, 0, 0);
  auto chars = Chars(c);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0]->m_dwColorNormal, 0xff0000ffu);
  EXPECT_EQ(chars[0]->m_dwColorFocus, 0xff112233u);
  EXPECT_EQ(chars[0]->m_dwColorDown, 0xff445566u);
  EXPECT_TRUE(chars[0]->m_vStyle[0]);
  EXPECT_EQ(chars[0]->m_dwUnderLineColor, 0xff778899u);
  EXPECT_TRUE(chars[0]->m_vStyle[2]);
  EXPECT_EQ(chars[0]->m_dwStrokeColor, 0xff000001u);
  EXPECT_EQ(chars[1]->m_dwColorNormal, 0xffff0000u);
  EXPECT_EQ(chars[1]->m_dwColorFocus, 0xff112233u);
  EXPECT_EQ(chars[1]->m_dwUnderLineColor, 0xff00ff00u);
  // A block without colours starts every colour from the default colour.
  c.SetDefault("arial", 12, 0xff123456u, 400);
  c.SetXML(L"<Root><div><char>a</char></div></Root>", 0, 0, 0);
  EXPECT_EQ(Chars(c)[0]->m_dwColorFocus, 0xff123456u);
  EXPECT_EQ(Chars(c)[0]->m_dwStrokeColor, 0xff123456u);
  EXPECT_FALSE(Chars(c)[0]->m_vStyle[2]);
}

// Runs of "char" elements whose font or size changes and changes back, in one block and
// across blocks: every character is the glyph of its own element's face.
TEST_F(RichMarkup, EachCharElementTakesTheFaceOfItsOwnFontAndSize) {
  c.SetXML(L"<Root><div><char>a</char><char>b</char><char Size = 20>c</char><char Size = 20>d</char>"
           L"<char>e</char><char Font = simsun>f</char><char>g</char></div>"
           L"<div Size = 16><char>h</char><char Size = 12>i</char></div><div><char>j</char></div></Root>",
           0, 0, 0);
  struct Expected {
    wchar_t code;
    const char* font;
    int size;
  } expected[] = {{L'a', "arial", 12}, {L'b', "arial", 12},  {L'c', "arial", 20}, {L'd', "arial", 20},
                  {L'e', "arial", 12}, {L'f', "simsun", 12}, {L'g', "arial", 12}, {L'h', "arial", 16},
                  {L'i', "arial", 12}, {L'j', "arial", 12}};
  const auto chars = Chars(c);
  ASSERT_EQ(chars.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < chars.size(); ++i) {
    CRXGraphics_Font_Char* glyph = GlyphOf(expected[i].code, expected[i].font, expected[i].size);
    ASSERT_NE(glyph, nullptr) << i;
    EXPECT_EQ(chars[i]->m_pChar, glyph) << static_cast<char>(expected[i].code);
  }
}

TEST_F(RichMarkup, LinksNeedCanClickAndTakeTheClickBase) {
  const wchar_t* markup =
      L"<Root><div><char ClickID = 5 Data = x FoucsColor = ff00ff00 UnderLine = ff0000ff>a</char>"
      L"<char ClickID = 0 Data = y>b</char></div></Root>";
  c.SetXML(markup, 0, 0, 1000);
  auto chars = Chars(c);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0]->m_dwClickID, 1005u);
  EXPECT_EQ(chars[0]->m_strData, L"x");
  EXPECT_EQ(chars[1]->m_dwClickID, 0u);
  c.SetCanClick(0);
  c.SetXML(markup, 0, 0, 1000);
  for (CRXGUI_Cooking_Char* ch : Chars(c)) {
    EXPECT_EQ(ch->m_dwClickID, 0u);
    EXPECT_TRUE(ch->m_strData.empty());
    EXPECT_FALSE(ch->m_vStyle[0]);
    EXPECT_EQ(ch->m_dwColorFocus, 0xFFFFFFFFu);
  }
}

TEST_F(RichMarkup, AlignmentCarriesToTheNextBlockAndAppendStartsLeft) {
  c.SetXML(L"<Root><div Algin = Right><char>a</char></div><div><char>b</char></div>"
           L"<div Algin = Middle><char>c</char></div></Root>",
           0, 0, 0);
  auto lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]->m_dwAlign, 1u);
  EXPECT_EQ(lines[2]->m_dwAlign, 1u);  // an unknown value keeps the alignment
  c.SetXML(L"<Root><div><char>d</char></div></Root>", 1, 0, 0);
  EXPECT_EQ(Lines(c).back()->m_dwAlign, 0u);
  EXPECT_EQ(c.m_Lines.Count(), 4u);
}

TEST_F(RichMarkup, PartialDocumentsLayOutWhatWasRead) {
  Know(L"abcd");
  c.SetXML(L"<Root><div Algin = Left><char>ab</char></Root>", 0, 0, 0);
  EXPECT_EQ(Shown(c), L"ab");
  c.SetXML(L"<Root><div><char>cd</char></div><div><char>", 0, 0, 0);
  EXPECT_EQ(Shown(c), L"cd");
  // Nothing at all, or no element: empty markup keeps the content; no root lays out nothing.
  c.SetXML(L"", 0, 0, 0);
  EXPECT_EQ(Shown(c), L"cd");
  c.SetXML(L"just text", 0, 0, 0);
  EXPECT_EQ(c.m_Lines.Count(), 0u);
}

TEST_F(RichMarkup, WrapsPerElementAndEqualWidthStillFits) {
  const int a = GlyphOf(L'a')->m_Advance;
  c.SetDefault("arial", 12, 0xFFFFFFFFu, static_cast<DWORD>(3 * a));
  c.SetXML(L"<Root><div><char>aaaaaaa</char></div></Root>", 0, 0, 0);
  auto lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->m_vElement.Size(), 3u);
  EXPECT_EQ(lines[2]->m_vElement.Size(), 2u);  // one character and the block's line end
  // An element wider than the width stands alone on its line.
  c.SetDefault("arial", 12, 0xFFFFFFFFu, 1);
  c.SetXML(L"<Root><div><char>aa</char></div></Root>", 0, 0, 0);
  EXPECT_EQ(c.m_Lines.Count(), 2u);
}

TEST_F(RichMarkup, BreaksMakeSpacerLinesAndANegativeGapNeverUnderflows) {
  c.SetXML(L"<Root><div><char>a</char><br Gap = -4/><char>b</char><br/></div></Root>", 0, 0, 0);
  auto lines = Lines(c);
  ASSERT_EQ(lines.size(), 5u);
  const int h = static_cast<int>(GlyphOf(L'a')->m_Height) - 4 > GlyphOf(L'a')->m_Top ? -1 : 14;
  (void)h;
  EXPECT_EQ(lines[1]->SignedHeight(), -4);
  EXPECT_EQ(lines[3]->SignedHeight(), 0);
  const long long sum = lines[0]->SignedHeight() - 4 + lines[2]->SignedHeight() + lines[4]->SignedHeight();
  EXPECT_EQ(static_cast<long long>(c.m_dwHeight), sum);
  EXPECT_EQ(static_cast<long long>(c.GetXMLHeight()), sum);

  // Only a negative gap: the total stays 0 instead of wrapping to 2^32 - 4, and the view is
  // not turned inside out.
  c.SetXML(L"<Root><div><br Gap = -40/></div></Root>", 0, 1, 0);
  EXPECT_EQ(c.m_dwHeight, 0u);
  EXPECT_GE(c.m_rcView.bottom, c.m_rcView.top);
  c.SetXML(L"<Root><div><br Gap = -2147483648/><char>a</char></div></Root>", 0, 1, 0);
  EXPECT_EQ(c.m_dwHeight, 0u);
}

TEST_F(RichMarkup, LineLimitTrimsAThirdAndALimitOfZeroKeepsNoLine) {
  c.m_dwMaxLines = 100;
  std::wstring block = L"<Root>";
  for (int i = 0; i < 101; ++i) block += L"<div><char>a</char></div>";
  block += L"</Root>";
  c.SetXML(block.c_str(), 0, 0, 0);
  EXPECT_EQ(c.m_Lines.Count(), 68u);  // 101 > 100: 33 of them go
  c.Release();
  std::wstring two = L"<Root>";
  for (int i = 0; i < 100; ++i) two += L"<div><char>a</char></div>";
  two += L"</Root>";
  c.SetXML(two.c_str(), 0, 0, 0);
  EXPECT_EQ(c.m_Lines.Count(), 100u);
  c.SetXML(L"<Root><div><char>a</char></div><div><char>b</char></div></Root>", 1, 0, 0);
  EXPECT_EQ(c.m_Lines.Count(), 68u);  // 102 lines: the 34 oldest go
  const DWORD one = c.m_Lines.Head()->m_dwHeight;
  EXPECT_EQ(c.m_dwHeight, one * 68u);

  c.m_dwMaxLines = 0;
  for (const wchar_t* m : {L"<Root><div><char>a</char></div></Root>", L"<Root><div><char>a</char></div><div/></Root>"}) {
    c.SetXML(m, 0, 0, 0);
    EXPECT_EQ(c.m_Lines.Count(), 0u) << m;
    EXPECT_EQ(c.m_dwHeight, 0u);
  }
}

TEST_F(RichMarkup, ChineseAndCharactersOutsideTheCodePageSurvive) {
  // U+4E2D U+6587 (in CP936), U+0E01 (Thai) and U+00DF: the last two are not in CP936.
  const std::wstring text = L"\x4e2d\x6587 \x0e01\x00df";
  Know(text, "simsun", 12);
  c.SetDefault("simsun", 12, 0xFFFFFFFFu, 400);
  c.SetXML((L"<Root><div><char>" + text + L"</char></div></Root>").c_str(), 0, 0, 0);
  EXPECT_EQ(Shown(c), text);
  // Link data keeps them too.
  c.SetXML((L"<Root><div><char ClickID = 1 Data = \"" + text + L"\">x</char></div></Root>").c_str(), 0, 0, 0);
  ASSERT_EQ(Chars(c).size(), 1u);
  EXPECT_EQ(Chars(c)[0]->m_strData, text);
  // Scripts hand in CP936 bytes: U+4E2D is D6 D0.
  c.SetXML("<Root><div><char>\xd6\xd0</char></div></Root>", 0, 0, 0);
  EXPECT_EQ(Shown(c), L"\x4e2d");
}

TEST_F(RichMarkup, PlainTextStaysText) {
  const std::wstring texts[] = {L"<char>x</char>", L"a]]>b", L"]]>]]>", L"&amp; </div></Root>", L"  ", L""};
  for (const std::wstring& t : texts) {
    Know(t);
    c.SetPlainText(t, 2, 0);
    EXPECT_EQ(Shown(c), t) << std::string(t.begin(), t.end());
    EXPECT_EQ(Count(c, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u);
    EXPECT_EQ(c.m_Lines.Count(), 1u);
  }
  c.SetPlainText(L"<control Type = button Path = x.tga/>", 0, 0);
  EXPECT_EQ(Count(c, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u);
  // A button caption set as plain text shows the name, markup and all.
  CRXGUI_Button b;
  b.Create(nullptr, 1, 0);
  RECT area = {0, 0, 399, 39};
  b.SetSub(&area, 1);
  b.SetPlainText(L"<b>]]>name", 0, 0xFFFFFFFFu, "arial", 12, 0);
  Know(L"<b>]]>name");
  EXPECT_EQ(Shown(b.m_Text), L"<b>]]>name");
  EXPECT_EQ(b.m_strText, L"<b>]]>name");
}

TEST_F(RichMarkup, ReceivedMarkupKeepsTextBreaksAndOwnLinksOnly) {
  // What a sender's chat input writes: text in CDATA, an item link, a position link.
  const std::wstring fragment =
      L"<![CDATA[hi ]]></char><char Color = ffff0000 FoucsColor = ff00ff00 DownColor = ff0000ff ClickID = 42 "
      L"Data = 42 Stroke = ff221f0d>[sword]</char><char><![CDATA[ at ]]></char>"
      L"<char Color = ff03e0cd UnderLine = ff03e0cd ClickID = 3 Data = Mapx1xPosx20x30>(1, 2)</char><char>"
      L"<![CDATA[!]]>";
  const std::wstring hostile =
      L"evil</char><control Type = button ID = 5 Path = \"gui/x.tga\" Left = 0 Right = 9 Top = 0 Bottom = 9/>"
      L"<control Type = smiles Path = \"/dev/zero\" DestWidth = 9 DestHeight = 9/>"
      L"<char Font = \"/etc/passwd\" Size = 900 Color = ff00ff00 ClickID = 7 Data = \"gm kick all\">y</char>"
      L"<br Gap = -500/><img src=x/><char Shadow = 255 BaseLineOffsetY = -90>z";
  for (const std::wstring& in : {fragment, hostile}) {
    const std::wstring safe = CRXGUI_Cooking::FilterReceived(in);
    c.SetXML((L"<Root><div><char>" + safe + L"</char></div></Root>").c_str(), 0, 0, 0);
    EXPECT_EQ(Count(c, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u);
    EXPECT_EQ(safe.find(L"Font"), std::wstring::npos);
    EXPECT_EQ(safe.find(L"Path"), std::wstring::npos);
    EXPECT_EQ(safe.find(L"Size"), std::wstring::npos);
    EXPECT_EQ(safe.find(L"control"), std::wstring::npos);
    EXPECT_EQ(safe.find(L"BaseLineOffsetY"), std::wstring::npos);
  }
  {
    const std::wstring safe = CRXGUI_Cooking::FilterReceived(fragment);
    c.SetXML((L"<Root><div><char>" + safe + L"</char></div></Root>").c_str(), 0, 0, 0);
    Know(L"hi [sword] at (1, 2)!");
    EXPECT_EQ(Shown(c), L"hi [sword] at (1, 2)!");
    auto chars = Chars(c);
    EXPECT_EQ(chars[3]->m_dwClickID, 42u);
    EXPECT_EQ(chars[3]->m_strData, L"42");
    EXPECT_EQ(chars[3]->m_dwColorNormal, 0xffff0000u);
    EXPECT_EQ(chars[3]->m_dwColorFocus, 0xff00ff00u);
    EXPECT_TRUE(chars[3]->m_vStyle[2]);
    EXPECT_EQ(chars[3]->m_dwStrokeColor, 0xff221f0du);
    const size_t pos = std::wstring(L"hi [sword] at ").size();
    EXPECT_EQ(chars[pos]->m_strData, L"Mapx1xPosx20x30");
    EXPECT_TRUE(chars[pos]->m_vStyle[0]);
  }
  {
    const std::wstring safe = CRXGUI_Cooking::FilterReceived(hostile);
    c.SetXML((L"<Root><div><char>" + safe + L"</char></div></Root>").c_str(), 0, 0, 0);
    Know(L"evilyz");
    EXPECT_EQ(Shown(c), L"evilyz");
    for (CRXGUI_Cooking_Char* ch : Chars(c)) EXPECT_EQ(ch->m_dwClickID, 0u);  // chosen data: no link
    for (CRXGUI_Cooking_Line* l : Lines(c)) EXPECT_GE(l->SignedHeight(), 0);
  }
  // A whole received document keeps its blocks and their safe attributes.
  const std::wstring doc = CRXGUI_Cooking::FilterReceivedXML(
      L"<Root><Default Font = x.ttf Width = 9999><div Algin = Center Font = y Color = ff00ff00><char>ab</char>"
      L"<control Type = image Path = a.tga DestWidth = 5 DestHeight = 5/></div></Default></Root>");
  EXPECT_EQ(doc.find(L"Font"), std::wstring::npos);
  c.SetXML(doc.c_str(), 0, 0, 0);
  EXPECT_EQ(Chars(c).size(), 2u);
  EXPECT_EQ(c.m_Lines.Head()->m_dwAlign, 2u);
  EXPECT_EQ(Chars(c)[0]->m_dwColorNormal, 0xff00ff00u);
  EXPECT_EQ(Count(c, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u);
}

TEST_F(RichMarkup, NumbersReadLikeTheCLibrary) {
  EXPECT_EQ(RXGUI_Markup::ReadInt("  -12abc"), -12);
  EXPECT_EQ(RXGUI_Markup::ReadInt("x1"), 0);
  EXPECT_EQ(RXGUI_Markup::ReadInt("99999999999999"), 2147483647);
  EXPECT_EQ(RXGUI_Markup::ReadInt("-99999999999999"), -2147483647 - 1);
  DWORD v = 7;
  EXPECT_EQ(RXGUI_Markup::ReadHex("zz", &v), 0);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(RXGUI_Markup::ReadHex(" 0xff00ff00", &v), 1);
  EXPECT_EQ(v, 0xff00ff00u);
  EXPECT_EQ(RXGUI_Markup::ReadHex("FFffFFff1", &v), 1);
  EXPECT_EQ(v, 0xFFFFFFFFu);
  EXPECT_EQ(RXGUI_Markup::Prefix("Def", "Default"), 1);
  EXPECT_EQ(RXGUI_Markup::Prefix("DefaultX", "Default"), 0);
  EXPECT_EQ(RXGUI_Markup::Prefix("", "Default"), 0);
  // The script form of SetDefault reads the width as hexadecimal: "64" is 100 pixels.
  c.SetDefault("arial", 12, "ff00ff00", "64");
  EXPECT_EQ(c.m_dwWidth, 100u);
  EXPECT_EQ(c.m_dwColor, 0xff00ff00u);
}

TEST_F(RichMarkup, ControlElementsByTypeName) {
  struct Case {
    const wchar_t* type;
    DWORD control;  // control type code, or 99 for none
  } cases[] = {{L"image", 6}, {L"imag", 6}, {L"imagelist", 7}, {L"butt", 1}, {L"dbutton", 2}, {L"check", 3},
               {L"radio", 4}, {L"slotradio", 5}, {L"smiles", 8}, {L"xyz", 99}, {L"", 99}};
  for (const Case& k : cases) {
    c.SetXML((std::wstring(L"<Root><div><char>a</char><control Type = ") + k.type +
              L" ID = 9 DestWidth = 20 DestHeight = 10 Right = 19 Bottom = 9/></div></Root>")
                 .c_str(),
             0, 0, 0);
    CRXGUI_Control* control = c.Query(9);
    if (k.control == 99) {
      EXPECT_EQ(control, nullptr) << std::string(k.type, k.type + wcslen(k.type));
      continue;
    }
    ASSERT_NE(control, nullptr) << std::string(k.type, k.type + wcslen(k.type));
    EXPECT_EQ(control->m_dwType, k.control);
    EXPECT_TRUE(control->m_bShow);
  }
  // An image without Font gets no caption; Size and TexColor have their defaults.
  c.SetXML(L"<Root><div><control Type = image ID = 3 Text = hi DestWidth = 8 DestHeight = 8/></div></Root>", 0, 0, 0);
  auto* image = static_cast<CRXGUI_Image*>(c.Query(3));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->m_strText.empty());
  c.SetXML(L"<Root><div><control Type = button ID = 4 Text = hi Font = arial Right = 39 Bottom = 15/></div></Root>",
           0, 0, 0);
  auto* button = static_cast<CRXGUI_Button*>(c.Query(4));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_strText, L"hi");
  ASSERT_FALSE(Chars(button->m_Text).empty());
  EXPECT_EQ(Chars(button->m_Text)[0]->m_pChar, GlyphOf(L'h', "arial", 14));
  EXPECT_EQ(Chars(button->m_Text)[0]->m_dwColorNormal, 0xFFFFFFFFu);
}

TEST_F(RichMarkup, CopiesTakeSettingsButNeverTheLines) {
  c.m_dwMaxLines = 9;
  c.SetBKColor(0x80102030u);
  c.SetXML(L"<Root><div><char>ab</char><control Type = image ID = 3 DestWidth = 4 DestHeight = 4/></div></Root>", 0,
           1, 0);
  CRXGUI_Cooking copy(c);
  EXPECT_EQ(copy.m_Lines.Count(), 0u);
  EXPECT_EQ(copy.m_dwHeight, 0u);
  EXPECT_EQ(copy.m_dwMaxLines, 9u);
  EXPECT_EQ(copy.m_dwBKColor, 0x80102030u);
  EXPECT_EQ(copy.m_nSize, 12);
  CRXGUI_Cooking other;
  other.Create(1, 0);
  other.SetDefault("arial", 12, 0xFFFFFFFFu, 100);
  other.SetXML(L"<Root><div><char>x</char></div></Root>", 0, 0, 0);
  other = c;  // frees its own lines, takes none of c's
  EXPECT_EQ(other.m_Lines.Count(), 0u);
  EXPECT_EQ(c.m_Lines.Count(), 1u);
  EXPECT_NE(c.Query(3), nullptr);
  // Buttons and images hold a caption each; their copies are independent too.
  CRXGUI_Button b;
  b.Create(nullptr, 1, 0);
  b.SetText(L"OK", 2, 0xFFFFFFFFu, "arial", 12, 40);
  CRXGUI_Button b2(b);
  EXPECT_EQ(b2.m_strText, L"OK");
  EXPECT_EQ(b2.m_Text.m_Lines.Count(), 0u);
}

TEST_F(RichMarkup, DrawingColoursFollowTheLinkState) {
  c.SetWnd(env.Wnd());
  c.SetXML(L"<Root><div Stroke = ff000000><char Color = ff0000ff FoucsColor = ff00ff00 DownColor = ffff0000 "
           L"UnderLine = ff00ff00 ClickID = 5 Data = d>ab</char><char Color = ff123456>c</char></div></Root>",
           0, 1, 0);
  CRXGraphics_SpriteMgr& sprites = CRXGraphics_SpriteMgr::getSingleton();
  sprites.Process();
  auto colours = [&]() {
    std::vector<DWORD> v;
    for (DWORD b = 0; b < sprites.m_Sprites.Size(); ++b) {
      const auto& batch = sprites.m_Sprites.Data()[b];
      for (DWORD k = 0; k + 3 < batch.m_Vertices.Size(); k += 4) v.push_back(batch.m_Vertices.Data()[k].colour);
    }
    sprites.Process();
    return v;
  };
  // Each character: stroke, then glyph; the underlined ones an outline after them.
  c.Draw(0.0, 0, nullptr);
  std::vector<DWORD> normal = colours();
  EXPECT_EQ(std::count(normal.begin(), normal.end(), 0xff0000ffu), 2);
  EXPECT_EQ(std::count(normal.begin(), normal.end(), 0xff000000u), 3);
  EXPECT_EQ(std::count(normal.begin(), normal.end(), 0xff123456u), 1);
  c.m_eState = CRXGUI_Cooking::STATE_FOCUS;
  c.m_dwLinkID = 5;
  c.Draw(0.0, 0, nullptr);
  std::vector<DWORD> focus = colours();
  EXPECT_EQ(std::count(focus.begin(), focus.end(), 0xff0000ffu), 0);
  EXPECT_GE(std::count(focus.begin(), focus.end(), 0xff00ff00u), 2);
  c.m_eState = CRXGUI_Cooking::STATE_DOWN;
  c.Draw(0.0, 0, nullptr);
  std::vector<DWORD> down = colours();
  EXPECT_EQ(std::count(down.begin(), down.end(), 0xffff0000u), 2);
  // Hidden, nothing.
  c.Show(0);
  c.Draw(0.0, 0, nullptr);
  EXPECT_TRUE(colours().empty());
}

TEST_F(RichMarkup, DeeplyNestedMarkupIsCutNotFollowed) {
  // A received text of 200,000 nested elements would take the reader as many call levels.
  std::wstring deep = L"<Root><div><char>ok</char>";
  for (int i = 0; i < 200000; ++i) deep += L"<a>";
  deep += L"</div></Root>";
  Know(L"ok");
  c.SetXML(deep.c_str(), 0, 1, 0);
  EXPECT_EQ(Shown(c), L"ok");
  const std::wstring safe = CRXGUI_Cooking::FilterReceived(deep);
  EXPECT_EQ(safe.find(L"<a"), std::wstring::npos);
  // Ordinary nesting, quoted values holding markup characters and CDATA are not cut.
  c.SetXML(L"<Root><Default Width = 300><div><char Data = \"a>b<c\" ClickID = 1><![CDATA[<<<<]]></char>"
           L"<!-- <x><y><z> --></div></Default></Root>",
           0, 0, 0);
  Know(L"<");
  EXPECT_EQ(Shown(c), L"<<<<");
}

TEST_F(RichMarkup, HiddenNestingIsCutWhereTheReaderSeesIt) {
  // An unknown node ends at its first '>', whatever quotes it holds: the elements after it
  // nest, though a reader of tags and quotes would take them for a quoted value.
  Know(L"hi");
  for (int levels : {100000, 10900}) {
    std::wstring hidden = L"hi<!x \"";
    for (int i = 0; i < levels; ++i) hidden += L"<a>";
    hidden += L"\">";
    const std::wstring safe = CRXGUI_Cooking::FilterReceived(hidden);
    EXPECT_EQ(safe.find(L"<a"), std::wstring::npos);
    c.SetXML((L"<Root><div><char>" + safe + L"</char></div></Root>").c_str(), 0, 0, 0);
    // Too large for a received message, or cut at the depth limit with its text kept.
    EXPECT_EQ(Shown(c), levels == 100000 ? L"" : L"hi");
    c.SetXML((L"<Root><div><char>" + hidden + L"</char></div></Root>").c_str(), 0, 1, 0);
    EXPECT_EQ(Shown(c), L"hi");
    EXPECT_EQ(CRXGUI_Cooking::FilterReceivedXML(L"<Root><div><char>" + hidden + L"</char></div></Root>")
                  .find(L"<a"),
              std::wstring::npos);
  }
}

TEST_F(RichMarkup, ReceivedMarkupKeepsEveryLinkKindPlayersSend) {
  struct Case {
    const wchar_t* data;
    bool kept;
  } cases[] = {
      {L"42", true},
      {L"Mapx1xPosx20x30", true},
      {L"MingGex5x1200", true},
      {L"FengLingx7x1x30x2x45", true},
      {L"FengLingx7", true},
      {L"FengLingx7x1x30x2x45x3x60x4x75", true},
      {L"MingGex5", false},
      {L"MingGex5x1200x3", false},
      {L"MingGexx1200", false},
      {L"MingGex5x12a", false},
      {L"FengLingx", false},
      {L"FengLingx7xax1", false},
      {L"FengLingx7x1x30x2x45x3x60x4x75x9", false},
      {L"FengLingx7x1x30x", false},
      {L"FengLing", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.data);
    const std::wstring fragment =
        std::wstring(L"</char><char ClickID = 7 Data = ") + k.data + L">[link]</char><char>";
    const std::wstring safe = CRXGUI_Cooking::FilterReceived(fragment);
    c.SetXML((L"<Root><div><char>" + safe + L"</char></div></Root>").c_str(), 0, 0, 0);
    auto chars = Chars(c);
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[0]->m_dwClickID, k.kept ? 7u : 0u);
    EXPECT_EQ(chars[0]->m_strData, k.kept ? std::wstring(k.data) : std::wstring());
  }
}

TEST_F(RichMarkup, HugeCharSizesAreMadeAtTheLargestSizeAGlyphPageHolds) {
  // A glyph page could keep no glyph of these sizes, yet rendering one took seconds and
  // hundreds of MiB, and each size made a face of its own.
  const DWORD largest = CRXGraphics_FontMgr::msc_dwMaxPixelSize;
  CRXGraphics_Font_Char* w = GlyphOf(L'W', "arial", static_cast<int>(largest));
  ASSERT_NE(w, nullptr);
  for (int size : {12000, 30000, 2147483647}) {
    SCOPED_TRACE(size);
    c.SetXML((L"<Root><div><char Size = " + std::to_wstring(size) + L">W</char></div></Root>").c_str(), 0, 0, 0);
    const auto chars = Chars(c);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0]->m_pChar, w);
  }
  for (const auto& face : env.m_pFonts->m_Faces) EXPECT_LE(face.first.second, largest);
}

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\x%x", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

// Everything the layout leaves, compared element by element.
void ExpectSameLayout(CRXGUI_Cooking& a, CRXGUI_Cooking& b) {
  EXPECT_EQ(a.m_dwHeight, b.m_dwHeight);
  EXPECT_EQ(a.m_rcView.right, b.m_rcView.right);
  EXPECT_EQ(a.m_rcView.bottom, b.m_rcView.bottom);
  const auto la = Lines(a), lb = Lines(b);
  ASSERT_EQ(la.size(), lb.size());
  for (size_t i = 0; i < la.size(); ++i) {
    const CRXGUI_Cooking_Line& x = *la[i];
    const CRXGUI_Cooking_Line& y = *lb[i];
    EXPECT_EQ(x.m_dwAlign, y.m_dwAlign);
    EXPECT_EQ(x.m_nStartX, y.m_nStartX);
    EXPECT_EQ(x.m_dwHeight, y.m_dwHeight);
    EXPECT_EQ(x.m_dwBaseLine, y.m_dwBaseLine);
    EXPECT_EQ(x.m_nBaseLineOffsetY, y.m_nBaseLineOffsetY);
    ASSERT_EQ(x.m_vElement.Size(), y.m_vElement.Size());
    for (DWORD k = 0; k < x.m_vElement.Size(); ++k) {
      const CRXGUI_Cooking_Element* ex = x.m_vElement.Data()[k];
      const CRXGUI_Cooking_Element* ey = y.m_vElement.Data()[k];
      ASSERT_EQ(ex->m_dwType, ey->m_dwType);
      if (ex->m_dwType == CRXGUI_Cooking_Element::TYPE_LINEEND) {
        EXPECT_EQ(static_cast<const CRXGUI_Cooking_LineEnd*>(ex)->m_nGap, static_cast<const CRXGUI_Cooking_LineEnd*>(ey)->m_nGap);
        continue;
      }
      if (ex->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
      const auto& cx = *static_cast<const CRXGUI_Cooking_Char*>(ex);
      const auto& cy = *static_cast<const CRXGUI_Cooking_Char*>(ey);
      EXPECT_EQ(cx.m_pChar, cy.m_pChar);
      EXPECT_EQ(cx.m_dwLineHeight, cy.m_dwLineHeight);
      EXPECT_EQ(cx.m_dwColorNormal, cy.m_dwColorNormal);
      EXPECT_EQ(cx.m_dwColorFocus, cy.m_dwColorFocus);
      EXPECT_EQ(cx.m_dwColorDown, cy.m_dwColorDown);
      EXPECT_EQ(cx.m_dwClickID, cy.m_dwClickID);
      EXPECT_EQ(cx.m_strData, cy.m_strData);
      for (int s = 0; s < 3; ++s) EXPECT_EQ(cx.m_vStyle[s], cy.m_vStyle[s]);
      EXPECT_EQ(cx.m_dwUnderLineColor, cy.m_dwUnderLineColor);
      EXPECT_EQ(cx.m_byShadow, cy.m_byShadow);
      EXPECT_EQ(cx.m_dwStrokeColor, cy.m_dwStrokeColor);
    }
  }
}

// Lays the markup out the wide way and through TinyXML's document, replacing and then
// appending with a click base, and compares the two.
void ExpectLaidOutAsTheDocument(const std::wstring& markup) {
  SCOPED_TRACE(Narrow(markup));
  CRXGUI_Cooking a, b;
  Ready(a);
  Ready(b);
  a.SetCanClick(1);
  b.SetCanClick(1);
  for (int append = 0; append < 2; ++append) {
    a.SetXML(markup.c_str(), append, 0, append * 40);
    TiXmlDocument doc;
    RXGUI_Markup::Parse(doc, markup.c_str());
    if (!append) b.Release();
    b.SetXML(&doc, 0, append * 40);
    ExpectSameLayout(a, b);
  }
}

}  // namespace

TEST_F(RichMarkup, FlatReadingLaysOutAsTheDocumentOrLeavesTheMarkupToIt) {
  struct Case {
    const wchar_t* markup;
    bool flat;  // read without a document
  } cases[] = {
      // The client's own lines: a chat system line, a rolling line, a name link, a friend line.
      {L"<Root><div Algin = Left Stroke = ff221f0d Color = ffff8040><char>[提示]</char><char>怪物出现在村口，请小心！</char></div></Root>", true},
      {L"<Root><div Algin = Center><char Stroke = ff2f2f2f><![CDATA[a]]]]><![CDATA[>b]]></char></div></Root>", true},
      {L"<Root><div Algin = Left Stroke = ff221f0d><char>[附近]</char>\t\t\t\t<char FoucsColor = ff00ff00 DownColor = ff0000ff "
       L"UnderLine = ffff0000 Color = ffffffff ClickID = 1 Data = \"x名字\"><![CDATA[名字]]></char>\t\t\t\t<char>：</char></div></Root>", true},
      {L"<Root><div Algin = Left Stroke = ff221f0d><char>a</char><br Gap = 0/><char>b</char></div></Root>", true},
      // Defaults, breaks, quoted and empty values, styles, any block name.
      {L"<Root><Default Font = arial Size = 14 Color = ff00ff00 Width = 40><div Algin = Right><char>abcdef</char><br Gap = 3 />"
       L"<char Color = \"ff0000ff\" Size='16'>cd</char></div><p Algin = Bogus><char>gh</char></p></Default></Root>", true},
      {L"<Root><Def W = 100><div Algin = Center Color = ><char Size=>ab</char></div></Def></Root>", true},
      {L"<Root><div Shadow = 128 BaseLineOffsetY = -3><char Stroke = ff000000 UnderLine = 1>ab</char></div><div "
       L"Shadow = 999><char BaseLineOffsetY = 50>c</char></div></Root>", true},
      {L"<Root><div Color='ff00ff00'><char Data=\"a b/c>d\" ClickID=2>x</char><char ClickID = 0 Data = y>z</char></div></Root>", true},
      // White space, texts beside elements, an element as a char's first child, names without case.
      {L"\n <Root>\n\t<div>\n\t\t<char>  a  </char>\t<char></char><char/><char> </char><char><![CDATA[]]></char>\n\t</div>\n</Root>\n ", true},
      {L"<Root>t<div>u<span a=1><i>v</i></span><char><b/>x</char><char>a<![CDATA[b]]></char><CHAR>c</CHAR><Br Gap = -4/></div></Root>", true},
      {L"<Root ><div ><char >a</char ></div\t></Root\n>", true},
      {L"<_R.o-o:t><div a=\"1\"b='2'><char>\x00e9\x07ff\x0800\xe000\xfffd\x00a0</char></div></_R.o-o:t>", true},
      // Everything else is the document's.
      {L"<Root><div><char>a&amp;b&#x41;</char></div></Root>", false},
      {L"<Root><!-- c --><div><char>a</char></div></Root>", false},
      {L"<?xml version=\"1.0\"?><Root><div><char>a</char></div></Root>", false},
      {L"<Root><div><!DOCTYPE x><char>a</char></div></Root>", false},
      {L"<Root><div Algin = Left><char>ab</char></Root>", false},
      {L"<Root><div><char>cd</char></div><div><char>", false},
      {L"<Root><div Color = 1 Color = 2><char>a</char></div></Root>", false},
      {L"<Root><div><char>a</char></div></Root>tail", false},
      {L"<Root/><Root><div><char>a</char></div></Root>", false},
      {L"just text", false},
      {L"<Root><div><char名>a</char名></div></Root>", false},
      {L"<Root><div 名=1><char>a</char></div></Root>", false},
      {L"<Root><div><char>\U0001F600</char></div></Root>", false},
      {L"\xfeff<Root><div><char>a</char></div></Root>", false},
      {L"<Root><div><char>a\xfffe</char></div></Root>", false},
      {L"<Root><div Color = ab\"c><char>a</char></div></Root>", false},
      {L"<Root><div Color ><char>a</char></div></Root>", false},
      {L"<Root><div><char>a</char><1/></div></Root>", false},
      {L"<Root><div><char>a</char>< b/></div></Root>", false},
      {L"<Root><div/ ></Root>", false},
      {L"<Root><div><char>a</chars></div></Root>", false},
      {L"<Root><div><char><![CDATA[a]></char></div></Root>", false},
      {L"<Root><div><control Type = Image Path = \"x.tga\" DestWidth = 4 DestHeight = 4/><char>a</char></div></Root>", false},
  };
  for (const Case& k : cases) {
    RXGUI_Markup::CFlat flat;
    EXPECT_EQ(RXGUI_Markup::ReadFlat(k.markup, flat), k.flat) << Narrow(k.markup);
    ExpectLaidOutAsTheDocument(k.markup);
  }
  // Nesting past the flat reading's depth, and a surrogate.
  std::wstring deep = L"<Root>";
  for (int i = 0; i < 20; ++i) deep += L"<div>";
  deep += L"<char>a</char>";
  for (int i = 0; i < 20; ++i) deep += L"</div>";
  deep += L"</Root>";
  for (const std::wstring& m : {deep, std::wstring(L"<Root><div><char>a\xd800</char></div></Root>")}) {
    RXGUI_Markup::CFlat flat;
    EXPECT_FALSE(RXGUI_Markup::ReadFlat(m.c_str(), flat));
    ExpectLaidOutAsTheDocument(m);
  }
  // Every cut of the client's lines, and each with one character of markup meaning put in
  // at every place: whichever way each is read, it lays out as its document.
  const wchar_t* const bases[] = {cases[0].markup, cases[2].markup, cases[4].markup, cases[9].markup};
  const wchar_t inserts[] = {L'<', L'>', L'/', L'"', L'\'', L'=', L' ', L'\r', L'\n', L'\x7f', L'&', L'!', L'\x00e9', L'a', L']'};
  for (const wchar_t* base : bases) {
    const std::wstring text = base;
    for (size_t at = 1; at < text.size(); ++at) {
      ExpectLaidOutAsTheDocument(text.substr(0, at));
      for (wchar_t c : inserts) ExpectLaidOutAsTheDocument(text.substr(0, at) + c + text.substr(at));
      if (HasFailure()) return;
    }
  }
}
