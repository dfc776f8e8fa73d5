// The window loop's pacing, without a window. (What it compares to skip a still frame is the
// stage's change serial: tests/engine/change_serial_test.cpp.)
#include <gtest/gtest.h>

#include "desktop/frame_pacer.h"

namespace rg {
namespace {

constexpr double kTick = FramePacer::kTick;

TEST(FramePacer, SleepsTheRestOfTheTickWhenPresentingReturnsAtOnce) {
  FramePacer p;
  EXPECT_EQ(p.ticksAt(0), 0);
  // Each pass: the ticks due, 2 ms of work, then sleep until the next tick is due.
  double now = 0.002;
  EXPECT_NEAR(p.sleepAt(now), kTick - 0.002, 0.0005);
  int ticks = 0;
  for (int pass = 0; pass < 600; ++pass) {
    now += p.sleepAt(now);
    ticks += p.ticksAt(now);
    now += 0.002;
  }
  // Ten seconds of passes ran ten seconds of ticks: one per pass, never a spin.
  EXPECT_NEAR(now, 10, 0.01);
  EXPECT_NEAR(ticks, 600, 1);
}

TEST(FramePacer, LeavesNothingToSleepWhenPresentingWaitedForTheScreen) {
  FramePacer p;
  p.ticksAt(0);
  double now = 0;
  int ticks = 0;
  for (int pass = 0; pass < 60; ++pass) {
    now += kTick * 1.01;  // the present waited for the screen: the whole tick, and a bit
    EXPECT_EQ(p.sleepAt(now), 0);
    ticks += p.ticksAt(now);
  }
  EXPECT_NEAR(ticks, 60, 1);
}

TEST(FramePacer, CatchesUpAFewTicksAfterAStallAndNoMore) {
  FramePacer p;
  p.ticksAt(0);
  EXPECT_EQ(p.ticksAt(2.0), 4);  // two seconds lost: a few ticks, not 120 at once
  EXPECT_GT(p.sleepAt(2.0), 0);
}

}  // namespace
}  // namespace rg
