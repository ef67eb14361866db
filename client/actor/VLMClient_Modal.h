#pragma once
// A display-only player model of the dialogs (role selection and creation, inspected players,
// soul models): a player that is not put on the ground and has no name board, with the show
// of state 20 (the class's show model and the item effect of its type id).
#include "VLMClient_Player.h"

class CVLMClient_Modal : public CVLMClient_Player {
public:
  // Sets the keep-height flag.
  CVLMClient_Modal();
  ~CVLMClient_Modal() override;

  // Entering state 20 starts the show.
  bool SetState(STATE eState) override;
  // The player version, then the name board is hidden.
  int Create(DWORD dwTypeID, DWORD dwID) override;
  // The creature step, then the show step.
  int Process(double dt, float* pDistance) override;
  // The core drawing, then the show model (while showing) and the show effect.
  void Draw() override;
  // The wings of itself only.
  void RefreshSoulLook() override;

  // The class row's show model, once.
  void LoadShowModel();
  // Show flag 0, state 19, the show effect freed.
  void StopShow();

  DWORD m_dwReserved2;
  DWORD m_bShowing;
  double m_dShowTime;
  CVLMClient_Core_3DObj* m_pShowModel;
  CVLMClient_Skill_Play* m_pShowEffect;
};
