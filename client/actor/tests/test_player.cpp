// Other players: the action of each state, the look, the states of jumps and peaceful areas,
// names and colours, riding (own mount, vehicle seats, a linked partner).
#include "ActorTest_Player.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Team.h"

using namespace actor_player_test;

namespace {

using Player = PlayerTest;

// A player of the test type, standing.
void Make(CVLMClient_Player& p, DWORD dwTypeID = kPlayerType, DWORD dwID = 77) {
  p.Create(dwTypeID, dwID);
  p.SetHP(100);
  p.m_eState = CVLMCommon_Animal::STATE_NONE;
  p.SetState(CVLMCommon_Animal::STATE_STAND);
}

TEST_F(Player, StateActionTable) {
  struct Case {
    DWORD dwState;
    bool bWeapon;
    bool bRiding;
    DWORD dwAction;  // 55: the action is left as it was
    DWORD dwSet;
  };
  const Case cases[] = {
      {2, true, false, 5, 0},    // walking with a weapon
      {2, false, false, 1, 0},   // walking without
      {2, true, true, 21, 1},    // riding: the mount table's walking pose
      {1, false, true, 20, 1},   // riding, standing
      {10, true, false, 6, 0},   // fidget with a weapon
      {3, true, false, 8, 0},    // dying
      {4, true, false, 55, 0},   // acting: the skill play chooses
      {7, false, true, 55, 0},   // stunned on a mount
      {8, false, false, 16, 1},  // busy
      {15, false, false, 10, 0}, // jump
      {19, false, false, 41, 3}, // display model's show
      {22, true, false, 49, 5},  // weapons away
      {18, false, false, 12, 0}, // seated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.dwState) + (c.bWeapon ? " weapon" : "") + (c.bRiding ? " riding" : ""));
    CVLMClient_Player p;
    Make(p);
    if (c.bWeapon) p.SetPartModel(11, CVLMClient_Core_Animal::NewObj());
    if (c.bRiding) {
      p.m_bMounted = 1;
      p.m_Zuoqi.m_dwItemTypeID = kMountItem;
    }
    p.m_dwAnimation = 9;
    p.m_dwActionFirst = p.m_dwActionLast = 7;
    p.m_eState = static_cast<CVLMCommon_Animal::STATE>(c.dwState);
    p.UpdateStateAction();
    if (c.dwAction == 55) {
      EXPECT_EQ(p.m_dwAnimation, 9u);
      EXPECT_EQ(p.m_dwActionFirst, 7u);
    } else {
      EXPECT_EQ(p.m_dwAnimation, c.dwSet);
      EXPECT_EQ(p.m_dwActionFirst, FirstFrame(c.dwAction));
      EXPECT_EQ(p.m_dwActionLast, LastFrame(c.dwAction));
    }
    p.m_bMounted = 0;
  }
  EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(Player, StateTwentyTwoHidesTheWeaponAndATypeWithoutActionsIsReported) {
  CVLMClient_Player p;
  Make(p);
  EXPECT_TRUE(p.SetState(static_cast<CVLMCommon_Animal::STATE>(22)));
  EXPECT_EQ(p.m_bShowWeapons, 0u);
  EXPECT_TRUE(p.SetState(CVLMCommon_Animal::STATE_STAND));
  EXPECT_EQ(p.m_bShowWeapons, 1u);
  // A refused change still shows the weapons by the state asked for.
  EXPECT_FALSE(p.SetState(CVLMCommon_Animal::STATE_STAND));
  EXPECT_EQ(p.m_bShowWeapons, 1u);
  // Put straight into the walk with the weapons away (a seat takes its vehicle's state so),
  // a walking frame step asks for the walk again and shows them.
  EXPECT_TRUE(p.SetState(static_cast<CVLMCommon_Animal::STATE>(22)));
  p.m_eState = CVLMCommon_Animal::STATE_WALK;
  D3DXVECTOR3 path[] = {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0)};
  ASSERT_EQ(1, p.m_Walker.ChangePath(path, 2, 0.0f));
  p.Process(1.0 / 60.0, nullptr);
  EXPECT_EQ(p.GetState(), CVLMCommon_Animal::STATE_WALK);
  EXPECT_EQ(p.m_bShowWeapons, 1u);

  CVLMClient_Player other;
  Make(other, 100011, 78);
  ASSERT_FALSE(m_Boxes.empty());
  EXPECT_EQ(m_Boxes.back(), L"错误的 PLAYER TYPEID: 100011");
}

TEST_F(Player, LookEdges) {
  CVLMClient_Player p;
  Make(p);
  // Hair 5 is stored as 3.
  p.SetHairFace(5, 1);
  EXPECT_EQ(p.m_byHair, 3);
  EXPECT_EQ(p.m_byFace, 1);
  // With the type's head part, the right-hand weapon goes to its bone and the row's scale
  // applies; the models are not reloaded.
  auto* sword = static_cast<RecObj*>(CVLMClient_Core_Animal::NewObj());
  p.SetPartModel(11, sword);
  p.SetHairFace(0, 0);
  EXPECT_EQ(sword->m_strBone, L"右手武器");
  EXPECT_FLOAT_EQ(p.m_fScale, 1.25f);
  EXPECT_EQ(p.m_pPart[11], sword);
  // Fashion mode 2 with item 0 shows no fashion model.
  p.SetFashionMode(CVLMClient_Player::FASHION_FIXED);
  p.SetEquipLook(0, 14, 3);
  EXPECT_EQ(p.m_pFashion, nullptr);
  // A part index beyond the models is ignored.
  p.SetEquipLook(1234, 40, 3);
}

TEST_F(Player, JumpAndPeacefulArea) {
  CVLMClient_Player p;
  Make(p);
  EXPECT_EQ(p.Jump(0), 1);
  EXPECT_EQ(p.GetState(), 15u);
  // Jumping refuses walking.
  EXPECT_FALSE(p.SetState(CVLMCommon_Animal::STATE_WALK));
  EXPECT_EQ(p.GetState(), 15u);
  EXPECT_EQ(p.Jump(1), 0);
  p.SetState(CVLMCommon_Animal::STATE_STAND);
  p.m_StatusBits.Set(4);
  EXPECT_EQ(p.Jump(1), 0);
  p.m_StatusBits.Clear(4);
  EXPECT_EQ(p.Jump(1), 1);
  EXPECT_EQ(p.GetState(), 16u);
  p.SetState(CVLMCommon_Animal::STATE_STAND);

  // Map 20040: idle goes to 22 (weapons away); another map brings state 1 back.
  g_Global.m_Map.m_dwMapTypeID = 20040;
  p.ProcessState(0.1);
  EXPECT_EQ(p.GetState(), 22u);
  EXPECT_EQ(p.m_bShowWeapons, 0u);
  g_Global.m_Map.m_dwMapTypeID = 10001;
  // The idle threshold is drawn at random; one far off keeps the idle action from starting.
  p.m_dIdleThreshold = 1.0e9;
  p.ProcessState(0.1);
  EXPECT_EQ(p.GetState(), 1u);
  EXPECT_EQ(p.m_bShowWeapons, 1u);
  // Near a reference point within the configured distance less one.
  CVLMCommon::m_TableConfig.m_fValue95D = 6.0f;
  p.m_vPeacePoint = D3DXVECTOR3(4.0f, 0.0f, 0.0f);
  EXPECT_TRUE(p.InPeacefulArea());
  p.m_vPeacePoint = D3DXVECTOR3(5.5f, 0.0f, 0.0f);
  EXPECT_FALSE(p.InPeacefulArea());
}

TEST_F(Player, DyingDismountsFirstAndRebuildKeepsTheBooth) {
  RecPlayer p;
  Make(p);
  p.m_bMounted = 1;
  p.m_StatusBits.Set(17);
  EXPECT_TRUE(p.SetState(CVLMCommon_Animal::STATE_DYING));
  EXPECT_EQ(p.m_bMounted, 0u);
  EXPECT_FALSE(p.m_StatusBits.Test(17));
  EXPECT_EQ(p.GetState(), 3u);
  ASSERT_EQ(p.m_vecPlays.size(), 1u);
  EXPECT_EQ(p.m_vecPlays[0], std::make_pair(DWORD{1101010191}, 0));

  CVLMClient_Player booth;
  Make(booth);
  booth.m_StatusBits.Set(2);
  booth.SetLevel(30);
  booth.m_bShow[0] = 0;
  booth.Rebuild(kPlayerType);
  EXPECT_TRUE(booth.m_StatusBits.Test(2));
  EXPECT_EQ(booth.GetLevel(), 30);
  EXPECT_EQ(booth.m_bShow[0], 0u);
  EXPECT_EQ(booth.m_dwTypeID, kPlayerType);
}

TEST_F(Player, NamesAndColours) {
  CVLMClient_Hero hero;
  hero.Create(kPlayerType, 1);
  hero.m_dwGuildID = 5;
  g_Global.m_pHero = &hero;
  struct Case {
    DWORD dwPK;
    DWORD dwGuild;
    DWORD dwBuff;
    bool bTeammate;
    bool bAlly;
    BYTE byMark;
    const wchar_t* pszName;
    const wchar_t* pszGuild;
  };
  const Case cases[] = {
      {12, 0, 0, false, false, 253, L"ffff0000", L"ffffffff"},
      {1, 0, 0, false, false, 251, L"ffff9600", L"ffffffff"},
      {7, 0, 0, false, false, 252, L"ffff0000", L"ffffffff"},
      {15, 0, 0, false, false, 254, L"ffff0000", L"ffffffff"},
      {0, 0, 0, false, false, 9, L"ffffffff", L"ffffffff"},
      {0, 5, 0, false, false, 9, L"ff3fdb02", L"ff3fdb02"},
      {0, 6, 0, false, true, 9, L"ffaeec18", L"ffaeec18"},
      {0, 6, 0, false, false, 9, L"ffe44e81", L"ffe44e81"},
      {0, 6, 0, true, false, 9, L"ffbead84", L"ffe44e81"},
      {3, 0, 24322002, false, false, 251, L"ff00ff00", L"ffffffff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pk " + std::to_string(c.dwPK) + " guild " + std::to_string(c.dwGuild));
    CVLMClient_Player p;
    Make(p);
    p.m_byNameMark = 9;
    p.SetPK(c.dwPK);
    p.m_dwGuildID = c.dwGuild;
    if (c.dwBuff != 0) {
      CVLMClient_Buffer::CBuff buff;
      buff.dwBuffID = c.dwBuff;
      p.m_listBuffs[1].push_back(buff);
    }
    if (c.bTeammate) hero.m_Team.PutMember(p.m_dwID);
    if (c.bAlly) hero.m_Guild.m_mapAllies[c.dwGuild] = L"";
    EXPECT_EQ(p.GetNameMark(), c.byMark);
    EXPECT_EQ(p.GetNameColor(), c.pszName);
    EXPECT_EQ(p.GetGuildColor(), c.pszGuild);
    hero.m_Team.FreeMembers();
    hero.m_Guild.m_mapAllies.clear();
  }
  EXPECT_EQ(hero.GetNameColor(), L"ffbead84");

  // Hostility by the hero's activity.
  CVLMClient_Player p;
  Make(p);
  p.m_dwGuildID = 5;
  CVLMClient_CopyInfo& info = g_Global.m_HeroCopyInfo;
  EXPECT_FALSE(p.IsHostileToHero());
  info.m_mapRecords[40];
  EXPECT_FALSE(p.IsHostileToHero());  // same guild
  p.m_dwGuildID = 6;
  EXPECT_TRUE(p.IsHostileToHero());
  info.m_mapRecords.clear();
  info.m_mapRecords[56].dwCounter[0] = 1;
  EXPECT_FALSE(p.IsHostileToHero());
  info.m_mapRecords[56].dwCounter[0] = 0;
  EXPECT_TRUE(p.IsHostileToHero());
  EXPECT_FALSE(hero.IsHostileToHero());
  info.m_mapRecords.clear();

  EXPECT_EQ(GetVIPIconXML(3),
            L"<control Type = smiles ID = 9003 IFS = 0.1 DestWidth = 35 DestHeight = 19 SFrame = 0 EFrame = 5 Path = "
            L"\"gui/image/VIP.tga\" />");
  EXPECT_EQ(GetVIPIconXML(255),
            L"<control Type = image ID = 9002 Left = 72 Right = 97 Top = 38 Bottom = 52 DestWidth = 26 DestHeight = 15 "
            L"Path = \"gui/image/VIP.tga\" />");
  EXPECT_EQ(GetVIPIconXML(4), L"");
  EXPECT_EQ(GetSexName(100001), L"男");
  EXPECT_EQ(GetSexName(100002), L"女");
  EXPECT_EQ(GetSexName(100003), L"");
  EXPECT_EQ(GetFactionName(2), L"暗影");
  EXPECT_EQ(GetFactionName(9), L"全职业");
}

TEST_F(Player, DismountWhileActing) {
  RecPlayer p;
  Make(p);
  p.m_bMounted = 1;
  p.m_StatusBits.Set(17);
  p.m_eState = CVLMCommon_Animal::STATE_ATTACK;
  p.SetMount(0);
  EXPECT_TRUE(p.m_vecPlays.empty());
  EXPECT_EQ(p.GetState(), 1u);
  EXPECT_EQ(p.m_bMounted, 0u);
  EXPECT_FALSE(p.m_StatusBits.Test(17));
  EXPECT_EQ(p.Mount(), 1);
  ASSERT_EQ(p.m_vecPlays.size(), 1u);
  EXPECT_EQ(p.m_vecPlays[0], std::make_pair(DWORD{1101010191}, 1));
}

TEST_F(Player, VehicleSeats) {
  struct Case {
    DWORD dwSeat;
    DWORD dwAlign;  // after SetBus
    DWORD dwState;
  };
  const Case cases[] = {{3, 2, 18}, {9, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seat " + std::to_string(c.dwSeat));
    BoneNPC bus;
    bus.Create(202983, 500, 0, 999);
    g_Global.m_NPCs[500] = &bus;
    CVLMClient_Player p;
    Make(p);
    p.m_dwAlignMode = 1;
    p.SetBus(500, c.dwSeat);
    EXPECT_EQ(p.m_dwAlignMode, c.dwAlign);
    EXPECT_EQ(p.GetState(), c.dwState);
    bus.m_eState = CVLMCommon_Animal::STATE_WALK;
    bus.m_fDisplayDir = 1.5f;
    D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    p.UpdateBus(&up);
    char bone[16];
    std::snprintf(bone, sizeof bone, "test_%02u", static_cast<unsigned>(c.dwSeat));
    EXPECT_EQ(bus.m_strBone, bone);
    EXPECT_EQ(p.GetPos(), bus.m_vBone);
    EXPECT_EQ(p.m_vSeatUp, bus.m_vUp);
    EXPECT_EQ(up, bus.m_vUp);  // the models are placed with the seat's up vector
    EXPECT_FLOAT_EQ(p.m_fDisplayDir, 1.5f);
    EXPECT_EQ(p.GetState(), c.dwState);
    // A rider without models still sits on the moving seat at every frame step (nothing is
    // placed; out of view).
    bus.m_vBone = D3DXVECTOR3(6.5f, 3.0f, -2.0f);
    bus.m_fDisplayDir = 0.5f;
    float distance = -1.0f;
    EXPECT_EQ(p.ProcessMove(1.0 / 60.0, &distance), 0);
    EXPECT_EQ(p.GetPos(), bus.m_vBone);
    EXPECT_FLOAT_EQ(p.m_fDisplayDir, 0.5f);
    EXPECT_EQ(p.m_bInView, 0u);
    if (c.dwSeat > 8) {
      // Walking vehicle, no weapon: action 1.
      EXPECT_EQ(p.m_dwActionFirst, FirstFrame(1));
      EXPECT_EQ(bus.m_Seats.count(9), 1u);
    }
    p.SetBus(0, 0);
    EXPECT_EQ(p.m_bBus, 0u);
    EXPECT_EQ(p.m_dwAlignMode, 0u);
    EXPECT_EQ(p.GetState(), 1u);
    g_Global.m_NPCs.clear();
  }
}

TEST_F(Player, LinkedPassenger) {
  CVLMClient_Player partner;
  Make(partner, kPlayerType, 600);
  partner.m_Zuoqi.m_dwResID = kMountRes;
  partner.m_dwAlignMode = 2;
  g_Global.m_Players[600] = &partner;
  CVLMClient_Player p;
  Make(p);
  p.SetLinkedPlayer(600);
  EXPECT_EQ(p.GetState(), 21u);
  EXPECT_TRUE(p.m_StatusBits.Test(18));
  // Partner in state 5: no rider pose, the action stays.
  partner.m_eState = CVLMCommon_Animal::STATE_ATTACK2;
  p.m_dwActionFirst = p.m_dwActionLast = 7;
  p.UpdateLinked();
  EXPECT_EQ(p.m_dwActionFirst, 7u);
  EXPECT_EQ(p.m_dwAlignMode, 2u);
  // Walking partner: rider action 41, its row's pose three numbers below.
  partner.m_eState = CVLMCommon_Animal::STATE_WALK;
  partner.m_dStateTime = 0.75;
  p.UpdateLinked();
  EXPECT_EQ(p.m_dwActionFirst, FirstFrame(38));
  EXPECT_EQ(p.m_dwAnimation, 3u);
  EXPECT_DOUBLE_EQ(p.m_dStateTime, 0.75);
  p.SetLinkedPlayer(0);
  EXPECT_EQ(p.GetState(), 1u);
  EXPECT_FALSE(p.m_StatusBits.Test(18));
  EXPECT_EQ(p.m_dwAlignMode, 0u);
  g_Global.m_Players.clear();
}

TEST_F(Player, CreatureVehicleRiderFollowsTheCreature) {
  BoneNPC beast;
  beast.Create(202010, 501, 202010, 900);
  beast.m_eState = CVLMCommon_Animal::STATE_WALK;
  beast.m_dStateTime = 0.5;
  g_Global.m_NPCs[501] = &beast;
  CVLMClient_Player rider;
  Make(rider, kFemaleType, 79);
  rider.SetBus(501, 1);
  // A female rider sees the creature's female look; no seat, no state 18.
  EXPECT_EQ(beast.m_dwResID, 901u);
  EXPECT_EQ(rider.GetState(), 1u);
  rider.m_dIdleThreshold = 10.0;
  rider.UpdateBus(nullptr);
  EXPECT_EQ(rider.GetState(), 2u);
  EXPECT_DOUBLE_EQ(rider.m_dStateTime, 0.5);
  EXPECT_EQ(rider.GetPos(), beast.GetPos());
  g_Global.m_NPCs.clear();
}

}  // namespace

namespace {

using Player = PlayerTest;

TEST_F(Player, ExtraNameThroughAchievementRow87) {
  CVLMClient_Player p;
  Make(p);
  p.m_strExtraName = L"<b>";
  EXPECT_EQ(p.GetExtraName(), L"");  // no row 87
  auto* row = RX_NEW(CVLMClient_Table_ChengJiu, 1);
  row->m_nID = 87;
  row->m_wstrTitle = L"[%s]的伴侣 %d";  // a format from the table: missing arguments stay harmless
  g_Global.m_TableChengJiuMgr.m_vecRows.push_back(row);
  EXPECT_EQ(p.GetExtraName(), L"[<b>]的伴侣 ");
  p.m_strExtraName.clear();
  EXPECT_EQ(p.GetExtraName(), L"");
  g_Global.m_TableChengJiuMgr.Quit();
}

TEST_F(Player, DisplayModelShow) {
  CVLMClient_Modal modal;
  modal.Create(kPlayerType, 90);
  EXPECT_EQ(modal.m_Board.m_bShow, 0);
  EXPECT_EQ(modal.m_bKeepHeight, 1u);
  modal.LoadShowModel();
  ASSERT_NE(modal.m_pShowModel, nullptr);
  auto* show = static_cast<RecObj*>(modal.m_pShowModel);
  EXPECT_EQ(show->m_strMesh, L"show_100001");
  modal.LoadShowModel();
  EXPECT_EQ(modal.m_pShowModel, show);  // once
  show->m_dAnimLength = 1.0;
  EXPECT_TRUE(modal.SetState(static_cast<CVLMCommon_Animal::STATE>(20)));
  EXPECT_EQ(modal.m_bShowing, 1u);
  modal.m_vModelOffset = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  modal.Process(0.6, nullptr);
  EXPECT_EQ(modal.m_bShowing, 1u);
  EXPECT_FLOAT_EQ(show->m_vPos.y, modal.GetPos().y + 1.0f);
  modal.Process(0.6, nullptr);
  EXPECT_EQ(modal.m_bShowing, 0u);
  modal.SetState(static_cast<CVLMCommon_Animal::STATE>(20));
  modal.StopShow();
  EXPECT_EQ(modal.m_bShowing, 0u);
  EXPECT_EQ(modal.GetState(), 19u);
}

}  // namespace

namespace {

TEST_F(PlayerTest, GradeFlagsOverTheBodyParts) {
  CVLMClient_Player p;
  Make(p);
  for (DWORD part : {1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}) p.SetEquipLook(500001, part, 12);
  EXPECT_EQ(p.m_bGrade10Set, 1u);
  EXPECT_EQ(p.m_bGrade12Set, 1u);
  p.SetEquipLook(500001, 13, 9);  // not a body part
  EXPECT_EQ(p.m_bGrade10Set, 1u);
  p.SetEquipLook(500001, 4, 11);
  EXPECT_EQ(p.m_bGrade10Set, 1u);
  EXPECT_EQ(p.m_bGrade12Set, 0u);
  p.SetEquipLook(0, 5, 12);  // taken off: grade 0
  EXPECT_EQ(p.m_dwPartGrade[5], 0u);
  EXPECT_EQ(p.m_bGrade10Set, 0u);
}

}  // namespace
