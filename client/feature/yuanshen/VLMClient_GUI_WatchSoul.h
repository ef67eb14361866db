#pragma once
// The souls window of another player (9950): the watched player's souls as the server sent
// them, read only. Values are the stored ones; a soul index the player does not have shows
// "-" in every value. Window thread only.
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_WatchSoul.h"

class CVLMClient_GUI_WatchSoul : public CVLMClient_GUI_AvatarSouls {
public:
  void ProcessModelView(double dt) override;
  void Refresh() override;
  void Toggle() override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The watched soul's fate-star slots: open below the watched player's open count; a star
  // type shows its name and level, type 0 an empty slot. Slots above 7: nothing.
  void SetStarSlot(WORD wStarType, BYTE bySlot, BYTE byOpenCount);
  void ClearStarSlot(BYTE bySlot, BYTE byOpenCount);
  // The star type of a slot of the watched soul (0 without one).
  WORD WatchedStarType(BYTE bySlot) const;

  WORD m_wWatchHovered = 0;
  CVLMClient_WatchSoul::CSoul* m_pWatched = nullptr;
};
