#pragma once
// The effect resource tables, rows kept by value (first row of an id wins): 3-D effects
// shown on dialogs ("table/client/GUIEffectRes.txt") and the glow of enhanced equipment
// by enhancement grade ("table/client/EquipEffect.txt").
#include <windows.h>

#include <string>
#include <unordered_map>

class CVLMClient_Table_GUIEffectRes {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/GUIEffectRes.txt";
  static constexpr DWORD msc_dwColumns = 9;

  struct CGUIEffect {
    int m_nID = 0;
    std::wstring m_wstrModel;
    int m_nPlayMode = 0;
    int m_nStart1 = 0, m_nEnd1 = 0;  // first frame range
    int m_nStart2 = 0, m_nEnd2 = 0;  // second frame range
    int m_nValue8 = 0, m_nValue9 = 0;
  };

  CVLMClient_Table_GUIEffectRes() {}
  virtual ~CVLMClient_Table_GUIEffectRes() {}
  bool Init();
  void Quit() { m_mapEffects.clear(); }
  // The record of an effect id, or null.
  const CGUIEffect* Query(int nID) const;
  size_t Size() const { return m_mapEffects.size(); }

private:
  std::unordered_map<int, CGUIEffect> m_mapEffects;
};

class CVLMClient_Table_EquipEffect {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/EquipEffect.txt";
  static constexpr DWORD msc_dwColumns = 6;

  CVLMClient_Table_EquipEffect() {}
  virtual ~CVLMClient_Table_EquipEffect() {}
  bool Init();
  void Quit() { m_mapFiles.clear(); }
  // The effect model of an item type at an enhancement grade: grades 4-7, 8-11, 12-19
  // and 20 up take the four files in turn; empty below 4, for an unknown item and for ".".
  std::wstring GetEffectFile(int nItemTypeID, int nGrade) const;
  size_t Size() const { return m_mapFiles.size(); }

private:
  struct CFiles {
    std::wstring m_wstrFile[4];
  };
  std::unordered_map<int, CFiles> m_mapFiles;
};
