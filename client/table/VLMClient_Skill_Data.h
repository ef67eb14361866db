#pragma once
// A skill-play description: the parsed form of one skill-play XML file. The root's "Node"
// children (any case) are the play's nodes in file order; a node's "Trackinfo" children
// are its tracks, its "FlyFontinfo" children add floating-text times. Which attributes a
// track reads depends on its Type (0, 2, 6 actor tracks; 1, 4, 5, 7, 8, 9 effect tracks;
// the others only the common group). Texts are read in the ANSI code page.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class CVLMClient_Skill_TrackInfo {
public:
  typedef std::pair<int, int> WINDOW;  // start, end

  int m_nType = 10;  // 10: no track kind
  int m_nDir = 0;
  double m_dDelay = 0.0;  // seconds
  std::vector<std::wstring> m_vecParams;
  int m_nMatch = -1;
  int m_nMatchSex = -1;  // -1 both
  int m_nActionBind = 11;
  std::vector<WINDOW> m_vecRepeat;
  std::vector<WINDOW> m_vecRepeatW;
  int m_nPriority = 0;
  std::wstring m_wstrPath;
  int m_nEffectBind = 11;
  float m_fOffsetY = 0.0f;
  int m_nPlug = 0;  // 0 ground, 1 at the bone, 2 attached to the bone
  std::wstring m_wstrBonename;
  float m_fScale = 1.0f;
};

class CVLMClient_Skill_NodeInfo {
public:
  int m_nPreNode = -1;  // the node that must finish first, -1 none
  int m_nType = 0;
  std::vector<CVLMClient_Skill_TrackInfo> m_vecTracks;
  std::vector<int> m_vecFlyFont;  // floating-text times, ms from the node's start
};

class CVLMClient_Skill_Data {
public:
  // The most nodes of a file, tracks and floating-text times of a node, and parameters and
  // windows of a track; a larger count refuses the file.
  static constexpr int msc_nMaxList = 1024;

  virtual ~CVLMClient_Skill_Data() {}

  // Empties the description and reads the file through the kernel file manager. False
  // when it cannot be opened, is not well-formed XML with a root element, or is refused:
  // a number attribute that is not a number, a count below 0 or above msc_nMaxList, a
  // parameter missing up to its count, an effect-group track without "Path" (the
  // description then stays empty).
  bool Load(const std::wstring& wstrFile);
  // The same from the bytes of a file.
  bool Parse(const std::string& bytes);

  std::vector<CVLMClient_Skill_NodeInfo> m_vecNodes;
};
