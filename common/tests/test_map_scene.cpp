// Water, ground-data and scene-object files: writer -> reader round trips, the versions of
// the scene-object file, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VLMCommon_GroundData.h"
#include "VLMCommon_MapObj.h"
#include "VLMCommon_MapWater.h"
#include "tzp_text.h"

namespace {

// gtest builds a new fixture for each test, so each one starts with its own ScratchDir object.
class MapScene : public ::testing::Test {
protected:
  std::wstring Path(const std::string& name) { return tzp::Utf8ToWide(dir / name); }
  std::vector<uint8_t> Bytes(const std::string& name) { return tzt::ReadFile(dir / name); }
  // Returning the path lets a test write bytes and load them in one expression. The check is an
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  std::wstring Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(tzt::WriteFile(dir / name, bytes));
    return Path(name);
  }
  tzt::ScratchDir dir;
};

CVLMCommon_MapObj SampleObjects() {
  CVLMCommon_MapObj objs;
  objs.m_nColumns = 2;
  objs.m_nRows = 1;
  // One list of object indices per cell, so columns * rows = 2 lists; the second is empty to cover
  // a list without entries.
  objs.m_vecCells = {{0, 1}, {}};
  for (int i = 0; i < 2; ++i) {
    CVLMCommon_MapObj::CVLMCommon_ObjInfo obj;
    obj.m_dwValue = 7u + i;
    // The first object has an empty name and the second a non-ASCII one. A wrong length read for
    // the first would shift the fields of the second, which is the one the version test checks.
    obj.m_wstrName = i ? L"model/树.tz" : L"";
    obj.m_vPos = D3DXVECTOR3(1.5f + i, 2, 3);
    obj.m_fDir = 0.25f;
    obj.m_fScale = 2;
    obj.m_fExtra[0] = 4;
    obj.m_fExtra[3] = 5;
    obj.m_fTilt = 0.5f;
    objs.m_vecObjs.push_back(obj);
  }
  // The count is a field apart from the vector and is set by hand to match it.
  objs.m_dwObjCount = 2;
  return objs;
}

}  // namespace

TEST_F(MapScene, WaterRoundTrip) {
  CVLMCommon_MapWater water;
  water.m_dwValue = 0xDEADBEEF;
  water.Save(Path("empty.water").c_str());
  // Without polygons the file is three 4-byte numbers: a leading number, the value and the polygon
  // count.
  EXPECT_EQ(12u, Bytes("empty.water").size());
  water.m_vecPolygons = {{D3DXVECTOR2(1, 2), D3DXVECTOR2(3, 4), D3DXVECTOR2(5, 6)}, {}};
  water.Save(Path("w.water").c_str());
  CVLMCommon_MapWater back;
  ASSERT_EQ(1, back.Load(Path("w.water").c_str()));
  EXPECT_EQ(0xDEADBEEFu, back.m_dwValue);
  ASSERT_EQ(2u, back.m_vecPolygons.size());
  EXPECT_EQ(water.m_vecPolygons[0], back.m_vecPolygons[0]);
  EXPECT_TRUE(back.m_vecPolygons[1].empty());
  // back still holds two polygons here, so this also shows that a load replaces the earlier
  // contents.
  ASSERT_EQ(1, back.Load(Path("empty.water").c_str()));
  EXPECT_TRUE(back.m_vecPolygons.empty());
  EXPECT_EQ(0, back.Load(Path("none.water").c_str()));
  EXPECT_EQ(0xDEADBEEFu, back.m_dwValue);  // a missing file keeps the value
}

TEST_F(MapScene, GroundDataRoundTrip) {
  CVLMCommon_GroundData ground;
  ground.Save(Path("empty.ground").c_str());
  EXPECT_EQ(8u, Bytes("empty.ground").size());
  ground.m_vecHeights = {1, 2, 3};
  ground.m_vecVectors = {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(0, 0, 1)};
  ground.Save(Path("g.ground").c_str());
  // Each entry takes 16 bytes, 4 for the height and 12 for the vector. One count serves both
  // arrays, so they must have the same length.
  EXPECT_EQ(8u + 3 * 16, Bytes("g.ground").size());
  CVLMCommon_GroundData back;
  ASSERT_EQ(1, back.Load(Path("g.ground").c_str()));
  EXPECT_EQ(ground.m_vecHeights, back.m_vecHeights);
  EXPECT_EQ(ground.m_vecVectors, back.m_vecVectors);
  // Arrays that reach past the file's first 4 KiB; cut short by a byte, the file loads nothing.
  ground.m_vecHeights.clear();
  ground.m_vecVectors.clear();
  // 2000 entries make 8 + 32000 bytes, with the heights alone taking 8000.
  for (int i = 0; i < 2000; ++i) {
    ground.m_vecHeights.push_back(0.5f * static_cast<float>(i));
    ground.m_vecVectors.emplace_back(static_cast<float>(i), 1.0f, -static_cast<float>(i));
  }
  ground.Save(Path("big.ground").c_str());
  ASSERT_EQ(1, back.Load(Path("big.ground").c_str()));
  EXPECT_EQ(ground.m_vecHeights, back.m_vecHeights);
  EXPECT_EQ(ground.m_vecVectors, back.m_vecVectors);
  std::vector<uint8_t> cut = Bytes("big.ground");
  cut.pop_back();
  // back holds the 2000 entries of the previous load, so the empty arrays below show that a failed
  // load clears them.
  EXPECT_EQ(0, back.Load(Write("cut.ground", cut).c_str()));
  EXPECT_TRUE(back.m_vecHeights.empty());
  EXPECT_TRUE(back.m_vecVectors.empty());
}

TEST_F(MapScene, SceneObjectVersions) {
  const CVLMCommon_MapObj objs = SampleObjects();
  // Version 0 asks for the newest layout, 10002. Version 10001 has no tilt, and 10000 has neither
  // the extra values nor the tilt.
  const struct {
    DWORD version, written;
    bool extra, tilt;
  } cases[] = {{0, 10002, true, true}, {10002, 10002, true, true}, {10001, 10001, true, false}, {10000, 10000, false, false}};
  for (const auto& c : cases) {
    const std::string name = "v" + std::to_string(c.version) + ".obj";
    // Each round saves a copy, so whatever Save does to its object, objs stays the reference for
    // the comparisons.
    CVLMCommon_MapObj copy = objs;
    copy.Save(Path(name).c_str(), c.version);
    const std::vector<uint8_t> bytes = Bytes(name);
    ASSERT_GE(bytes.size(), 4u);
    DWORD version = 0;
    std::memcpy(&version, bytes.data(), 4);
    EXPECT_EQ(c.written, version);
    CVLMCommon_MapObj back;
    ASSERT_EQ(1, back.Load(Path(name).c_str())) << c.version;
    EXPECT_EQ(2, back.m_nColumns);
    EXPECT_EQ(1, back.m_nRows);
    EXPECT_EQ(objs.m_vecCells, back.m_vecCells);
    ASSERT_EQ(2u, back.m_dwObjCount);
    ASSERT_EQ(2u, back.m_vecObjs.size());
    // The second object is read last, so its fields are right only if the lists and the first
    // object were read at their exact lengths. Its values are the base plus one: 7 + 1 = 8 and 1.5
    // + 1 = 2.5.
    const CVLMCommon_MapObj::CVLMCommon_ObjInfo& o = back.m_vecObjs[1];
    EXPECT_EQ(8u, o.m_dwValue);
    EXPECT_EQ(L"model/树.tz", o.m_wstrName);
    EXPECT_EQ(D3DXVECTOR3(2.5f, 2, 3), o.m_vPos);
    EXPECT_EQ(0.25f, o.m_fDir);
    EXPECT_EQ(2.0f, o.m_fScale);
    // Fields that a version does not store must read back as 0.
    EXPECT_EQ(c.extra ? 4.0f : 0.0f, o.m_fExtra[0]) << c.version;
    EXPECT_EQ(c.extra ? 5.0f : 0.0f, o.m_fExtra[3]) << c.version;
    EXPECT_EQ(c.tilt ? 0.5f : 0.0f, o.m_fTilt) << c.version;
    // Read back and written again in the same version: the same bytes.
    back.Save(Path("again.obj").c_str(), c.written);
    EXPECT_EQ(bytes, Bytes("again.obj")) << c.version;
  }
}

TEST_F(MapScene, DamagedFilesLoadNothing) {
  CVLMCommon_MapObj objs = SampleObjects();
  objs.Save(Path("full.obj").c_str(), 0);
  const std::vector<uint8_t> full = Bytes("full.obj");
  CVLMCommon_MapObj back;
  // Every cut short of the whole file fails and leaves the container empty.
  for (size_t n = 0; n < full.size(); ++n) {
    // The cuts run from an empty file to one byte less than the whole.
    EXPECT_EQ(0, back.Load(Write("cut.obj", std::vector<uint8_t>(full.begin(), full.begin() + n)).c_str())) << n;
    EXPECT_EQ(0u, back.m_vecObjs.size());
    EXPECT_TRUE(back.m_vecCells.empty());
  }
  // Negative and oversized counts.
  const std::vector<std::vector<uint8_t>> bad = {
      {0x12, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0},              // columns -1
      {0x12, 0x27, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // 65535 x 65535 lists
      {0x12, 0x27, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},  // a list of -1 indices
      {0x12, 0x27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},  // 2^31 objects
  };
  // Read low byte first, 0x12 0x27 is 0x2712, or 10002. The version is therefore a valid one and
  // the counts alone must cause the failure.
  for (const std::vector<uint8_t>& b : bad) EXPECT_EQ(0, back.Load(Write("bad.obj", b).c_str()));
  CVLMCommon_MapWater water;
  // The polygon count is -1 here; in the next file one polygon claims nine points, 72 bytes, and
  // none follow.
  EXPECT_EQ(0, water.Load(Write("bad.water", {0x10, 0x27, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}).c_str()));
  EXPECT_EQ(0, water.Load(Write("bad2.water", {0x10, 0x27, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0}).c_str()));
  CVLMCommon_GroundData ground;
  // A count of 2 needs 32 bytes of data, but only four follow it.
  EXPECT_EQ(0, ground.Load(Write("bad.ground", {0x10, 0x27, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}).c_str()));
  EXPECT_TRUE(ground.m_vecHeights.empty());
}
