// Player-character type ids.
#include "VLMCommon_PlayerTypeID.h"

namespace {

// Translates between player type ids and indexes 0 to 7 by a linear search of this table. The two
// sexes of a class must stay neighbours, the first at an even index, because OtherTypeID relies on
// it.
const uint32_t kTypeIDs[Player::msc_dwTypeIDCount] = {100001, 100002, 101001, 101002,
                                                      102001, 102002, 103001, 103002};

}  // namespace

namespace Player {

bool FindPlayerTypeIDIndex(uint32_t dwTypeID, uint8_t& byIndex) {
  for (uint8_t i = 0; i < msc_dwTypeIDCount; ++i) {
    if (kTypeIDs[i] == dwTypeID) {
      byIndex = i;
      return true;
    }
  }
  return false;
}

bool IsTypeID(uint32_t dwTypeID) {
  uint8_t index = 0;
  return FindPlayerTypeIDIndex(dwTypeID, index);
}

uint32_t OtherTypeID(uint32_t dwTypeID) {
  uint8_t index = 0;
  // Flipping the lowest index bit swaps the pair: 101001 at index 2 gives 3, so 101002, and the
  // reverse.
  return FindPlayerTypeIDIndex(dwTypeID, index) ? kTypeIDs[index ^ 1u] : 0;
}

uint8_t GetPlayerTypeIDIndexByTypeID(uint32_t dwTypeID) {
  uint8_t index = 0;
  return FindPlayerTypeIDIndex(dwTypeID, index) ? index : 0;
}

uint32_t GetPlayerTypeIDByIndex(uint8_t byIndex) { return byIndex < msc_dwTypeIDCount ? kTypeIDs[byIndex] : 0; }

}  // namespace Player
