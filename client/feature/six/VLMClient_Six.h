#pragma once
// The hero's tower climb (a member of the hero, built and destroyed with it): the tower
// counter (0-140: floor = counter % 20, cycle = counter / 20; 140 is floor 20 of the last
// cycle), the best counter (reaching 40 unlocks a guide hint) and the attempts used today.
// The tower plug (VLMClient_PlugSix.h) feeds it; the tower window (VLMClient_GUI_Six.h)
// shows it and climbs. Window thread only.
#include <windows.h>

class CVLMClient_Six {
public:
  static constexpr BYTE msc_byTop = 140;

  CVLMClient_Six() {}
  virtual ~CVLMClient_Six() {}

  // ---- the server's messages ----
  void OnState(BYTE byUsed, BYTE byCounter);            // 297
  void OnCounter(BYTE byCounter);                       // 298
  void OnClimb(BYTE byCounter, BYTE byBest);            // 299
  void OnEntered(BYTE byCounter);                       // 310
  void OnClimbAgain(BYTE byCounter, BYTE byBest);       // 311
  void OnReset(BYTE byUsed);                            // 312
  // C2G 236 with the counter.
  void SendEnter() const;

  BYTE m_byCounter = 0;
  BYTE m_byBest = 0;
  BYTE m_byUsed = 0;

private:
  void ShowFloor(BYTE byFloor);
  void Climb();
  void OpenWindow();
  void BestCrossing(BYTE byBest);
};
