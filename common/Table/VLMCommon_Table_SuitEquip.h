#pragma once
// Suit rows ("/common/Item/SuitEquip.txt"): a named set of equipment parts and the bonuses
// of wearing several of them. Loading links every equipment row that a suit names to that
// suit (CVLMCommon_Table_ItemEquip::m_pSuitEquip); the item table must be loaded first.
#include <cstdint>
#include <string>
#include <vector>

class CVLMCommon_Table_SuitEquip {
public:
  static constexpr uint32_t msc_dwColumns = 26;
  static constexpr uint32_t msc_dwPartCountMax = 10;
  static constexpr uint32_t msc_dwAttrCountMax = 5;

  // One bonus: with at least byCount parts worn, attribute dwAttr (0-13) gains nValue.
  struct SUIT_ATTR {
    uint8_t byCount;
    uint32_t dwAttr;
    int32_t nValue;
  };

  CVLMCommon_Table_SuitEquip() = default;
  CVLMCommon_Table_SuitEquip(const CVLMCommon_Table_SuitEquip&) = default;
  CVLMCommon_Table_SuitEquip& operator=(const CVLMCommon_Table_SuitEquip&) = default;
  virtual ~CVLMCommon_Table_SuitEquip();

  // Loads the file, appending each row (kernel memory manager; the vector's owner frees
  // them) to pSuits. False after the first fault (reported); rows stored before it stay.
  static bool Init(const wchar_t* pszPath, std::vector<CVLMCommon_Table_SuitEquip*>* pSuits);

  // The name of plus attribute dwAttr (0 "攻击" ... 13 "暴击"); empty for any other index.
  static std::wstring GetAttrsName(uint32_t dwAttr);

  std::wstring m_wstrName;
  std::vector<uint32_t> m_vecParts;   // part type ids, in file order (any sort)
  std::vector<SUIT_ATTR> m_vecAttrs;  // the bonuses with a count above 0
};
