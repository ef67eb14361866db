#pragma once
// The hero's avatar souls. Stand-in with what the hero's core layer and the item containers
// call: three souls, each with its learned skills and their remaining cooldowns, its 15 worn
// items and its 20 shortcut slots, and the active soul's index; the souls' requests and the
// rest of a soul's record come with the soul store itself.
#include <windows.h>

#include <map>

#include "VLMClient_Core_Global.h"

class CVLMClient_YuanShen {
public:
  // One shortcut slot: kind (0 empty, 1 item, 2 skill, others the HUD bar's), id (item type
  // id or skill id) and the slot's own index.
  struct CShortcut {
    BYTE byKind = 0;
    DWORD dwID = 0;
    BYTE bySlot = 0;
  };
  struct CSoul {
    static constexpr int msc_nItems = 15;
    static constexpr int msc_nShortcuts = 20;
    CSoul() = default;
    CSoul(const CSoul&) = delete;
    CSoul& operator=(const CSoul&) = delete;
    // Frees the worn items.
    ~CSoul() {
      for (CVLMClient_Item*& pItem : m_pItems) {
        CVLMClient_Core_Global::DeleteClientItem(pItem);
        pItem = nullptr;
      }
    }
    std::map<DWORD, double> mapSkillCD;  // skill id -> remaining cooldown (seconds)
    CVLMClient_Item* m_pItems[msc_nItems] = {};  // worn items by equipment slot; owned
    CShortcut m_Shortcuts[msc_nShortcuts];
  };
  static constexpr int msc_nSouls = 3;

  // The active soul, or null when none is active.
  CSoul* GetCurrentSoul() { return m_nActive >= 0 && m_nActive < msc_nSouls ? &m_Souls[m_nActive] : nullptr; }
  // Null above 2.
  CSoul* GetSoul(int nIndex) { return nIndex >= 0 && nIndex < msc_nSouls ? &m_Souls[nIndex] : nullptr; }

  CSoul m_Souls[msc_nSouls];
  int m_nActive = -1;
};
