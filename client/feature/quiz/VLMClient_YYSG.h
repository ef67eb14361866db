#pragma once
// The hero's quiz state (a member of the hero): the host's last words, the question shown
// and its four numbered answers, and the presentation state that the quiz stage window
// (VLMClient_GUI_YYSG.h) steps. The quiz plug fills it from the server's question and host
// messages. Window thread only.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_YYSG {
public:
  // The presentation state: 0 closed (idle), 1 the host speaking, 2 waiting, 3 the question
  // effect running, 4 the answer effect to start, 5 typing the question, 6 answers shown.
  enum STATE : DWORD {
    STATE_IDLE = 0,
    STATE_HOST = 1,
    STATE_WAIT = 2,
    STATE_QUESTION_EFFECT = 3,
    STATE_ANSWER_EFFECT = 4,
    STATE_TYPING = 5,
    STATE_ANSWERS = 6,
  };

  CVLMClient_YYSG() : m_dwState(STATE_IDLE) {}
  virtual ~CVLMClient_YYSG() {}

  // The four answers of a question in the order shown: the table's answers shuffled by the
  // run-time rand sequence of the seed (the wrong answers' places, as on every client), then
  // the right text (the first answer, or the decimal number when it is not 0) swapped onto
  // the server's right position (1-4; any other position makes no swap, nor does a right
  // text that is not among the four).
  static std::vector<std::wstring> AnswerOrder(const std::wstring (&answers)[4], DWORD dwRightPos, DWORD dwSeed,
                                               DWORD dwNumber);
  // The answers line: "%d、%s    " for k = 1 to 4 with the k-th answer, joined.
  static std::wstring AnswersLine(const std::vector<std::wstring>& answers);
  // The question and answers line of the question id from the quiz question table; false
  // (nothing changed) without a row.
  bool BuildQuestion(DWORD dwQuestionID, DWORD dwRightPos, DWORD dwSeed, DWORD dwNumber);
  void ClearQuestion() {
    m_wstrQuestion.clear();
    m_wstrAnswers.clear();
  }

  DWORD m_dwState;
  std::wstring m_wstrQuestion;
  std::wstring m_wstrAnswers;
  std::wstring m_wstrHostText;
};
