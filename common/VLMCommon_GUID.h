#pragma once
// Object ids and small bit helpers shared by every game object.
//
// A GUID is 32 bits: the id of the game server that made the object in bits 20 to 31,
// that server's object number in bits 0 to 19.
#include <cstdint>

namespace VLM_GUID {

// (gsID << 20) | (id & 0xFFFFF). The server id is not masked: ids of 4096 and more lose
// their high bits in the shift.
inline uint32_t MakeGUID(uint32_t dwGSID, uint32_t dwID) { return (dwGSID << 20) | (dwID & 0xFFFFFu); }
// The game server that made the object.
inline uint32_t GetGSID(uint32_t dwGUID) { return dwGUID >> 20; }
// The object number on that server.
inline uint32_t GetID(uint32_t dwGUID) { return dwGUID & 0xFFFFFu; }

}  // namespace VLM_GUID

namespace MakeByte {

// The low n bits of the value (n from 0 to 8).
inline uint8_t GetLow(uint8_t byValue, uint8_t n) {
  return n >= 8 ? byValue : static_cast<uint8_t>(byValue & ((1u << n) - 1u));
}
// The high n bits of the value moved down (n from 0 to 8).
inline uint8_t GetHigh(uint8_t byValue, uint8_t n) {
  return n == 0 ? 0 : static_cast<uint8_t>(byValue >> (8u - (n > 8 ? 8u : n)));
}

}  // namespace MakeByte
