#pragma once
// A sound manager: creates, owns, switches and frees wave sounds and MP3 streams.
//   Wave data are read once per path and manager (m_WaveBuffers, compared exactly) and
//   shared by every wave sound of that path. The global switches and volumes apply to
//   the sounds of this manager only. See RXSound.h for the rules of the whole library.
#include <map>
#include <string>
#include <vector>

class CRXKernel_File;
class CRXSound_WAV_Sound;
class CRXSound_MP3_Sound;

class CRXSound_Mgr {
public:
  CRXSound_Mgr();
  // Calls Release.
  virtual ~CRXSound_Mgr();
  // Copies would share sources and buffers with their original.
  CRXSound_Mgr(const CRXSound_Mgr&) = delete;
  CRXSound_Mgr& operator=(const CRXSound_Mgr&) = delete;

  // A new wave sound of the file, or null: no device, the file cannot be loaded, or a
  // one-shot sound (loop 0) asked to play while wave sounds are off (the file is still
  // cached then). The sound starts at the global wave volume.
  CRXSound_WAV_Sound* CreateWaveSound(std::wstring path, int loop, int play);
  // A new MP3 stream of the file, or null (no device, or the file cannot be streamed).
  // While MP3 streams are off, play is taken as 0.
  CRXSound_MP3_Sound* CreateMP3Sound(std::wstring path, int loop, int play);

  // Marks a sound of this manager for freeing by the next UpdateSound; a sound not in
  // this manager's list is ignored.
  void KillWaveSound(CRXSound_WAV_Sound* pSound);
  void KillMP3Sound(CRXSound_MP3_Sound* pSound);
  // 1 while the sound is in this manager's list, else 0.
  int IsValidWav(CRXSound_WAV_Sound* pSound);
  int IsValidMP3(CRXSound_MP3_Sound* pSound);

  // Play, Stop or SetVolume on a stream of this manager; others are ignored.
  void PlayMP3Sound(CRXSound_MP3_Sound* pSound);
  void StopMP3Sound(CRXSound_MP3_Sound* pSound);
  void SetMP3SoundVol(CRXSound_MP3_Sound* pSound, float fVolume);

  // Global switches: on, then Play_Global on every sound of the kind; off, then
  // Stop_Global or Pause_Global on every sound of the kind.
  void PlayWave();
  void StopWave();
  void PauseWave();
  void PlayMP3();
  void StopMP3();
  void PauseMP3();

  // With a device: stores the global volume of the kind and sets it on every sound of
  // the kind. Without a device nothing is stored.
  void SetWaveVolume(float fVolume);
  void SetMP3Volume(float fVolume);

  // Once a frame, with the listener position: positional gains, stream refills, and
  // freeing of finished and killed sounds. Nothing without a device.
  void UpdateSound(float x, float y, float z);

  // Frees every sound and cached buffer; switches and volumes stay.
  void Release();

  // Reads a wave file's header up to the "data" chunk id: format tag, channels, bits per
  // sample and sample rate. 1 for a wave file; 0 (with a log line) for anything else or
  // a header that ends early. The read position is left on the data chunk's size.
  static int ParseWavFile(CRXKernel_File* pFile, int* pFormat, int* pChannels, int* pBits, int* pRate);
  // After ParseWavFile: the data chunk's size and its samples into data. false (with a
  // log line) when the file holds fewer bytes than the chunk announces.
  static bool ReadWavData(CRXKernel_File* pFile, std::vector<unsigned char>& data);
  // Loads one wave file into the cache. 1 on success.
  int NewWavBuffer(std::wstring path);
  // The OpenAL buffer format of a PCM layout; 0 when unsupported.
  static int GetWaveEnum(int format, int channels, unsigned short bits);

  int m_bPlayWave;                                   // wave sounds on; 1
  float m_fWaveVolume;                               // global wave volume; 1.0
  std::map<std::wstring, unsigned int> m_WaveBuffers;  // path -> OpenAL buffer
  std::vector<CRXSound_WAV_Sound*> m_WaveSounds;     // owned, in creation order
  int m_bPlayMP3;                                    // MP3 streams on; 1
  float m_fMP3Volume;                                // global MP3 volume; 1.0
  std::vector<CRXSound_MP3_Sound*> m_MP3Sounds;      // owned, in creation order
};
