// The plug walk and the logic walk in push order.
#include <gtest/gtest.h>

#include <string>

#include "VLMCommon_PlugMgr.h"
#include "RXNetwork_Parser_Msg.h"

namespace {

// Checks how CVLMCommon_PlugMgr walks its plugs, using test plugs that give preset answers and
// append their letter to one shared string, so that the string spells the order of the calls. A
// message goes from plug to plug while the answer is 2; 0 ends the walk as taken, and 1 or 7 ends
// it as not taken. The logic walk goes on until a plug answers 0. The string is held by reference
// and has to outlive the plugs.
class TestPlug : public CVLMCommon_Plug {
public:
  TestPlug(char name, uint32_t result, int logic, std::string& calls)
      : m_cName(name), m_dwResult(result), m_nLogic(logic), m_Calls(calls) {}
  ~TestPlug() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    m_Calls += m_cName;
    m_pSeen = pMsg;
    return static_cast<PROCESS_MSG_RESULT>(m_dwResult);
  }
  int ProcessLogic(double dValue) override {
    m_Calls += m_cName;
    m_dSeen = dValue;
    return m_nLogic;
  }

  char m_cName;
  uint32_t m_dwResult;
  int m_nLogic;
  std::string& m_Calls;
  CRXNetwork_Parser_Msg* m_pSeen = nullptr;
  double m_dSeen = 0;
};

// A plug that keeps the base behaviour.
class BasePlug : public CVLMCommon_Plug {
public:
  ~BasePlug() override {}
};

TEST(PlugMgr, MessageWalk) {
  struct Case {
    const char* name;
    uint32_t a, b, c;
    bool taken;
    const char* calls;
  } const cases[] = {
      {"B takes it", 2, 0, 2, true, "AB"},
      {"A breaks", 1, 0, 0, false, "A"},
      {"7 ends like 1", 2, 7, 0, false, "AB"},
      {"nobody's", 2, 2, 2, false, "ABC"},
      {"C takes it", 2, 2, 0, true, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string calls;
    TestPlug a('A', c.a, 1, calls), b('B', c.b, 1, calls), cc('C', c.c, 1, calls);
    CVLMCommon_PlugMgr mgr;
    mgr.Push(&a);
    mgr.Push(&b);
    mgr.Push(&cc);
    CRXNetwork_Parser_Msg msg;
    EXPECT_EQ(c.taken, mgr.ProcessMsg(&msg));
    EXPECT_EQ(c.calls, calls);
    EXPECT_EQ(&msg, a.m_pSeen);
  }
}

TEST(PlugMgr, LogicWalk) {
  std::string calls;
  TestPlug a('A', 2, 1, calls), b('B', 2, 0, calls), c('C', 2, 1, calls);
  CVLMCommon_PlugMgr mgr;
  mgr.Push(&a);
  mgr.Push(&b);
  mgr.Push(&c);
  EXPECT_FALSE(mgr.ProcessLogic(0.5));
  EXPECT_EQ("AB", calls);
  EXPECT_EQ(0.5, a.m_dSeen);
  // A negative answer does not stop the walk, so what ends it is 0 and not the lack of a positive
  // value.
  b.m_nLogic = -3;
  calls.clear();
  EXPECT_TRUE(mgr.ProcessLogic(1.0));
  EXPECT_EQ("ABC", calls);
}

TEST(PlugMgr, EmptyManagerAndBasePlug) {
  CVLMCommon_PlugMgr mgr;
  CRXNetwork_Parser_Msg msg;
  // With no plugs the two walks differ: nobody takes the message, but the logic walk counts as
  // passed.
  EXPECT_FALSE(mgr.ProcessMsg(&msg));
  EXPECT_TRUE(mgr.ProcessLogic(0.0));

  BasePlug plug;
  EXPECT_EQ(nullptr, plug.m_pList);
  EXPECT_EQ(CVLMCommon_Plug::PROCESS_MSG_NOT_MINE, plug.ProcessMsg(&msg));
  EXPECT_EQ(1, plug.ProcessLogic(2.0));
  mgr.Push(&plug);
  EXPECT_FALSE(mgr.ProcessMsg(&msg));
  EXPECT_TRUE(mgr.ProcessLogic(0.0));
}

TEST(PlugMgr, PopUnlinksOnePlug) {
  std::string calls;
  // The stranger is never pushed; it would answer 0 and take the message if popping it linked it
  // in by mistake.
  TestPlug a('A', 2, 1, calls), b('B', 2, 1, calls), c('C', 2, 1, calls), stranger('S', 0, 1, calls);
  CVLMCommon_PlugMgr mgr;
  mgr.Push(&a);
  mgr.Push(&b);
  mgr.Push(&c);
  EXPECT_EQ(3u, mgr.m_Plugs.Count());
  EXPECT_EQ(&mgr.m_Plugs, b.m_pList);
  // b is in the middle, so its neighbours have to be joined; the walk below then gives AC.
  mgr.Pop(&b);
  EXPECT_EQ(2u, mgr.m_Plugs.Count());
  EXPECT_EQ(nullptr, b.m_pList);
  mgr.Pop(&stranger);  // not in this manager: nothing changes
  EXPECT_EQ(2u, mgr.m_Plugs.Count());
  CRXNetwork_Parser_Msg msg;
  EXPECT_FALSE(mgr.ProcessMsg(&msg));
  EXPECT_EQ("AC", calls);
  mgr.Pop(&a);
  mgr.Pop(&c);
  EXPECT_EQ(0u, mgr.m_Plugs.Count());
  EXPECT_EQ(nullptr, mgr.m_Plugs.Head());
  EXPECT_EQ(nullptr, mgr.m_Plugs.Tail());
}

}  // namespace
