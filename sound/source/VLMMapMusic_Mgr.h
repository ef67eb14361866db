#pragma once
// The music of one map: an optional background MP3 path and the positional sound points
//   of a ".music" file, with a sound manager of its own for the point sounds and for any
//   stream a caller creates through it.
//   File (little-endian, no padding; texts are UTF-16 units without terminator):
//     u32 version (100000 when written, ignored when read)
//     u32 has background (1: a path follows; any other value: none)
//     [u32 length, length x u16 background path]
//     u32 point count
//     count x { f32 x, y, z, f32 radius, u32 length, length x u16 wave path }
//   Load never reads past the file: a count or length that the bytes left cannot hold
//   ends the reading with a log line, keeping the points read completely before it.
#include <d3dx9math.h>

#include <string>
#include <vector>

#include "RXSound_Mgr.h"

class CRXSound_WAV_Sound;
class CRXSound_MP3_Sound;

// One sound point.
class CVLMMapMusic_Single {
public:
  CVLMMapMusic_Single();

  D3DXVECTOR3 m_vPos;
  float m_fRadius;                // audible radius
  std::wstring m_strPath;         // the wave file
  CRXSound_WAV_Sound* m_pSound;   // made by LoadSound; null before or when it failed
};

// The background music record; the library never creates its stream.
class CVLMMapMusic_BackMusic {
public:
  CVLMMapMusic_BackMusic();
  void Release();

  std::wstring m_strPath;
  CRXSound_MP3_Sound* m_pSound;
};

class CVLMMapMusic_Mgr {
public:
  CVLMMapMusic_Mgr();
  virtual ~CVLMMapMusic_Mgr();
  CVLMMapMusic_Mgr(const CVLMMapMusic_Mgr&) = delete;
  CVLMMapMusic_Mgr& operator=(const CVLMMapMusic_Mgr&) = delete;

  // Releases the current map, then reads the file through the kernel file manager. A
  // missing file gives a map without points and without background path.
  void Load(std::wstring path);
  // Writes the file. false (with a log line) when it cannot be created or written.
  bool Save(std::wstring path);
  // Makes a looping positional wave sound for every point; plays them when the map's
  // point sounds are on. A point whose file fails keeps a null sound.
  void LoadSound();
  // Empties the records and the own sound manager; the map switches stay.
  void Release();
  // UpdateSound of the own manager at (x, 0, z): the listener's height is not used.
  void Update(D3DXVECTOR3 vListener);

  void PlayWav();
  void StopWav();
  void PlayMP3();
  void StopMP3();

  int m_bPlayMP3;   // the map's music is on; 0
  int m_bPlayWav;   // the map's point sounds are on; 0
  CRXSound_Mgr m_Mgr;
  CVLMMapMusic_BackMusic m_BackMusic;
  std::vector<CVLMMapMusic_Single> m_Singles;
};
