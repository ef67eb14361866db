#pragma once
// The hero's meridians (the hero's m_JingMai, built and destroyed with it): the thirteen
// meridians of the active soul (5-byte records in the soul's data: u8 level, 0 = not
// opened, then the colours of the top, bottom, left and right edges, 1-6, 0 none), the
// refining run of the edge-refining window, the lit links and the wing they give. The
// meridian plug (VLMClient_PlugJingMai.h) feeds it; the meridian window and the
// edge-refining window call its operations by their names.
//
// The run: StartAutoRefine sets state 1; every frame (Update) while the refining window is
// shown, 0.1 s after the start or a result a refine is sent (state 2) by the window's free
// or paid choice; a result (G2C 409) checks the wishes: every non-zero target colour met,
// or the stop rule's count of equal colours reached, ends it (state 0); otherwise state 1
// again. Hiding the window ends the run and forgets the selection and the wishes.
//
// Window thread only.
#include <windows.h>

#include <map>
#include <utility>

class CVLMClient_JingMai {
public:
  static constexpr BYTE msc_byMeridians = 13, msc_byEdges = 4, msc_byNone = 255;
  static constexpr DWORD msc_dwRecordBytes = 5;
  static constexpr BYTE msc_byLinks = 16;
  static constexpr double msc_dRollDelay = 0.1;
  enum : DWORD { RUN_IDLE = 0, RUN_ROLLING = 1, RUN_CHECKING = 2 };

  // The active soul's record of a meridian (level, four edge colours); null for 13 or
  // more, a level of 0, or without a hero or an active soul.
  static BYTE* GetMeridian(DWORD dwIndex);
  // The record whatever its level (the swaps and the server's records).
  static BYTE* GetRecord(DWORD dwIndex);
  // The hero's level reaches configuration value 67; else text 11000 floats in red.
  static bool CheckLevel();
  // The configuration's value n of its numbered list; false (and 0) past the list.
  static bool ConfigValue(DWORD n, DWORD& dwValue);
  static DWORD ConfigValue(DWORD n) {
    DWORD dw = 0;
    ConfigValue(n, dw);
    return dw;
  }
  // Today's free refines: false when the configuration's list does not hold the limit of
  // the hero's VIP level (the server then decides alone).
  static bool FreeRefineLimit(DWORD& dwLimit);
  // Refused above 12 or while a run goes on; refreshes the refining window.
  void SelectMeridian(BYTE byIndex);
  // Target colour of an edge 0-3; refused while a run goes on (text 11025).
  void SetWantedValue(BYTE bySlot, BYTE byValue);
  // The stop rule: 2, 3 or 4 equal colours; anything else switches it off.
  void SetStopThreshold(DWORD dwCount);
  // Needs a target colour or a stop rule (else text 11024); the run starts.
  void StartAutoRefine();
  // The hero's frame.
  void Update(double dt);
  // One refine of all edges (C2G 427 with 11 paid or 10 free); true when sent.
  bool RefineOnce(bool bPaid);
  // A single edge (0-3) refined with the refining item (C2G 427 with the edge), or the
  // quick purchase of kind 10 without the item; true when sent.
  bool RefineEdge(BYTE byChoice);
  // After a result (state 2): go on or stop by the wishes.
  void CheckRun();
  // The two records swap in the active soul; C2G 414; the meridian window refreshed.
  void SwapMeridians(BYTE byA, BYTE byB);
  // The links of the table: (a, b) with a < b to the shared colour (0 unlit); the counts
  // by colour, the highest count and the wing follow.
  void ComputeLinks(std::map<std::pair<BYTE, BYTE>, BYTE>& links);
  // The number of lit links of a colour.
  BYTE LinkCount(BYTE byColour) const;
  void ResetRun();

  // The server's answers (the plug).
  void OnRecord(BYTE byMeridian, BYTE byFreeUsed, const BYTE (&byRecord)[msc_dwRecordBytes]);
  void OnResult(BYTE byCode);

  BYTE m_byDataReceived = 0;
  std::map<BYTE, BYTE> m_mapLinkCounts;
  BYTE m_byHighest = 0;
  BYTE m_byTotal = 0;
  BYTE m_byFreeUsed = 0;
  BYTE m_byMeridian = msc_byNone;  // the selected meridian
  BYTE m_byWanted[msc_byEdges] = {};
  BYTE m_byWantedCount = 0;
  DWORD m_dwRunState = RUN_IDLE;
  double m_dRunTimer = 0.0;
  BYTE m_byWing = 0;
  BYTE m_byRefineChoice = msc_byNone;  // the single-edge choice waiting for its result
};
