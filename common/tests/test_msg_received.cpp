// Reading a received message as its whole structure.
#include <gtest/gtest.h>

#include <vector>

#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Received.h"
#include "test_msg_support.h"

namespace {

using vlmt::V;

// Copies received messages of several lengths into a whole structure and checks that fields beyond
// the received bytes read as zero. Size gives the bytes taken, at most the structure's size, and
// IsWhole tells whether the structure was filled.
TEST(MsgReceived, ShortMessagesReadAsZeroAndNothingPastTheEnd) {
  CVLMCommon_Msg_G2C_Outgoing full;
  full.Fill(100001, 0x55);
  const std::vector<BYTE> wire = vlmt::Wire(full);
  // Length 6 brings half of the type id: 100001 is 0x186A1, so its low word alone reads as 0x86A1.
  struct Case {
    WORD length;
    DWORD typeID;
    DWORD objID;
    bool whole;
  } const cases[] = {{4, 0, 0, false}, {6, 0x86A1, 0, false}, {8, 100001, 0, false}, {12, 100001, 0x55, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::vector<BYTE> bytes(wire.begin(), wire.begin() + c.length);
    // The declared length must match the cut bytes. Its low byte is enough, as the lengths here
    // stay below 256.
    bytes[2] = static_cast<BYTE>(c.length);
    const vlmt::Exact<CRXNetwork_Parser_Msg> received(bytes);  // exactly the bytes that came
    const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_Outgoing> msg(received.Get());
    EXPECT_EQ(659, V(msg->m_wType));
    EXPECT_EQ(c.length, V(msg->m_wLength));
    EXPECT_EQ(c.length, msg.Size());
    EXPECT_EQ(c.typeID, V(msg->m_dwTypeID));
    EXPECT_EQ(c.objID, V(msg->m_dwObjID));
    EXPECT_EQ(c.whole, msg.IsWhole());
  }

  // A length beyond the structure takes only the structure.
  std::vector<BYTE> longer = wire;
  longer.resize(20, 0xEE);
  longer[2] = 20;
  const vlmt::Exact<CRXNetwork_Parser_Msg> received(longer);
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_Outgoing> msg(received.Get());
  EXPECT_EQ(12u, msg.Size());
  EXPECT_EQ(0x55u, V(msg->m_dwObjID));

  // A null message gives a zeroed structure of size 0, so its fields can still be read.
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_Outgoing> none(nullptr);
  EXPECT_EQ(0u, none.Size());
  EXPECT_EQ(0, V(none->m_wType));
}

}  // namespace
