#pragma once
// The soul shortcut table: the shortcut bar that a new soul starts with, per list number
// (2 or 3: the soul's index + 1) and key (the soul's type id), in file order.
#include <cstdint>
#include <map>
#include <vector>

class CVLMCommon_Table_YS_ShortcutMgr {
public:
  // One shortcut: a bar slot (0-19), a type (1 item, 2 skill, 3 soul index) and an id.
  class CShortcut {
  public:
    CShortcut() : m_bySlot(0), m_dwType(0), m_dwID(0) {}

    uint8_t m_bySlot;
    uint32_t m_dwType;
    uint32_t m_dwID;
  };
  typedef std::vector<CShortcut> SHORTCUT_LIST;

  static constexpr uint32_t msc_dwColumn = 5;
  static constexpr uint32_t msc_dwListFirst = 2;  // list numbers 2 and 3
  static constexpr uint32_t msc_dwListCount = 2;
  static constexpr uint32_t msc_dwSlotMax = 20;

  // Loads "/common/YS_Shortcut.txt". False on a read failure or a list number other than
  // 2 or 3 (the rows read before it stay).
  bool Init();
  // The list of a key in the map of a list number (2 or 3); a key without rows gets an
  // empty list, which stays. Another list number gives an empty list and changes nothing.
  SHORTCUT_LIST& Query(uint32_t dwKey, uint32_t dwList);
  // Slots within 0-19 and used once per list; items that exist and may go on the bar,
  // skills that exist, soul indices below 3; no couple's skills.
  bool CheckTable();
  void Quit() {}

  std::map<uint32_t, SHORTCUT_LIST> m_mapShortcuts[msc_dwListCount];

private:
  SHORTCUT_LIST m_Empty;
};
