// The world as it comes over the socket from the scripted server, framed by the client's
// parser with the catalogue's bounds and dispatched to the game object: every type the
// hero-value handler takes, sent at every length its catalogue entry allows (each field that
// arrived whole must reach the hero, one that did not must leave it alone); and the hero's
// fall and revive through the death box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VLMClient_GUI_Progress.h"
#include "TestGameServer.h"
#include "TestWorld.h"
#include "VLClient_Engine.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMClient_Msg_CG.h"
#include "RXGUI_Control.h"
#include "RXGUI_Progress.h"
#include "VLMClient_GUI_AntiAddiction.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_DeadMsgBox.h"
#include "VLMClient_GUI_Exit.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Rolling.h"

namespace {

using tzt::GameServer;
using tzt::World;

void WirePut32(tzt::Bytes& b, size_t at, DWORD v) {
  for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

class WorldWire : public ::testing::Test {
protected:
  void SetUp() override {
    m_World.reset(new World(m_Server, [](const std::string&) {}));
    m_World->Start();
    ASSERT_TRUE(m_Server.Start());
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    vlt::WriteText(m_Engine->m_Folder / "sl.dat", tzt::DemoServerList(m_Server.Port()));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();
  }
  void TearDown() override {
    m_Engine.reset();
    m_Server.Stop();
    m_World.reset();
  }
  // Frames until the condition holds (a minute ends only a hang).
  bool Until(const std::function<bool()>& condition) {
    for (int i = 0; i < 6000; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      g.ProcessFrame(0.01);
    }
    return condition();
  }
  void Enter() {
    ASSERT_EQ(g.ChooseServer(1, 0), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
    ASSERT_EQ(g.RequestLogin(L"demo", L"demo-password"), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
    CVLMCommon_Msg_C2G_CreatePlayer create;
    create.Fill_P(World::kHeroType, 0, L"英雄", 0, 0);
    create.Pad();
    g.Send(&create);
    ASSERT_TRUE(Until([&] { return g.m_Login.m_PlayerCount == 1; }));
    CVLMCommon_Msg_C2G_SelectPlayer select;
    select.Fill(1001);
    g.Send(&select);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_GAME && g.m_pHero != nullptr && g.m_Map.m_dwMapTypeID == 1; }));
  }
  // The message goes out on the socket; a rolling text after it tells when the client has
  // handled both.
  void SendAndWait(WORD wType, const tzt::Bytes& body) {
    m_Server.Send(GameServer::Message(wType, body));
    const std::u16string marker = u"标记" + std::u16string(1, static_cast<char16_t>(u'0' + (++m_nMarks % 10)));
    m_Server.Send(GameServer::RollingText(0, marker));
    CVLMClient_GUI_Rolling* rolling = g.m_GUI_Mgr.m_ModalChain.m_pRolling;
    const std::wstring wide(marker.begin(), marker.end());
    ASSERT_TRUE(Until([&] { return rolling != nullptr && rolling->m_strText == wide; })) << wType;
    ASSERT_EQ(g.GetState(), F_GAME) << wType;
  }

  // The entry's notice boxes answered and the loading cover gone (modal dialogs hold every
  // key); false when they stay.
  bool ClearModal() {
    return Until([&] {
      for (CRXKernel_List<CRXGUI_Dialog>& layer : g.m_GUI_Mgr.m_ModalChain.m_Layer)
        for (CRXGUI_Dialog* d = layer.Head(); d != nullptr; d = layer.Next(d))
          if (d->m_wID == 310) d->Show(0);
      return g.m_GUI_Mgr.m_ModalChain.IsBlocking() == 0;
    });
  }

  GameServer m_Server;
  std::unique_ptr<World> m_World;
  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
  int m_nMarks = 0;
};

// One handled type: its body at a total length n, and what the hero must hold after it.
struct WireCase {
  WORD wType;
  std::function<tzt::Bytes(size_t n)> body;
  std::function<void(CVLMClient_Hero& hero, size_t n)> check;
};

TEST_F(WorldWire, EveryHandledTypeIsTakenAtEveryLengthTheCatalogueAllows) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_Hero& hero = *g.m_pHero;
  hero.m_dwMaxHP = 0xFFFFFFF0u;
  hero.m_dwMaxMP = 0xFFFFFFF0u;
  // Bodies of n - 4 bytes: an index or byte at 4, then u32 values that name the length.
  auto indexAndValue = [](BYTE byIndex, DWORD dwBase) {
    return [byIndex, dwBase](size_t n) {
      tzt::Bytes b(n - 4, 0);
      if (!b.empty()) b[0] = byIndex;
      WirePut32(b, 1, dwBase + static_cast<DWORD>(n));
      return b;
    };
  };
  auto bytes = [](std::vector<uint8_t> first) {
    return [first](size_t n) {
      tzt::Bytes b(n - 4, 0);
      std::copy(first.begin(), first.begin() + std::min(first.size(), b.size()), b.begin());
      return b;
    };
  };
  auto values = [](DWORD dwBase) {
    return [dwBase](size_t n) {
      tzt::Bytes b(n - 4, 0);
      for (size_t at = 0; at < b.size(); at += 4) WirePut32(b, at, dwBase * static_cast<DWORD>(n) + static_cast<DWORD>(at));
      return b;
    };
  };
  const DWORD kV = 1000;  // the hero values' u32 at offset k is kV * n + k - 4
  auto heroValue = [kV](size_t n, DWORD dwOffset) { return kV * static_cast<DWORD>(n) + dwOffset - 4; };
  const std::vector<WireCase> cases = {
      {229, indexAndValue(2, 5000),
       [](CVLMClient_Hero& h, size_t n) {
         EXPECT_EQ(h.GetCountRecord(static_cast<CVLMCommon_Player::E_CountRecord>(2)), 5000 + n);
       }},
      {266, bytes({3}),
       [](CVLMClient_Hero& h, size_t) {
         EXPECT_TRUE(h.HaveChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(3)));
       }},
      {279, indexAndValue(1, 6000),
       [](CVLMClient_Hero& h, size_t n) {
         if (n == 9) {
           EXPECT_EQ(h.Get_Attr(1), 6000 + n);
         } else {
           EXPECT_NE(h.Get_Attr(1), 6000 + n);
         }
       }},
      {350, bytes({9}),
       [](CVLMClient_Hero& h, size_t n) {
         if (n == 5) {
           EXPECT_TRUE(h.GetFlag0(static_cast<Player::E_Flag0>(9)));
         }
       }},
      {356, indexAndValue(4, 7000),
       [](CVLMClient_Hero& h, size_t n) {
         if (n >= 9) {
           EXPECT_EQ(h.GetKillNPCExpBeiShu(), 4);
           EXPECT_EQ(h.GetKillNPCExpBeiShuOverdueTime(), 7000 + n);
         } else {
           EXPECT_NE(h.GetKillNPCExpBeiShuOverdueTime(), 7000 + n);
         }
       }},
      {358, indexAndValue(6, 8000),
       [](CVLMClient_Hero& h, size_t n) {
         EXPECT_EQ(h.m_Server.byGroup, 6);
         EXPECT_EQ(h.m_Server.dwGroupTime, 8000 + n);
       }},
      {443, values(kV),
       [heroValue](CVLMClient_Hero& h, size_t n) {
         // Each value that arrived whole is the hero's; one cut short is not taken.
         const struct {
           DWORD dwOffset;
           std::function<DWORD()> get;
         } fields[] = {
             {4, [&] { return h.GetMoney(CVLMCommon_Player::MONEY_TYPE_0); }},
             {8, [&] { return h.GetMoney(CVLMCommon_Player::MONEY_TYPE_1); }},
             {16, [&] { return h.GetExp(); }},
             {20, [&] { return h.GetOffLineExp(); }},
             {32, [&] { return h.GetHP(); }},
             {36, [&] { return h.GetMP(); }},
             {40, [&] { return h.GetPK(); }},
         };
         for (const auto& f : fields) {
           if (f.dwOffset + 4 <= n) {
             EXPECT_EQ(f.get(), heroValue(n, f.dwOffset)) << "offset " << f.dwOffset;
           } else {
             EXPECT_NE(f.get(), heroValue(n, f.dwOffset)) << "offset " << f.dwOffset;
           }
         }
         // The last value: its low byte, the only one the catalogue leaves it.
         if (n == 45) {
           EXPECT_EQ(h.m_Server.dwExtra, heroValue(n, 44) & 0xFFu);
         }
       }},
      {478, values(9),
       [](CVLMClient_Hero& h, size_t n) {
         const auto& ids = h.m_Master.m_vecApprentices;
         if (n >= 8) {
           EXPECT_NE(std::find(ids.begin(), ids.end(), 9 * n), ids.end());
         }
       }},
      {485, bytes({7, 0x55}), [](CVLMClient_Hero& h, size_t) { EXPECT_EQ(h.m_Server.byCounters[7], 0x55); }},
      {486, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
       [](CVLMClient_Hero& h, size_t) {
         EXPECT_EQ(h.m_Server.byTable486[0][0], 1);
         EXPECT_EQ(h.m_Server.byTable486[1][5], 12);
       }},
      {564, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       [](CVLMClient_Hero& h, size_t) { EXPECT_EQ(h.m_Server.byCounters[10], 11); }},
      {611, bytes({0x42}), [](CVLMClient_Hero& h, size_t) { EXPECT_EQ(h.m_Server.dwValue611, 0x42u); }},
      {617, bytes({0x17}), [](CVLMClient_Hero& h, size_t) { EXPECT_EQ(h.m_Server.byReset617, 0x17); }},
      {684, bytes({1}), [](CVLMClient_Hero& h, size_t) { EXPECT_EQ(h.m_Server.byFashionMode, 1); }},
      {695, values(3), [](CVLMClient_Hero& h, size_t n) { EXPECT_EQ(h.m_Server.dwValue695, 3 * n); }},
      // Taken at every length without a check of their own here.
      {286, indexAndValue(0, 1), nullptr},
      {287, indexAndValue(0, 1), nullptr},
      {469, values(1), nullptr},
      {678, bytes({}), nullptr},
  };
  CVLMCommon_Msg_CG::Init();  // the catalogue, as the connection set it up
  const std::vector<CRXNetwork_Parser_Signer::SIGN>& signs = CVLMCommon_Msg_CG::m_Singer.m_Signs;
  for (const WireCase& c : cases) {
    ASSERT_LT(c.wType, signs.size());
    const size_t lo = signs[c.wType].dwMin, hi = signs[c.wType].dwMax;
    ASSERT_GE(lo, 4u) << c.wType << " is not a registered type";
    for (size_t n = lo; n <= hi; ++n) {
      SCOPED_TRACE("type " + std::to_string(c.wType) + ", length " + std::to_string(n));
      SendAndWait(c.wType, c.body(n));
      if (HasFatalFailure()) return;
      if (c.check) c.check(hero, n);
    }
  }
  EXPECT_EQ(g.m_pHero, &hero);
}

// The fall phrase in the chat lays the hero down: the death box opens with the cost of the
// paid revive and the buttons of a map without reviving in place; its return button asks the
// server, whose answer stands the hero up with its hit points and closes the box.
TEST_F(WorldWire, FallAndReviveThroughTheDeathBox) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_DeadMsgBox* box = g.m_GUI_Mgr.m_Chain.m_pDeadMsgBox;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_bShow, 0);
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"倒下吧");
  g.Send(&line);
  ASSERT_TRUE(Until([&] { return box->m_bShow != 0; }));
  EXPECT_TRUE(hero.IsDead());
  EXPECT_EQ(hero.GetHP(), 0u);
  for (WORD id : {3, 16, 17}) {
    ASSERT_NE(box->Query(id), nullptr) << id;
    EXPECT_EQ(box->Query(id)->m_bShow, 1) << id;
  }
  for (WORD id : {7, 8}) {
    ASSERT_NE(box->Query(id), nullptr) << id;
    EXPECT_EQ(box->Query(id)->m_bShow, 0) << id;
  }
  EXPECT_EQ(box->m_byReviveKind, CVLMClient_GUI_DeadMsgBox::KIND_LEVEL);
  // The return button: the revive request, then the server's answer.
  box->OnCommand(MAKEWPARAM(box->m_wID, 16), static_cast<long>(MAKELPARAM(0, CRXGUI_Control::EVENT_BUTTON_CLICK)));
  ASSERT_TRUE(Until([&] { return box->m_bShow == 0 && !hero.IsDead(); }));
  EXPECT_EQ(hero.GetHP(), 100u);
  EXPECT_EQ(hero.GetState(), CVLMCommon_Animal::STATE_STAND);
}

// The world gives the entering hero its hit and mana points, and the own portrait shows them:
// the bars three quarters full and the current/maximum texts.
TEST_F(WorldWire, TheOwnPortraitShowsTheHerosPointsFromTheWorld) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_Head* head = g.m_GUI_Mgr.m_Chain.m_pHead;
  ASSERT_NE(head, nullptr);
  ASSERT_TRUE(Until([&] { return hero.m_dwMaxMP == 600u && hero.GetMP() == 450u; }));
  EXPECT_EQ(hero.m_dwMaxHP, 1200u);
  EXPECT_EQ(hero.GetHP(), 900u);
  auto* hp = dynamic_cast<CRXGUI_Progress*>(head->Query(CVLMClient_GUI_Head::C_HP));
  auto* mp = dynamic_cast<CRXGUI_Progress*>(head->Query(CVLMClient_GUI_Head::C_MP));
  ASSERT_NE(hp, nullptr);
  ASSERT_NE(mp, nullptr);
  EXPECT_EQ(hp->Pos(), 75u);
  EXPECT_EQ(mp->Pos(), 75u);
  EXPECT_NE(head->m_mapMarkup[CVLMClient_GUI_Head::C_HP_TEXT].find(L">900/1200<"), std::wstring::npos);
  EXPECT_NE(head->m_mapMarkup[CVLMClient_GUI_Head::C_MP_TEXT].find(L">450/600<"), std::wstring::npos);
}

// The meditation phrase has the world start a timed action of three seconds: the casting
// bar shows its total, and closes when the world ends the action.
TEST_F(WorldWire, TheWorldsTimedActionRunsTheCastingBar) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_GUI_Progress* bar = g.m_GUI_Mgr.m_Chain.m_pProgress;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_bShow, 0);
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(12345, 0, L"", L"打坐");
  g.Send(&line);
  ASSERT_TRUE(Until([&] { return bar->m_bShow != 0; }));
  auto* timer = dynamic_cast<CRXGUI_TimerProgress*>(bar->Query(1));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->m_dTotalSec, 3.0);
  ASSERT_TRUE(Until([&] { return bar->m_bShow == 0; }));
}

// The play-time phrase brings the play-time notice; a second one replaces its text and keeps
// it open. Esc closes the notice, then opens the system menu, whose close button and Esc
// close it again.
TEST_F(WorldWire, ThePlayTimeNoticeAndTheSystemMenuOpenAndClose) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_GUI_AntiAddiction* notice = g.m_GUI_Mgr.m_Chain.m_pAntiAddiction;
  CVLMClient_GUI_Exit* menu = g.m_GUI_Mgr.m_Chain.m_pExit;
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(notice->IsShow(), 0);
  EXPECT_EQ(menu->IsShow(), 0);
  for (const wchar_t* expected : {L"你已累计在线1小时，请合理安排游戏时间。", L"你已累计在线2小时，请合理安排游戏时间。"}) {
    CVLMCommon_Msg_CG_Chat line;
    line.Fill(12345, 0, L"", L"在线时间");
    g.Send(&line);
    ASSERT_TRUE(Until([&] { return notice->m_strMarkup == expected; })) << notice->m_strMarkup.size();
    EXPECT_EQ(notice->IsShow(), 1);
  }
  ASSERT_TRUE(ClearModal());
  g.m_GUI_Mgr.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(notice->IsShow(), 0);
  EXPECT_EQ(menu->IsShow(), 0);
  g.m_GUI_Mgr.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(menu->IsShow(), 1);
  g.m_GUI_Mgr.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(menu->IsShow(), 0);
  g.m_GUI_Mgr.OnKeyDown(VK_ESCAPE, 0);
  ASSERT_EQ(menu->IsShow(), 1);
  menu->OnCommand(MAKEWPARAM(menu->m_wID, CVLMClient_GUI_Exit::C_CLOSE),
                  static_cast<long>(MAKELPARAM(0, CRXGUI_Control::EVENT_BUTTON_CLICK)));
  EXPECT_EQ(menu->IsShow(), 0);
}

// A potion on the shortcut bar is used by its number key: one bag potion goes (the server's
// answer to the use request); an empty slot's key, slots out of range and a slot whose item
// is no longer in the bag use nothing.
TEST_F(WorldWire, TheNumberKeyOfAPotionSlotUsesAPotionFromTheBag) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_Hero& hero = *g.m_pHero;
  CVLMClient_GUI_Base* bar = g.m_GUI_Mgr.m_Chain.m_pBase;
  ASSERT_NE(bar, nullptr);
  constexpr DWORD kPotion = 301001;
  ASSERT_TRUE(Until([&] { return hero.m_Bag.GetItemCount(kPotion) == 2; }));
  auto key = [&](DWORD k) {
    EXPECT_TRUE(ClearModal());
    g.m_GUI_Mgr.OnKeyDown(k, 0);
  };
  hero.m_Base.SetSlot(kPotion, 0, 1);
  for (int slot : {-1, 10, 20, 255}) bar->UseSlot(slot);
  key(VK_F1);  // slot 10: empty
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    g.ProcessFrame(0.01);
  }
  EXPECT_EQ(hero.m_Bag.GetItemCount(kPotion), 2u);
  key('1');
  // The use is asked for: the potion's bag slot waits for the server's answer.
  ASSERT_TRUE(Until([&] { return hero.m_Bag.GetItemCount(kPotion) == 1; }));
  // The other potion, then none left: the key does nothing more.
  ASSERT_TRUE(Until([&] {
    key('1');
    return hero.m_Bag.GetItemCount(kPotion) == 0;
  }));
  key('1');
  EXPECT_EQ(hero.m_Bag.GetItemCount(kPotion), 0u);
}

// The console's teleport on the hero's own map: the world places the hero at the point
// (687 on the same map), and the client puts him there without a map load.
TEST_F(WorldWire, TheConsolesTeleportOnTheSameMapMovesTheHero) {
  Enter();
  if (HasFatalFailure()) return;
  CVLMClient_Hero& hero = *g.m_pHero;
  const D3DXVECTOR3 start = hero.GetPos();
  CVLMCommon_Msg_CG_Chat line;
  line.Fill(hero.m_dwID, 2, L"", (L"<![CDATA[gm GoPoint " + hero.m_strName + L" 1 110 104 ]]>").c_str());
  g.Send(&line);
  ASSERT_TRUE(Until([&] {
    const D3DXVECTOR3 at = hero.GetPos();
    return std::abs(at.x - 110.0f) < 0.01f && std::abs(at.z - 104.0f) < 0.01f;
  })) << "from (" << start.x << ", " << start.z << ") still at (" << hero.GetPos().x << ", " << hero.GetPos().z << ")";
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_EQ(g.m_Map.m_dwMapTypeID, 1u);
}

}  // namespace
