// One faction and its position texts.
#include "VLMCommon_Logic_Faction.h"

#include "RXKernel_String.h"

// Converts a faction's wide texts to ANSI strings on request and maps position values to display
// words. The empty parentheses after m_dwAttr zero all six counters, which would otherwise start
// with indeterminate values that CanInc_Attr and CanDec_Attr would read.
CVLMCommon_Logic_Faction::CVLMCommon_Logic_Faction()
    : m_dwID(0), m_dwOwner1(0), m_dwOwner2(0), m_dwOwner3(0), m_byOwner1(0), m_dwOwner4(0), m_dwAttr() {}

std::string CVLMCommon_Logic_Faction::GetNameStr() const {
  std::string s;
  CRXKernel_String::Unicode2Ansi(m_wstrName.c_str(), s);
  return s;
}

std::string CVLMCommon_Logic_Faction::GetBulletinStr() const {
  std::string s;
  CRXKernel_String::Unicode2Ansi(m_wstrBulletin.c_str(), s);
  return s;
}

std::string CVLMCommon_Logic_Faction::GetCreatePlayerNameStr() const {
  std::string s;
  CRXKernel_String::Unicode2Ansi(m_wstrCreatePlayerName.c_str(), s);
  return s;
}

std::wstring CVLMCommon_Logic_Faction::GetPositionStr(E_FACTION_POSITION ePosition) {
  switch (ePosition) {
    case EFP_ZUZHANG: return L"族长";
    case EFP_FU_ZUZHANG: return L"副族长";
    case EFP_ZHANGLAO: return L"长老";
    case EFP_JINGYING: return L"精英";
    case EFP_ZUYUAN: return L"族员";
    // Position values have a gap between 4 and 100, so a number such as 5 ends here.
    default: return L"地位未知";
  }
}

std::wstring CVLMCommon_Logic_Faction::Get0PositionStr(E_FACTION_POSITION ePosition) {
  return ePosition == EFP_ZUZHANG ? L"老大" : L"喽啰";
}
