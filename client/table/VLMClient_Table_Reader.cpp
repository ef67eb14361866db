// The cells of a client table file, the loaders' boxes.
#include "VLMClient_Table_Reader.h"

#include <boost/format.hpp>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Log.h"
#include "RXKernel_String.h"
#include "VLMCommon.h"

HWND CVLMClient_Table_Reader::ms_hWndOwner = nullptr;

bool CVLMClient_Table_Reader::Open(const wchar_t* pszPath, DWORD dwColumns) {
  m_vecCells.clear();
  m_dwColumns = dwColumns ? dwColumns : 1;
  m_nRowEnd = m_nNext = 0;
  // The shared reader answers false both for a file it cannot open (no cells) and for
  // one whose last row is short (its cells kept): a short row is read with empty cells.
  if (CVLMCommon::LoadTabel(pszPath, m_vecCells, m_dwColumns, true)) return true;
  return !m_vecCells.empty();
}

bool CVLMClient_Table_Reader::NextRow() {
  m_nNext = m_nRowEnd;
  if (m_nNext >= m_vecCells.size()) return false;
  m_nRowEnd = m_nNext + m_dwColumns;
  return true;
}

const wchar_t* CVLMClient_Table_Reader::Next() {
  if (m_nNext >= m_nRowEnd || m_nNext >= m_vecCells.size()) return L"";
  return m_vecCells[m_nNext++].c_str();
}

std::wstring CVLMClient_Table_Reader::TextDot() {
  std::wstring text = Text();
  if (text.size() == 1 && text[0] == L'.') text.clear();
  return text;
}

std::string CVLMClient_Table_Reader::Ansi() {
  const wchar_t* const psz = Next();
  const std::wstring_view cell = psz;
  std::string text;
  // ASCII is the same in the ANSI code page: most file names need no conversion.
  bool ascii = true;
  for (wchar_t c : cell) ascii = ascii && c > 0 && c < 0x80;
  if (ascii) {
    text.assign(cell.begin(), cell.end());
  } else {
    CRXKernel_String::Unicode2Ansi(psz, text);
  }
  return text;
}

int CVLMClient_Table_Reader::Int() { return _wtoi(Next()); }

double CVLMClient_Table_Reader::Double() { return _wtof(Next()); }

float CVLMClient_Table_Reader::RealDot() {
  const wchar_t* const psz = Next();
  return std::wstring_view(psz) == L"." ? 0.0f : static_cast<float>(_wtof(psz));
}

namespace VLMClient_Table {

const wchar_t* const kCaption = L"错误！";

void Box(const std::wstring& wstrText, const wchar_t* pszCaption) {
  ::MessageBoxW(CVLMClient_Table_Reader::ms_hWndOwner, wstrText.c_str(), pszCaption, MB_OK);
}

bool ReadFile(const wchar_t* pszPath, std::string& bytes) {
  bytes.clear();
  CRXKernel_FileMgr* mgr = CRXKernel_FileMgr::getSingletonPtr();
  static CRXKernel_FileMgr* s_pLoose = nullptr;  // for tools and tests that open no pack
  if (!mgr) {
    if (!s_pLoose) s_pLoose = new CRXKernel_FileMgr();  // lives until exit
    mgr = s_pLoose;
  }
  CRXKernel_File* file = pszPath ? mgr->Open(pszPath) : nullptr;
  if (!file) return false;
  bytes.resize(file->Size());
  const unsigned long got = bytes.empty() ? 0 : file->Read(&bytes[0], static_cast<unsigned long>(bytes.size()), 0, 0);
  mgr->Close(&file);
  bytes.resize(got);  // a short read keeps what arrived
  return true;
}

double AtoF(const char* pszText) {
  if (!pszText) return 0.0;
  std::wstring wide;
  for (const char* p = pszText; *p && wide.size() < 64; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return _wtof(wide.c_str());
}

void PrintLine(const std::wstring& wstrLine) { CRXKernel_Log::Printf(7, wstrLine + L"\n"); }

std::wstring Format(const wchar_t* pszFormat, long long nValue) {
  boost::wformat format(pszFormat);
  format.exceptions(boost::io::no_error_bits);
  return (format % nValue).str();
}

}  // namespace VLMClient_Table
