#pragma once
// The mini-map marker table "table/Client/Config.txt": UTF-16 text with its byte-order
// mark, in the property tree's INFO format. Every child of "MinimapTransports" is one
// marker sprite (integer keys ID, SrcX, SrcY, DesX, DesY, Width, Height) shown on the
// mini-map of map ID; the markers of a map keep their file order.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CVLMClient_Table_ConfigMgr {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/Client/Config.txt";

  // One marker: the sprite cut from the marker texture at (SrcX, SrcY), Width x Height,
  // placed at (DesX, DesY) from the mini-map's origin.
  struct CMinimapTransport {
    int m_nSrcX = 0, m_nSrcY = 0, m_nDesX = 0, m_nDesY = 0, m_nWidth = 0, m_nHeight = 0;
  };
  typedef std::vector<CMinimapTransport> TRANSPORTS;
  typedef std::map<int, TRANSPORTS> MAPS;

  CVLMClient_Table_ConfigMgr() {}
  virtual ~CVLMClient_Table_ConfigMgr() {}

  // Reads the file and appends its markers. False, with a console line and nothing
  // added, when the file cannot be opened (" 失败"), lacks the byte-order mark
  // ("不是unicode编码") or is not a marker list the INFO reader accepts.
  bool Init();
  // The markers of a map, or null.
  const TRANSPORTS* Query(int nMapID) const;
  // Empties the table (the reload does so before Init).
  void Clear() { m_mapTransports.clear(); }
  const MAPS& Maps() const { return m_mapTransports; }

  // Parses the bytes of a file into maps (appending); false with the console line of
  // the fault. Nothing is added on a fault.
  static bool Parse(const char* pData, size_t nSize, MAPS& maps);

private:
  MAPS m_mapTransports;
};
