/*
 * Fills a 624-word state from a seed, hands out tempered words through Next, and maps them to
 * integer or real ranges in Die. Seed leaves the index at the end, so the first Next twists before
 * reading. Rejected draws use up words too, which shifts the rest of the sequence.
 */
#include "RXKernel_Random.h"

#include <windows.h>

namespace {

constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;

}  // namespace

CRXKernel_Random::CRXKernel_Random() {
  Seed(timeGetTime());
}

void CRXKernel_Random::Seed(unsigned long s) {
  m_State[0] = static_cast<uint32_t>(s);
  for (int i = 1; i < N; ++i)
    m_State[i] = 1812433253u * (m_State[i - 1] ^ (m_State[i - 1] >> 30)) + static_cast<uint32_t>(i);
  m_nIndex = N;
}

void CRXKernel_Random::Twist() {
  // Must run upwards in place: later entries use words already renewed in this pass.
  for (int i = 0; i < N; ++i) {
    const uint32_t y = (m_State[i] & kUpperMask) | (m_State[(i + 1) % N] & kLowerMask);
    m_State[i] = m_State[(i + kM) % N] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
  }
  m_nIndex = 0;
}

uint32_t CRXKernel_Random::Next() {
  if (m_nIndex >= N) Twist();
  uint32_t y = m_State[m_nIndex++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

int CRXKernel_Random::Die(int lo, int hi) {
  const uint32_t base = static_cast<uint32_t>(lo);
  const uint32_t range = static_cast<uint32_t>(hi) - base;
  if (range == 0) return lo;
  // The full range needs its own path, as range + 1 would wrap to 0 and divide by zero.
  if (range == UINT32_MAX) return static_cast<int>(base + Next());
  uint32_t bucket = UINT32_MAX / (range + 1);
  // For [0, 1] the bucket becomes 0x80000000, so no draw is wasted. For [1, 6] it stays 715827882
  // and the top four values are redrawn.
  if (UINT32_MAX % (range + 1) == range) ++bucket;
  for (;;) {
    const uint32_t r = Next() / bucket;
    if (r <= range) return static_cast<int>(base + r);
  }
}

double CRXKernel_Random::Die(double lo, double hi) {
  for (;;) {
    const double u = static_cast<double>(Next()) * (1.0 / 4294967296.0);
    if (u >= 1.0) continue;
    const double result = lo + u * (hi - lo);
    // Rounding can land on hi itself; that draw is taken again, as the server's
    // generator does, so the result stays below hi. An empty range gives lo.
    if (result < hi || !(lo < hi)) return result;
  }
}

int CRXKernel_Random::Die(int lo, int hi, CRXKernel_Random& source) {
  Seed(static_cast<uint32_t>(source.Die(INT32_MIN, INT32_MAX)));
  return Die(lo, hi);
}

double CRXKernel_Random::Die(double lo, double hi, CRXKernel_Random& source) {
  Seed(static_cast<uint32_t>(source.Die(INT32_MIN, INT32_MAX)));
  return Die(lo, hi);
}
