#pragma once
// The HDR table "table/Client/maphdr.txt" (XML): the two HDR factors of the post-process
// compositor per map. Every child element "HDR" (any case) of the root gives Type (the
// map id), factor1 and factor2; the first element of a map id wins.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <utility>

class CVLMClient_Table_MapHDR {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/Client/maphdr.txt";
  typedef std::unordered_map<int, std::pair<float, float>> FACTORS;

  CVLMClient_Table_MapHDR() {}
  virtual ~CVLMClient_Table_MapHDR() {}

  // Empties the table and reads the file; false when it cannot be opened or is not a
  // well-formed XML document with a root (the table then stays empty).
  bool Init();
  // 1 and both factors when the map has a row; 0 and nothing written otherwise.
  int Query(int nMapID, float& fFactor1, float& fFactor2) const;
  void Clear() { m_mapFactors.clear(); }
  size_t Size() const { return m_mapFactors.size(); }

  // Parses the bytes of a file into factors (first of an id wins); false as for Init.
  static bool Parse(const std::string& bytes, FACTORS& factors);

private:
  FACTORS m_mapFactors;
};
