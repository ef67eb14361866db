/*
 * Validates and records per-type length bounds in a table indexed by message type. Init sizes the
 * table first, since Sign refuses a type outside it. Sign runs its checks in turn and writes both
 * bounds only after the last one passes; a refusal goes through Report.
 */
#include "RXNetwork_Parser_Signer.h"

#include <string>

#include "RXKernel_Log.h"

namespace {

const CRXKernel_Log::COLOR kReportColour = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

// The refusal report of Sign: function, file, line, type, then the reason, printed whole
// as wide text (the console receives UTF-8).
void Report(int line, DWORD type, const std::wstring& reason) {
  std::wstring text;
  text += L"函数[CRXNetwork_Parser_Signer::Sign]\n";
  text += L"文件[.\\source\\RXNetwork_Parser]\n";
  text += L"行[" + std::to_wstring(line) + L"]\n";
  text += L"dwType[" + std::to_wstring(type) + L"]\n";
  text += reason;
  text += L"\n";
  // Each refusal passes its own __LINE__, so the printed number tells which check failed.
  CRXKernel_Log::Printf(kReportColour, text);
}

}  // namespace

CRXNetwork_Parser_Signer::CRXNetwork_Parser_Signer() = default;

CRXNetwork_Parser_Signer::~CRXNetwork_Parser_Signer() = default;

void CRXNetwork_Parser_Signer::Init(DWORD maxType) {
  // Widened before adding 1, so that a 64-bit size_t cannot wrap; maxType 5 gives entries 0 to 5.
  m_Signs.resize(static_cast<size_t>(maxType) + 1, SIGN{0, 0});
}

bool CRXNetwork_Parser_Signer::Sign(DWORD dwType, DWORD dwMsgMaxSize, DWORD dwMsgMinSize) {
  if (dwType == 0 || dwType >= m_Signs.size()) {
    Report(__LINE__, dwType, L"错误的消息类型");
    return false;
  }
  SIGN& sign = m_Signs[dwType];
  // One non-zero bound is enough to mark the entry taken.
  if (sign.dwMin != 0 || sign.dwMax != 0) {
    Report(__LINE__, dwType, L"消息已注册");
    return false;
  }
  if (dwMsgMaxSize > 65535) {
    Report(__LINE__, dwType, L"dwMsgMaxSize=" + std::to_wstring(dwMsgMaxSize));
    return false;
  }
  if (dwMsgMinSize > dwMsgMaxSize) {
    Report(__LINE__, dwType,
           L"dwMsgMaxSize=" + std::to_wstring(dwMsgMaxSize) + L"dwMsgMinSize=" + std::to_wstring(dwMsgMinSize));
    return false;
  }
  sign.dwMin = dwMsgMinSize;
  sign.dwMax = dwMsgMaxSize;
  return true;
}
