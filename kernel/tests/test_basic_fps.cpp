#include <gtest/gtest.h>

#include <algorithm>

#include "RXKernel_FPS.h"
#include "RXKernel_Timer.h"

namespace {

// Reaches the meter's state so that a long frame can be simulated without sleeping.
class CTestFPS : public CRXKernel_FPS {
public:
  void BackDate(double seconds) { m_dLast -= seconds; }
  void SetMeasure(double accum, float frames) {
    m_dAccum = accum;
    m_fFrames = frames;
  }
  double Accum() const { return m_dAccum; }
  float Frames() const { return m_fFrames; }
  double Last() const { return m_dLast; }
};

TEST(KernelTimer, NowIsMonotonicAndSleepToWaits) {
  CRXKernel_Timer timer;
  double previous = timer.Now();
  for (int i = 0; i < 1000; ++i) {
    const double now = timer.Now();
    ASSERT_GE(now, previous);
    previous = now;
  }
  const double target = timer.Now() + 0.015;
  timer.SleepTo(target);
  EXPECT_GE(timer.Now(), target);
  const double before = timer.Now();
  timer.SleepTo(before - 100.0);  // the past: returns at once, not after 100 s
  EXPECT_LT(timer.Now() - before, 50.0);
}

TEST(KernelFPS, ShortFrameReturnsExactlyTheDelay) {
  CTestFPS fps;
  CRXKernel_Timer clock;
  fps.SetDelay(0.02);
  const double start = fps.Last();
  EXPECT_EQ(fps.Delay(), 0.02);
  EXPECT_GE(clock.Now(), start + 0.02);
  EXPECT_DOUBLE_EQ(fps.Last(), start + 0.02);  // the next frame is timed from the target
  EXPECT_EQ(fps.FPS(), 0.0f);
}

TEST(KernelFPS, LongFrameReturnsItsLengthWithoutSleeping) {
  CTestFPS fps;
  CRXKernel_Timer clock;
  // Periods far above a loaded machine's stalls: a sleep of the period would take 100 s.
  fps.SetDelay(100.0);
  fps.BackDate(150.0);
  const double before = clock.Now();
  const double elapsed = fps.Delay();
  EXPECT_GE(elapsed, 150.0);
  EXPECT_LT(elapsed, 150.0 + 50.0);
  EXPECT_LT(clock.Now() - before, 50.0);  // no sleep of the period
}

TEST(KernelFPS, ReadsAboutThirtyAfterTheFirstSecond) {
  CTestFPS fps;
  CRXKernel_Timer clock;
  fps.SetDelay(1.0 / 30.0);
  int frames = 0;
  double longest = 0.0;
  while (fps.FPS() == 0.0f && frames < 100) {
    const double before = clock.Now();
    fps.Delay();
    longest = std::max(longest, clock.Now() - before);
    ++frames;
  }
  // A wake-up later than a whole frame (a loaded machine) turns that frame into a long
  // one; the count then says nothing about the meter.
  if (longest > 2.0 / 30.0) GTEST_SKIP() << "a frame overslept by " << longest << " s";
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
  EXPECT_NEAR(fps.FPS(), 30.0f, 1.5f);
  EXPECT_LT(fps.Frames(), 1.5f);  // a frame's worth is carried over, at most
}

TEST(KernelFPS, LongFrameCarriesOnlyItsShareOfFrames) {
  CTestFPS fps;
  fps.SetDelay(0.01);
  // 28 frames in 0.95 s, then a frame of 2 s: 0.95 s of that frame carry over.
  fps.SetMeasure(0.95, 28.0f);
  fps.BackDate(2.0);
  const double elapsed = fps.Delay();
  EXPECT_NEAR(fps.FPS(), 29.0 / (0.95 + elapsed), 0.01);
  EXPECT_NEAR(fps.Accum(), 0.95 + elapsed - 2.0, 1e-9);
  EXPECT_NEAR(fps.Frames(), fps.Accum() / elapsed, 1e-4);
  const float carried = fps.Frames();
  // Short frames until the next reading: it counts them and the carried share, not the
  // 28 frames of the previous second again.
  int frames = 0;
  const float previous = fps.FPS();
  while (fps.FPS() == previous && frames < 200) {
    fps.Delay();
    ++frames;
  }
  ASSERT_LT(frames, 200);
  EXPECT_LT(fps.FPS(), 15.0f);
  EXPECT_GT(fps.FPS(), (frames + carried) / 1.2f);
}

}  // namespace
