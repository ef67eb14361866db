// The mount record: loading by item, level and sex, clearing, the seat, the action
// columns, the frame under the rider and the draw.
#include <gtest/gtest.h>

#include "ActorTest_Core.h"

using namespace actortest;

TEST_F(ActorCore, MountLoadAndClear) {
  EXPECT_EQ(700u, GetZuoQiResID(kMount, 0));
  EXPECT_EQ(705u, GetZuoQiResID(kMount, 5));
  EXPECT_EQ(0u, GetZuoQiResID(kMount, 6));
  EXPECT_EQ(0u, GetZuoQiResID(kSword, 0));

  TestActor rider;
  rider.Create(kPlayMale, 3);
  CVLMClient_Zuoqi& z = rider.m_Zuoqi;
  struct Case {
    const char* what;
    DWORD type, level;
    int loaded;
    bool second;
  };
  const Case cases[] = {
      {"mount with its grade effect", kMount, 0, 1, true},
      {"resource text not a number: no mount", kMount, 1, 0, false},
      {"resource id without an NPC row: no mount", kMount, 2, 0, false},
      {"no effect file still rides", kMountPlain, 0, 1, false},
      {"no item resource row", kMount, 3, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.loaded, z.Load(c.type, c.level, &rider)) << c.what;
    EXPECT_EQ(c.loaded != 0, z.m_pModel != nullptr) << c.what;
    EXPECT_EQ(c.second, z.m_pModel2 != nullptr) << c.what;
    EXPECT_EQ(c.loaded != 0 ? c.type : 0u, z.m_dwItemTypeID) << c.what;
  }
  // The model fails to be made: no mount.
  FailingMeshes().push_back(L"m/horse");
  EXPECT_EQ(0, z.Load(kMount, 0, &rider));
  EXPECT_EQ(nullptr, z.m_pModel);
  FailingMeshes().clear();

  ASSERT_EQ(1, z.Load(kMount, 0, &rider));
  EXPECT_EQ(50u, z.m_dwResID);
  EXPECT_EQ(2u, z.m_dwAlignMode);
  ASSERT_NE(nullptr, z.m_pEffect);  // the item effect of the mount
  EXPECT_EQ(1u, z.m_pEffect->m_Param.bMountBones);
  EXPECT_EQ(kPlayMale, z.m_pEffect->m_Param.dwCasterTypeID);
  EXPECT_TRUE(z.IsMountItem(kMount));
  EXPECT_FALSE(z.IsMountItem(kMountPlain));
  z.SetScale(2.0f);
  EXPECT_FLOAT_EQ(3.0f, z.GetSeatHeight());
  // Load 0 keeps the mount; Load2 0 removes it, and once more changes nothing.
  EXPECT_EQ(0, z.Load(0, 0, &rider));
  EXPECT_EQ(kMount, z.m_dwItemTypeID);
  ASSERT_NE(nullptr, z.m_pModel);
  EXPECT_EQ(0, z.Load2(0, 0, &rider));
  EXPECT_EQ(0u, z.m_dwItemTypeID);
  EXPECT_EQ(nullptr, z.m_pModel);
  EXPECT_FLOAT_EQ(0.0f, z.GetSeatHeight());
  EXPECT_EQ(0, z.Load2(0, 0, &rider));
  // Load2 takes the second model's effect by the model's resource id (50 has none).
  EXPECT_EQ(1, z.Load2(kMount, 0, &rider));
  EXPECT_EQ(nullptr, z.m_pModel2);
}

TEST_F(ActorCore, MountActionsFrameAndDraw) {
  TestActor rider;
  rider.Create(kPlayMale, 3);
  CVLMClient_Zuoqi& z = rider.m_Zuoqi;
  z.SetAction(1);  // no mount: nothing
  EXPECT_EQ(0u, z.m_dwActionLast);
  ASSERT_EQ(1, z.Load(kMount, 0, &rider));
  z.SetAction(1);
  EXPECT_EQ(31u, z.m_dwActionFirst);
  EXPECT_EQ(60u, z.m_dwActionLast);
  for (DWORD column : {6u, 7u, 1000u, 0xFFFFFFFFu}) {
    z.SetAction(column);  // 6 keeps the action; beyond the table's columns too
    EXPECT_EQ(31u, z.m_dwActionFirst) << column;
    EXPECT_EQ(60u, z.m_dwActionLast) << column;
  }
  // Mounted: the mount follows the rider's position, offset and display direction.
  rider.m_bMounted = 1;
  const D3DXVECTOR3 at(4, 0, 5);
  rider.SetPos(&at);
  rider.SetDir(1.25f);
  rider.m_fDirOffset = 0.5f;
  rider.m_vModelOffset = D3DXVECTOR3(0, 0.25f, 0);
  rider.LoadPartModel(3, L"body", L"body");
  rider.ProcessMove(0.1, nullptr);
  RecObj* model = Rec(z.m_pModel);
  ASSERT_NE(nullptr, model);
  EXPECT_EQ(D3DXVECTOR3(4, 0.25f, 5), model->m_vPos);
  EXPECT_FLOAT_EQ(1.25f, model->m_fDir);  // no direction offset
  EXPECT_EQ(31, model->m_nFirst);
  EXPECT_EQ(2u, model->m_dwAlignMode);
  EXPECT_DOUBLE_EQ(0.1, z.m_pEffect->m_dTime);
  // A rider with a mount but without a mount type keeps its own pick result.
  EXPECT_EQ(1, CVLMClient_Zuoqi().Update(0, 0.1, nullptr, 1, nullptr));
  Calls().clear();
  rider.Draw();
  EXPECT_EQ((std::vector<std::string>{"Draw body", "Draw m/horse", "Draw fx/horse"}), Calls());
  EXPECT_EQ(1, z.m_pEffect->m_nDrawn);
  Calls().clear();
  g_Global.m_bReflectPass = 1;
  z.Draw();
  g_Global.m_bReflectPass = 0;
  z.DrawPass2();
  EXPECT_EQ((std::vector<std::string>{"Draw m/horse", "Draw m/horse"}), Calls());
}
