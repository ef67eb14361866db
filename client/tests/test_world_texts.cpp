// What the world tells the player, read where the player sees it: the rolling notice as it is
// drawn (its lines' text controls, their colours) and its copy in the chat, the floating tips
// of a refused teleport, the money notices with their amounts, the active soul's attributes,
// and the scripted server's notice with its number under the generated settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Cooking.h"
#include "RXGraphics_FontMgr.h"
#include "TestGameServer.h"
#include "VLClient_ChatLines.h"
#include "VLClient_World.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Map.h"
#include "test_player_ids.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_GUI_Rolling.h"

namespace {



class WorldTexts : public vlt::World {
protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(chain().m_pChat, nullptr);
    ASSERT_NE(Rolling(), nullptr);
    // Texts of the test (UTF-16LE rows appended to the client's text table; the later row
    // wins): kinds 0 green, 1 red, 2 cyan.
    const std::u16string rows =
        u"1501\t你升级了\t2\r\n3903\t对方没有杀气\t1\r\n1545\t获得%s\t0\r\n1546\t失去%s\t1\r\n"
        u"8000\t现在不能传送\t1\r\n7704\t副本里不能传送\t1\r\n";
    {
      std::ofstream file(m_Engine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
      file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
    }
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_nSystemMark = chain().m_pChat->PaneLines(17).size();
  }

  CVLMClient_GUI_Rolling* Rolling() { return g.m_GUI_Mgr.m_ModalChain.m_pRolling; }
  std::wstring Text(int nID) {
    const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(nID);
    return row != nullptr ? row->m_wstrText : L"(no text " + std::to_wstring(nID) + L")";
  }
  // The chat's system lines since the mark, as (text, kind).
  std::vector<std::pair<std::wstring, int>> System() { return vlt::SystemMessages(*chain().m_pChat, m_nSystemMark); }
  bool InChat(const std::wstring& text) {
    const auto lines = System();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.first == text; });
  }
  // 693 for the hero, from no source, with the pairs.
  void ModifyHero(const std::vector<std::pair<BYTE, DWORD>>& pairs) {
    vlt::Msg m(693);
    m.U32(g.m_pHero->m_dwID).U32(0).U32(0).U8(0).U8(static_cast<DWORD>(pairs.size()));
    for (const auto& p : pairs) m.U8(p.first).U32(p.second);
    Send(m);
  }
  // The code points a text control shows, read back through the glyph records.
  static std::wstring ShownText(CRXGUI_Cooking& c, const std::wstring& expected) {
    CRXGraphics_FontMgr& fonts = CRXGraphics_FontMgr::getSingleton();
    CRXGraphics_Font_Face* face = fonts.QueryFace(c.m_strFont.c_str(), static_cast<unsigned long>(c.m_nSize));
    std::map<CRXGraphics_Font_Char*, wchar_t> codes;
    for (wchar_t code : expected)
      if (face != nullptr) codes[fonts.QueryCache(face)->Query(static_cast<unsigned long>(code), face)] = code;
    std::wstring out;
    for (CRXGUI_Cooking_Line* l = c.m_Lines.Head(); l; l = l->m_pNext)
      for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
        CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
        if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
        CRXGUI_Cooking_Char* ch = static_cast<CRXGUI_Cooking_Char*>(e);
        out += codes.count(ch->m_pChar) != 0 ? codes[ch->m_pChar] : L'?';
      }
    return out;
  }

  size_t m_nSystemMark = 0;
};

// The game object's own notices (a level gained, a refused attack on a player) are drawn on
// the rolling notice in their rows' colours and copied to the chat.
TEST_F(WorldTexts, GameObjectNoticesAreDrawnInTheirColoursAndCopiedToChat) {
  CVLMClient_Hero& hero = *g.m_pHero;
  ASSERT_LT(hero.m_wLevel, 200);
  ModifyHero({{16, 200}});  // above the map's level limits
  EXPECT_EQ(hero.m_wLevel, 200);
  // A player of that level without PK value, the hero in mode 4: refused with its text.
  VLMClient_NewPlayerInfo pi;
  pi.dwTypeID = vlt::kPlayerType;
  pi.dwID = vlt::kPlayerID;
  CVLMClient_Player* player = g.NewPlayer(pi);
  ASSERT_NE(player, nullptr);
  player->SetPK(0);
  player->m_wLevel = 200;
  hero.SetFightAttackState(CVLMCommon_Player::EFAS_4);
  EXPECT_EQ(hero.CanAttackPlayer(vlt::kPlayerID, 1), 0);
  EXPECT_EQ(hero.CanAttackPlayer(vlt::kPlayerID, 0), 0);  // silent: no third line

  g.ProcessFrame(0.02);  // the notice is drawn with its new lines
  const struct {
    int nText;
    BYTE byColor;
  } expected[] = {{1501, 2}, {3903, 1}};
  std::vector<CVLMClient_GUI_Rolling::Line>& lines = Rolling()->m_Lines;
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const CVLMClient_GUI_Rolling::Line& line = lines[lines.size() - 2 + i];
    const std::wstring text = Text(expected[i].nText);
    SCOPED_TRACE(expected[i].nText);
    EXPECT_EQ(line.byColor, expected[i].byColor);
    ASSERT_NE(line.pText, nullptr);
    EXPECT_EQ(line.pText->m_bShow, 1);
    EXPECT_EQ(ShownText(*line.pText, text), text);
    EXPECT_TRUE(InChat(text));
  }
}

// A money gain or loss in the world names its amount with separators and unit on the rolling
// notice (and in the chat); the amount goes there even for the currency without a number.
TEST_F(WorldTexts, MoneyChangesNameTheirAmounts) {
  CVLMClient_Hero& hero = *g.m_pHero;
  ModifyHero({{54, 0}, {56, 0}, {57, 0}});
  const struct {
    BYTE byCode;
    DWORD dwValue;
    std::wstring text;
  } cases[] = {
      {54, 1234567, L"获得" + CVLMClient_Hero::FormatMoney(0, 1234567)},
      {54, 1000000, L"失去" + CVLMClient_Hero::FormatMoney(0, 234567)},
      {56, 50, L"获得" + CVLMClient_Hero::FormatMoney(2, 50)},
      {57, 7, L"获得" + CVLMClient_Hero::FormatMoney(3, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Rolling()->m_strText.clear();
    ModifyHero({{c.byCode, c.dwValue}});
    EXPECT_EQ(hero.GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(c.byCode - 54)), c.dwValue);
    EXPECT_EQ(Rolling()->m_strText, c.text);
    EXPECT_EQ(Rolling()->m_Lines.back().byColor, 0);
    EXPECT_TRUE(InChat(c.text));
  }
  EXPECT_NE(CVLMClient_Hero::FormatMoney(0, 1234567).find(L"1,234,567"), std::wstring::npos);
  // The same amount again: no notice.
  Rolling()->m_strText.clear();
  ModifyHero({{57, 7}});
  EXPECT_TRUE(Rolling()->m_strText.empty());
}

// Codes 22 to 30 write the hero's active soul; codes 1 to 9 as well while the hero has one
// soul only; another player's codes never touch it. The souls window shows them anew.
TEST_F(WorldTexts, SoulAttributesOfTheHero) {
  CVLMClient_Hero& hero = *g.m_pHero;
  ASSERT_NE(chain().m_pAvatarSouls, nullptr);
  CPlayer2Client role;
  role.m_dwID = hero.m_dwID;
  role.m_byYuanShenCount = 2;
  role.m_byYuanShenIndex = 0;
  role.m_YuanShen[0].m_dwTypeID = hero.GetTypeID();
  role.m_YuanShen[1].m_dwTypeID = hero.GetTypeID();
  g.m_Login.ClearPlayers();
  g.m_Login.AddPlayer(role);
  hero.m_YuanShen.SetCurrent(hero.m_YuanShen.GetSoulInfo(0), 0);
  CVLMClient_YuanShen::CSoul* soul = hero.m_YuanShen.GetCurrentSoul();
  ASSERT_NE(soul, nullptr);
  for (DWORD& v : soul->m_dwAttr) v = 0;

  std::vector<std::pair<BYTE, DWORD>> pairs;
  for (BYTE code = 22; code <= 30; ++code) pairs.push_back({code, 100u + code});
  ModifyHero(pairs);
  for (DWORD i = 0; i < 9; ++i) EXPECT_EQ(soul->m_dwAttr[i], 122u + i) << i;
  {
    DWORD base[9];
    BYTE levels[9];
    for (DWORD i = 0; i < 9; ++i) {
      base[i] = soul->m_dwAttr[i];
      levels[i] = soul->GetAttrLevel(i);
    }
    const std::wstring shown = CVLMClient_GUI_AvatarSouls::RowValue(0, base, levels, 0);
    EXPECT_NE(chain().m_pAvatarSouls->TextOf(10).find(L">" + shown + L"<"), std::wstring::npos);
  }
  // Two souls: the combat codes are the actor's alone.
  ModifyHero({{3, 777}});
  EXPECT_EQ(soul->m_dwAttr[4], 126u);
  // One soul: codes 1 to 9 go to their soul attributes as well.
  CVLMClient_YuanShen::GetRole()->m_byYuanShenCount = 1;
  ModifyHero({{1, 5001}, {2, 5002}, {3, 5003}, {4, 5004}, {5, 5005}, {6, 5006}, {7, 5007}, {8, 5008}, {9, 5009}});
  const DWORD kByIndex[9] = {5001, 5002, 5005, 5006, 5003, 5004, 5008, 5007, 5009};
  for (DWORD i = 0; i < 9; ++i) EXPECT_EQ(soul->m_dwAttr[i], kByIndex[i]) << i;
  EXPECT_EQ(hero.m_dwMaxHP, 5001u);  // and the actor still takes them
  // Another player's soul codes leave the hero's soul alone.
  VLMClient_NewPlayerInfo pi;
  pi.dwTypeID = vlt::kPlayerType;
  pi.dwID = vlt::kPlayerID;
  ASSERT_NE(g.NewPlayer(pi), nullptr);
  vlt::Msg m(693);
  m.U32(vlt::kPlayerID).U32(0).U32(0).U8(0).U8(2).U8(22).U32(1).U8(1).U32(2);
  Send(m);
  EXPECT_EQ(soul->m_dwAttr[0], 5001u);
  g.m_Login.ClearPlayers();
}

// A refused teleport says why in a red floating tip, which the chat keeps too: busy or
// under a blocking buff 8000, on a dungeon map 7704.
TEST_F(WorldTexts, RefusedTeleportSaysWhy) {
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_FlyTextTip& tips = g.m_GUI_Mgr.m_FlyTextTip;
  tips.Clear();
  ASSERT_EQ(hero.CanTeleport(), 1);
  EXPECT_TRUE(tips.m_Texts.empty());
  CVLMClient_Buffer::CBuff buff;
  buff.dwBuffID = 24928001;
  hero.m_listBuffs[1].assign(1, buff);
  EXPECT_EQ(hero.CanTeleport(), 0);
  hero.m_listBuffs[1].clear();
  ASSERT_NE(g.m_Map.m_pTableMap, nullptr);
  CVLMCommon_Table_Map& row = *g.m_Map.m_pTableMap;
  const DWORD dwOldType = row.m_dwTypeID;
  row.m_dwTypeID = CVLMCommon_Map::msc_dwCopyMapTypeIDBegin;  // the row of a dungeon map
  EXPECT_EQ(hero.CanTeleport(), 0);
  row.m_dwTypeID = dwOldType;
  ASSERT_EQ(tips.m_Texts.size(), 2u);
  for (const auto* entry : tips.m_Texts) EXPECT_EQ(entry->dwColor, 0xff0000u);
  const auto lines = System();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], std::make_pair(Text(8000), 2));
  EXPECT_EQ(lines[lines.size() - 1], std::make_pair(Text(7704), 2));
}

// Under the settings the project's tools write, the scripted server's text 1 keeps its
// number, and the server notices' own ids name no text.
TEST_F(WorldTexts, GeneratedSettingsKeepTheServerNoticesNumbers) {
  const DWORD* config = CVLMCommon::m_TableConfig.m_dwParam;
  EXPECT_EQ(g.m_TableShowInfoMgr.Query(static_cast<int>(config[43] + 5)), nullptr) << config[43];
  EXPECT_EQ(g.m_TableShowInfoMgr.Query(static_cast<int>(config[45] + 1)), nullptr) << config[45];
  const tzt::Bytes bytes = tzt::GameServer::ShowInfo(0, 1, {250});
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
  EXPECT_EQ(Rolling()->m_strText, L"获得250金币");
}

}  // namespace
