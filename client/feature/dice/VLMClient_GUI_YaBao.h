#pragma once
// The dice-guessing window of a dungeon (5200, "gui/script/YaBao.lua"): three 3-D dice, each
// drawn into its own 250 x 250 viewport of the window with the window's own camera. The
// server starts a game (G2C 508: which of the first two dice are known), the roll button
// spins the hidden dice, each ask (C2G 75) has the server land the next die (G2C 75), and
// the close button, Esc or the server's 57 end it (the client sends 57 itself). The models
// and their frame ranges come from table/Client/Yabao.txt. Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Camera.h"

class CVLMClient_GUI_YaBao : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwHidden = 0xFFFFFFFFu;
  static constexpr float msc_fRestZ = 4.712389f;  // 3 pi / 2
  static constexpr DWORD msc_dwRuleText = 5106;

  CVLMClient_GUI_YaBao();
  ~CVLMClient_GUI_YaBao() override;

  int IsShow() const { return m_bShow; }
  // The chain's set-up after the script: the models.
  void InitControls() { InitModels(); }
  // Reads the model file (nothing happens without it or with bad XML), the frame pairs,
  // the dice and the effect model, and the rule text.
  void InitModels();
  // A game starts: die 1 with the first value, die 2 with the second (0xFFFFFFFF hidden).
  void SetStart(DWORD dwFirst, DWORD dwSecond);
  // G2C 75: die 1-3 lands on the face (faces outside 1-6 change nothing, nor do other dice).
  void SetResult(DWORD dwDie, WORD wFace);

  void Show(int show) override;
  int OnCommand(DWORD wParam, long lParam) override;
  int OnKeyDown(DWORD key, long data) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwCount;
  BYTE m_byRolling;
  DWORD m_dwFace[3];
  DWORD m_dwHidden[2];
  double m_dTime[3];
  CVLMClient_Core_3DObj m_Dice[3];
  CVLMClient_Core_3DObj m_EffectModel;
  DWORD m_dwFrames[7][2];
  CVLMClient_Core_Camera m_Camera;
  // The model file was read and the dice made.
  int m_bModels;
  // The dice's Z rotations (kept to be checked; set on the models too).
  float m_fRotZ[3];

private:
  void Close();
  void SetRotZ(int nDie, float fRot);
};
