// libFuzzer target of the client's readers of received messages: the input is a message
// body; it is framed once under every type that a reader takes (in a buffer of exactly the
// message's length, as the parser hands messages out) and given to each reader. The
// readers must never read past the message, and a record they accept must hold counts
// inside its room.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "VLMClient_Msg_Reader.h"

namespace {

using R = CVLMClient_Msg_Reader;

template <class T>
bool Read(const CRXNetwork_Parser_Msg* pMsg) {
  std::unique_ptr<T> rec(new T());
  return R::Read(pMsg, *rec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint16_t kTypes[] = {205, 212, 232, 268, 308, 327, 334, 338, 342, 343, 345, 346, 366,
                                    377, 400, 442, 469, 474, 476, 486, 490, 504, 548, 587, 641, 702};
  if (size > 65535 - 4) size = 65535 - 4;
  const size_t length = size + 4;
  for (uint16_t type : kTypes) {
    std::unique_ptr<uint8_t[]> buf(new uint8_t[length]);
    buf[0] = static_cast<uint8_t>(type & 0xFF);
    buf[1] = static_cast<uint8_t>(type >> 8);
    buf[2] = static_cast<uint8_t>(length & 0xFF);
    buf[3] = static_cast<uint8_t>(length >> 8);
    if (size != 0) std::memcpy(buf.get() + 4, data, size);
    const CRXNetwork_Parser_Msg* msg = reinterpret_cast<const CRXNetwork_Parser_Msg*>(buf.get());
    Read<R::ShowInfoNames>(msg);
    Read<R::TwoNames>(msg);
    Read<R::KuaFuNotice>(msg);
    Read<R::FengLing>(msg);
    Read<R::GuildTexts>(msg);
    Read<R::DungeonList>(msg);
    Read<R::Exchange>(msg);
    Read<R::SoulTexts>(msg);
    Read<R::HeroTable>(msg);
    Read<R::DungeonInfo>(msg);
    Read<R::SoulSlotIDs>(msg);
    {
      std::unique_ptr<R::SoulEquip> rec(new R::SoulEquip());
      if (R::Read(msg, *rec) && rec->byCount > R::SoulEquip::msc_dwSlotCount) __builtin_trap();
    }
    {
      std::unique_ptr<R::MingGe> rec(new R::MingGe());
      if (R::Read(msg, *rec) && rec->byListCount > R::MingGe::msc_dwListMax) __builtin_trap();
    }
    {
      std::unique_ptr<R::GuildList> rec(new R::GuildList());
      if (R::Read(msg, *rec) && rec->byCount > R::GuildList::msc_dwMax) __builtin_trap();
    }
    {
      std::unique_ptr<R::FlowerList> rec(new R::FlowerList());
      if (R::Read(msg, *rec) && rec->byCount > R::FlowerList::msc_dwMax) __builtin_trap();
    }
    {
      std::unique_ptr<R::PresentBag> rec(new R::PresentBag());
      if (R::Read(msg, *rec) && rec->byCount > R::PresentBag::msc_dwMax) __builtin_trap();
    }
  }
  return 0;
}
