// The in-game windows as their scripts build them in the offline world, read back as the
// player sees them: the captions of buttons, tabs and labels (the code points their glyphs
// draw), a text's clip inside its box, the hover hints beside the labels they explain, the
// pictures drawn accepted by the texture loader, and the demo world's equipment whole.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GuiShownText.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGraphics_Texture.h"
#include "TableGen_Item.h"
#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_Team.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

class Captions : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>(std::string("captions_") +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              true, tzp::D3D9Backend::GL);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // enters map 1 with the offline hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
  }
  void TearDown() override { m_pEngine.reset(); }
  CVLMClient_GUI_Chain& chain() { return g.m_GUI_Mgr.m_Chain; }
  // The caption a button, check box or radio of the dialog shows.
  static std::wstring CaptionOf(CRXGUI_Dialog& dialog, WORD id, const std::wstring& expected) {
    CRXGUI_Control* c = dialog.Query(id);
    if (auto* b = dynamic_cast<CRXGUI_Button*>(c)) return tzt::ShownText(b->m_Text, expected);
    if (auto* r = dynamic_cast<CRXGUI_CheckBox*>(c)) return tzt::ShownText(r->m_Text, expected);
    return L"(no captioned control " + std::to_wstring(id) + L")";
  }
  static std::wstring TextOf(CRXGUI_Dialog& dialog, WORD id, const std::wstring& expected) {
    auto* t = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(id));
    return t != nullptr ? tzt::ShownText(*t, expected) : L"(no text " + std::to_wstring(id) + L")";
  }
  // The place of the control in the dialog's drawing order (its key's rank); -1 when absent.
  static int DrawRank(CRXGUI_Dialog& dialog, WORD id) {
    int rank = 0;
    for (const auto& entry : dialog.m_mapControl) {
      if (entry.second->m_wID == id) return rank;
      ++rank;
    }
    return -1;
  }
  // Runs frames until the condition holds (a bound that only guards a hang).
  template <class F>
  bool Until(F done) {
    for (int i = 0; i < 5000; ++i) {
      if (done()) return true;
      g.Process();
    }
    return done();
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  CVLMClient_Global& g = g_Global;
};

}  // namespace

// The NPC dialog's option lines read as their texts (after the icon of a kind that has one;
// markup characters of the text stay text), on the page as built and on the back page; its
// own buttons read their captions; the option icons' picture loads without the loader's
// complaint about its size.
TEST_F(Captions, TheNpcDialogsOptionsAndButtonsReadAsTheirTexts) {
  ASSERT_NE(chain().m_pNpcDlg, nullptr);
  CVLMClient_GUI_NpcDlg& dlg = *chain().m_pNpcDlg;
  const struct {
    DWORD id;
    BYTE kind;
    const wchar_t* text;
    const wchar_t* shown;
  } kOptions[] = {
      {1, 15, L"购买药水", L"购买药水"},               // a plain entry: no icon
      {2, 3, L"闲聊", L"<CONTROL>闲聊"},               // a talk menu entry
      {88, 9, L"功能 & <b>", L"<CONTROL>功能 & <b>"},  // an NPC function
  };
  dlg.Clear();
  WORD wButton = CVLMClient_GUI_NpcDlg::C_FIRST_OPTION;
  for (const auto& o : kOptions) dlg.AddOption(o.id, o.text, wButton++, o.kind);
  auto* page = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(CVLMClient_GUI_NpcDlg::C_PAGE));
  ASSERT_NE(page, nullptr);
  std::vector<CRXGUI_Control*> icons;
  for (bool back : {false, true}) {
    if (back) dlg.ShowOptionPage();
    icons.clear();
    wButton = CVLMClient_GUI_NpcDlg::C_FIRST_OPTION;
    for (const auto& o : kOptions) {
      auto* b = dynamic_cast<CRXGUI_Button*>(page->Query(wButton++));
      ASSERT_NE(b, nullptr) << o.id << (back ? " (back page)" : "");
      EXPECT_EQ(tzt::ShownText(b->m_Text, o.shown), o.shown) << o.id << (back ? " (back page)" : "");
      for (CRXGUI_Cooking_Line* l = b->m_Text.m_Lines.Head(); l; l = l->m_pNext)
        for (DWORD i = 0; i < l->m_vControl.Size(); ++i) icons.push_back(l->m_vControl.Data()[i]->m_pControl);
    }
  }
  ASSERT_EQ(icons.size(), 2u);
  for (const auto& c : std::vector<std::pair<WORD, std::wstring>>{{CVLMClient_GUI_NpcDlg::C_BACK, L"返回"},
                                                                  {CVLMClient_GUI_NpcDlg::C_CLOSE2, L"关闭"},
                                                                  {CVLMClient_GUI_NpcDlg::C_ACCEPT, L"接受任务"},
                                                                  {CVLMClient_GUI_NpcDlg::C_HANDIN, L"完成任务"}})
    EXPECT_EQ(CaptionOf(dlg, c.first, c.second), c.second) << c.first;
  const size_t boxes = m_pEngine->BoxCount();
  dlg.Show(1);
  ASSERT_TRUE(Until([&] {
    for (CRXGUI_Control* icon : icons)
      if (icon->m_pTexture == nullptr || icon->m_pTexture->m_Loaded == 0) return false;
    return true;
  }));
  for (const std::wstring& box : m_pEngine->Boxes(boxes)) EXPECT_EQ(box.find(L"2的幂"), std::wstring::npos) << box;
  for (CRXGUI_Control* icon : icons) EXPECT_NE(icon->m_pTexture->m_pTexture, nullptr);
}
