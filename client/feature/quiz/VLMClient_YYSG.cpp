/*
 * Builds the two texts of a question: BuildQuestion finds the table row, AnswerOrder arranges its
 * four options and AnswersLine joins them into one numbered line.
 */
#include "VLMClient_YYSG.h"

#include <string>
#include <utility>
#include <vector>

#include "VLMClient_CRand.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_YeYeShengGeQuestion.h"

std::vector<std::wstring> CVLMClient_YYSG::AnswerOrder(const std::wstring (&answers)[4], DWORD dwRightPos,
                                                       DWORD dwSeed, DWORD dwNumber) {
  std::vector<std::wstring> order(answers, answers + 4);
  CVLMClient_CRand rand(dwSeed);
  rand.ShuffleFour(order);
  const std::wstring right = dwNumber != 0 ? std::to_wstring(dwNumber) : answers[0];
  if (dwRightPos < 1 || dwRightPos > 4) return order;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == right) {
      // If the shuffle gave C, A, D, B with A right and dwRightPos 4, A at index 1 changes places
      // with index 3 and the order is C, B, D, A. The break keeps a duplicate text from being
      // swapped as well.
      std::swap(order[i], order[dwRightPos - 1]);
      break;
    }
  }
  return order;
}

std::wstring CVLMClient_YYSG::AnswersLine(const std::vector<std::wstring>& answers) {
  std::wstring line;
  for (size_t k = 0; k < answers.size(); ++k) line += std::to_wstring(k + 1) + L"、" + answers[k] + L"    ";
  return line;
}

bool CVLMClient_YYSG::BuildQuestion(DWORD dwQuestionID, DWORD dwRightPos, DWORD dwSeed, DWORD dwNumber) {
  const CVLMCommon_Table_YeYeShengGeQuestion* row = CVLMCommon::m_YeYeShengGeQuestionMgr.Query(dwQuestionID);
  if (row == nullptr) return false;
  m_wstrQuestion = row->m_wstrQuestion;
  m_wstrAnswers = AnswersLine(AnswerOrder(row->m_wstrOptions, dwRightPos, dwSeed, dwNumber));
  return true;
}
