#pragma once
// The members of two 3-D objects that a model's use reads, compared: a model taken again
// from those the actors freed against one made anew.
#include <gtest/gtest.h>

#include <cstring>

#include "RXGraphics_RA.h"
#include "VLMClient_Core_3DObj.h"

namespace vlt {

// The 3-D objects' clock at a fixed reading while it lives (creation times alike).
struct FixedObjClock {
  FixedObjClock() : m_pfnOld(CVLMClient_Core_3DObj::ms_pfnClock) {
    CVLMClient_Core_3DObj::ms_pfnClock = [] { return 42.0; };
  }
  ~FixedObjClock() { CVLMClient_Core_3DObj::ms_pfnClock = m_pfnOld; }
  FixedObjClock(const FixedObjClock&) = delete;
  FixedObjClock& operator=(const FixedObjClock&) = delete;
  double (*m_pfnOld)();
};

// Two objects alike in every member a model's use reads (the shared pieces the same).
inline void ExpectSameObj(CVLMClient_Core_3DObj& a, CVLMClient_Core_3DObj& b) {
  EXPECT_EQ(a.m_bAnimated, b.m_bAnimated);
  EXPECT_EQ(a.m_dwCurAnim, b.m_dwCurAnim);
  ASSERT_EQ(a.m_vecAnims.size(), b.m_vecAnims.size());
  for (size_t i = 0; i < a.m_vecAnims.size(); ++i) {
    ASSERT_EQ(a.m_vecAnims[i] == nullptr, b.m_vecAnims[i] == nullptr) << i;
    if (a.m_vecAnims[i] == nullptr) continue;
    const CRXGraphics_RA& x = *a.m_vecAnims[i];
    const CRXGraphics_RA& y = *b.m_vecAnims[i];
    EXPECT_EQ(x.m_pA, y.m_pA);
    EXPECT_EQ(x.m_Frame, y.m_Frame);
    EXPECT_EQ(x.m_Matrices.Size(), y.m_Matrices.Size());
    EXPECT_EQ(x.m_MergeTime, y.m_MergeTime);
    EXPECT_EQ(x.m_MergeStart, y.m_MergeStart);
    EXPECT_EQ(x.m_PrevMatrices.Size(), y.m_PrevMatrices.Size());
  }
  EXPECT_EQ(a.m_vecAnimRes, b.m_vecAnimRes);  // the same shared files
  EXPECT_EQ(a.m_RC.m_Shared, b.m_RC.m_Shared);
  EXPECT_EQ(a.m_RC.m_pC, b.m_RC.m_pC);
  EXPECT_EQ(a.m_RC.m_Lines.Size(), b.m_RC.m_Lines.Size());
  EXPECT_EQ(a.m_RC.m_Ptcls.Size(), b.m_RC.m_Ptcls.Size());
  EXPECT_EQ(a.m_RC.m_PPtcls.Size(), b.m_RC.m_PPtcls.Size());
  EXPECT_EQ(a.m_dAnimLength, b.m_dAnimLength);
  EXPECT_EQ(a.m_strMesh, b.m_strMesh);
  EXPECT_EQ(a.m_strAnim, b.m_strAnim);
  EXPECT_EQ(a.m_bBound, b.m_bBound);
  EXPECT_EQ(a.m_strBone, b.m_strBone);
  EXPECT_EQ(a.m_nBone, b.m_nBone);
  EXPECT_EQ(a.m_ppParent, b.m_ppParent);
  EXPECT_EQ(0, std::memcmp(&a.m_BoneMatrix, &b.m_BoneMatrix, sizeof(D3DXMATRIX)));
  EXPECT_EQ(0, std::memcmp(&a.m_World, &b.m_World, sizeof(D3DXMATRIX)));
  EXPECT_TRUE(a.m_vPos == b.m_vPos);
  EXPECT_TRUE(a.m_vScale == b.m_vScale);
  EXPECT_EQ(a.m_fRotX, b.m_fRotX);
  EXPECT_EQ(a.m_fRotZ, b.m_fRotZ);
  EXPECT_EQ(a.m_dwAlignMode, b.m_dwAlignMode);
  EXPECT_EQ(a.m_fDir, b.m_fDir);
  EXPECT_TRUE(a.m_vNormal == b.m_vNormal);
  EXPECT_EQ(a.m_dCreateTime, b.m_dCreateTime);
  EXPECT_TRUE(a.m_Color == b.m_Color);
  EXPECT_EQ(a.m_bColorEx, b.m_bColorEx);
  EXPECT_EQ(a.m_ColorEx.m_pFile, b.m_ColorEx.m_pFile);
  EXPECT_EQ(a.m_bBoneTurn, b.m_bBoneTurn);
  EXPECT_EQ(a.m_bHeadOffset, b.m_bHeadOffset);
  EXPECT_EQ(a.m_dTime, b.m_dTime);
}

}  // namespace vlt
