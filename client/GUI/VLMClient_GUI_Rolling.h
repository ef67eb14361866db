#pragma once
// The rolling notice: up to five centred lines in the upper middle of the screen that fade
// out between 4 and 6 seconds after they came, optionally copied to the chat window, and a
// countdown that posts its number every second. Built in code (id 3200) by the modal chain
// and by the in-game chain; it never takes the mouse. AddText takes plain text: it is
// shown literally whatever it holds. A line keeps its text and gets its text control when the
// notice is next drawn (or Lines is asked), so that a burst of notices within one frame lays
// out only the five lines that are left of it, where they would have stood.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"

class CVLMClient_GUI_Rolling : public CRXGUI_Dialog {
public:
  // A visible line: its age in seconds, its text control (owned, a child of the notice
  // while the line lives; none yet while the line waits to be laid out) and its colour type.
  struct Line;
  static constexpr size_t msc_nLines = 5;

  CVLMClient_GUI_Rolling() = default;
  ~CVLMClient_GUI_Rolling() override;

  // Adds a line in a colour type (0 green, 1 red, 2 cyan; others green); with bChat in the
  // world also a system message of the chat window. An empty text does nothing.
  void AddText(const std::wstring& strText, BYTE byColor, int bChat);
  // Posts the format filled with the seconds now, then every second down to 1.
  void StartCountdown(const std::wstring& strFormat, double dSeconds, BYTE byColor);

  int OnMouseMove(DWORD keys, long position) override { return CRXGUI_Dialog::OnMouseMove(keys, position); }
  int OnLButtonDown(DWORD, long) override { return 0; }
  int OnLButtonUp(DWORD, long) override { return 0; }
  int OnRButtonDown(DWORD, long) override { return 0; }
  int OnRButtonUp(DWORD, long) override { return 0; }
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The text colour and the stroke colour of a line of a colour type at an age.
  static DWORD TextColor(BYTE byColor, double dAge);
  static DWORD StrokeColor(double dAge);

  // The lines, oldest first, each with its text control.
  std::vector<Line>& Lines();

  // Oldest first; the newest may still wait for their text controls (see Lines).
  std::vector<Line> m_Lines;
  std::wstring m_strCountdownFormat;
  BYTE m_byCountdownColor = 0;
  double m_dCountdownElapsed = 0.0;
  double m_dCountdownSeconds = 0.0;
  // The newest line's text (what the notice said last), and how many lines went to chat.
  std::wstring m_strText;
  int m_nChatLines = 0;

private:
  void Drop();
  // Gives the waiting lines their text controls, oldest first.
  void Build();
  std::wstring Filled(double dSeconds) const;
  DWORD m_dwSerial = 0;
};

struct CVLMClient_GUI_Rolling::Line {
  double dAge = 0.0;
  CRXGUI_Cooking* pText = nullptr;
  BYTE byColor = 0;
  // What the control is made from: the text, the control id and child key it was given when
  // it came, and the screen width then.
  std::wstring strText;
  WORD wID = 0;
  DWORD dwKey = 0;
  DWORD dwWidth = 0;
};
