#pragma once
// The eight player-character type ids and their fixed order. In each, the sub-sort
// (0 to 3) is the character class and the last digit (1 or 2) the sex.
#include <cstdint>

namespace Player {

static const uint32_t msc_dwTypeIDCount = 8;

// True for the eight player-character type ids.
bool IsTypeID(uint32_t dwTypeID);
// The same class with the other sex; 0 for any id that is not a player character.
uint32_t OtherTypeID(uint32_t dwTypeID);
// The index 1 to 7 of a player type id; 0 for 100001 AND for every other id. Callers that
// must tell the two apart use FindPlayerTypeIDIndex.
uint8_t GetPlayerTypeIDIndexByTypeID(uint32_t dwTypeID);
// The index 0 to 7 of a player type id in byIndex; false (byIndex untouched) for an id
// that is not a player character.
bool FindPlayerTypeIDIndex(uint32_t dwTypeID, uint8_t& byIndex);
// The type id at index 0 to 7; 0 for other indexes.
uint32_t GetPlayerTypeIDByIndex(uint8_t byIndex);
// Every face and every hair number is accepted.
inline bool IsFace(uint8_t) { return true; }
inline bool IsHair(uint8_t) { return true; }

}  // namespace Player
