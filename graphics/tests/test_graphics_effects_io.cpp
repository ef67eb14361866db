// The records of emitters, particle systems and ribbons: save and load round trips in the
// plain form and mode 0, the names of modes 1 and 2, the effects composite through the
// resource manager, and damaged records (cut anywhere, counts past the end, an emitter
// beyond the index limit) refused without reading past their bytes.
#include <functional>

#include "ModelGen.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "test_graphics_effects_support.h"

namespace {

using namespace tzmt;
using tzgt::Engine;

class EffectsIO : public ::testing::Test {
protected:
  EffectsIO() : engine(tzp::D3D9Backend::Record, 64, 64) {}
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    tzmodels::BuildEffects(effects);
  }
  CRXGraphics_Ptcl& Sparks() { return effects.m_Ptcls.Data()[0]; }
  CRXGraphics_PPtcl& Smoke() { return effects.m_PPtcls.Data()[0]; }
  CRXGraphics_Line& Trail() { return effects.m_Lines.Data()[0]; }

  tzet::Scratch scratch;
  Engine engine;
  CRXGraphics_C effects;
};

// Writes with save, reads the bytes back with load into a new T and writes that again.
template <class T>
void RoundTrip(T& part, std::function<void(T&, FILE*)> save, std::function<bool(T&, CRXKernel_AsynFile*)> load) {
  const Bytes bytes = Written([&](FILE* f) { save(part, f); });
  MemoryFile file(bytes);
  T copy;
  ASSERT_TRUE(load(copy, &file.file));
  EXPECT_EQ(file.file.m_dwPos, bytes.size());
  EXPECT_EQ(Written([&](FILE* f) { save(copy, f); }), bytes);
}

// Every cut of the record is refused and stays inside its bytes.
template <class T>
void EveryCutIsRefused(const Bytes& bytes, std::function<bool(T&, CRXKernel_AsynFile*)> load) {
  for (size_t n = 0; n < bytes.size(); ++n) {
    MemoryFile file(Bytes(bytes.begin(), bytes.begin() + n));
    T part;
    EXPECT_FALSE(load(part, &file.file)) << n << " of " << bytes.size();
    EXPECT_LE(file.file.m_dwPos, n);
  }
}

TEST_F(EffectsIO, RecordsRoundTripInThePlainFormAndModeZero) {
  RoundTrip<CRXGraphics_Ptcl>(Sparks(), [](CRXGraphics_Ptcl& p, FILE* f) { p.Save(f); },
                              [](CRXGraphics_Ptcl& p, CRXKernel_AsynFile* f) { return p.Load(f); });
  RoundTrip<CRXGraphics_Ptcl>(Sparks(), [](CRXGraphics_Ptcl& p, FILE* f) { p.SaveEx(f, 0); },
                              [](CRXGraphics_Ptcl& p, CRXKernel_AsynFile* f) { return p.LoadEx(f); });
  RoundTrip<CRXGraphics_PPtcl>(Smoke(), [](CRXGraphics_PPtcl& p, FILE* f) { p.Save(f); },
                               [](CRXGraphics_PPtcl& p, CRXKernel_AsynFile* f) { return p.Load(f); });
  RoundTrip<CRXGraphics_PPtcl>(Smoke(), [](CRXGraphics_PPtcl& p, FILE* f) { p.SaveEx(f, 0); },
                               [](CRXGraphics_PPtcl& p, CRXKernel_AsynFile* f) { return p.LoadEx(f); });
  RoundTrip<CRXGraphics_Line>(Trail(), [](CRXGraphics_Line& p, FILE* f) { p.Save(f); },
                              [](CRXGraphics_Line& p, CRXKernel_AsynFile* f) { return p.Load(f); });
  RoundTrip<CRXGraphics_Line>(Trail(), [](CRXGraphics_Line& p, FILE* f) { p.SaveEx(f, 0); },
                              [](CRXGraphics_Line& p, CRXKernel_AsynFile* f) { return p.LoadEx(f); });
  // The fields come back.
  const Bytes bytes = Written([&](FILE* f) { Sparks().SaveEx(f, 0); });
  MemoryFile file(bytes);
  CRXGraphics_Ptcl copy;
  ASSERT_TRUE(copy.LoadEx(&file.file));
  EXPECT_EQ(copy.m_Name, L"sparks");
  EXPECT_EQ(copy.m_Reserved, 7u);
  EXPECT_EQ(copy.m_HalfLoop, 1u);
  ASSERT_EQ(copy.m_Frames.size(), 4u);
  EXPECT_EQ(copy.m_Frames[3].m_Count, 4u);
  EXPECT_EQ(copy.m_Frames[3].m_Positions[3], D3DXVECTOR3(0.75f, 0, 0));
  EXPECT_FLOAT_EQ(copy.m_Frames[2].m_Ages[0], 0.5f);
  ASSERT_NE(copy.m_pMaterial, nullptr);
  EXPECT_EQ(copy.m_pMaterial->m_FxName, tzmodels::kMeshFx);
  // The plain particle-system record: name, 72 bytes of fields.
  const Bytes plain = Written([&](FILE* f) { Smoke().Save(f); });
  EXPECT_EQ(plain.size(), 4u + 2 * 5 + 72);
  EXPECT_EQ(U32At(plain, 4 + 10 + 8 + 12 + 12), 10u);  // the rate
}

TEST_F(EffectsIO, ModesOneAndTwoWriteTheNameAsUtf8OrNotAtAll) {
  for (int kind = 0; kind < 3; ++kind) {
    auto save = [&](FILE* f, unsigned long mode) {
      if (kind == 0) Sparks().SaveEx(f, mode);
      if (kind == 1) Smoke().SaveEx(f, mode);
      if (kind == 2) Trail().SaveEx(f, mode);
    };
    const std::wstring name = kind == 0 ? L"sparks" : kind == 1 ? L"smoke" : L"trail";
    const Bytes zero = Written([&](FILE* f) { save(f, 0); });
    const Bytes one = Written([&](FILE* f) { save(f, 1); });
    const Bytes two = Written([&](FILE* f) { save(f, 2); });
    EXPECT_EQ(U32At(one, 0), name.size()) << kind;
    EXPECT_EQ(std::string(one.begin() + 4, one.begin() + 4 + name.size()), tzp::WideToUtf8(name));
    // Mode 2 starts with the draw mode (no name); the fields after the name match mode 0.
    EXPECT_EQ(U32At(two, 0), U32At(zero, 4 + 2 * name.size())) << kind;
    EXPECT_EQ(Bytes(two.begin(), two.begin() + 8), Bytes(zero.begin() + 4 + 2 * name.size(), zero.begin() + 12 + 2 * name.size()));
  }
}

TEST_F(EffectsIO, TheEffectsCompositeLoadsAndSavesTheSameBytes) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/effects.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(engine.Pump([c] { return c->m_Loaded != 0; }));
  EXPECT_EQ(c->m_Meshes.Size(), 0u);
  EXPECT_EQ(c->m_Ptcls.Size(), 1u);
  EXPECT_EQ(c->m_PPtcls.Size(), 1u);
  EXPECT_EQ(c->m_Lines.Size(), 1u);
  EXPECT_EQ(c->Nodes(), 3u);
  ASSERT_EQ(c->SaveEx(L"again.tz", 0), 1);
  EXPECT_EQ(ReadFile("again.tz"), ReadFile("model/effects.tz"));
  // The plain form: no materials; read by NewC and written again alike.
  ASSERT_EQ(c->Save(L"plain.tz", 0), 1);
  CRXGraphics_C* plain = engine.m_pMgr->NewC(L"plain.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(engine.Pump([plain] { return plain->m_Loaded != 0; }));
  ASSERT_EQ(plain->m_Lines.Size(), 1u);
  EXPECT_EQ(plain->m_Lines.Data()[0].m_pMaterial, nullptr);
  EXPECT_EQ(plain->m_Lines.Data()[0].m_Life, 0.5);
  ASSERT_EQ(plain->Save(L"plain2.tz", 0), 1);
  EXPECT_EQ(ReadFile("plain2.tz"), ReadFile("plain.tz"));
  // The demo tool's node tree for it reads back with one node of each kind.
  CRXGraphics_A* a = engine.m_pMgr->NewA(L"model/effects.a3", CRXGraphics_A::Callback(), CRXGraphics_A::Callback());
  ASSERT_TRUE(engine.Pump([a] { return a->m_Loaded != 0; }));
  ASSERT_EQ(a->m_Nodes.Size(), 3u);
  EXPECT_EQ(a->m_Nodes.Data()[0].m_Type, CRXGraphics_A::TYPE_PTCL);
  EXPECT_EQ(a->m_Nodes.Data()[1].m_Type, CRXGraphics_A::TYPE_LINE);
  EXPECT_EQ(a->m_Nodes.Data()[2].m_Type, CRXGraphics_A::TYPE_PPTCL);
  engine.m_pMgr->DeleteA(&a);
  engine.m_pMgr->DeleteC(&plain);
  engine.m_pMgr->DeleteC(&c);
}

TEST_F(EffectsIO, CutRecordsAreRefused) {
  EveryCutIsRefused<CRXGraphics_Ptcl>(Written([&](FILE* f) { Sparks().SaveEx(f, 0); }),
                                      [](CRXGraphics_Ptcl& p, CRXKernel_AsynFile* f) { return p.LoadEx(f); });
  EveryCutIsRefused<CRXGraphics_PPtcl>(Written([&](FILE* f) { Smoke().SaveEx(f, 0); }),
                                       [](CRXGraphics_PPtcl& p, CRXKernel_AsynFile* f) { return p.LoadEx(f); });
  EveryCutIsRefused<CRXGraphics_Line>(Written([&](FILE* f) { Trail().SaveEx(f, 0); }),
                                      [](CRXGraphics_Line& p, CRXKernel_AsynFile* f) { return p.LoadEx(f); });
  // A whole composite cut anywhere is refused and named.
  const Bytes whole = ReadFile("model/effects.tz");
  ASSERT_FALSE(whole.empty());
  for (size_t n : {whole.size() - 1, whole.size() / 2, size_t{4}, size_t{9}}) {
    MemoryFile file(Bytes(whole.begin(), whole.begin() + n));
    CRXGraphics_C c;
    EXPECT_FALSE(c.Parse(&file.file, true)) << n;
    EXPECT_EQ(c.Nodes(), 0u);
  }
}

TEST_F(EffectsIO, CountsPastTheBytesAndEmittersPastTheIndexLimitAreRefused) {
  // An emitter of 8193 particles a frame would overrun 16-bit indices.
  CRXGraphics_Ptcl big;
  big.m_MaxCount = CRXGraphics_Ptcl::msc_dwMaxCount + 1;
  {
    MemoryFile file(Written([&](FILE* f) { big.Save(f); }));
    CRXGraphics_Ptcl copy;
    EXPECT_FALSE(copy.Load(&file.file));
  }
  big.m_MaxCount = CRXGraphics_Ptcl::msc_dwMaxCount;
  {
    MemoryFile file(Written([&](FILE* f) { big.Save(f); }));
    CRXGraphics_Ptcl copy;
    EXPECT_TRUE(copy.Load(&file.file));
  }
  // Frame and particle counts that claim more than the bytes that remain.
  Bytes frames;
  PutName(frames, L"x");
  PutU32(frames, 0);
  PutU32(frames, 0);
  PutU32(frames, 4);
  PutU32(frames, 0x10000000);  // frames
  frames.resize(frames.size() + 24, 0);
  Bytes particles = frames;
  particles[4 + 2 + 12] = 1;  // one frame
  particles[4 + 2 + 13] = 0;
  particles[4 + 2 + 14] = 0;
  particles[4 + 2 + 15] = 0;
  PutU32(particles, 0);
  particles[4 + 2 + 16] = 0xff;  // that frame's particle count: 255 + ...
  particles[4 + 2 + 17] = 0xff;
  for (const Bytes& bytes : {frames, particles}) {
    MemoryFile file(bytes);
    CRXGraphics_Ptcl copy;
    EXPECT_FALSE(copy.Load(&file.file));
    EXPECT_TRUE(copy.m_Frames.empty());
  }
  // A name longer than the record.
  Bytes name;
  PutU32(name, 0x7fffffff);
  name.resize(80, 0);
  MemoryFile a(name), b(name), c(name);
  CRXGraphics_PPtcl system;
  CRXGraphics_Line line;
  CRXGraphics_Ptcl emitter;
  EXPECT_FALSE(system.Load(&a.file));
  EXPECT_FALSE(line.Load(&b.file));
  EXPECT_FALSE(emitter.Load(&c.file));
  // A composite whose part counts claim more records than its bytes can hold.
  for (int list = 0; list < 3; ++list) {
    Bytes file(20, 0);
    file[4 + 4 * list] = 0xff;
    MemoryFile memory(file);
    CRXGraphics_C composite;
    EXPECT_FALSE(composite.Parse(&memory.file, true)) << list;
  }
}

}  // namespace
