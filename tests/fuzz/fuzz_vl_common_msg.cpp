// The unpackers of received messages over arbitrary bytes: the appearance messages' Set,
// the path messages' GetCorners and the whole-structure reader. The first input byte picks
// the unpacker; the rest is the message, held in a block of exactly its bytes with the
// header's length saying so, as the framer hands messages out. Nothing may be read past
// the block, and nothing written past a record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Msg_Received.h"

namespace {

template <class T>
const T* As(const std::vector<uint8_t>& bytes) {
  return reinterpret_cast<const T*>(bytes.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  size_t length = size - 1;
  if (length > 65535) length = 65535;
  std::vector<uint8_t> bytes(data + 1, data + 1 + length);
  bytes[2] = static_cast<uint8_t>(length & 0xFF);
  bytes[3] = static_cast<uint8_t>(length >> 8);

  switch (data[0] % 6) {
    case 0: {
      std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC_CL> cl(new CVLMCommon_Msg_G2C_Incoming_NPC_CL);
      As<CVLMCommon_Msg_G2C_Incoming_NPC>(bytes)->Set(cl.get());
      if (cl->m_byCornerCount > CVLMCommon_Msg_G2C_Incoming_NPC_CL::msc_dwCornerMax) std::abort();
      break;
    }
    case 1: {
      std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player_CL> cl(new CVLMCommon_Msg_G2C_Incoming_Player_CL);
      As<CVLMCommon_Msg_G2C_Incoming_Player>(bytes)->Set(cl.get());
      if (cl->m_byCornerCount > CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwCornerMax) std::abort();
      break;
    }
    case 2: {
      std::vector<CVLMCommon_Msg_Vector3> corners;
      As<CVLMCommon_Msg_C2G_Path_Player>(bytes)->GetCorners(corners);
      if (corners.size() > CVLMCommon_Msg_PathBase::msc_dwCountMax) std::abort();
      if (!corners.empty() && 13 + 4 * corners.size() > length) std::abort();
      break;
    }
    case 3: {
      std::vector<CVLMCommon_Msg_Vector3> corners;
      As<CVLMCommon_Msg_G2C_Path_Player>(bytes)->GetCorners(corners);
      if (corners.size() > CVLMCommon_Msg_PathBase::msc_dwCountMax) std::abort();
      if (!corners.empty() && 13 + 4 * corners.size() > length) std::abort();
      break;
    }
    case 4: {
      std::unique_ptr<CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_HeroInfo>> msg(
          new CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_HeroInfo>(As<CRXNetwork_Parser_Msg>(bytes)));
      if (msg->Size() > sizeof(CVLMCommon_Msg_G2C_HeroInfo) || msg->Size() > length) std::abort();
      break;
    }
    default: {
      std::unique_ptr<CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_AccountPlayers>> msg(
          new CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_AccountPlayers>(As<CRXNetwork_Parser_Msg>(bytes)));
      if (msg->Size() > sizeof(CVLMCommon_Msg_G2C_AccountPlayers) || msg->Size() > length) std::abort();
      break;
    }
  }
  return 0;
}
