// Containers and progress bars embedded in rich text by "control" elements: the type
// matched by an initial part of its name, the attributes they are set up from, and the
// container moving its children when the rich text places it.
#include <string>

#include "RXGUI_Container.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "test_rich_fixture.h"

using tzft::Lines;
using tzft::Ready;

namespace {

class RichEmbedded : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_Cooking c;
  void SetUp() override { Ready(c, env.Wnd()); }
  void Set(const std::wstring& controls) {
    c.SetXML((L"<Root><div><char>a</char>" + controls + L"</div></Root>").c_str(), 0, 1, 0);
  }
};

}  // namespace

TEST_F(RichEmbedded, TypesByInitialPart) {
  struct Case {
    const wchar_t* type;
    DWORD control;  // type code, 99 for none
  } cases[] = {{L"container", 16}, {L"cont", 16}, {L"c", 3},          {L"progress", 13}, {L"prog", 13},
               {L"p", 13},         {L"containers", 99}, {L"progression", 99}, {L"Container", 99}};
  for (const Case& k : cases) {
    Set(std::wstring(L"<control Type = ") + k.type + L" ID = 9 DestWidth = 20 DestHeight = 10 Right = 19 Bottom = 9/>");
    CRXGUI_Control* made = c.Query(9);
    const std::string name(k.type, k.type + wcslen(k.type));
    if (k.control == 99) {
      EXPECT_EQ(made, nullptr) << name;
      EXPECT_EQ(tzft::Count(c, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u) << name;
      continue;
    }
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->m_dwType, k.control) << name;
    EXPECT_TRUE(made->m_bShow) << name;
  }
}

TEST_F(RichEmbedded, ContainerTakesItsSizeAndMovesItsChildrenWithTheText) {
  Set(L"<control Type = container ID = 4 DestWidth = 40 DestHeight = 30 OffsetX = 6 Path = x.tga/>");
  auto* box = static_cast<CRXGUI_Container*>(c.Query(4));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Width(), 40u);
  EXPECT_EQ(box->Height(), 30u);
  EXPECT_EQ(box->m_dwWnd, 0u);  // a container has no window of its own
  EXPECT_TRUE(box->m_strTexture.empty());
  ASSERT_EQ(c.m_Lines.Count(), 1u);
  CRXGUI_Cooking_Line* line = Lines(c)[0];
  EXPECT_EQ(line->m_dwHeight, 30u);
  ASSERT_EQ(line->m_vControl.Size(), 1u);
  EXPECT_EQ(line->m_vControl.Data()[0]->m_nOffsetX, 6);
  const int glyph = static_cast<int>(tzft::GlyphOf(L'a')->m_Advance);
  EXPECT_EQ(box->m_nX, glyph + 6);
  EXPECT_EQ(box->m_nY, 0);
  // A child pushed by the client moves with the container when the view changes.
  CRXGUI_ImageColor* child = CRXGUI_ImageColor::NewImageColor();
  child->Create(10, 10, 5, 0);
  child->SetPos(box->m_nX + 3, box->m_nY + 4);
  box->Push(child);
  c.SetClip(0, 10, 200, 30);
  EXPECT_EQ(box->m_nY, -10);
  EXPECT_EQ(child->m_nX, box->m_nX + 3);
  EXPECT_EQ(child->m_nY, -6);
  // The text's clip reached the container, which clipped its child: its top 6 rows are
  // above the view.
  EXPECT_EQ(box->m_rcClip.top, 10);
  EXPECT_TRUE(child->m_bShow);
  EXPECT_EQ(child->m_rcClip.top, 6);
  EXPECT_EQ(child->m_rcClip.bottom, 4);
  // The text's release deletes the container and its child.
  c.Release();
  EXPECT_EQ(c.Query(4), nullptr);
}

TEST_F(RichEmbedded, ProgressBarTakesBothCellsWindowAndAlpha) {
  Set(L"<control Type = progress ID = 5 Path = \"gui/bar.tga\" Left = 0 Top = 0 Right = 99 Bottom = 9 Left_2 = 0 "
      L"Top_2 = 10 Right_2 = 99 Bottom_2 = 19 Alpha = 100/>"
      L"<control Type = prog ID = 6 Path = \"gui/bar.tga\" Right = 49 Bottom = 7 Right_2 = 49 Bottom_2 = 7/>"
      L"<control Type = prog ID = 7 Right = 9 Bottom = 9 Alpha = 255/>");
  auto* bar = static_cast<CRXGUI_Progress*>(c.Query(5));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_strTexture, "gui/bar.tga");
  EXPECT_EQ(bar->m_dwWnd, env.Wnd());
  ASSERT_EQ(bar->m_vSub.Size(), 2u);
  EXPECT_EQ(bar->Sub(0)->bottom, 9);
  EXPECT_EQ(bar->Sub(1)->top, 10);
  EXPECT_EQ(bar->Sub(1)->bottom, 19);
  EXPECT_EQ(bar->Width(), 100u);
  EXPECT_EQ(bar->Height(), 10u);
  EXPECT_EQ(bar->m_byAlpha, 100);
  EXPECT_EQ(bar->m_dwRange, 100u);
  // Without Alpha, or with 255, the alpha stays as created.
  EXPECT_EQ(c.Query(6)->m_byAlpha, 255);
  EXPECT_EQ(c.Query(6)->Width(), 50u);
  EXPECT_EQ(c.Query(7)->m_byAlpha, 255);
  // Both on the text's one line, after the character.
  ASSERT_EQ(c.m_Lines.Count(), 1u);
  EXPECT_EQ(Lines(c)[0]->m_vControl.Size(), 3u);
  EXPECT_EQ(Lines(c)[0]->m_dwHeight, 14u);  // the character's line is higher than any bar
}

TEST_F(RichEmbedded, ExtremeSizesAndOffsetsLayOutAndDrawWithoutOverflow) {
  // Values at the ends of the int range, as markup from outside can give them.
  const wchar_t* const controls[] = {
      L"<control Type = progress ID = 8 Left_2 = 2147483647 Right_2 = -2147483648/>",
      L"<control Type = progress ID = 8 Left = -2147483648 Right = 2147483647 Top = 2147483647 Bottom = "
      L"-2147483648 Left_2 = -2147483648 Right_2 = 2147483647/>",
      L"<control Type = image ID = 8 Left = 0 Right = 2147483647/>",
      L"<control Type = image ID = 8 Left = -2147483648 Right = 2147483647 Top = -2147483648 Bottom = 2147483647/>",
      L"<control Type = container ID = 8 DestWidth = 1 DestHeight = 1 OffsetX = 2147483647/>",
      L"<control Type = container ID = 8 DestWidth = 1 DestHeight = 1 OffsetX = -2147483648/>",
      L"<control Type = container ID = 8 DestWidth = 4294967295 DestHeight = 4294967295 OffsetX = 2147483647/>",
      L"<control Type = image ID = 8 DestWidth = -1 DestHeight = -1 Right = -2147483648 Bottom = 2147483647/>",
      L"<control Type = imagelist ID = 8 Left = -2147483648 Top = 2147483647 Right = 2147483647 Bottom = -2147483648/>",
  };
  for (const wchar_t* k : controls) {
    SCOPED_TRACE(std::string(k, k + wcslen(k)));
    Set(k);
    CRXGUI_Control* made = c.Query(8);
    ASSERT_NE(made, nullptr);
    c.SetPos(3, 4);
    c.Draw(0.0, 0, nullptr);
    made->SetPos(2147483000, -2147483000);
    made->Draw(0.0, 0, nullptr);
    EXPECT_GE(static_cast<int>(c.m_dwHeight), 0);
  }
}
