#pragma once
// The C run-time library's rand sequence of the platform the game server's other clients
// run on: a linear congruential generator (state := state x 214013 + 2531011, mod 2^32)
// whose draw is bits 16-30 of the new state (0 to 32767); seeding sets the state, and an
// unseeded generator starts from seed 1. Where a shuffle must come out as on every other
// client for a seed the server sends (the quiz's answer order), this is the generator;
// everything else draws from the kernel's CRXKernel_Random. Each object its own sequence,
// no shared state.
#include <cstdint>
#include <utility>
#include <vector>

class CVLMClient_CRand {
public:
  static constexpr uint32_t msc_dwMax = 0x7FFF;

  explicit CVLMClient_CRand(uint32_t dwSeed = 1) : m_dwState(dwSeed) {}
  void Seed(uint32_t dwSeed) { m_dwState = dwSeed; }
  // The next draw, 0 to 32767.
  uint32_t Next() {
    m_dwState = m_dwState * 214013u + 2531011u;
    return (m_dwState >> 16) & msc_dwMax;
  }

  // The quiz's shuffle of a list: for k = 1 .. size - 1 in turn (at most the first four
  // places), j = Next() mod (k + 1) and the entries at k and j are swapped.
  template <typename T>
  void ShuffleFour(std::vector<T>& list) {
    for (size_t k = 1; k < list.size() && k < 4; ++k) {
      const size_t j = Next() % (k + 1);
      if (j != k) std::swap(list[k], list[j]);
    }
  }

private:
  uint32_t m_dwState;
};
