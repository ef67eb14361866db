#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MiniMap : public CVLMClient_GUI_StandIn {
public:
  void InsertPosLink(DWORD dwMapID, int x, int z) {
    Note("InsertPosLink " + std::to_string(dwMapID) + " " + std::to_string(x) + " " + std::to_string(z));
  }
  // The animated quest mark shared with the radar: the frame of the mark at a time (-1 for
  // none): 1-3 frames 48-55, 4-5 16-23, 6 8-15, 7 0-7, 8 40-47, 9 32-39, 10 24-31, above 10
  // frame 0 only; 0.1 s a frame.
  static int QuestMarkFrame(int nMark, double dTime);
  // Draws that frame of "gui/image/TaskFlag_s.tga" (40 x 40 cells) at (x, y); nothing
  // while the sheet is not loaded.
  static void DrawQuestMark(int nMark, int x, int y, double dTime);
};
