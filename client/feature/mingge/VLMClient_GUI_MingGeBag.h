#pragma once
#include <string>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MingGeBag : public CVLMClient_GUI_StandIn {
public:
  // The tip text of a fate star (empty until the window's tips exist) and the link of one
  // inserted into the chat input.
  std::wstring GetMingGeTipText(WORD wID, DWORD dwExp) {
    Note("GetMingGeTipText " + std::to_string(wID) + " " + std::to_string(dwExp));
    return std::wstring();
  }
  void InsertMingGeLink(WORD wID, DWORD dwExp) {
    Note("InsertMingGeLink " + std::to_string(wID) + " " + std::to_string(dwExp));
  }
  void RefreshAll() { Note("RefreshAll"); }
  // Drag and pick: the star at a position (0-19 bag, 20-27 worn) redrawn with its button
  // enabled (recorded; the stars come with the window); a position past 27 is ignored.
  void RefreshSlot(BYTE byPos);
  // A picked star pressed outside the windows: the slot redrawn and, when the item lock
  // lets it pass, the text-input box asks whether to discard it (text 6900; input 21 with
  // the bag position, 22 with the worn position less 20).
  void DropOutside(BYTE byPos);
};

// The colour of a fate star's grade (quality): 0 ff00ff00, 1 ff377abe, 2 ffc66def, 3 and 4
// ffff9600, any other ffffffff; and the same colour as markup text ("ff377abe").
DWORD GetMingGeGradeColor(DWORD dwGrade);
std::wstring GetMingGeGradeColorText(DWORD dwGrade);
