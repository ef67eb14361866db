#pragma once
// The sound library: wave sounds and streamed MP3 music through OpenAL.
//   One OpenAL device and context serve the whole process (CRXSound); any number of
//   managers (CRXSound_Mgr) live beside each other on it, each owning its sounds and its
//   wave-buffer cache. Callers get sounds from a manager and give them back through it;
//   the manager frees finished and killed sounds in UpdateSound, so a pointer kept across
//   frames is checked with IsValidWav / IsValidMP3 before each use.
//   Without a device (Init failed or was never called) nothing is created and all sound
//   stays silent. Only the window thread calls the library; there are no locks.
//   Distance attenuation is done by the library's own gains; the OpenAL listener and
//   source positions are never set.

#include <AL/alc.h>

class CRXSound {
public:
  // Opens the default OpenAL device and makes a context on it current. 1, or 0 when no
  // device can be opened.
  static int Init();
  // Makes no context current, destroys the context and closes the device; nulls both.
  // Safe to call twice.
  static void Quit();

  static ALCdevice* m_pDevice;    // null until Init succeeds and after Quit
  static ALCcontext* m_pContext;  // the context made current by Init
};
