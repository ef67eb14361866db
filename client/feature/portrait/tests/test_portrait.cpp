// The portrait window on controls made here, without a device: the shown size of a picture,
// the crop frame's hit test and drags (square, a side above 15, inside the picture), the
// source square kept inside the picture, the buttons, hiding that drops the picture, the
// reply texts, the upload address and the refusal without a web host.
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_GUI_Avatar.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace portrait_test {

using namespace actor_player_test;

namespace {

void PortraitButton(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Button* p = CRXGUI_Button::NewButton();
  p->Create("", id, 0);
  d.Push(id, p);
}

void PortraitClick(CRXGUI_Dialog& d, WORD id, DWORD event = 1101) {
  d.OnCommand(MAKELONG(d.m_wID, id), static_cast<long>(MAKELONG(0, event)));
}

}  // namespace

class PortraitWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Wnd.Create("", 6500, 0);
    for (WORD id : {0, 1, 2, 3, 4, 5}) PortraitButton(m_Wnd, id);
    m_Wnd.Show(1);
    m_strOldHost = g_Global.m_strWebHost;
  }
  void TearDown() override {
    g_Global.m_strWebHost = m_strOldHost;
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    PlayerTest::TearDown();
  }
  // A picture of the size as if it had loaded (the window reads only its size here).
  void Picture(DWORD w, DWORD h) {
    m_Wnd.Show(1);
    m_Wnd.m_pSource = new CRXGraphics_Texture();
    m_Wnd.m_pSource->m_Width = w;
    m_Wnd.m_pSource->m_Height = h;
    m_Wnd.TakePictureSize(w, h);
  }
  void Drag(int mode, int fromX, int fromY, int toX, int toY) {
    m_Wnd.m_nDragMode = mode;
    m_Wnd.m_ptLast = POINT{fromX, fromY};
    m_Wnd.DragCrop(toX, toY);
  }
  bool SaveEnabled() {
    auto* b = dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(CVLMClient_GUI_Avatar::C_SAVE));
    return b != nullptr && b->IsDisable() == 0;
  }
  static std::vector<LONG> Crop(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

  CVLMClient_GUI_Avatar m_Wnd;
  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::string m_strOldHost;
};

TEST_F(PortraitWindow, APictureShowsInsideTheAreaAndCutsTheFrameToItsShorterSide) {
  struct Case {
    DWORD w, h;
    int shownW, shownH;
    float scaleX, scaleY;
    LONG side;  // the frame's right and bottom after the cut
  } cases[] = {
      {512, 256, 256, 128, 2.0f, 2.0f, 50},
      {256, 512, 128, 256, 2.0f, 2.0f, 50},
      {100, 100, 256, 256, 100.0f / 256, 100.0f / 256, 50},
      {1000, 100, 256, 25, 1000.0f / 256, 4.0f, 25},
  };
  for (const Case& c : cases) {
    Picture(c.w, c.h);
    EXPECT_EQ(m_Wnd.m_nShownWidth, c.shownW) << c.w << "x" << c.h;
    EXPECT_EQ(m_Wnd.m_nShownHeight, c.shownH) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m_Wnd.m_fScaleX, c.scaleX);
    EXPECT_FLOAT_EQ(m_Wnd.m_fScaleY, c.scaleY);
    EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{0, 0, c.side, c.side}));
    EXPECT_TRUE(SaveEnabled());
  }
  // Showing or hiding drops the picture and starts afresh.
  m_Wnd.m_rcCrop = RECT{10, 10, 40, 40};
  m_Wnd.Show(0);
  EXPECT_EQ(m_Wnd.m_pSource, nullptr);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{0, 0, 50, 50}));
  EXPECT_EQ(m_Wnd.m_nShownWidth, 256);
  EXPECT_FLOAT_EQ(m_Wnd.m_fScaleX, 0.0f);
  EXPECT_FALSE(SaveEnabled());
}

TEST_F(PortraitWindow, CornersWinOverTheInsideWithinFivePixels) {
  Picture(256, 256);
  m_Wnd.m_rcCrop = RECT{20, 20, 80, 80};
  struct Case {
    int x, y, mode;
  } cases[] = {
      {20, 20, CVLMClient_GUI_Avatar::D_TOP_LEFT},     {24, 16, CVLMClient_GUI_Avatar::D_TOP_LEFT},
      {25, 21, CVLMClient_GUI_Avatar::D_MOVE},         {15, 20, CVLMClient_GUI_Avatar::D_NONE},
      {20, 84, CVLMClient_GUI_Avatar::D_BOTTOM_LEFT},  {84, 16, CVLMClient_GUI_Avatar::D_TOP_RIGHT},
      {76, 76, CVLMClient_GUI_Avatar::D_BOTTOM_RIGHT}, {50, 50, CVLMClient_GUI_Avatar::D_MOVE},
      {50, 80, CVLMClient_GUI_Avatar::D_NONE},         {90, 90, CVLMClient_GUI_Avatar::D_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(m_Wnd.HitTest(c.x, c.y), c.mode) << c.x << "," << c.y;
}

TEST_F(PortraitWindow, TheFrameStaysSquareAboveFifteenPixelsAndInsideThePicture) {
  Picture(512, 256);  // shown at 256 x 128
  // The bottom-right corner pulled far out: the side stops at 127 (the shown height less one).
  Drag(CVLMClient_GUI_Avatar::D_BOTTOM_RIGHT, 50, 50, 400, 400);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{0, 0, 127, 127}));
  // Towards the opposite corner: no side of 15 or less.
  Drag(CVLMClient_GUI_Avatar::D_BOTTOM_RIGHT, 127, 127, 10, 10);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{0, 0, 127, 127}));
  Drag(CVLMClient_GUI_Avatar::D_BOTTOM_RIGHT, 127, 127, 16, 16);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{0, 0, 16, 16}));
  m_Wnd.m_rcCrop = RECT{40, 40, 90, 90};
  Drag(CVLMClient_GUI_Avatar::D_TOP_LEFT, 40, 40, 89, 0);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{40, 40, 90, 90}));  // not left of right - 15
  Drag(CVLMClient_GUI_Avatar::D_TOP_LEFT, 40, 40, 74, 30);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{74, 74, 90, 90}));
  m_Wnd.m_rcCrop = RECT{40, 40, 90, 90};
  Drag(CVLMClient_GUI_Avatar::D_BOTTOM_LEFT, 40, 90, 10, 120);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{10, 40, 90, 120}));
  m_Wnd.m_rcCrop = RECT{40, 40, 90, 90};
  Drag(CVLMClient_GUI_Avatar::D_TOP_RIGHT, 90, 40, 100, 20);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{40, 30, 100, 90}));
  // Moving against the right and bottom edges keeps the frame inside, its size kept.
  m_Wnd.m_rcCrop = RECT{100, 50, 150, 100};
  Drag(CVLMClient_GUI_Avatar::D_MOVE, 120, 70, 255, 127);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{205, 77, 255, 127}));
  Drag(CVLMClient_GUI_Avatar::D_MOVE, 255, 127, 0, 0);
  EXPECT_EQ(Crop(m_Wnd.m_rcCrop), (std::vector<LONG>{0, 0, 50, 50}));
  EXPECT_EQ(m_Wnd.m_ptLast.x, 0);
  // The saved square lies inside the picture, its side the smaller scaled side.
  m_Wnd.m_rcCrop = RECT{200, 70, 255, 127};
  const RECT source = m_Wnd.SourceSquare();
  EXPECT_EQ(Crop(source), (std::vector<LONG>{400, 140, 510, 250}));
  EXPECT_EQ(Crop(m_Wnd.PreviewSource()), (std::vector<LONG>{400, 140, 510, 254}));
}

TEST_F(PortraitWindow, ButtonsChooseSaveAndCloseAndEscapeHides) {
  for (WORD id : {CVLMClient_GUI_Avatar::C_CLOSE, CVLMClient_GUI_Avatar::C_CLOSE2}) {
    m_Wnd.Show(1);
    PortraitClick(m_Wnd, id);
    EXPECT_EQ(m_Wnd.IsShow(), 0) << id;
  }
  m_Wnd.Show(1);
  PortraitClick(m_Wnd, CVLMClient_GUI_Avatar::C_PICTURE);  // not a button of the window's
  PortraitClick(m_Wnd, CVLMClient_GUI_Avatar::C_CLOSE, 1301);  // not a click
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  // Saving without a picture sends nothing and hides.
  PortraitClick(m_Wnd, CVLMClient_GUI_Avatar::C_SAVE);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(m_Wnd.m_bUploading, 0);
  m_Wnd.Show(1);
  EXPECT_EQ(m_Wnd.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(PortraitWindow, RepliesAddressesAndPaths) {
  struct Reply {
    const char* text;
    DWORD id;
  } replies[] = {{"cding", 4002}, {"CDing", 4002}, {"cding\n", 4001}, {"", 4001}, {"fail", 4001}};
  for (const Reply& r : replies) EXPECT_EQ(CVLMClient_GUI_Avatar::ReplyText(r.text), r.id) << r.text;
  EXPECT_EQ(CVLMClient_GUI_Avatar::UploadAddress("web.example", 8080), "http://web.example:8080/avatar.php");
  EXPECT_EQ(CVLMClient_GUI_Avatar::UploadAddress("https://web.example", 0), "https://web.example/avatar.php");
  EXPECT_EQ(CVLMClient_GUI_Avatar::UploadAddress("a b;c", 80), "");
  EXPECT_EQ(CVLMClient_GUI_Avatar::UploadAddress("", 80), "");
  EXPECT_EQ(CVLMClient_GUI_Avatar::PortraitPath(1001), L"avatar/1001.jpg");
  std::string reply = "cd";
  EXPECT_EQ(CVLMClient_GUI_Avatar::WriteCallback(const_cast<char*>("ing"), 1, 3, &reply), 3u);
  EXPECT_EQ(reply, "cding");
}

TEST_F(PortraitWindow, WithoutAWebHostTheUploadShowsTheBoxAndSendsNothing) {
  m_pHero.reset(new CVLMClient_Hero);
  m_pHero->Create(kPlayerType, 1001);
  g_Global.m_pHero = m_pHero.get();
  g_Global.m_strWebHost.clear();
  EXPECT_FALSE(m_Wnd.Upload());
  EXPECT_EQ(m_Boxes, std::vector<std::wstring>{L"无法初始化头像下载网络！"});
  EXPECT_EQ(m_Wnd.m_bUploading, 0);
}

}  // namespace portrait_test
