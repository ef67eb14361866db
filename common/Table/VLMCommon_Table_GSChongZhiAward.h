#pragma once
// The recharge awards: per award tier and profession the items given.
// Rows by key (award tier * 65536 + profession) in an ordered map; the rows stay until
// the manager is destroyed.
#include <cstdint>
#include <map>
#include <vector>

#include "VLMCommon_Table_AwardItem.h"

class CVLMCommon_Table_GSChongZhiAwardMgr {
public:
  typedef CVLMCommon_Table_AwardItem CAwardItem;
  static constexpr uint32_t msc_dwColumn = 17;
  static constexpr uint32_t msc_dwAwardItemCountMax = CAwardItem::msc_dwAwardItemCountMax;

  // Loads "/common/GSChongZhiAward.txt"; false on a read failure or a repeated tier and profession.
  bool Init();
  // The items of a key, or null.
  const std::vector<CAwardItem>* Query(uint32_t dwKey) const;
  const std::vector<CAwardItem>* Query(uint16_t wProfession, uint16_t wTier) const {
    return Query(GetKey(wTier, wProfession));
  }
  // The items of every key, in ascending key order.
  bool CheckTable();
  void Quit() {}

  std::map<uint32_t, std::vector<CAwardItem>> m_mapRows;

private:
  static uint32_t GetKey(uint16_t wTier, uint16_t wProfession) { return static_cast<uint32_t>(wTier) * 65536u + wProfession; }
};
