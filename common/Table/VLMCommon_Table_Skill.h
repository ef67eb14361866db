#pragma once
// One row of the skill table "/common/skill.txt" (53 cells): one skill at one level.
// Six parameters hold values whose kind (u32, double or float) depends on the skill's
// family; Param<T>(i) reads parameter i back with that kind.
#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "VLMCommon_Skill.h"
#include "VLMCommon_TabelArena.h"
#include "VLMCommon_TabelCells.h"
#include "VLMCommon_TabelSharedText.h"
#include "VLMCommon_TabelValue.h"

class CVLMCommon_Table_Skill {
public:
  static constexpr DWORD msc_dwColumns = 53;
  static constexpr DWORD msc_dwParams = 6;
  static constexpr DWORD msc_dwCommonCDGroupMax = 2;  // cooldown-group cells per row
  static constexpr DWORD msc_dwSrcBuffCount = 1;      // buffs on the caster
  static constexpr DWORD msc_dwDesBuffCount = 2;      // buffs on the target
  static constexpr double msc_dCDMin = 0.0001;    // smallest cooldown, seconds

  // Rows by skill id (owning); family -> level -> skill id.
  typedef std::unordered_map<DWORD, CVLMCommon_Table_Skill*> SKILLS;
  typedef std::map<DWORD, DWORD> LEVELS;
  typedef std::map<CVLMCommon_Skill::INDEX, LEVELS> INDEXS;

  CVLMCommon_Table_Skill();
  virtual ~CVLMCommon_Table_Skill() {}

  // Reads the file into the rows (made in the arena rows) and the family index. Every fault
  // is reported with the table error report and returns false at once; rows read before it
  // (and the faulty row, once its id is stored) stay in mapSkills, to be destroyed by its
  // holder before the arena is cleared.
  static bool Init(const wchar_t* pszPath, SKILLS& mapSkills, INDEXS& mapIndexs, CVLMCommon_TabelArena& rows);

  // The kind of parameter i (0 to 5) for a family: 'u' u32, 'd' double, 'f' float.
  static char ParamKind(CVLMCommon_Skill::INDEX eIndex, DWORD i);

  // Parameter i read with kind T (uint32_t, double or float); null when i is out of range
  // or the parameter holds another kind.
  template <class T>
  const T* Param(DWORD i) const {
    return i < msc_dwParams ? m_Params[i].Get<T>() : nullptr;
  }

  DWORD m_dwID;                                 // 1, the key
  std::wstring m_wstrText1;                     // 2
  std::wstring m_wstrText2;                     // 3
  bool m_bAbolish;                              // 4, no longer in use
  DWORD m_dwLevel;                              // 5
  CVLMCommon_Skill::LAUNCH_TYPE m_LaunchType;   // 6, 1 to 3
  int m_nLaunchObj;                             // 7, kind of object casting it, 1 to 2
  BYTE m_byFlags;                               // 8, three flag bits
  int m_nAttackType;                            // 9, 1 to 2
  int m_nSkillType;                             // 10, 1 to 2
  CVLMCommon_Skill::INDEX m_Index;              // 11, the family
  std::set<DWORD> m_setCommonCDGroup;           // 12, 13: common cooldown groups less one (0 to 4)
  bool m_bAttackInvisible;                      // 14
  double m_dValue15;
  bool m_bCanOnMount;                           // 16
  bool m_bDismountOnCast;                       // 17
  bool m_bNeedWeapon;                           // 18
  float m_fValue19;
  double m_dValue20;
  double m_dCD;                                 // 21, seconds, at least msc_dCDMin
  int m_nValue22;
  float m_fValue23;
  int m_nValue24;
  double m_dValue25;
  int m_nValue26;
  int m_nValue27;
  float m_fValue28;
  int m_nValue29;
  double m_dSrcBuffGaiLv[msc_dwSrcBuffCount];   // 30: chance of the buff on the caster
  DWORD m_dwSrcBuffID[msc_dwSrcBuffCount];      // 31
  double m_dDesBuffGaiLv[msc_dwDesBuffCount];   // 32, 34: chances of the buffs on the target
  DWORD m_dwDesBuffID[msc_dwDesBuffCount];      // 33, 35
  CVLMCommon_TabelValue m_Params[msc_dwParams];  // 36 to 41, kinds by family
  DWORD m_dwShenQiSubSort;                      // 42, artefact sub-type, below 4
  DWORD m_dwValue43;
  double m_dValue44;
  DWORD m_dwValue45;
  std::string m_strAnsi46;                      // 46, in the ANSI code page
  DWORD m_dwValue47;
  CVLMCommon_TabelSharedText m_wstrText3;       // 48, a play file (rows in a run often share it)
  int m_nValue49;
  std::wstring m_wstrText4;                     // 50
  int m_nValue51;
  CVLMCommon_TabelSharedText m_wstrText5;       // 52, likewise
  double m_dValue53;

private:
  // One row of msc_dwColumns cells into the containers; false after a reported fault.
  // The ANSI column's last text and its conversion (rows often repeat it), and the last
  // play files.
  struct ANSI_LAST {
    std::wstring wstrText;
    std::string strAnsi;
    bool bSet = false;
    CVLMCommon_TabelSharedText text3;
    CVLMCommon_TabelSharedText text5;
  };
  static bool ReadRow(CVLMCommon_TabelCursor& cells, SKILLS& mapSkills, INDEXS& mapIndexs,
                      CVLMCommon_TabelArena& rows, ANSI_LAST& ansi);
};
