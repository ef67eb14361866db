#pragma once
// The records of the currency exchange (ingots against game money): one market quote, a
// quote list, and a player's standing order. Packed; kept apart from the other feature
// records so that the client's exchange state can hold them without the rest.
#include <cstdint>
#include <list>

#pragma pack(push, 1)

namespace GoldCoinTrade {
class COrderData_CL {
public:
  uint32_t m_dwValue0 = 0;
  uint32_t m_dwValue1 = 0;
};
class COrderData {
public:
  uint32_t m_dwValue = 0;
  std::list<COrderData_CL> m_listOrder;
};
class CPlayerTradeData {
public:
  uint32_t m_dwValue[4] = {};
};
}  // namespace GoldCoinTrade

#pragma pack(pop)
