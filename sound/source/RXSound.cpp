#include "RXSound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <windows.h>

#include <cstdarg>
#include <string>

#include "RXKernel_Log.h"
#include "RXSound_Local.h"

ALCdevice* CRXSound::m_pDevice = nullptr;
ALCcontext* CRXSound::m_pContext = nullptr;

int CRXSound::Init() {
  if (m_pDevice) return 1;
  m_pDevice = alcOpenDevice(nullptr);
  if (!m_pDevice) return 0;
  m_pContext = alcCreateContext(m_pDevice, nullptr);
  alcMakeContextCurrent(m_pContext);
  return 1;
}

void CRXSound::Quit() {
  alcMakeContextCurrent(nullptr);
  if (m_pContext) alcDestroyContext(m_pContext);
  if (m_pDevice) alcCloseDevice(m_pDevice);
  m_pContext = nullptr;
  m_pDevice = nullptr;
}

namespace rxsound {

void Log(const wchar_t* pszFormat, ...) {
  std::wstring line;
  va_list args;
  va_start(args, pszFormat);
  CRXKernel_Log::FormatLog(line, L"SOUND", pszFormat, args);
  va_end(args);
  line += L"\n";
  CRXKernel_Log::Log(line.c_str());
  OutputDebugStringW(line.c_str());
}

}  // namespace rxsound
