#pragma once
// A small animated 3-D effect on top of a GUI control: the model of a row of the GUI effect
// table, flattened toward the screen, following the control's screen position (plus an
// offset) and drawn with the shared GUI camera above whatever was drawn before it. Play
// may count plays (loops, 0 for ever); a row of play mode 2 played without a count runs its
// first frame range once at 30 frames a second and then repeats its second range.
// Dialogs keep these as members: Play when a slot gets an item, Draw from their own Draw,
// Stop when the slot empties. Window thread only.
#include <windows.h>

#include "VLMClient_Core_3DObj.h"

class CRXGUI_Control;

class CVLMClient_GUIEffect {
public:
  CVLMClient_GUIEffect();
  // Release, then the model.
  ~CVLMClient_GUIEffect();
  CVLMClient_GUIEffect(const CVLMClient_GUIEffect&) = delete;
  CVLMClient_GUIEffect& operator=(const CVLMClient_GUIEffect&) = delete;

  // No effect, not playing, no control, offset (0, 0), scale 1.
  void Reset();
  // Releases the model, then Reset.
  void Release();
  // Starts the effect of a table id on the control (may be null) with the model's load
  // flag and a play count (0: for ever). 0 when the id has no row; otherwise the effect
  // plays, and a model that cannot be created is named in a message box (it then plays
  // an empty model).
  int Play(int nID, CRXGUI_Control* pControl, int nLoadFlag, int nLoops);
  // Nothing is drawn until the next Play.
  void Stop() { m_bPlaying = 0; }
  void SetOffset(float x, float y) {
    m_fOffsetX = x;
    m_fOffsetY = y;
  }
  // Ignored unless positive.
  void SetScale(float s) {
    if (s > 0.0f) m_fScale = s;
  }
  // 1 when a counted play has run its plays: the model's play length is known and the
  // time is beyond length x count.
  int IsFinished() const;
  // Steps and draws the effect while it plays (a counted play that has finished stops).
  void Draw(double dt);
  // The frame range the model is animated over now: (INT_MAX, INT_MAX) for all frames.
  void GetRange(int* pFirst, int* pLast) const;

  int m_nID;
  int m_bPlaying;
  double m_dTime;  // seconds since Play, or since the switch to the second range
  int m_nLoops;
  CVLMClient_Core_3DObj m_Model;
  int m_nMode;
  int m_nFirstFrame, m_nLastFrame;  // first range
  int m_nLoopFirst, m_nLoopLast;    // second range
  int m_bLooping;                   // the second range has begun
  CRXGUI_Control* m_pControl;
  float m_fOffsetX, m_fOffsetY;
  float m_fScale;
};
