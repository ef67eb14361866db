#pragma once
// Random numbers: one standard 32-bit Mersenne twister (MT19937) per object. The draws are
// shared with the game server (the same seed gives the same numbers on both sides), so
// the generator and the draw algorithms must not change. Copying a generator copies its
// whole state: the copy continues the same sequence. One thread at a time.
#include <cstdint>

class CRXKernel_Random {
public:
  // Seeded from the millisecond clock.
  CRXKernel_Random();

  // Standard MT19937 seeding with the low 32 bits of s.
  void Seed(unsigned long s);

  // Uniform integer in [lo, hi], both included; lo must not exceed hi. [lo, lo] gives lo
  // without using the generator.
  int Die(int lo, int hi);
  // Uniform real in [lo, hi).
  double Die(double lo, double hi);
  // The same after reseeding this generator with one full 32-bit draw of source.
  int Die(int lo, int hi, CRXKernel_Random& source);
  double Die(double lo, double hi, CRXKernel_Random& source);

private:
  uint32_t Next();
  void Twist();

  static constexpr int N = 624;
  uint32_t m_State[N];
  int m_nIndex;
};
