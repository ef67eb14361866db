#pragma once
#include "VLMClient_GUI_StandIn.h"

// The progress bar of timed actions: runs for the seconds, filling (1) or emptying (0), of
// a kind (the hero's state it belongs to).
class CVLMClient_GUI_Progress : public CVLMClient_GUI_StandIn {
public:
  void Start(double dSeconds, int nFill, int nKind) {
    m_dSeconds = dSeconds;
    m_nKind = nKind;
    Note("Start " + std::to_string(nFill) + " " + std::to_string(nKind));
  }
  void Stop() { Note("Stop"); }
  double m_dSeconds = 0.0;
  int m_nKind = 0;
};
