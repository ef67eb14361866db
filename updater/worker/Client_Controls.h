#pragma once
// The state of the main window's start button and progress bar that the update worker
// sets. Both are read by the painting thread while the worker writes them, so the values
// are atomic; each asks its owner for a repaint only when the value changes.
#include <atomic>
#include <cstdint>

class CVLMAutoPatchDlg;

class CClient_Button {
public:
  enum STATE { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_PRESSED = 2, STATE_DISABLED = 3 };
  explicit CClient_Button(CVLMAutoPatchDlg* pOwner = nullptr) : m_pOwner(pOwner) {}
  void SetOwner(CVLMAutoPatchDlg* pOwner) { m_pOwner = pOwner; }
  // true → disabled (state 3), false → normal (state 0).
  void SetDisabled(bool bDisabled);
  int GetState() const { return m_State.load(); }
  bool IsDisabled() const { return m_State.load() == STATE_DISABLED; }

private:
  CVLMAutoPatchDlg* m_pOwner;
  std::atomic<int> m_State{STATE_NORMAL};
};

class CClient_ProgressBar {
public:
  explicit CClient_ProgressBar(CVLMAutoPatchDlg* pOwner = nullptr) : m_pOwner(pOwner) {}
  void SetOwner(CVLMAutoPatchDlg* pOwner) { m_pOwner = pOwner; }
  // 0 to 100; larger values count as 100.
  void SetPercent(uint8_t percent);
  uint8_t GetPercent() const { return m_Percent.load(); }

private:
  CVLMAutoPatchDlg* m_pOwner;
  std::atomic<uint8_t> m_Percent{0};
};
