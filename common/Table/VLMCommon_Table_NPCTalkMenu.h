#pragma once
// The talk menu of one NPC type, from "/common/NPCTalkMenu.txt" (3 cells per line): every
// line of the type adds one option label (at most 32 UTF-16 units) and, in client mode,
// the reply the NPC shows when the option is picked. Label k and reply k belong together.
#include <windows.h>

#include <string>
#include <vector>

class CVLMCommon_Table_NPCTalkMenu {
public:
  static constexpr DWORD msc_dwCOLUMNS_Max = 3;
  static constexpr DWORD msc_dwLabelMax = 32;  // UTF-16 units

  CVLMCommon_Table_NPCTalkMenu() : m_dwNPCTypeID(0) {}
  virtual ~CVLMCommon_Table_NPCTalkMenu() {}

  DWORD m_dwNPCTypeID;
  std::vector<std::wstring> m_vecMenus;    // option labels, file order
  std::vector<std::wstring> m_vecTalks;    // replies (empty in server mode)
};
