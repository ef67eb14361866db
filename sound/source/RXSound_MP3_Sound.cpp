#include "RXSound_MP3_Sound.h"

#include <AL/al.h>

#include "RXSound_Local.h"
#include "RXSound_Mgr.h"

// Play rules ("-": unchanged):
//   Play          nothing at all while m_bNoPlay; else request 1; with MP3 streams on:
//                 not held, play unless playing (with them off the request waits).
//   Stop / Pause  request 0, held, stop / pause the source.
//   Play_Global   when requested: not held, play unless playing.
//   Stop_Global   held, stop (one-shot streams too are only held).
//   Pause_Global  held, pause.
//   Killmyself    request 0, not held, looping off, stop; freed by the next UpdateSound.

int CRXSound_MP3_Sound::ms_nCreatePrime = CRXSound_MP3_Sound::BUFFERS;

CRXSound_MP3_Sound::CRXSound_MP3_Sound()
    : m_bStopped(0),
      m_bLoop(0),
      m_fVolume(0.0f),
      m_nBuffers(),
      m_nSource(0),
      m_b3D(0),
      m_vPos(0.0f, 0.0f, 0.0f),
      m_fRadius(0.0f),
      m_bKilled(0),
      m_bPlay(0),
      m_pMgr(nullptr),
      m_bHaveBuffers(false),
      m_bHaveSource(false),
      m_nResumeOffset(0),
      m_nPrimed(BUFFERS),
      m_bNoPlay(0),
      m_fMaxVolume(0.5f) {}

CRXSound_MP3_Sound::~CRXSound_MP3_Sound() {
  if (m_bHaveSource) alDeleteSources(1, &m_nSource);
  if (m_bHaveBuffers) alDeleteBuffers(BUFFERS, m_nBuffers);
}

bool CRXSound_MP3_Sound::Fill(unsigned int nBuffer) {
  if (m_nPCMSize == 0) return false;
  rxsound::ClearError();
  alBufferData(nBuffer, CRXSound_Mgr::GetWaveEnum(1, m_nChannels, m_nBits), m_pPCM, static_cast<ALsizei>(m_nPCMSize),
               static_cast<ALsizei>(m_nSampleRate));
  if (rxsound::Failed()) return false;
  if (m_Waiting.empty()) {
    alSourceQueueBuffers(m_nSource, 1, &nBuffer);
    // Refused (a queued buffer of another sample rate): the frame waits for its turn.
    if (rxsound::Failed()) m_Waiting.push_back(nBuffer);
  } else {
    m_Waiting.push_back(nBuffer);
  }
  return true;
}

void CRXSound_MP3_Sound::QueueWaiting() {
  if (m_Waiting.empty()) return;
  ALint queued = 0, processed = 0;
  alGetSourcei(m_nSource, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &processed);
  if (queued != processed) return;  // frames of the old rate still to play
  // Played buffers a finished refill left in the queue are done with.
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(m_nSource, 1, &buffer);
  }
  bool any = false;
  while (!m_Waiting.empty()) {
    ALuint buffer = m_Waiting.front();
    rxsound::ClearError();
    alSourceQueueBuffers(m_nSource, 1, &buffer);
    if (rxsound::Failed()) break;  // a further rate change: its turn comes later
    m_Waiting.pop_front();
    any = true;
  }
  if (any && !m_bStopped && rxsound::SourceState(m_nSource) == AL_STOPPED) {
    m_nResumeOffset = 0;
    alSourcePlay(m_nSource);
  }
}

void CRXSound_MP3_Sound::StopSource() {
  const ALint state = rxsound::SourceState(m_nSource);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    ALint offset = 0;
    alGetSourcei(m_nSource, AL_SAMPLE_OFFSET, &offset);
    m_nResumeOffset = offset;
  }
  alSourceStop(m_nSource);
}

void CRXSound_MP3_Sound::PlaySource(bool bPrimeRest) {
  const ALint state = rxsound::SourceState(m_nSource);
  if (state == AL_PLAYING) return;
  // A source that starts now starts with the whole queue.
  if (bPrimeRest) Prime(BUFFERS);
  if (state == AL_STOPPED && m_nResumeOffset > 0) alSourcei(m_nSource, AL_SAMPLE_OFFSET, m_nResumeOffset);
  m_nResumeOffset = 0;
  alSourcePlay(m_nSource);
}

int CRXSound_MP3_Sound::CreateSound(std::wstring path, float fVolume, int loop, int play, CRXSound_Mgr* pMgr) {
  m_pMgr = pMgr;
  if (!Load(path.c_str())) return 0;

  rxsound::ClearError();
  alGenBuffers(BUFFERS, m_nBuffers);
  if (rxsound::Failed()) {
    alGenBuffers(BUFFERS, m_nBuffers);
    if (rxsound::Failed()) return 0;
  }
  m_bHaveBuffers = true;
  alGenSources(1, &m_nSource);
  if (rxsound::Failed()) {
    alGenSources(1, &m_nSource);
    if (rxsound::Failed()) {
      alDeleteBuffers(BUFFERS, m_nBuffers);
      m_bHaveBuffers = false;
      return 0;
    }
  }
  m_bHaveSource = true;

  m_nPrimed = 0;
  Prime(ms_nCreatePrime < 1 ? 1 : ms_nCreatePrime);

  SetLoop(loop);
  SetVolume(fVolume);
  if (play) Start(false);
  return 1;
}

void CRXSound_MP3_Sound::Prime(int nUpTo) {
  if (nUpTo > BUFFERS) nUpTo = BUFFERS;
  // Up to the end of the data; the call that runs into the end gives no samples and queues
  // nothing, and ends the priming.
  while (m_nPrimed < nUpTo) {
    Decoder();
    Fill(m_nBuffers[m_nPrimed++]);
    if (IsStop()) m_nPrimed = BUFFERS;
  }
}

int CRXSound_MP3_Sound::Process(float x, float y, float z) {
  if (m_bKilled) return 0;
  bool finished = false;
  ALint processed = 0;
  // Held and stopped: the queue stays as the stop left it (OpenAL reports all of its
  // buffers as played), so nothing is decoded until the stream plays again.
  const bool frozen = m_bStopped && rxsound::SourceState(m_nSource) == AL_STOPPED;
  rxsound::ClearError();
  alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &processed);
  if (!frozen && !rxsound::Failed()) {
    // What creation left of the priming comes first, behind the frames queued then; the
    // played ones were counted before (a source that ran dry would count the new ones too).
    if (m_nPrimed < BUFFERS) Prime(BUFFERS);
    for (; processed > 0; --processed) {
      if (!m_bLoop && IsStop()) {
        finished = true;
        break;
      }
      Decoder();
      // A looping stream that ran into the end starts again at once rather than queue
      // the empty result.
      if (m_bLoop && m_nPCMSize == 0) Decoder();
      ALuint buffer = 0;
      alSourceUnqueueBuffers(m_nSource, 1, &buffer);
      Fill(buffer);
    }
    QueueWaiting();
  }
  if (m_b3D) {
    const float factor = rxsound::DistanceFactor(x, y, z, m_vPos.x, m_vPos.y, m_vPos.z, m_fRadius);
    alSourcef(m_nSource, AL_GAIN, factor * m_fVolume);
  }
  ALint state = rxsound::SourceState(m_nSource);
  if (!finished && state == AL_STOPPED && (!IsStop() || !m_Waiting.empty()) && !m_bStopped) {
    // The queue ran dry before it was refilled.
    Play();
    state = AL_PLAYING;
  }
  if (state != AL_STOPPED) return 1;
  return m_bStopped ? 1 : 0;
}

void CRXSound_MP3_Sound::Play() { Start(true); }

void CRXSound_MP3_Sound::Start(bool bPrimeRest) {
  if (m_bNoPlay) return;
  m_bPlay = 1;
  if (m_pMgr && m_pMgr->m_bPlayMP3) {
    m_bStopped = 0;
    PlaySource(bPrimeRest);
  }
}

void CRXSound_MP3_Sound::Stop() {
  m_bPlay = 0;
  m_bStopped = 1;
  StopSource();
}

void CRXSound_MP3_Sound::Pause() {
  m_bPlay = 0;
  m_bStopped = 1;
  alSourcePause(m_nSource);
}

void CRXSound_MP3_Sound::Play_Global() {
  if (!m_bPlay) return;
  m_bStopped = 0;
  PlaySource(true);
}

void CRXSound_MP3_Sound::Stop_Global() {
  m_bStopped = 1;
  StopSource();
}

void CRXSound_MP3_Sound::Pause_Global() {
  m_bStopped = 1;
  alSourcePause(m_nSource);
}

void CRXSound_MP3_Sound::Killmyself() {
  m_bPlay = 0;
  m_bStopped = 0;
  SetLoop(0);
  alSourceStop(m_nSource);
  m_bKilled = 1;
}

void CRXSound_MP3_Sound::SetLoop(int loop) { m_bLoop = loop; }

void CRXSound_MP3_Sound::SetVolume(float fVolume) {
  m_fVolume = fVolume;
  alSourcef(m_nSource, AL_GAIN, fVolume < rxsound::MIN_VOLUME ? 0.0f : m_fMaxVolume * fVolume);
}

void CRXSound_MP3_Sound::Set3DPosition(float x, float y, float z, float fRadius) {
  m_b3D = 1;
  m_vPos = D3DXVECTOR3(x, y, z);
  m_fRadius = fRadius;
}
