// The small windows around the game in this process, in the offline world: the floating text
// tips (rise, fade, the five texts, the screen's edges, the chat copy), the typewriter text
// and the speech bubble (timing, restart, layout at the HUD control), the item links (the
// fragment, the 511-character rule, the friend chat's input, the popup's item), the death box
// (its kinds, buttons, countdown and revive requests), the new-skill popup (fade, click,
// flight, placement, the full queue) and the help book (the tree and its pages). The
// dialogs get the controls their scripts give them; requests are read from a recording host.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <type_traits>

#include "VLClient_ChatLines.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Rich.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_ReliveMoneyMgr.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tzp_text.h"
#include "VLMClient_GUI_AddNewSkill.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_Help.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_PoPoDlg.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ShowText.h"

namespace {

using Bytes = std::vector<BYTE>;

class RecordingHost : public CVLMClient_GUI_BoxHost {
public:
  void Send(CRXNetwork_Parser_Msg* pMsg) override {
    const BYTE* b = reinterpret_cast<const BYTE*>(pMsg);
    sent.emplace_back(b, b + pMsg->m_wLength);
  }
  int GetState() override { return 6; }
  uint32_t GetMoney(int kind) override { return kind == 1 ? money1 : money0; }
  DWORD HeroReviveCount() override { return revives; }
  std::vector<Bytes> sent;
  uint32_t money0 = 0, money1 = 0;
  DWORD revives = 0;
};

Bytes Revive(BYTE mode) { return {0x52, 0x01, 5, 0, mode}; }  // 338

// A control the script made under the id gives way to the test's own.
void Drop(CRXGUI_Dialog& dialog, WORD id) {
  while (CRXGUI_Control* old = dialog.Query(id)) {
    dialog.Pop(old);
    RX_DELETE(old);
  }
}
template <class T>
T* Add(CRXGUI_Dialog& dialog, WORD id) {
  Drop(dialog, id);
  T* control = RX_NEW(T, 1);
  if constexpr (std::is_base_of_v<CRXGUI_Cooking, T>) {
    control->Create(id, 0);
  } else {
    control->CRXGUI_Control::Create(nullptr, id, 0);
  }
  dialog.Push(id, control);
  return control;
}
CRXGUI_Cooking* AddText(CRXGUI_Dialog& dialog, WORD id) {
  Drop(dialog, id);
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, 0);
  text->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, 0xffffffff, 400);
  dialog.Push(id, text);
  return text;
}
CRXGUI_Merge* AddMerge(CRXGUI_Dialog& dialog, WORD id) {
  Drop(dialog, id);
  CRXGUI_Merge* frame = CRXGUI_Merge::NewMerge();
  frame->Create("<Root></Root>", id, 0);
  dialog.Push(id, frame);
  return frame;
}
CRXGUI_Rich* AddRich(CRXGUI_Dialog& dialog, WORD id) {
  Drop(dialog, id);
  CRXGUI_Rich* rich = CRXGUI_Rich::NewRich();
  rich->CRXGUI_Control::Create(nullptr, id, 0);
  rich->m_Cooking.SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, 0xffffffff, 300);
  dialog.Push(id, rich);
  return rich;
}
// A command of a control of the dialog: the event code in the high half of lParam.
void Command(CRXGUI_Dialog& dialog, WORD control, WORD code) {
  dialog.OnCommand(MAKEWPARAM(dialog.m_wID, control), static_cast<long>(MAKELPARAM(0, code)));
}
void Click(CRXGUI_Dialog& dialog, WORD control) { Command(dialog, control, CRXGUI_Control::EVENT_BUTTON_CLICK); }
long ClickPoint(int x, int y) { return static_cast<long>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); }

class Periphery : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>(std::string("periphery_") +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              true, tzp::D3D9Backend::GL);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // enters map 1 with the offline hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    SetBoxHost(&host);
    // Texts the windows show, appended to the folder's text table (the later row wins).
    const std::u16string rows = u"1519\t钱不够\t1\r\n1526\t花费%s复活\t0\r\n1554\t还有%d秒\t2\r\n1574\t用复活石\t0\r\n"
                                u"1578\t回城吗\t0\r\n";
    {
      std::ofstream file(m_pEngine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
      file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
    }
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
  }
  void TearDown() override {
    SetBoxHost(nullptr);
    m_pEngine.reset();
  }
  CVLMClient_GUI_Mgr& gui() { return g.m_GUI_Mgr; }
  CVLMClient_GUI_Chain& chain() { return g.m_GUI_Mgr.m_Chain; }
  CVLMClient_GUI_Rolling& Rolling() { return *g.m_GUI_Mgr.m_ModalChain.m_pRolling; }
  CVLMClient_Item* NewItem(DWORD id, DWORD type) {
    CItem2Client rec;
    rec.m_dwID = id;
    rec.m_dwTypeID = type;
    return g.NewClientItem(&rec);
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  RecordingHost host;
  CRXGUI_TextureCache::MAP m_Cache;
  CVLMClient_Global& g = g_Global;
};

}  // namespace

// A text rises 120 pixels in 1.5 s at any frame rate, fades from 1 s (alpha 127 at 1.25 s),
// and is gone after 1.5 s; a sixth text pushes the oldest out at once; the screen's corner
// holds a text anchored there; every text goes to the chat once, as text.
TEST_F(Periphery, FloatingTextsRiseFadeAndStayOnScreen) {
  CVLMClient_GUI_FlyTextTip& tips = gui().m_FlyTextTip;
  CRXGUI_Dialog anchor;
  anchor.SetPos(300, 400);
  CRXGUI_Control* button = Add<CRXGUI_Button>(anchor, 5);
  button->SetPos(20, 30);
  for (double fps : {8.0, 32.0, 64.0, 128.0}) {
    SCOPED_TRACE(fps);
    tips.Clear();
    tips.AddText(L"成功", L"ff00ff00", button);
    ASSERT_EQ(tips.m_Texts.size(), 1u);
    CVLMClient_GUI_FlyTextTip::CEntry* entry = tips.m_Texts.front();
    const int y0 = entry->pText->m_nY;
    const int h = static_cast<int>(entry->pText->GetXMLHeight());
    EXPECT_EQ(y0, 430 - h);
    EXPECT_EQ(entry->pText->m_nX, 320 - static_cast<int>(entry->pText->GetXMLMaxWidth()) / 2);
    EXPECT_EQ(entry->dwColor, 0x00ff00u);
    const double dt = 1.0 / fps;
    double t = 0.0;
    while (t + dt <= 1.5 + 1e-9) {
      tips.Process(dt);
      t += dt;
    }
    ASSERT_EQ(tips.m_Texts.size(), 1u);
    EXPECT_EQ(t, 1.5);
    EXPECT_EQ(y0 - entry->pText->m_nY, 120);
    tips.Process(dt);
    EXPECT_TRUE(tips.m_Texts.empty());
  }
  EXPECT_EQ(CVLMClient_GUI_FlyTextTip::Alpha(1.25), 127);
  EXPECT_EQ(CVLMClient_GUI_FlyTextTip::Alpha(0.9), 255);
  EXPECT_EQ(CVLMClient_GUI_FlyTextTip::Alpha(1.5), 0);
  // The fade reaches the characters: at 1.25 s their alpha is about 128 over the colour.
  tips.AddText(L"淡", L"ff123456", button);
  tips.Process(1.25);
  CRXGUI_Cooking_Line* line = tips.m_Texts.back()->pText->m_Lines.Head();
  ASSERT_NE(line, nullptr);
  const auto* ch = static_cast<CRXGUI_Cooking_Char*>(line->m_vElement.Data()[0]);
  ASSERT_EQ(ch->m_dwType, static_cast<DWORD>(CRXGUI_Cooking_Element::TYPE_CHAR));
  EXPECT_EQ(ch->m_dwColorNormal, 0x7f123456u);
  EXPECT_EQ(ch->m_dwStrokeColor, 0x7f000000u);
  // Six texts: the oldest goes at once.
  tips.Clear();
  for (int i = 1; i <= 6; ++i) tips.AddText(L"t" + std::to_wstring(i), L"ffffffff");
  ASSERT_EQ(tips.m_Texts.size(), 5u);
  // A control in the top-left corner, and the mouse far outside: held inside the screen.
  tips.Clear();
  CRXGUI_Dialog corner;
  CRXGUI_Control* top = Add<CRXGUI_Button>(corner, 1);
  tips.AddText(L"角落", L"ff00ff00", top);
  EXPECT_EQ(tips.m_Texts.back()->pText->m_nX, 0);
  EXPECT_EQ(tips.m_Texts.back()->pText->m_nY, 0);
  g.m_MousePoint.x = 100000;
  g.m_MousePoint.y = 100000;
  tips.AddText(L"外面", L"bad<colour>");
  CRXGUI_Cooking& far = *tips.m_Texts.back()->pText;
  EXPECT_EQ(far.m_nX, static_cast<int>(gui().m_nScreenWidth - far.GetXMLMaxWidth()));
  EXPECT_EQ(far.m_nY, static_cast<int>(gui().m_nScreenHeight - far.GetXMLHeight()));
  EXPECT_EQ(tips.m_Texts.back()->dwColor, 0x00ff00u);
  // Every text once in the chat's system lines (kind 2), as it was given.
  CVLMClient_GUI_Chat& chat = *chain().m_pChat;
  const size_t mark = chat.PaneLines(17).size();
  tips.AddText(L"<b>名</b>", L"ff00ff00");
  const auto lines = vlt::SystemMessages(chat, mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::make_pair(std::wstring(L"<b>名</b>"), 2));
  // The markup characters stay text: the line shows all eight characters.
  DWORD shown = 0;
  for (CRXGUI_Cooking_Line* l = tips.m_Texts.back()->pText->m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) ++shown;
  EXPECT_EQ(shown, 8u);
}

// A 10-character line at 30 frames a second is typed in about 1.3 s and hidden 5 s after
// its last character; a new line restarts typing; "]]>" stays text.
TEST_F(Periphery, TypewriterTypesOneCharacterATenthAndCloses) {
  CVLMClient_GUI_ShowText& box = *chain().m_pShowText;
  CRXGUI_Cooking* text = AddText(box, 0);
  const double dt = 1.0 / 30.0;
  box.SetText(L"0123456789");
  EXPECT_EQ(box.m_bShow, 1);
  EXPECT_EQ(box.m_nShown, 0);
  int frames = 0;
  while (box.m_nShown < 10 && frames < 1000) {
    box.Draw(dt, 0, &m_Cache);
    ++frames;
  }
  EXPECT_NEAR(frames * dt, 1.33, 0.05);
  EXPECT_EQ(text->m_bShow, 1);
  int more = 0;
  while (box.m_bShow != 0 && more < 1000) {
    box.Draw(dt, 0, &m_Cache);
    ++more;
  }
  EXPECT_NEAR(more * dt, 5.0, 0.05);
  EXPECT_TRUE(box.m_strText.empty());
  EXPECT_EQ(text->m_Lines.Count(), 0u);
  // A new line while one types starts again from its first character.
  box.SetText(L"abcdef");
  for (int i = 0; i < 12; ++i) box.Draw(dt, 0, &m_Cache);
  EXPECT_EQ(box.m_nShown, 3);
  box.SetText(L"A]]>B");
  EXPECT_EQ(box.m_nShown, 0);
  EXPECT_EQ(box.m_strText, L"A]]>B");
  for (int i = 0; i < 30; ++i) box.Draw(dt, 0, &m_Cache);
  EXPECT_EQ(box.m_nShown, 5);
  DWORD chars = 0;
  for (CRXGUI_Cooking_Line* l = text->m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) ++chars;
  EXPECT_EQ(chars, 5u);
  box.Close();
  EXPECT_EQ(box.m_bShow, 0);
  EXPECT_TRUE(box.m_strText.empty());
}

// The bubble sits above the HUD control of its type: frame, text and close button by the
// text's size; a type the HUD lacks leaves the script's places; it hides by its own type only.
TEST_F(Periphery, BubblePointsAtItsHudControlAndHidesByType) {
  CVLMClient_GUI_PoPoDlg& bubble = *chain().m_pPoPoDlg;
  CRXGUI_Control* close = Add<CRXGUI_Button>(bubble, 0);
  CRXGUI_Merge* frame = AddMerge(bubble, 1);
  CRXGUI_Cooking* text = AddText(bubble, 2);
  close->SetPos(1, 2);
  frame->SetPos(3, 4);
  text->SetPos(5, 6);
  CVLMClient_GUI_Base& hud = *chain().m_pBase;
  hud.SetPos(200, 500);
  Add<CRXGUI_Button>(hud, 15)->SetPos(40, 10);
  // No HUD control 44: nothing moves.
  bubble.ShowBubble(44, L"看这里");
  EXPECT_EQ(bubble.m_bShow, 1);
  EXPECT_EQ(bubble.m_dwType, 44u);
  EXPECT_EQ(frame->m_nX, 3);
  EXPECT_EQ(text->m_nX, 5);
  bubble.ShowBubble(15, L"学<技能>");
  const int tw = static_cast<int>(text->GetXMLMaxWidth()), th = static_cast<int>(text->GetXMLHeight());
  EXPECT_GT(tw, 0);
  EXPECT_EQ(frame->m_nX, 240 - 15);
  EXPECT_EQ(frame->m_nY, 510 - th - 30);
  EXPECT_EQ(text->m_nX, frame->m_nX + 10);
  EXPECT_EQ(text->m_nY, frame->m_nY + 20);
  EXPECT_EQ(close->m_nX, frame->m_nX + tw + 20 - 22);
  EXPECT_EQ(close->m_nY, frame->m_nY + 2);
  // The name's markup characters are text: "学<技能>" is five characters.
  DWORD chars = 0;
  for (CRXGUI_Cooking_Line* l = text->m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) ++chars;
  EXPECT_EQ(chars, 5u);
  bubble.HideIfType(44);
  EXPECT_EQ(bubble.m_bShow, 1);
  bubble.HideIfType(15);
  EXPECT_EQ(bubble.m_bShow, 0);
  EXPECT_EQ(bubble.m_dwType, 15u);
  // Its close button hides it; every command for it is taken.
  bubble.ShowBubble(15, L"x");
  EXPECT_EQ(bubble.OnCommand(MAKEWPARAM(bubble.m_wID, 2), static_cast<long>(MAKELPARAM(0, 1101))), 1);
  EXPECT_EQ(bubble.m_bShow, 1);
  Click(bubble, 0);
  EXPECT_EQ(bubble.m_bShow, 0);
}

// The link fragment: the quality colour of equipment, white otherwise, the escaped name;
// nothing for a type without a row. The chat input takes a link while its markup stays
// below 512 characters; the friend chat's input takes it while that window is shown.
TEST_F(Periphery, ItemLinksKeepTheInputBelow512AndGoToTheShownChat) {
  const DWORD weapon = 501001, potion = 301001;
  ASSERT_NE(CVLMCommon::m_TableItemMgr.Query(weapon), nullptr);
  CVLMCommon_Table_Item& row = *CVLMCommon::m_TableItemMgr.Query(potion);
  row.m_wstrName = L"药<水>";
  EXPECT_EQ(CVLMClient_GUI_ItemLink::GetItemLinkXML(7, potion),
            L"</char><char Color = ffffffff FoucsColor = ffffffff DownColor = ffffffff ClickID = 7 Data = 7 "
            L"Stroke = ff221f0d>[药&lt;水&gt;]</char><char>");
  const std::wstring color = GetItemNameColor(weapon);
  EXPECT_NE(CVLMClient_GUI_ItemLink::GetItemLinkXML(8, weapon).find(L"<char Color = " + color + L" FoucsColor = " + color),
            std::wstring::npos);
  EXPECT_TRUE(CVLMClient_GUI_ItemLink::GetItemLinkXML(9, 42).empty());

  std::unique_ptr<CVLMClient_Item, void (*)(CVLMClient_Item*)> item(NewItem(4242, potion),
                                                                   &CVLMClient_Core_Global::DeleteClientItem);
  ASSERT_NE(item, nullptr);
  auto* input = dynamic_cast<CRXGUI_Edit*>(chain().m_pChat->Query(2));
  ASSERT_NE(input, nullptr);
  input->SetLimit(100000, 1);
  const std::wstring fragment = CVLMClient_GUI_ItemLink::LinkXML(GetItemNameColor(potion), 4242, L"[药<水>]");
  auto units = [](const std::wstring& s) { return tzp::Utf16Length(s.data(), s.size()); };
  // Plain text whose markup plus the fragment makes n characters.
  auto fillTo = [&](size_t n) {
    input->Clear();
    const size_t empty = units(CRXGUI_Cooking::PlainText(L"x")) - 1;
    input->SetString(std::wstring(n - units(fragment) - empty, L'x').c_str());
    ASSERT_EQ(units(input->GetXML(1)) + units(fragment), n);
  };
  for (const auto& c : std::vector<std::pair<size_t, int>>{{511, 1}, {512, 0}, {600, 0}}) {
    SCOPED_TRACE(c.first);
    fillTo(c.first);
    const std::wstring before = input->GetXML(1);
    Rolling().m_strText.clear();
    EXPECT_EQ(CVLMClient_GUI_ItemLink::InsertItemLink(item.get()), c.second);
    if (c.second != 0) {
      EXPECT_NE(input->GetXML(1).find(fragment), std::wstring::npos);
      EXPECT_EQ(input->GetString().substr(input->GetString().size() - 6), L"[药<水>]");
    } else {
      EXPECT_EQ(input->GetXML(1), before);
      EXPECT_EQ(Rolling().m_strText, L"输入框文字长度过长");
    }
  }
  // The friend chat's input while that window is shown, the chat's again once it hides.
  ASSERT_NE(chain().m_pFriendChat, nullptr);
  CRXGUI_Dialog* friends = chain().m_pFriendChat;
  friends->Show(1);
  auto* friendInput = dynamic_cast<CRXGUI_Edit*>(friends->Query(4));
  if (friendInput == nullptr) friendInput = Add<CRXGUI_Edit>(*friends, 4);
  input->Clear();
  EXPECT_EQ(CVLMClient_GUI_ItemLink::InsertItemLink(item.get()), 1);
  EXPECT_EQ(friendInput->GetString(), L"[药<水>]");
  EXPECT_EQ(input->GetString(), L"");
  friends->Show(0);
  EXPECT_EQ(CVLMClient_GUI_ItemLink::InsertItemLink(item.get()), 1);
  EXPECT_EQ(input->GetString(), L"[药<水>]");
  EXPECT_EQ(CVLMClient_GUI_ItemLink::InsertItemLink(nullptr), 0);
}

// The item of a clicked link (location 7 of the hero-items message) goes to the popup, which
// owns it; a second one replaces and frees the first; Esc and the close button hide it.
TEST_F(Periphery, ItemLinkPopupOwnsTheLinkedItem) {
  CVLMClient_GUI_ItemLink& popup = *chain().m_pItemLink;
  AddMerge(popup, 0);
  CRXGUI_Cooking* title = AddText(popup, 1);
  AddText(popup, 2);
  AddText(popup, 3);
  Add<CRXGUI_ImageList>(popup, 4);
  Add<CRXGUI_Button>(popup, 5);
  AddText(popup, 6);
  // 396 with one item at location 7.
  auto message = [](DWORD id, DWORD type) {
    CItem2Client rec;
    rec.m_dwID = id;
    rec.m_dwTypeID = type;
    rec.m_byValue0 = 7;
    Bytes m(5 + 43);
    const WORD type396 = 396, length = static_cast<WORD>(m.size());
    std::memcpy(&m[0], &type396, 2);
    std::memcpy(&m[2], &length, 2);
    m[4] = 1;
    std::memcpy(&m[5], &rec, 43);
    return m;
  };
  Bytes first = message(11, 301001);
  g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(first.data()));
  ASSERT_NE(popup.m_pItem, nullptr);
  EXPECT_EQ(popup.m_pItem->m_dwID, 11u);
  EXPECT_EQ(popup.m_bShow, 1);
  EXPECT_GT(title->m_Lines.Count(), 0u);
  EXPECT_EQ(popup.m_nX, static_cast<int>((gui().m_nScreenWidth - 200) / 2));
  Bytes second = message(12, 501001);
  g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(second.data()));
  ASSERT_NE(popup.m_pItem, nullptr);
  EXPECT_EQ(popup.m_pItem->m_dwID, 12u);
  EXPECT_EQ(popup.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(popup.m_bShow, 0);
  EXPECT_NE(popup.m_pItem, nullptr);  // kept until the next item or the end
  popup.Show(1);
  Click(popup, 5);
  EXPECT_EQ(popup.m_bShow, 0);
}

// The death box: the revive item first, then the paid revives by level and by count, each
// refused without the money; a map that forbids reviving in place shows 16 and 17 only; the
// countdown announces its last seconds and returns the hero when it runs out; the return
// button asks first; resizing keeps the distance from the right edge above 800 pixels.
TEST_F(Periphery, DeathBoxKindsButtonsAndCountdown) {
  CVLMClient_GUI_DeadMsgBox& box = *chain().m_pDeadMsgBox;
  CRXGUI_Cooking* text = AddText(box, 3);
  for (WORD id : {7, 8, 16, 17, 18}) Add<CRXGUI_Button>(box, id)->Show(0);
  CVLMCommon_Table_Map row;
  CVLMCommon_Table_Map* const saved = g.m_Map.m_pTableMap;
  g.m_Map.m_pTableMap = &row;
  auto shown = [&box] {
    std::set<WORD> ids;
    for (WORD id : {7, 8, 16, 17, 18})
      if (box.Query(id)->m_bShow != 0) ids.insert(id);
    return ids;
  };
  const WORD level = g.m_pHero->GetFirstSoulLevel();
  const DWORD byLevel = CVLMCommon::m_TableReliveMoneyMgr.QueryMoneyByLevel(level);
  // With a revive item in the bag: text 1574 and mode 1, also on a map with paid revives.
  row.m_dwValue21 = 1;
  row.m_dwValue23 = 1;
  CVLMCommon::m_TableConfig.m_dwReliveItemTypeID = 301001;
  CVLMClient_Item* stone = NewItem(900, 301001);
  ASSERT_NE(stone, nullptr);
  g.m_pHero->m_Bag.SetOpenSlots(20);
  ASSERT_EQ(g.m_pHero->m_Bag.PutItem(stone, 255), nullptr);
  box.Open();
  EXPECT_EQ(box.m_byReviveKind, 1);
  EXPECT_EQ(box.m_bShow, 1);
  EXPECT_EQ(shown(), (std::set<WORD>{7, 8}));
  EXPECT_GT(text->m_Lines.Count(), 0u);
  Click(box, 8);
  EXPECT_EQ(host.sent, (std::vector<Bytes>{Revive(1)}));
  CVLMClient_Core_Global::DeleteClientItem(g.m_pHero->m_Bag.TakeItem(g.m_pHero->m_Bag.FindSlotByType(301001)));
  // Kind 2: money of type 0 below the cost is refused with 1519, enough sends mode 2.
  host.sent.clear();
  box.Open();
  EXPECT_EQ(box.m_byReviveKind, 2);
  EXPECT_EQ(box.m_dwReviveCost, byLevel);
  host.money0 = byLevel > 0 ? byLevel - 1 : 0;
  Rolling().m_strText.clear();
  Click(box, 17);
  if (byLevel > 0) {
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(Rolling().m_strText, L"钱不够");
  }
  host.money0 = byLevel;
  host.sent.clear();
  Click(box, 8);
  EXPECT_EQ(host.sent, (std::vector<Bytes>{Revive(2)}));
  EXPECT_EQ(box.m_bShow, 1);  // until the server's answer
  // Kind 3: the cost of the next revive by count, paid in money of type 1.
  row.m_dwValue23 = 0;
  row.m_bSwitch22 = true;
  host.revives = 4;
  box.Open();
  EXPECT_EQ(box.m_byReviveKind, 3);
  EXPECT_EQ(box.m_dwReviveCost, CVLMCommon::m_TableConfig.GetReliveIncMoney(5, level));
  host.money1 = box.m_dwReviveCost;
  host.sent.clear();
  Click(box, 8);
  EXPECT_EQ(host.sent, (std::vector<Bytes>{Revive(3)}));
  // No kind applies: no text, the kind stays.
  row.m_bSwitch22 = false;
  box.Open();
  EXPECT_EQ(box.m_byReviveKind, 3);
  // A map that forbids reviving in place: 16 and 17 only; 16 returns at once.
  row.m_dwValue21 = 0;
  box.Open();
  EXPECT_EQ(shown(), (std::set<WORD>{16, 17}));
  host.sent.clear();
  Click(box, 16);
  EXPECT_EQ(host.sent, (std::vector<Bytes>{Revive(0)}));
  // 7 asks with the third confirm box (type 82), whose OK returns the hero.
  row.m_dwValue21 = 1;
  box.Open();
  host.sent.clear();
  Click(box, 7);
  CVLMClient_GUI_MsgBoxInfo& ask = *gui().m_ModalChain.m_pMsgBoxInfo3;
  EXPECT_EQ(ask.m_nType, 82);
  EXPECT_TRUE(host.sent.empty());
  ask.Confirm();
  EXPECT_EQ(host.sent, (std::vector<Bytes>{Revive(0)}));
  // Commands other than clicks on 7 to 18 do nothing, but are taken.
  host.sent.clear();
  EXPECT_EQ(box.OnCommand(MAKEWPARAM(box.m_wID, 16), static_cast<long>(MAKELPARAM(0, 1001))), 1);
  Click(box, 12);
  EXPECT_TRUE(host.sent.empty());
  // A countdown of 30 s with 10 announced seconds: 10 down to 1, then mode 0 and hidden.
  row.m_dwValue7 = 30;
  gui().m_nReliveCountdown = 10;
  box.Open();
  EXPECT_EQ(box.m_dwCountdownLimit, 30u);
  std::vector<std::wstring> announced;
  host.sent.clear();
  for (int frame = 0; frame < 200 && box.m_bShow != 0; ++frame) {
    const std::wstring last = Rolling().m_strText;
    box.Draw(0.5, 0, &m_Cache);
    if (Rolling().m_strText != last) announced.push_back(Rolling().m_strText);
  }
  std::vector<std::wstring> expected;
  for (int s = 10; s >= 1; --s) expected.push_back(L"还有" + std::to_wstring(s) + L"秒");
  EXPECT_EQ(announced, expected);
  EXPECT_EQ(host.sent, (std::vector<Bytes>{Revive(0)}));
  EXPECT_EQ(box.m_bShow, 0);
  EXPECT_EQ(box.m_bCountdown, 0);
  // Reopening restarts the countdown from 0.
  box.Open();
  EXPECT_EQ(box.m_dwCounted, 0u);
  EXPECT_EQ(box.m_bCountdown, 1);
  // Resizing.
  box.SetPos(900, 300);
  box.SetSize(1024, 768, 1280, 960);
  EXPECT_EQ(box.m_nX, 1280 - (1024 - 900));
  EXPECT_EQ(box.m_nY, 375);
  box.SetSize(1280, 960, 800, 600);
  EXPECT_EQ(box.m_nX, 1156);
  g.m_Map.m_pTableMap = saved;
  // Without a map row: 16 and 17, no countdown.
  g.m_Map.m_pTableMap = nullptr;
  box.Open();
  EXPECT_EQ(shown(), (std::set<WORD>{16, 17}));
  EXPECT_EQ(box.m_bCountdown, 0);
  g.m_Map.m_pTableMap = saved;
}

// The new-skill popup: a skill already on the bar is not offered; the icon fades in over
// 0.5 s, waits for a click inside its square, flies for a second to the slot without
// overshooting, and the skill is placed and sent; the next skill starts only then; with no
// free slot skills are dropped; ten waiting entries refuse an eleventh, so the first entry's
// slot button is enabled again when it arrives.
TEST_F(Periphery, NewSkillPopupFadesFliesAndRefusesWhenFull) {
  CVLMClient_GUI_AddNewSkill& popup = *gui().m_ModalChain.m_pAddNewSkill;
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_Base& hud = *chain().m_pBase;
  hud.SetPos(100, 700);
  for (BYTE slot = 0; slot < 20; ++slot) {
    Add<CRXGUI_Button>(hud, static_cast<WORD>(CVLMClient_GUI_Base::msc_wSlotButton + slot));
    Add<CRXGUI_Image>(hud, static_cast<WORD>(CVLMClient_GUI_Base::msc_wSlotIcon + slot))->SetPos(10 + 40 * slot, 5);
  }
  if (hero.m_YuanShen.GetCurrentSoul() == nullptr) hero.m_YuanShen.SetCurrent(nullptr, 0);
  ASSERT_NE(hero.m_YuanShen.GetCurrentSoul(), nullptr);
  for (BYTE slot = 0; slot < 20; ++slot) hero.m_Base.ClearSlot(slot);
  // Skills of skill type 1 with an icon.
  std::vector<DWORD> skills;
  for (DWORD family = 1; family < 5000 && skills.size() < 4; ++family)
    for (DWORD level = 1; level <= 5; ++level)
      if (CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(family * 1000 + level)) {
        if (row->m_nSkillType != 1) continue;
        row->m_strAnsi46 = "gui/image/icon/1.tga";
        row->m_dwValue47 = 3;
        skills.push_back(row->m_dwID);
      }
  ASSERT_GE(skills.size(), 4u);
  auto button = [&hud](BYTE slot) { return hud.QuerySlotButton(slot); };
  // On the bar already: not offered.
  hero.m_Base.SetSlot(skills[0], 0, 2);
  popup.AddSkill(skills[0]);
  EXPECT_TRUE(popup.m_Entries.empty());
  // Two at once: the first fades in at slot 1, the second waits.
  popup.AddSkill(skills[1]);
  popup.AddSkill(skills[2]);
  ASSERT_EQ(popup.m_Entries.size(), 2u);
  EXPECT_EQ(popup.m_Entries[0].nState, 1);
  EXPECT_EQ(popup.m_Entries[0].bySlot, 1);
  EXPECT_EQ(popup.m_Entries[1].nState, 0);
  EXPECT_EQ(button(1)->IsDisable(), 1);
  EXPECT_EQ(popup.m_pIcon->m_bShow, 1);
  EXPECT_EQ(popup.m_pHint->m_bShow, 1);
  popup.Process(0.25);
  EXPECT_EQ(popup.m_pIcon->m_byListAlpha, 127);
  popup.Process(0.3);
  EXPECT_EQ(popup.m_Entries[0].nState, 2);
  EXPECT_EQ(popup.m_pIcon->m_byListAlpha, 255);
  // A click just outside the square reaches the dialog base; inside it starts the flight.
  const int ix = popup.m_nX + popup.m_pIcon->m_nX, iy = popup.m_nY + popup.m_pIcon->m_nY;
  popup.OnLButtonDown(0, ClickPoint(ix + 32, iy + 5));
  popup.OnLButtonDown(0, ClickPoint(ix + 5, iy + 32));
  popup.OnLButtonDown(0, ClickPoint(ix - 1, iy));
  EXPECT_EQ(popup.m_Entries[0].nState, 2);
  EXPECT_EQ(popup.OnLButtonDown(0, ClickPoint(ix + 31, iy + 31)), 1);
  EXPECT_EQ(popup.m_Entries[0].nState, 3);
  EXPECT_EQ(popup.m_pHint->m_bShow, 0);
  // The flight: never past the slot across, never below it.
  const int sx = popup.m_Entries[0].nStartX;
  const int tx = 100 + 10 + 40, ty = 705;
  for (int frame = 0; frame < 100 && popup.m_Entries[0].nState == 3; ++frame) {
    popup.Process(0.07);
    const int x = popup.m_pIcon->m_nX, y = popup.m_pIcon->m_nY;
    EXPECT_TRUE(tx >= sx ? (x >= sx && x <= tx) : (x <= sx && x >= tx)) << x;
    EXPECT_LE(y, ty);
  }
  EXPECT_EQ(popup.m_Entries[0].nState, 4);
  host.sent.clear();
  popup.Process(0.01);
  // Placed and sent (351: kind, id, slot); the second skill starts at the next free slot.
  EXPECT_EQ(button(1)->IsDisable(), 0);
  ASSERT_NE(hero.m_Base.FindSlot(skills[1]), nullptr);
  EXPECT_EQ(hero.m_Base.FindSlot(skills[1])->m_bySlot, 1);
  ASSERT_EQ(host.sent.size(), 1u);
  Bytes use = {0x5f, 0x01, 10, 0, 2};
  for (int i = 0; i < 4; ++i) use.push_back(static_cast<BYTE>(skills[1] >> (8 * i)));
  use.push_back(1);
  EXPECT_EQ(host.sent[0], use);
  ASSERT_EQ(popup.m_Entries.size(), 1u);
  EXPECT_EQ(popup.m_Entries[0].dwID, skills[2]);
  EXPECT_EQ(popup.m_Entries[0].bySlot, 2);
  // Full: ten waiting refuse the eleventh; the first keeps its slot and state.
  for (int i = 0; i < 9; ++i) popup.AddSpecial();
  ASSERT_EQ(popup.m_Entries.size(), 10u);
  popup.AddSpecial();
  popup.AddSkill(skills[3]);
  ASSERT_EQ(popup.m_Entries.size(), 10u);
  EXPECT_EQ(popup.m_Entries[0].dwID, skills[2]);
  EXPECT_EQ(popup.m_Entries[0].nState, 1);
  EXPECT_EQ(button(2)->IsDisable(), 1);
  popup.Process(0.6);
  popup.m_Entries[0].nState = 3;
  while (popup.m_Entries[0].dwID == skills[2]) popup.Process(0.5);
  EXPECT_EQ(button(2)->IsDisable(), 0);
  // Clear ends everything and gives the active slot back.
  const BYTE active = popup.m_Entries[0].bySlot;
  EXPECT_EQ(button(active)->IsDisable(), 1);
  popup.Clear();
  EXPECT_TRUE(popup.m_Entries.empty());
  EXPECT_EQ(button(active)->IsDisable(), 0);
  EXPECT_EQ(popup.m_pIcon->m_bShow, 0);
  // No free slot: dropped silently.
  for (BYTE slot = 0; slot < 20; ++slot) hero.m_Base.SetSlot(9000 + slot, slot, 2);
  popup.AddSkill(skills[3]);
  popup.AddSpecial();
  EXPECT_TRUE(popup.m_Entries.empty());
}

// The help book: the top level without a back button, an entry with children shows them and
// the back button, an entry without children keeps the column and changes the page, an
// empty page empties the page, back returns to the parent's level, a link goes once.
TEST_F(Periphery, HelpTreeAndPages) {
  CVLMClient_GUI_Help& help = *chain().m_pHelp;
  Add<CRXGUI_Button>(help, 0);
  CRXGUI_Rich* column = AddRich(help, 1);
  CRXGUI_Rich* page = AddRich(help, 2);
  auto buttons = [column] {
    std::set<WORD> ids;
    for (WORD id : {1, 2, 3, 4, 9999})
      if (dynamic_cast<CRXGUI_RadioButton*>(column->m_Cooking.Query(id)) != nullptr) ids.insert(id);
    return ids;
  };
  help.ShowEntries(0);
  EXPECT_EQ(buttons(), (std::set<WORD>{1, 4}));
  help.Init();
  EXPECT_EQ(buttons(), (std::set<WORD>{2, 3, 9999}));
  EXPECT_EQ(help.m_wParent, 1);
  EXPECT_GT(page->m_Cooking.m_Lines.Count(), 0u);  // "欢迎"
  auto* two = dynamic_cast<CRXGUI_RadioButton*>(column->m_Cooking.Query(2));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->m_pPin, &help.m_dwRadio);
  // Entry 2 has no children: the column stays, the page is 2's.
  Command(help, 2, CRXGUI_Control::EVENT_CHECK_LDOWN);
  EXPECT_EQ(buttons(), (std::set<WORD>{2, 3, 9999}));
  EXPECT_GT(page->m_Cooking.m_Lines.Count(), 0u);
  // Entry 3's page is empty.
  Command(help, 3, CRXGUI_Control::EVENT_CHECK_LDOWN);
  EXPECT_EQ(page->m_Cooking.GetXMLHeight(), 0u);
  // Back: to the level of 1's parent, the top.
  Command(help, 9999, CRXGUI_Control::EVENT_CHECK_LDOWN);
  EXPECT_EQ(buttons(), (std::set<WORD>{1, 4}));
  // A link of the page goes to the path-link handling once.
  static std::vector<std::wstring> s_Links;
  s_Links.clear();
  CVLMClient_GUI_Help::ms_pfnDoLink = [](const std::wstring& link) { s_Links.push_back(link); };
  page->m_Cooking.m_listClickData.push_back(L"1,10,10");
  Command(help, 2, CRXGUI_Control::EVENT_LINK);
  Command(help, 2, CRXGUI_Control::EVENT_LINK);
  EXPECT_EQ(s_Links, (std::vector<std::wstring>{L"1,10,10"}));
  EXPECT_TRUE(page->m_Cooking.m_listClickData.empty());
  CVLMClient_GUI_Help::ms_pfnDoLink = nullptr;
  // Toggle, Esc and the close button.
  help.Show(0);
  help.Toggle();
  EXPECT_EQ(help.m_bShow, 1);
  EXPECT_EQ(chain().m_pRadar->m_bHelpFlash, 0);
  EXPECT_EQ(help.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(help.m_bShow, 0);
  help.Show(1);
  Click(help, 0);
  EXPECT_EQ(help.m_bShow, 0);
}
