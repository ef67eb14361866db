// The road of a received message: the game object's own switch, then the plugs in push
// order (0 taken, 2 not mine, anything else ends the walk), then the core dispatch and its
// undefined-message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "VLMClient_Msg_Dispatch.h"
#include "VLMCommon_Plug.h"
#include "VLMCommon_PlugMgr.h"
#include "tzp_msgbox.h"

namespace {

using D = CVLMClient_Msg_Dispatch;
using Result = CVLMCommon_Plug::PROCESS_MSG_RESULT;

class RecordingPlug : public CVLMCommon_Plug {
public:
  RecordingPlug(std::vector<std::string>& log, std::string name, std::function<Result(WORD)> answer)
      : m_Log(log), m_Name(std::move(name)), m_Answer(std::move(answer)) {}
  ~RecordingPlug() override {}
  Result ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    m_Log.push_back(m_Name + ":" + std::to_string(pMsg->m_wType));
    return m_Answer(pMsg->m_wType);
  }

private:
  std::vector<std::string>& m_Log;
  std::string m_Name;
  std::function<Result(WORD)> m_Answer;
};

struct Road {
  std::vector<std::string> log;
  RecordingPlug a{log, "a", [](WORD t) { return t == 301 ? CVLMCommon_Plug::PROCESS_MSG_BREAK : CVLMCommon_Plug::PROCESS_MSG_NOT_MINE; }};
  RecordingPlug b{log, "b", [](WORD t) { return t == 300 ? CVLMCommon_Plug::PROCESS_MSG_HANDLED : CVLMCommon_Plug::PROCESS_MSG_NOT_MINE; }};
  CVLMCommon_PlugMgr plugs;
  Road() {
    plugs.Push(&a);
    plugs.Push(&b);
  }
  ~Road() {
    plugs.Pop(&a);
    plugs.Pop(&b);
  }
  D::STAGE Send(WORD wType) {
    CRXNetwork_Parser_Msg msg;
    msg.m_wType = wType;
    msg.m_wLength = 4;
    return D::Dispatch(
        &msg, plugs, [this](CRXNetwork_Parser_Msg* p) { log.push_back("own:" + std::to_string(p->m_wType)); },
        [this](CRXNetwork_Parser_Msg* p) {
          log.push_back("core:" + std::to_string(p->m_wType));
          return 0;
        });
  }
};

using Log = std::vector<std::string>;

TEST(Dispatch, OwnTypesNeverReachThePlugs) {
  Road road;
  EXPECT_EQ(road.Send(43), D::STAGE_OWN);
  EXPECT_EQ(road.Send(711), D::STAGE_OWN);  // also a core type: the own switch comes first
  EXPECT_EQ(road.Send(498), D::STAGE_OWN);
  EXPECT_EQ(road.log, (Log{"own:43", "own:711", "own:498"}));
}

TEST(Dispatch, PlugsInPushOrderUntilOneTakesIt) {
  Road road;
  EXPECT_EQ(road.Send(300), D::STAGE_PLUG);
  EXPECT_EQ(road.log, (Log{"a:300", "b:300"}));
}

TEST(Dispatch, NoPlugTakesItThenTheCore) {
  Road road;
  EXPECT_EQ(road.Send(527), D::STAGE_CORE);
  EXPECT_EQ(road.log, (Log{"a:527", "b:527", "core:527"}));
}

TEST(Dispatch, AnyOtherPlugResultEndsTheWalkAndGoesToTheCore) {
  Road road;
  EXPECT_EQ(road.Send(301), D::STAGE_CORE);
  EXPECT_EQ(road.log, (Log{"a:301", "core:301"}));
}

TEST(Dispatch, EmptyPlugListGoesStraightToTheCore) {
  std::vector<std::string> log;
  CVLMCommon_PlugMgr none;
  CRXNetwork_Parser_Msg msg;
  msg.m_wType = 243;
  msg.m_wLength = 4;
  EXPECT_EQ(D::Dispatch(&msg, none, [&](CRXNetwork_Parser_Msg*) { log.push_back("own"); },
                        [&](CRXNetwork_Parser_Msg*) { log.push_back("core"); }),
            D::STAGE_CORE);
  EXPECT_EQ(log, (Log{"core"}));
}

// The routes give the manager's walk: a declared plug sees its types only, an undeclared
// one every type, in push order; a break or a take ends the walk as there.
TEST(DispatchRoutes, SameWalkAsTheManagerOverTheDeclaredPlugs) {
  struct Case {
    WORD type;
    D::STAGE stage;
    Log log;
  };
  const Case cases[] = {
      {300, D::STAGE_PLUG, {"b:300"}},              // a declares 301 only
      {301, D::STAGE_CORE, {"a:301", "core:301"}},  // a breaks
      {302, D::STAGE_CORE, {"b:302", "c:302", "core:302"}},
      {527, D::STAGE_CORE, {"b:527", "core:527"}},  // declared by nobody: the undeclared b only
      {43, D::STAGE_OWN, {"own:43"}},
  };
  Road road;
  RecordingPlug c{road.log, "c", [](WORD) { return CVLMCommon_Plug::PROCESS_MSG_NOT_MINE; }};
  road.plugs.Push(&c);
  D::CPlugRoutes routes(road.plugs);
  const WORD aTypes[] = {301}, cTypes[] = {302, 300, 302};
  routes.Declare(&road.a, aTypes, 1);
  routes.Declare(&c, cTypes, 3);
  for (const Case& k : cases) {
    road.log.clear();
    CRXNetwork_Parser_Msg msg;
    msg.m_wType = k.type;
    msg.m_wLength = 4;
    const D::STAGE stage = D::Dispatch(
        &msg, routes, [&](CRXNetwork_Parser_Msg* p) { road.log.push_back("own:" + std::to_string(p->m_wType)); },
        [&](CRXNetwork_Parser_Msg* p) { road.log.push_back("core:" + std::to_string(p->m_wType)); });
    EXPECT_EQ(stage, k.stage) << k.type;
    EXPECT_EQ(road.log, k.log) << k.type;
  }
  EXPECT_EQ(routes.PlugsOf(300), (std::vector<CVLMCommon_Plug*>{&road.b, &c}));
  // A change of the manager is followed: without b, 527 reaches no plug.
  road.plugs.Pop(&road.b);
  EXPECT_TRUE(routes.PlugsOf(527).empty());
  EXPECT_EQ(routes.PlugsOf(302), (std::vector<CVLMCommon_Plug*>{&c}));
  road.plugs.Push(&road.b);
  EXPECT_EQ(routes.PlugsOf(302), (std::vector<CVLMCommon_Plug*>{&c, &road.b}));
  road.plugs.Pop(&c);
}

// A plug that changes the manager during its call: the walk goes on along the links, as
// the manager's walk reads the next plug after the call.
TEST(DispatchRoutes, APlugThatChangesTheManagerMidWalk) {
  Log log;
  CVLMCommon_PlugMgr plugs;
  RecordingPlug late{log, "late", [](WORD) { return CVLMCommon_Plug::PROCESS_MSG_NOT_MINE; }};
  RecordingPlug pusher{log, "pusher", [&](WORD) {
                         if (late.List() == nullptr) plugs.Push(&late);
                         return CVLMCommon_Plug::PROCESS_MSG_NOT_MINE;
                       }};
  RecordingPlug declared{log, "declared", [](WORD) { return CVLMCommon_Plug::PROCESS_MSG_NOT_MINE; }};
  plugs.Push(&pusher);
  plugs.Push(&declared);
  D::CPlugRoutes routes(plugs);
  routes.Declare(&declared, nullptr, 0);
  CRXNetwork_Parser_Msg msg;
  msg.m_wType = 527;
  msg.m_wLength = 4;
  EXPECT_FALSE(routes.ProcessMsg(&msg));
  // The declared plug is still asked: the walk follows the links once the list changed.
  EXPECT_EQ(log, (Log{"pusher:527", "declared:527", "late:527"}));
  log.clear();
  EXPECT_FALSE(routes.ProcessMsg(&msg));
  EXPECT_EQ(log, (Log{"pusher:527", "late:527"}));
  plugs.Pop(&pusher);
  plugs.Pop(&declared);
  plugs.Pop(&late);
}

TEST(DispatchTables, TheOwnSwitchHoldsItsHundredTypes) {
  EXPECT_EQ(D::msc_nOwnTypeCount, 100u);
  EXPECT_TRUE(std::is_sorted(D::msc_wOwnTypes, D::msc_wOwnTypes + D::msc_nOwnTypeCount));
  EXPECT_EQ(std::adjacent_find(D::msc_wOwnTypes, D::msc_wOwnTypes + D::msc_nOwnTypeCount),
            D::msc_wOwnTypes + D::msc_nOwnTypeCount);
  // The own-type test answers for every type what the list holds.
  for (DWORD t = 0; t <= 0xFFFF; ++t) {
    const WORD w = static_cast<WORD>(t);
    const bool listed = std::binary_search(D::msc_wOwnTypes, D::msc_wOwnTypes + D::msc_nOwnTypeCount, w);
    ASSERT_EQ(D::IsOwnType(w), listed) << t;
  }
  // Taken and ignored by the switch.
  for (WORD t : {224, 405, 495, 257, 516}) EXPECT_TRUE(D::IsOwnType(t)) << t;
  // Not in either switch: the hero info of the catalogue, and the core's own types.
  EXPECT_FALSE(D::IsOwnType(527));
  EXPECT_FALSE(D::IsCoreType(527));
  for (WORD t : {243, 375, 396, 493, 594, 613, 626, 659, 693}) {
    EXPECT_TRUE(D::IsCoreType(t)) << t;
    EXPECT_FALSE(D::IsOwnType(t)) << t;
  }
  EXPECT_TRUE(D::IsCoreType(498));
  EXPECT_TRUE(std::is_sorted(D::msc_wCoreTypes, D::msc_wCoreTypes + D::msc_nCoreTypeCount));
}

TEST(DispatchBox, UndefinedTypeShowsOneBox) {
  std::vector<tzp::MessageBoxCall> calls;
  auto old = tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& c) {
    calls.push_back(c);
    return IDOK;
  });
  EXPECT_EQ(D::ReportUndefined(nullptr, 527), 0);
  tzp::SetMessageBoxHandler(old);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, L"未定义消息527");
  EXPECT_EQ(calls[0].caption, L"未定义消息527");
  EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OK));
}

}  // namespace
