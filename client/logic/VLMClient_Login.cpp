#include "VLMClient_Login.h"

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"

bool CVLMClient_Login::LoadServerList(const wchar_t* pszPath) {
  // The list's records come with the login session; here only its presence counts.
  FILE* file = _wfopen(pszPath, L"rb");
  m_bServerList = file != nullptr ? 1 : 0;
  if (file != nullptr) fclose(file);
  return m_bServerList != 0;
}
