#include "RXSound_WAV_Sound.h"

#include <AL/al.h>

#include "RXSound_Local.h"
#include "RXSound_Mgr.h"

// Play rules ("-": unchanged):
//   Play          request 1; with wave sounds on: not held, play unless playing;
//                 with them off a one-shot sound kills itself.
//   Stop / Pause  request 0, held, stop / pause the source.
//   Play_Global   when requested: not held, play unless playing.
//   Stop_Global   looping: held, stop; one-shot: kills itself.
//   Pause_Global  held, pause.
//   Killmyself    request 0, not held, looping off, stop; freed by the next UpdateSound.

CRXSound_WAV_Sound::CRXSound_WAV_Sound()
    : m_bStopped(0),
      m_bLoop(0),
      m_fVolume(0.0f),
      m_nSource(0),
      m_b3D(0),
      m_vPos(0.0f, 0.0f, 0.0f),
      m_fRadius(0.0f),
      m_bKilled(0),
      m_bPlay(0),
      m_pMgr(nullptr),
      m_fMaxVolume(1.0f) {}

CRXSound_WAV_Sound::~CRXSound_WAV_Sound() {
  if (m_nSource) alDeleteSources(1, &m_nSource);
}

int CRXSound_WAV_Sound::CreateSound(unsigned int nBuffer, float fVolume, int loop, int play, CRXSound_Mgr* pMgr) {
  m_pMgr = pMgr;
  ALuint source = 0;
  rxsound::ClearError();
  alGenSources(1, &source);
  if (rxsound::Failed()) {
    source = 0;
    alGenSources(1, &source);
    if (rxsound::Failed()) return 0;
  }
  m_nSource = source;
  alSourcei(m_nSource, AL_BUFFER, static_cast<ALint>(nBuffer));
  if (rxsound::Failed()) {
    alDeleteSources(1, &m_nSource);
    m_nSource = 0;
    return 0;
  }
  SetVolume(fVolume);
  SetLoop(loop);
  if (play) Play();
  return 1;
}

void CRXSound_WAV_Sound::Play() {
  m_bPlay = 1;
  if (m_pMgr && m_pMgr->m_bPlayWave) {
    m_bStopped = 0;
    if (rxsound::SourceState(m_nSource) != AL_PLAYING) alSourcePlay(m_nSource);
  } else if (!m_bLoop) {
    Killmyself();
  }
}

void CRXSound_WAV_Sound::Stop() {
  m_bPlay = 0;
  m_bStopped = 1;
  alSourceStop(m_nSource);
}

void CRXSound_WAV_Sound::Pause() {
  m_bPlay = 0;
  m_bStopped = 1;
  alSourcePause(m_nSource);
}

void CRXSound_WAV_Sound::Play_Global() {
  if (!m_bPlay) return;
  m_bStopped = 0;
  if (rxsound::SourceState(m_nSource) != AL_PLAYING) alSourcePlay(m_nSource);
}

void CRXSound_WAV_Sound::Stop_Global() {
  if (m_bLoop) {
    m_bStopped = 1;
    alSourceStop(m_nSource);
  } else {
    Killmyself();
  }
}

void CRXSound_WAV_Sound::Pause_Global() {
  m_bStopped = 1;
  alSourcePause(m_nSource);
}

void CRXSound_WAV_Sound::Killmyself() {
  m_bPlay = 0;
  m_bStopped = 0;
  SetLoop(0);
  alSourceStop(m_nSource);
  m_bKilled = 1;
}

void CRXSound_WAV_Sound::SetLoop(int loop) {
  m_bLoop = loop;
  alSourcei(m_nSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void CRXSound_WAV_Sound::SetVolume(float fVolume) {
  m_fVolume = fVolume;
  if (m_b3D) return;
  const float gain = fVolume < rxsound::MIN_VOLUME ? 0.0f : 0.4f + (m_fMaxVolume - 0.4f) * fVolume;
  alSourcef(m_nSource, AL_GAIN, gain);
}

void CRXSound_WAV_Sound::Set3DPosition(float x, float y, float z, float fRadius) {
  m_b3D = 1;
  m_vPos = D3DXVECTOR3(x, y, z);
  m_fRadius = fRadius;
}

int CRXSound_WAV_Sound::Process(float x, float y, float z) {
  if (m_bKilled) return 0;
  if (m_b3D) {
    const float factor = rxsound::DistanceFactor(x, y, z, m_vPos.x, m_vPos.y, m_vPos.z, m_fRadius);
    alSourcef(m_nSource, AL_GAIN, factor * m_fMaxVolume * m_fVolume);
  }
  if (rxsound::SourceState(m_nSource) == AL_STOPPED && !m_bStopped) return 0;
  return 1;
}
