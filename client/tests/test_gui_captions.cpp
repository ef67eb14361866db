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

// The confirm and info boxes' buttons read their captions, in every instance the modal chain
// builds.
TEST_F(Captions, TheMessageBoxesButtonsReadTheirCaptions) {
  CVLMClient_GUI_ModalChain& modal = g.m_GUI_Mgr.m_ModalChain;
  const struct {
    WORD id;
    const wchar_t* caption;
  } kButtons[] = {{0, L"确定"},       {1, L"取消"},       {2, L"确定"},       {5, L"银币支付"}, {6, L"银两支付"},
                  {9, L"继续等待"}, {10, L"取消排队"}, {13, L"线路一"}, {14, L"线路二"}};
  for (CVLMClient_GUI_MsgBoxInfo* box : {modal.m_pMsgBoxInfo, modal.m_pMsgBoxInfo2, modal.m_pMsgBoxInfo3}) {
    ASSERT_NE(box, nullptr);
    for (const auto& b : kButtons) EXPECT_EQ(CaptionOf(*box, b.id, b.caption), b.caption) << box->m_wID << ": " << b.id;
  }
}

// The death box: every way back reads its caption; the cost text is clipped to the box's
// text area (its width, down to the buttons), not beyond the box.
TEST_F(Captions, TheDeathBoxsWaysBackReadTheirCaptionsAndItsTextStaysInside) {
  ASSERT_NE(chain().m_pDeadMsgBox, nullptr);
  CVLMClient_GUI_DeadMsgBox& box = *chain().m_pDeadMsgBox;
  const struct {
    WORD id;
    const wchar_t* caption;
  } kButtons[] = {{CVLMClient_GUI_DeadMsgBox::C_RETURN_ASK, L"回城复活"}, {CVLMClient_GUI_DeadMsgBox::C_RETURN, L"回城复活"},
                  {CVLMClient_GUI_DeadMsgBox::C_REVIVE, L"原地复活"},     {CVLMClient_GUI_DeadMsgBox::C_REVIVE2, L"原地复活"},
                  {CVLMClient_GUI_DeadMsgBox::C_EXCHANGE, L"兑换银两"}};
  for (const auto& b : kButtons) EXPECT_EQ(CaptionOf(box, b.id, b.caption), b.caption) << b.id;
  ASSERT_NE(g.m_Map.m_pTableMap, nullptr);
  box.Open();
  auto* text = dynamic_cast<CRXGUI_Cooking*>(box.Query(CVLMClient_GUI_DeadMsgBox::C_TEXT));
  ASSERT_NE(text, nullptr);
  ASSERT_GT(text->m_Lines.Count(), 0u);
  const long right = text->m_nX + text->m_rcClip.left + text->m_rcClip.right;
  const long bottom = text->m_nY + text->m_rcClip.top + text->m_rcClip.bottom;
  EXPECT_GT(text->m_rcClip.right, 0);
  EXPECT_GT(text->m_rcClip.bottom, 0);
  EXPECT_LE(right, static_cast<long>(box.Width()));
  for (const auto& b : kButtons) {
    CRXGUI_Control* button = box.Query(b.id);
    ASSERT_NE(button, nullptr);
    EXPECT_LE(bottom, button->m_nY) << b.id;
  }
  box.Show(0);
}

// The bag: the page tabs read their numbers over their radios (drawn after them); the
// currencies' and the item lock's names read as such, each under its own hover hint
// (200-203, not the label) whose hover shows the hint's text.
TEST_F(Captions, TheBagsTabsAndNamesReadAsSuchUnderTheirHints) {
  ASSERT_NE(chain().m_pBag, nullptr);
  CVLMClient_GUI_Bag& bag = *chain().m_pBag;
  const wchar_t* kPages[] = {L"一", L"二", L"三"};
  for (WORD i = 0; i < 3; ++i) {
    EXPECT_EQ(TextOf(bag, 196 + i, kPages[i]), kPages[i]) << i;
    EXPECT_GT(DrawRank(bag, 196 + i), DrawRank(bag, 250 + i)) << i;
  }
  EXPECT_EQ(TextOf(bag, 3200, L"未设"), L"未设");
  const struct {
    WORD label, hint;
    const wchar_t* name;
    const wchar_t* tip;
  } kNames[] = {{210, 200, L"银币", L"银币：用于购买、修理等。"},
                {211, 201, L"银两", L"银两：用于交易、摆摊等。"},
                {212, 202, L"元宝", L"元宝：可在商城购买物品。"},
                {213, 203, L"物品锁", L"物品锁：保护背包中的物品。"}};
  ASSERT_NE(chain().m_pToolTip, nullptr);
  bag.Show(1);
  MSG msg;
  for (const auto& n : kNames) {
    EXPECT_EQ(TextOf(bag, n.label, n.name), n.name) << n.label;
    CRXGUI_Control* label = bag.Query(n.label);
    CRXGUI_Control* hint = bag.Query(n.hint);
    ASSERT_NE(hint, nullptr) << n.hint;
    ASSERT_NE(label, nullptr) << n.label;
    EXPECT_EQ(dynamic_cast<CRXGUI_Cooking*>(hint), nullptr) << n.hint;
    EXPECT_EQ(hint->m_nX, label->m_nX) << n.hint;
    EXPECT_EQ(hint->m_nY, label->m_nY) << n.hint;
    // The mouse over the name: the hint reports the hover, the window shows the hint's text.
    for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE); ++i) {
    }
    chain().m_pToolTip->Show(0);
    bag.OnMouseMove(0, static_cast<long>(MAKELPARAM(bag.m_nX + label->m_nX + 4, bag.m_nY + label->m_nY + 4)));
    int hovers = 0;
    for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE); ++i)
      if (HIWORD(msg.wParam) == n.hint && HIWORD(msg.lParam) == 1001) {
        ++hovers;
        bag.OnCommand(static_cast<DWORD>(msg.wParam), static_cast<long>(msg.lParam));
      }
    EXPECT_EQ(hovers, 1) << n.hint;
    EXPECT_EQ(chain().m_pToolTip->m_bShow, 1) << n.hint;
    EXPECT_NE(chain().m_pToolTip->m_strText.find(n.tip), std::wstring::npos) << n.hint;
    bag.OnMouseMove(0, static_cast<long>(MAKELPARAM(0, 0)));
  }
  bag.Show(0);
}

// The team window's tabs and loot menu read their captions.
TEST_F(Captions, TheTeamWindowsTabsAndLootMenuReadTheirCaptions) {
  ASSERT_NE(chain().m_pTeam, nullptr);
  CVLMClient_GUI_Team& team = *chain().m_pTeam;
  const struct {
    WORD id;
    const wchar_t* caption;
  } kControls[] = {{21, L"队伍"}, {22, L"队伍"}, {20, L"寻找队伍"}, {5, L"申请列表"}, {42, L"轮流拾取"}, {43, L"自由拾取"}};
  for (const auto& c : kControls) EXPECT_EQ(CaptionOf(team, c.id, c.caption), c.caption) << c.id;
}

// The demo world's equipment arrives whole: its durability at the row's maximum, where the
// record's default would show 65535.
TEST_F(Captions, TheDemoWorldsEquipmentArrivesWhole) {
  const DWORD kWeapon = 501001, kPotion = 301001;
  const CVLMCommon_Table_ItemEquip* row =
      dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(kWeapon));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_wNaiJiuMax, tzt::kEquipDurabilityMax);
  tzt::GameServer::Item weapon, potion;
  weapon.id = 7001, weapon.typeId = kWeapon, weapon.container = 2;
  potion.id = 7002, potion.typeId = kPotion, potion.container = 2, potion.slot = 1;
  const auto bytes = tzt::GameServer::HeroItems({weapon, potion});
  ASSERT_EQ(bytes.size(), 5u + 43u * 2);
  auto msg = std::make_unique<CVLMCommon_Msg_G2C_HeroItems>();
  std::memcpy(static_cast<void*>(msg.get()), bytes.data(), bytes.size());
  ASSERT_EQ(msg->m_byCount, 2);
  for (int i : {0, 1}) {
    CVLMClient_Item* item = g.NewClientItem(&msg->m_Items[i]);
    ASSERT_NE(item, nullptr) << i;
    auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(item);
    EXPECT_EQ(equip != nullptr, i == 0) << i;
    if (equip != nullptr) { EXPECT_EQ(equip->GetShowNaiJiu(), row->m_wNaiJiuMax); }
    CVLMClient_Core_Global::DeleteClientItem(item);
  }
}
