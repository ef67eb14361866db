// The game object's ProcessMsg on a recording plug list: its own types never reach the
// plugs, the plugs are asked in push order, what no plug takes reaches the core dispatch,
// whose own types reach their handler operations and whose unknown types show one box.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Plugs.h"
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
// it only those); the declarations and the two plugs offered everything name every plug once.
TEST(GlobalDispatch, DeclaredPlugsTakeNoOtherType) {
  CVLMClient_Global global;
  std::set<const CVLMCommon_Plug*> seen = {&global.m_PlugChat, &global.m_PlugPWD2};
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

}  // namespace
