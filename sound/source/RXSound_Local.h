#pragma once
// Private helpers of the sound library.
#include <AL/al.h>

#include <cmath>

namespace rxsound {

// Writes one warning line to the kernel log and the debugger output:
// "[date][SOUND] <text>". The format is a literal of this library.
void Log(const wchar_t* pszFormat, ...);

// Gains below this volume are 0.
constexpr float MIN_VOLUME = 0.009999f;

// Linear fall-off from 1 at the point to 0 at the radius. A radius of 0 would divide by
// zero: such a sound is heard only exactly at its point; a negative radius is never heard.
inline float DistanceFactor(float lx, float ly, float lz, float px, float py, float pz, float radius) {
  const float dx = lx - px, dy = ly - py, dz = lz - pz;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (radius > 0.0f) {
    const float left = radius - d;
    return left > 0.0f ? left / radius : 0.0f;
  }
  return (radius == 0.0f && d == 0.0f) ? 1.0f : 0.0f;
}

// alGetError, cleared first so that an error left by an earlier call is not taken for
// the one of the call that follows.
inline void ClearError() { alGetError(); }
inline bool Failed() { return alGetError() != AL_NO_ERROR; }

// The source's state.
inline ALint SourceState(ALuint source) {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace rxsound
