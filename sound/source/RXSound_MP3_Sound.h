#pragma once
// An MP3 stream: one OpenAL source fed by a ring of ten queued buffers of one frame
//   each, refilled by Process (through the manager's UpdateSound). Looping is done by
//   the decoder, which starts the file again after its end; OpenAL never loops it. An
//   empty buffer is never queued. A one-shot stream is freed once its last buffer has
//   played; a held one (Stop, Pause, the manager's StopMP3/PauseMP3) stays.
//   Gain: 0 below volume 0.009999, else m_fMaxVolume * volume; positional: distance
//   factor * volume (see RXSound_WAV_Sound.h for the factor).
//   A source queues buffers of one sample rate only. When the file's rate changes, the
//   frames of the new rate wait in their filled buffers, in order, until the queued ones of
//   the old rate have played; then they are queued and the source starts again.
//   A stream held by a stop decodes nothing: OpenAL counts every buffer of a stopped source
//   as played, so the queue is left as it stood, and the next play resumes at the sample
//   where the stop left it.
//   Priming may be cut short at creation (ms_nCreatePrime below BUFFERS): the stream then
//   starts with that many frames queued, and the first Process that is not held, or the
//   first play that starts the source later, primes the rest before anything else is
//   decoded. The frames come out in the same order either way.
#include <d3dx9math.h>

#include <deque>
#include <string>

#include "RXSound_MP3_Decoder.h"

class CRXSound_Mgr;

class CRXSound_MP3_Sound : public CRXSound_MP3_Decoder {
public:
  static constexpr int BUFFERS = 10;

  CRXSound_MP3_Sound();
  // Deletes the source and the ten buffers.
  virtual ~CRXSound_MP3_Sound();

  // Loads the file, makes the buffers and the source and primes the queue (its first
  // ms_nCreatePrime buffers); sets loop and volume and plays when play is non-zero. 1 on
  // success; 0 when the file cannot be opened or the buffers or the source cannot be made.
  int CreateSound(std::wstring path, float fVolume, int loop, int play, CRXSound_Mgr* pMgr);
  // Once a frame with the listener position: primes what creation left, refills played
  // buffers, sets the positional gain and restarts a starved source. 0 when the stream is
  // to be freed.
  int Process(float x, float y, float z);

  void Play();
  void Stop();
  void Pause();
  void Play_Global();
  void Stop_Global();
  void Pause_Global();
  void Killmyself();

  void SetLoop(int loop);
  void SetVolume(float fVolume);
  float GetVolume() const { return m_fVolume; }
  void Set3DPosition(float x, float y, float z, float fRadius);

  unsigned int GetSource() const { return m_nSource; }
  unsigned int GetBuffer(int i) const { return m_nBuffers[i]; }
  int IsKilled() const { return m_bKilled; }
  int IsHeld() const { return m_bStopped; }
  int IsPlayRequested() const { return m_bPlay; }

private:
  // Uploads the last decoded frame to the buffer and queues it, or keeps it waiting behind
  // the queued frames of another sample rate; false (the buffer left out) when the decoder
  // gave no samples.
  bool Fill(unsigned int nBuffer);
  // Queues the waiting buffers once the source holds none of another rate; restarts a
  // source that ran dry meanwhile unless the stream is held.
  void QueueWaiting();
  // Stops the source, keeping the position it had reached for the next play.
  void StopSource();
  // Plays the source from where a stop left it, unless it plays already; with bPrimeRest
  // the priming is finished first.
  void PlaySource(bool bPrimeRest);
  // Plays as Play does; CreateSound's play leaves the priming as it stands.
  void Start(bool bPrimeRest);
  // Primes the buffers from m_nPrimed up to nUpTo (at most BUFFERS), stopping after the
  // buffer whose decoding ran into the end of the data.
  void Prime(int nUpTo);

  int m_bStopped;
  int m_bLoop;
  float m_fVolume;
  unsigned int m_nBuffers[BUFFERS];
  unsigned int m_nSource;
  int m_b3D;
  D3DXVECTOR3 m_vPos;
  float m_fRadius;
  int m_bKilled;
  int m_bPlay;
  CRXSound_Mgr* m_pMgr;
  bool m_bHaveBuffers;
  bool m_bHaveSource;
  std::deque<unsigned int> m_Waiting;  // filled buffers not yet queued, oldest first
  int m_nResumeOffset;                 // sample of the queue where the last stop left it
  int m_nPrimed;                       // buffers primed so far; BUFFERS once priming is over

public:
  // Filled buffers waiting behind the queued frames of another sample rate.
  size_t WaitingBuffers() const { return m_Waiting.size(); }
  // 1 while creation's priming has not been finished yet.
  int IsPriming() const { return m_nPrimed < BUFFERS; }

public:
  int m_bNoPlay;        // while non-zero, Play does nothing at all
  float m_fMaxVolume;   // gain at full volume; 0.5

  // Buffers CreateSound primes (1 to BUFFERS) for the streams made while it is set; BUFFERS.
  // Game thread only.
  static int ms_nCreatePrime;
};
