// The game object's ProcessMsg on a recording plug list: its own types never reach the
// plugs, the plugs are asked in push order, what no plug takes reaches the core dispatch,
// whose own types reach their handler operations and whose unknown types show one box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Dispatch.h"
#include "VLMClient_Plugs.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Plug.h"
#include "tzp_msgbox.h"

namespace {

class RecordingPlug : public CVLMCommon_Plug {
public:
  RecordingPlug(std::vector<std::string>& log, WORD wMine) : m_Log(log), m_wMine(wMine) {}
  ~RecordingPlug() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    m_Log.push_back("plug" + std::to_string(m_wMine) + ":" + std::to_string(pMsg->m_wType));
    return pMsg->m_wType == m_wMine ? PROCESS_MSG_HANDLED : PROCESS_MSG_NOT_MINE;
  }

private:
  std::vector<std::string>& m_Log;
  WORD m_wMine;
};

// Records the core handler operations it reaches.
class RecordingGlobal : public CVLMClient_Global {
public:
  explicit RecordingGlobal(std::vector<std::string>& log) : m_Log(log) {}
  void OnCheckPosNPC(CRXNetwork_Parser_Msg* pMsg) override { m_Log.push_back("core:" + std::to_string(pMsg->m_wType)); }
  void OnEquipSlotValues(CRXNetwork_Parser_Msg* pMsg) override {
    m_Log.push_back("own:" + std::to_string(pMsg->m_wType));
  }

private:
  std::vector<std::string>& m_Log;
};

using Log = std::vector<std::string>;

TEST(GlobalDispatch, OwnThenPlugsThenCoreThenTheBox) {
  std::vector<std::string> log;
  std::vector<std::wstring> boxes;
  auto old = tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& c) {
    boxes.push_back(c.caption + L"|" + c.text);
    return IDOK;
  });
  {
    RecordingGlobal global(log);
    RecordingPlug first(log, 300), second(log, 301);
    global.m_PlugMgr.Push(&first);
    global.m_PlugMgr.Push(&second);
    for (WORD type : {711, 405, 301, 243, 527}) {
      CRXNetwork_Parser_Msg msg;
      msg.m_wType = type;
      msg.m_wLength = 4;
      global.ProcessMsg(&msg);
    }
    global.m_PlugMgr.Pop(&first);
    global.m_PlugMgr.Pop(&second);
  }
  tzp::SetMessageBoxHandler(old);
  EXPECT_EQ(log, (Log{"own:711",                              // the game object's switch; no plug asked
                      "plug300:301", "plug301:301",           // 405 taken silently; 301 by the second plug
                      "plug300:243", "plug301:243", "core:243",  // no plug: the core's handler
                      "plug300:527", "plug301:527"}));        // no plug, no core entry: the box
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"未定义消息527|未定义消息527");
}

// Each declared plug answers "not mine" to every type outside its list (the routes offer
// it only those); the declarations name every plug once.
TEST(GlobalDispatch, DeclaredPlugsTakeNoOtherType) {
  CVLMClient_Global global;
  std::set<const CVLMCommon_Plug*> seen;
  for (const CVLMClient_Global::CPlugTypes& entry : global.PlugTypes()) {
    EXPECT_TRUE(seen.insert(entry.pPlug).second);
    size_t wrong = 0;
    DWORD first = 0;
    for (DWORD t = 0; t < 65536; ++t) {
      if (std::find(entry.types.begin(), entry.types.end(), t) != entry.types.end()) continue;
      CRXNetwork_Parser_Msg msg;
      msg.m_wType = static_cast<WORD>(t);
      msg.m_wLength = 4;
      if (entry.pPlug->ProcessMsg(&msg) != CVLMCommon_Plug::PROCESS_MSG_NOT_MINE && wrong++ == 0) first = t;
    }
    EXPECT_EQ(wrong, 0u) << "first type " << first;
  }
  EXPECT_EQ(seen.size(), 50u);
}

// Every type the client's catalogue admits, offered to each of the fifty plugs: at most one
// plug takes it, none takes a type of the game object's own switch or of the core dispatch,
// each plug takes exactly the types it lists and answers nothing but 0 and 2. Through the
// game object's ProcessMsg (no hero in the world), a type no plug, no own switch and no
// core handler takes shows the box with its number, and a plug's type never does.
TEST(GlobalDispatch, EveryCatalogueTypeHasAtMostOnePlugAndOnlyTheRestShowTheBox) {
  CVLMCommon_Msg_CG::Init();
  const std::vector<CRXNetwork_Parser_Signer::SIGN>& signs = CVLMCommon_Msg_CG::m_Singer.m_Signs;
  ASSERT_GT(signs.size(), 700u);
  CVLMClient_Global global;
  const std::vector<CVLMClient_Global::CPlugTypes> plugs = global.PlugTypes();
  ASSERT_EQ(plugs.size(), 50u);
  std::map<WORD, std::string> takers;
  std::vector<std::string> faults;
  size_t admitted = 0;
  for (size_t t = 1; t < signs.size(); ++t) {
    if (signs[t].dwMax == 0) continue;
    ++admitted;
    const WORD type = static_cast<WORD>(t);
    for (size_t i = 0; i < plugs.size(); ++i) {
      CRXNetwork_Parser_Msg msg;
      msg.m_wType = type;
      msg.m_wLength = 4;
      const auto result = plugs[i].pPlug->ProcessMsg(&msg);
      const bool listed = std::find(plugs[i].types.begin(), plugs[i].types.end(), type) != plugs[i].types.end();
      if (result != CVLMCommon_Plug::PROCESS_MSG_HANDLED && result != CVLMCommon_Plug::PROCESS_MSG_NOT_MINE)
        faults.push_back("plug " + std::to_string(i) + " answers " + std::to_string(result) + " to " + std::to_string(t));
      if ((result == CVLMCommon_Plug::PROCESS_MSG_HANDLED) != listed)
        faults.push_back("plug " + std::to_string(i) + (listed ? " passes its " : " takes the foreign ") + std::to_string(t));
      if (result != CVLMCommon_Plug::PROCESS_MSG_HANDLED) continue;
      if (!takers.emplace(type, std::to_string(i)).second)
        faults.push_back(std::to_string(t) + " taken by plugs " + takers[type] + " and " + std::to_string(i));
      if (CVLMClient_Msg_Dispatch::IsOwnType(type) || CVLMClient_Msg_Dispatch::IsCoreType(type) || type == 711)
        faults.push_back(std::to_string(t) + " is the game object's own and plug " + std::to_string(i) + "'s");
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>());
  EXPECT_EQ(admitted, 648u);
  // Every listed type is one the catalogue admits.
  for (const CVLMClient_Global::CPlugTypes& entry : plugs)
    for (WORD type : entry.types) EXPECT_TRUE(type < signs.size() && signs[type].dwMax != 0) << type;

  std::vector<std::wstring> boxes;
  auto old = tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& c) {
    boxes.push_back(c.text);
    return IDOK;
  });
  for (const CVLMClient_Global::CPlugTypes& entry : plugs) {
    global.m_PlugMgr.Push(entry.pPlug);
    global.m_PlugRoutes.Declare(entry.pPlug, entry.types.data(), entry.types.size());
  }
  std::vector<std::wstring> expected;
  for (size_t t = 1; t < signs.size(); ++t) {
    const WORD type = static_cast<WORD>(t);
    if (signs[t].dwMax == 0 || CVLMClient_Msg_Dispatch::IsOwnType(type) || CVLMClient_Msg_Dispatch::IsCoreType(type) ||
        type == 711)
      continue;
    CRXNetwork_Parser_Msg msg;
    msg.m_wType = type;
    msg.m_wLength = 4;
    global.ProcessMsg(&msg);
    if (takers.count(type) == 0) expected.push_back(L"未定义消息" + std::to_wstring(t));
  }
  tzp::SetMessageBoxHandler(old);
  for (const CVLMClient_Global::CPlugTypes& entry : plugs) global.m_PlugMgr.Pop(entry.pPlug);
  EXPECT_EQ(boxes, expected);
}

}  // namespace
