#pragma once
// The dice-board window of the stage challenge (dialog 9967, "gui/script/ChuangGuan.lua"): a
// ring of squares laid out by the script (SetMapPos: index 0 the start, 1-20 the ring), a
// walking display copy of the hero, a die, six lap marks, the information text and the task
// of the current square. A roll is animated on the client with the die the course state
// holds; on arrival the window asks for the next state (C2G 349, once per arrival).
// States: 0 not set up, 1 ready, 2 lap lights, 3 die rolling, 4 waiting for the server,
// 5 walking, 6 arrived. Window thread only.
#include <windows.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_Modal;
class CVLMClient_GUIEffect;

class CVLMClient_GUI_ChuangGuan : public CRXGUI_Dialog {
public:
  struct CSquare {
    int x = 0;
    int y = 0;
    int nCorner = 0;
  };
  static constexpr DWORD msc_dwLamps = 20;
  // The ring needs its start square and 20 squares.
  static constexpr size_t msc_nMinSquares = 21;

  CVLMClient_GUI_ChuangGuan();
  ~CVLMClient_GUI_ChuangGuan() override;

  // The auto-walk's "DiceTask" link and the award bar: the chain's window opens.
  static void Open();
  static inline int ms_nOpens = 0;

  // ---- the script's setters ----
  void SetMapPos(int x, int y, int nCorner) { m_vecSquares.push_back({x, y, nCorner}); }
  void SetDicePos(int x, int y) {
    m_nDiceX = x;
    m_nDiceY = y;
  }
  void SetModal(int nWidth, int nHeight, int nThird, float fTimeScale) {
    m_nViewWidth = nWidth;
    m_nViewHeight = nHeight;
    m_nSpare = nThird;
    m_fTimeScale = fTimeScale;
  }

  void OpenWindow();
  void Close() { Show(0); }
  void CreateModel(BYTE bySquare);
  void PlaceModel(BYTE bySquare);
  void RefreshInfoText();
  void ShowTask(DWORD dwTask);
  void SetRollHint(bool bShow);
  void SetLapMarks(BYTE byLap);
  void SetFacing(BYTE bySquare);
  void ShowDice(bool bRolling);
  void SetDiceFace(BYTE byFace);
  // The course state's update with a result: 2 (lap lights) when the lap rose, else 1; the
  // walker turned for its square, the lap marks set, the start effect at square 1.
  void OnCourseUpdate(bool bLapRose);
  // A click on the roll button: false when refused (notices by the course state).
  bool Roll();
  void StartMove(BYTE byTarget);
  // Lamp n's offset from the window (false for n >= 20).
  static bool LampPlace(BYTE n, int& x, int& y);
  // The square a roll from the square ends on (1 past 20).
  static BYTE TargetOf(BYTE byFrom, BYTE byDie);
  // A global function of the client's script host with two numbers; a script error shows a
  // box with its text, a missing function "未知错误"; 0 then.
  static int CallScriptFunction(const char* pszName, BYTE byArg, WORD wArg);

  void Process(double dt) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwState = 0;
  CVLMClient_Modal* m_pModel = nullptr;
  int m_nModelX = 0;
  int m_nModelY = 0;
  int m_nViewWidth = 0;
  int m_nViewHeight = 0;
  int m_nSpare = 0;
  float m_fTimeScale = 1.0f;
  float m_fFacing = 180.0f;
  std::vector<CSquare> m_vecSquares;
  std::list<BYTE> m_listPath;
  int m_nDiceX = 0;
  int m_nDiceY = 0;
  std::unique_ptr<CVLMClient_GUIEffect> m_pStartEffect;
  std::unique_ptr<CVLMClient_GUIEffect> m_pTaskEffect;
  std::unique_ptr<CVLMClient_GUIEffect> m_pLamps[msc_dwLamps];
  BYTE m_byLampIndex = 0;
  double m_dElapsed = 0.0;
  WORD m_wHovered = 0;
  BYTE m_byTarget = 0;
  // The markup last given to each text control (what the player reads).
  std::map<WORD, std::wstring> m_mapMarkup;
  // Lamps lit so far (for the lap lights' order).
  std::vector<BYTE> m_vecLit;

private:
  void SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight);
  void ShowControl(WORD wID, bool bShow);
  void LightLamp(BYTE n);
};
