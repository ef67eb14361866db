#pragma once
// A wave sound: one OpenAL source over a buffer of its manager's cache.
//   Volume curve (not positional): gain 0 below volume 0.009999, else
//   0.4 + (m_fMaxVolume - 0.4) * volume. Positional: gain = distance factor *
//   m_fMaxVolume * volume, set once a frame by Process; the factor falls linearly from 1
//   at the point to 0 at the radius. A radius of 0 (or less) makes a sound audible only
//   exactly at its point.
//   Play rules: see the .cpp. A sound is freed by its manager, never deleted by callers.
#include <d3dx9math.h>

class CRXSound_Mgr;

class CRXSound_WAV_Sound {
public:
  CRXSound_WAV_Sound();
  // Deletes the source (the buffer belongs to the manager's cache).
  virtual ~CRXSound_WAV_Sound();
  CRXSound_WAV_Sound(const CRXSound_WAV_Sound&) = delete;
  CRXSound_WAV_Sound& operator=(const CRXSound_WAV_Sound&) = delete;

  // Makes the source over the buffer; sets the volume and the loop flag and plays when
  // play is non-zero. 1 on success, 0 when no source can be made or the buffer cannot be
  // attached.
  int CreateSound(unsigned int nBuffer, float fVolume, int loop, int play, CRXSound_Mgr* pMgr);

  void Play();
  void Stop();
  void Pause();
  void Play_Global();
  void Stop_Global();
  void Pause_Global();
  void Killmyself();

  void SetLoop(int loop);
  void SetVolume(float fVolume);
  // Makes the sound positional; its gain follows at the next UpdateSound.
  void Set3DPosition(float x, float y, float z, float fRadius);
  // Once a frame with the listener position: the positional gain. 0 when the sound is to
  // be freed (killed, or played to its end and not held).
  int Process(float x, float y, float z);

  // The OpenAL source (0 before CreateSound).
  unsigned int GetSource() const { return m_nSource; }
  int IsKilled() const { return m_bKilled; }
  int IsHeld() const { return m_bStopped; }
  int IsPlayRequested() const { return m_bPlay; }
  float GetVolume() const { return m_fVolume; }

private:
  int m_bStopped;       // held: stopped or paused on request
  int m_bLoop;
  float m_fVolume;      // volume last set, 0..1
  unsigned int m_nSource;
  int m_b3D;            // positional
  D3DXVECTOR3 m_vPos;
  float m_fRadius;
  int m_bKilled;        // to be freed by the next UpdateSound
  int m_bPlay;          // the owner wants it heard
  CRXSound_Mgr* m_pMgr;

public:
  float m_fMaxVolume;   // gain at full volume; 1.0
};
