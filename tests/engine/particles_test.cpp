/*
 * Checks the particle system from the inside out: birth counters, the sector that velocities are
 * drawn from, the actions that change particles each frame, the emitter that joins these, and the
 * renderer that drives emitters and gathers what is to be drawn. The lower tests call update or
 * apply by hand, one call for each frame of 1/60 s; the renderer tests build a small stage and let
 * the runtime's clock do it. Random sources have fixed seeds, so each run draws the same numbers
 * and exact comparisons hold. Live particles fill the first size() slots of parallel arrays, and a
 * slot may change hands when the dead are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particle_renderer.h"
#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

constexpr double kPi = std::numbers::pi;
// The step handed to apply when an action is tested without an emitter; it matches the frame that
// update advances by.
constexpr double kDt = 1.0 / 60;

// The exhaust's two emitters as the fire engine uses them: the cases the maths must hold for.
EmitterSettings thinSmoke() {
  // The first two numbers are the shortest and longest lifetime in seconds. The sector is centre,
  // outer radius, inner radius and two angles; y grows downwards, so angles around -pi/2 point up.
  // Age comes first among the actions because ScaleImage and Fade work from the share of life
  // left, which Age renews.
  return {0.5,
          4,
          {{-33, 0}, 40, 30, -4 * kPi / 7, -3 * kPi / 7},
          "dot",
          0x505050,
          {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.4, 0}, RandomDrift{245, 5}}};
}
EmitterSettings thickSmoke() {
  // Differs from the thin smoke in its sector, colour, opacity at birth and sideways drift;
  // lifetimes and the order of actions are the same.
  return {0.5,
          4,
          {{-93, 0}, 120, 110, -4 * kPi / 9, -3 * kPi / 9},
          "dot",
          0x161616,
          {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.8, 0}, RandomDrift{205, 5}}};
}

// Settings whose particles keep their birth values: only the counter and the initializers act.
EmitterSettings still(double lifetimeFrom = 100, double lifetimeTo = 100) {
  // Sector, image and colour stay those of the thin smoke, so velocities are still drawn from its
  // sector.
  EmitterSettings s = thinSmoke();
  s.lifetimeFrom = lifetimeFrom;
  s.lifetimeTo = lifetimeTo;
  // Without Age nobody grows older, so nobody dies and alive() equals the number born so far.
  s.actions = {};
  return s;
}

// Sets the counter before starting, so the first update already counts towards the first birth.
std::shared_ptr<ParticleEmitter> running(EmitterSettings s, Random& seed, Counter c) {
  auto e = std::make_shared<ParticleEmitter>(std::move(s), seed);
  e->setCounter(c);
  e->start();
  return e;
}

// Moves the emitter itself on, with no clock and no renderer in between.
void frames(ParticleEmitter& e, int n) {
  for (int i = 0; i < n; ++i) e.update();
}

// Exactly one particle born in the first frame, then none.
std::shared_ptr<ParticleEmitter> single(EmitterSettings s, Random& seed) {
  // At 60 a second the interval is one frame, so the single update below makes exactly one birth,
  // and that frame's actions have already acted on it when this returns.
  auto e = running(std::move(s), seed, Counter::steady(60));
  e->update();
  e->setCounter(Counter::none());
  return e;
}

// A rate, a run in frames, and the births due: perSecond x frames / 60. For example 7 a second
// over 60 frames gives 7, though 60 / 7 is no whole number of frames.
struct RateCase {
  double perSecond;
  int frames;
  std::size_t born;
};

TEST(ParticleCounter, SteadyRatesMakeTheirCountPerSecond) {
  const RateCase cases[] = {
      {5, 600, 50},    // thin smoke over 10 s
      {14, 600, 140},  // thick smoke over 10 s
      {60, 60, 60},    // one a frame
      {7, 60, 7},      // a rate that does not divide the frame rate
      {0.5, 600, 5},   // slower than one a second
      {120, 30, 60},   // several in one frame
      {0, 600, 0},     // none
  };
  for (const RateCase& c : cases) {
    Random seed(1);
    auto e = running(still(), seed, Counter::steady(c.perSecond));
    frames(*e, c.frames);
    // Off by one is allowed, since rounding may put a birth that is due on the last frame just
    // past it.
    EXPECT_NEAR(double(e->alive()), double(c.born), 1.0) << c.perSecond << "/s";
  }
}

// 5 a second is one birth each 0.2 s, or 12 frames: none after 11 updates, one after the 12th.
TEST(ParticleCounter, FirstBirthComesOneIntervalAfterTheStart) {
  Random seed(1);
  auto e = running(still(), seed, Counter::steady(5));
  frames(*e, 11);
  EXPECT_EQ(e->alive(), 0u);
  frames(*e, 1);
  EXPECT_EQ(e->alive(), 1u);
}

// A negative, infinite or undefined rate turns into the none counter itself, so it compares equal
// to it, rather than being kept and ignored later.
TEST(ParticleCounter, BadRatesMakeNothing) {
  for (double rate : {-5.0, double(INFINITY), double(NAN)}) {
    Random seed(1);
    auto e = running(still(), seed, Counter::steady(rate));
    frames(*e, 120);
    EXPECT_EQ(e->alive(), 0u) << rate;
    EXPECT_EQ(e->counter(), Counter::none()) << rate;
  }
}

// Changing the counter touches births alone. The test follows one particle for a second after the
// change, then waits until the longest possible life is over.
TEST(ParticleCounter, NoneStopsBirthsButTheLivingLiveOutTheirLives) {
  Random seed(3);
  auto e = running(thinSmoke(), seed, Counter::steady(5));
  frames(*e, 120);
  const std::size_t before = e->alive();
  ASSERT_GT(before, 3u);
  // Follow the particle with the most life left; slots move, its lifetime names it.
  const Particles& p = e->particles();
  std::size_t longest = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p.lifetime[i] - p.age[i] > p.lifetime[longest] - p.age[longest]) longest = i;
  }
  // More life than the 60 frames that follow take, so the chosen particle is sure to outlast them.
  ASSERT_GT(p.lifetime[longest] - p.age[longest], 1.5f);
  // Copied out, because the slot may hold another particle by the time these are compared.
  const float life = p.lifetime[longest], y0 = p.y[longest];
  e->setCounter(Counter::none());
  for (int i = 0; i < 60; ++i) {
    // The count may fall as particles die, but must not rise.
    const std::size_t n = e->alive();
    e->update();
    EXPECT_LE(e->alive(), n) << "born after the counter was set to none";
  }
  ASSERT_GT(e->alive(), 0u) << "the counter must not kill the living";
  // Searches the live slots only, as the arrays may be longer than size().
  const auto it =
      std::find(p.lifetime.begin(), p.lifetime.begin() + std::ptrdiff_t(p.size()), life);
  ASSERT_NE(it, p.lifetime.begin() + std::ptrdiff_t(p.size()));
  // Up means a smaller y. Thin smoke leaves at 29 units a second or more, so 20 in one second
  // leaves room for drag and drift.
  EXPECT_LT(p.y[std::size_t(it - p.lifetime.begin())], y0 - 20) << "the living go on moving";
  frames(*e, 4 * 60);
  EXPECT_EQ(e->alive(), 0u) << "no lifetime is longer than 4 s";
}

// Time spent stopped earns no births: after 30 idle frames, the 30 that follow the start make 30
// particles, not 60, and after the later restart two frames make two. Stopping, unlike the none
// counter, removes the living at once.
TEST(ParticleEmitter, StartAndStop) {
  Random seed(1);
  auto e = std::make_shared<ParticleEmitter>(still(), seed);
  e->setCounter(Counter::steady(60));
  frames(*e, 30);
  EXPECT_EQ(e->alive(), 0u) << "not started yet";
  e->start();
  frames(*e, 30);
  EXPECT_EQ(e->alive(), 30u);
  e->start();  // already running: nothing is lost or restarted
  frames(*e, 1);
  EXPECT_EQ(e->alive(), 31u);
  e->stop();
  EXPECT_EQ(e->alive(), 0u);
  frames(*e, 30);
  EXPECT_EQ(e->alive(), 0u);
  e->start();
  frames(*e, 2);
  EXPECT_EQ(e->alive(), 2u);
}

// The position is read at each birth and copied into the particle, in the units of the emitter's
// parent. No Move action runs here, so the stored values stay exact.
TEST(ParticleEmitter, ParticlesAreBornAtTheEmittersPosition) {
  Random seed(1);
  auto e = std::make_shared<ParticleEmitter>(still(), seed);
  e->setX(130);
  e->setY(268);
  e->setCounter(Counter::steady(60));
  e->start();
  e->update();
  e->setX(0);  // moving the emitter later does not carry its particles
  e->update();
  const Particles& p = e->particles();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p.x[0], 130);
  EXPECT_EQ(p.y[0], 268);
  EXPECT_EQ(p.x[1], 0);
}

struct SectorCase {
  const char* name;
  DiscSector s;
};

// Evenly over the area means more samples at larger radii. For the full disc, half the area lies
// within sqrt(50), about 7.07 of 10; a radius drawn evenly from 0 to 10 would put some 71 % of
// samples there and fail.
TEST(DiscSector, SamplesLieInTheSectorSpreadEvenlyOverItsArea) {
  const SectorCase cases[] = {
      {"thin smoke", thinSmoke().velocity},
      {"thick smoke", thickSmoke().velocity},
      {"full disc", {{5, -5}, 10, 0, -kPi, kPi}},
      {"thin ring, downwards", {{0, 0}, 101, 100, 0.25, 2.5}},
  };
  for (const SectorCase& c : cases) {
    Random random(11);
    const DiscSector& s = c.s;
    // Half the area of the annulus lies inside this radius.
    const double half = std::sqrt((s.inner * s.inner + s.outer * s.outer) / 2);
    const double midAngle = (s.angleFrom + s.angleTo) / 2;
    const int n = 20000;
    int inside = 0, before = 0;
    for (int i = 0; i < n; ++i) {
      const Point p = s.sample(random);
      const double dx = p.x - s.centre.x, dy = p.y - s.centre.y;
      // atan2 answers from -pi to pi, so the sectors listed above must keep their angles within
      // that range.
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      ASSERT_GE(r, s.inner - 1e-9) << c.name;
      ASSERT_LE(r, s.outer + 1e-9) << c.name;
      ASSERT_GE(a, s.angleFrom - 1e-9) << c.name;
      ASSERT_LE(a, s.angleTo + 1e-9) << c.name;
      // The comparison adds 1 or 0. With 20000 samples chance moves the share by about 0.0035,
      // well inside the 0.02 allowed.
      inside += r < half;
      before += a < midAngle;
    }
    EXPECT_NEAR(inside / double(n), 0.5, 0.02) << c.name << ": radii not spread by area";
    EXPECT_NEAR(before / double(n), 0.5, 0.02) << c.name << ": angles not spread evenly";
  }
}

// The figures follow from the sectors. Thin: the angles lie within 90/7 degrees of straight up, so
// the rise is 30 x 0.975 = 29.2 at least and 40 at most, and the leftward speed is 33 plus or
// minus 8.9. Thick: the rise runs from 110 x sin 60 = 95.3 to 120 x sin 80 = 118.2, and the
// leftward speed from 93 - 60 = 33 to 93 - 19.1 = 73.9.
TEST(ParticleEmitter, InitialVelocitiesComeFromTheSector) {
  // The figures the exhaust is drawn for: thin smoke leaves up at 29 to 40 and left at 24 to 42
  // units a second, thick smoke up at 95 to 118 and left at 33 to 74.
  struct Case {
    EmitterSettings s;
    // Units a second, as positive numbers: up is -vy and left is -vx in the checks below.
    double upFrom, upTo, leftFrom, leftTo;
  };
  const Case cases[] = {{thinSmoke(), 29, 40, 24, 42}, {thickSmoke(), 95, 118.2, 33, 74}};
  for (const Case& c : cases) {
    Random seed(5);
    EmitterSettings s = c.s;
    // No deaths and no actions, so each velocity is still the one drawn at birth.
    s.lifetimeFrom = s.lifetimeTo = 100;
    s.actions = {};
    // 600 a second is ten births a frame, which also exercises several births in one update.
    auto e = running(s, seed, Counter::steady(600));
    frames(*e, 60);
    const Particles& p = e->particles();
    ASSERT_EQ(p.size(), 600u);
    for (std::size_t i = 0; i < p.size(); ++i) {
      const double dx = p.vx[i] - s.velocity.centre.x, dy = p.vy[i] - s.velocity.centre.y;
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      // The tolerance is wider than in the sector test because particles store floats.
      EXPECT_GE(r, s.velocity.inner - 1e-3);
      EXPECT_LE(r, s.velocity.outer + 1e-3);
      EXPECT_GE(a, s.velocity.angleFrom - 1e-5);
      EXPECT_LE(a, s.velocity.angleTo + 1e-5);
      EXPECT_GE(-p.vy[i], c.upFrom);
      EXPECT_LE(-p.vy[i], c.upTo);
      EXPECT_GE(-p.vx[i], c.leftFrom);
      EXPECT_LE(-p.vx[i], c.leftTo);
    }
  }
}

TEST(ParticleEmitter, LifetimesLieInTheirRange) {
  Random seed(2);
  auto e = running(still(0.5, 4), seed, Counter::steady(600));
  frames(*e, 60);
  const Particles& p = e->particles();
  ASSERT_EQ(p.size(), 600u);
  // Both start beyond the far end of the range, so the first lifetime replaces them.
  float lo = 10, hi = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    lo = std::min(lo, p.lifetime[i]);
    hi = std::max(hi, p.lifetime[i]);
  }
  EXPECT_GE(lo, 0.5f);
  EXPECT_LE(hi, 4.0f);
  // Lifetimes spread evenly over 3.5 s put about 17 of the 600 within 0.1 s of each end, so
  // finding none there means the range is cut short.
  EXPECT_LT(lo, 0.6f) << "the range is not used to its ends";
  EXPECT_GT(hi, 3.9f) << "the range is not used to its ends";
}

// Reaching the lifetime is enough to die; it need not be passed. A life of 0.5 s is 30 frames:
// alive after the 29th update, gone after the 30th. Ages are sums of sixtieths, which binary
// numbers cannot hold exactly, and that must not shift the frame.
TEST(ParticleAge, AParticleDiesInTheFrameItsAgeReachesItsLifetime) {
  for (double life : {0.5, 1.0, 2.5, 4.0}) {
    Random seed(1);
    EmitterSettings s = still(life, life);
    s.actions = {Age{}};
    auto e = single(s, seed);  // born and aged in frame 1
    const int lastAlive = int(std::lround(life * 60)) - 1;
    // One less than lastAlive, because single has already run the first frame.
    frames(*e, lastAlive - 1);
    ASSERT_EQ(e->alive(), 1u) << life << " s: died early";
    e->update();
    EXPECT_EQ(e->alive(), 0u) << life << " s: lived past its lifetime";
  }
}

// Fade and scale follow the share of life left.
TEST(ParticleActions, FadeAndScaleGoFromBirthToDeathValues) {
  struct Case {
    ParticleAction action;
    bool alpha;  // else scale
    // Expected at shares of life left of 1, 0.5 and 0. ScaleImage{1, 12} at half is 12 - 11 x 0.5
    // = 6.5.
    double atBirth, atHalf, atDeath;
  };
  const Case cases[] = {
      {Fade{0.4, 0}, true, 0.4, 0.2, 0},
      {Fade{0.8, 0}, true, 0.8, 0.4, 0},
      {ScaleImage{1, 12}, false, 1, 6.5, 12},
      {ScaleImage{2, 0.5}, false, 2, 1.25, 0.5},
  };
  for (const Case& c : cases) {
    Particles p;
    // Sets the share of life left by hand, so no Age action is needed; slots 0, 1 and 2 are birth,
    // half and death.
    for (float energy : {1.0f, 0.5f, 0.0f}) p.energy[p.add(0, 0)] = energy;
    Random random(1);
    apply(c.action, p, kDt, random);
    const auto& v = c.alpha ? p.alpha : p.scale;
    EXPECT_NEAR(v[0], c.atBirth, 1e-6);
    EXPECT_NEAR(v[1], c.atHalf, 1e-6);
    EXPECT_NEAR(v[2], c.atDeath, 1e-6);
  }
}

// The same values as above, but with Age supplying the share of life left. It stands first in the
// list, so ScaleImage and Fade see this frame's share and not the one before.
TEST(ParticleActions, FadeAndScaleOverALifeInAnEmitter) {
  Random seed(1);
  EmitterSettings s = still(1, 1);
  s.actions = {Age{}, ScaleImage{1, 12}, Fade{0.4, 0}};
  auto e = single(s, seed);
  const Particles& p = e->particles();
  // After its first frame a 60-frame life has 59/60 left.
  EXPECT_NEAR(p.alpha[0], 0.4 * 59 / 60, 1e-5);
  EXPECT_NEAR(p.scale[0], 12 - 11.0 * 59 / 60, 1e-4);
  // Frame 30 of 60, half the life.
  frames(*e, 29);
  EXPECT_NEAR(p.alpha[0], 0.2, 1e-5);
  EXPECT_NEAR(p.scale[0], 6.5, 1e-4);
  // Frame 59, the last one the particle lives through.
  frames(*e, 29);
  EXPECT_NEAR(p.alpha[0], 0.4 / 60, 1e-5);
  EXPECT_NEAR(p.scale[0], 12 - 11.0 / 60, 1e-4);
}

// Each frame takes k/60 of the velocity that is left, so the loss compounds: for k = 0.1 about
// 0.905 remains after a second, hence the wider tolerance. At k = 1000 a frame would take more
// than 16 times the velocity; it must end at 0 and not change sign.
TEST(ParticleActions, LinearDragTakesItsShareOfVelocityPerSecond) {
  struct Case {
    double k, keptAfterOneSecond, tolerance;
  };
  const Case cases[] = {
      {0.01, 0.99, 1e-4},  // the smoke's drag: 1 % a second
      {0.1, 0.9, 5e-3},
      {0, 1, 0},
      {1000, 0, 0},  // more than all of it in one frame: stops, never reverses
  };
  for (const Case& c : cases) {
    Particles p;
    const std::size_t i = p.add(0, 0);
    p.vx[i] = 100;
    p.vy[i] = -50;
    Random random(1);
    for (int f = 0; f < 60; ++f) apply(LinearDrag{c.k}, p, kDt, random);
    EXPECT_NEAR(p.vx[i] / 100, c.keptAfterOneSecond, c.tolerance) << c.k;
    EXPECT_NEAR(p.vy[i] / -50, c.keptAfterOneSecond, c.tolerance) << c.k;
  }
}

// 30 frames are half a second, so x goes from 10 to 10 + 30 and y from 20 to 20 - 60.
TEST(ParticleActions, MoveAdvancesBySixtiethsOfTheVelocity) {
  Particles p;
  const std::size_t i = p.add(10, 20);
  p.vx[i] = 60;
  p.vy[i] = -120;
  Random random(1);
  for (int f = 0; f < 30; ++f) apply(Move{}, p, kDt, random);
  EXPECT_NEAR(p.x[i], 40, 1e-4);
  EXPECT_NEAR(p.y[i], -40, 1e-4);
}

// The drift is a change of velocity, bounded by its setting over 60 in one frame: 245 gives at
// most 4.08. All particles start at rest and the action runs once, so the velocities read are the
// drift itself.
TEST(ParticleActions, RandomDriftStaysWithinItsBoundEveryFrameAndUsesIt) {
  struct Case {
    double x, y;
  };
  // The last case has no sideways drift at all, so its sum must come out at exactly 0.
  for (const Case& c : {Case{245, 5}, Case{205, 5}, Case{0, 30}}) {
    Particles p;
    for (int k = 0; k < 5000; ++k) p.add(0, 0);
    Random random(9);
    apply(RandomDrift{c.x, c.y}, p, kDt, random);
    float maxX = 0, maxY = 0;
    double sumX = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      maxX = std::max(maxX, std::abs(p.vx[i]));
      maxY = std::max(maxY, std::abs(p.vy[i]));
      sumX += p.vx[i];
    }
    EXPECT_LE(maxX, c.x / 60 + 1e-6);
    EXPECT_LE(maxY, c.y / 60 + 1e-6);
    // Of 5000 even draws about 100 fall in the top 2 % of the range, so the largest must come this
    // close to the bound.
    EXPECT_GE(maxX, 0.98 * c.x / 60) << "drift smaller than asked";
    EXPECT_GE(maxY, 0.98 * c.y / 60) << "drift smaller than asked";
    EXPECT_NEAR(sumX / double(p.size()), 0, c.x / 60 * 0.05) << "drift leans one way";
  }
}

TEST(ParticleEmitter, SameSeedSameParticlesOtherSeedOthers) {
  auto run = [](std::uint64_t seedValue) {
    // This source ends when the lambda returns; the emitters are only read after that, never
    // updated.
    Random seed(seedValue);
    auto e = running(thickSmoke(), seed, Counter::steady(14));
    frames(*e, 300);
    return e;
  };
  auto a = run(42), b = run(42), c = run(43);
  const Particles &pa = a->particles(), &pb = b->particles(), &pc = c->particles();
  // Enough particles for the comparison to mean something; two empty emitters would agree as well.
  ASSERT_GT(pa.size(), 10u);
  ASSERT_EQ(pa.size(), pb.size());
  // A different number of particles is a difference already; otherwise one differing x is enough.
  bool differs = pa.size() != pc.size();
  for (std::size_t i = 0; i < pa.size(); ++i) {
    EXPECT_EQ(pa.x[i], pb.x[i]);
    EXPECT_EQ(pa.y[i], pb.y[i]);
    EXPECT_EQ(pa.lifetime[i], pb.lifetime[i]);
    if (i < pc.size()) differs |= pa.x[i] != pc.x[i];
  }
  EXPECT_TRUE(differs);
}

// In the patterns d is a dead slot and l a living one; they cover no slots, all of one kind, and
// the dead at the front, at the back and in between. Each particle carries its number in both x
// and lifetime, so a removal that moved one array without the other would show.
TEST(Particles, RemovingTheDeadKeepsExactlyTheLiving) {
  const char* patterns[] = {"", "d", "l", "dddd", "llll", "dlld", "ldld", "lldd", "ddll", "dldldd"};
  for (const char* pattern : patterns) {
    Particles p;
    std::vector<float> living;
    for (std::size_t i = 0; pattern[i]; ++i) {
      const std::size_t k = p.add(float(i), 0);
      p.lifetime[k] = float(i);
      p.dead[k] = pattern[i] == 'd';
      if (pattern[i] == 'l') living.push_back(float(i));
    }
    p.removeDead();
    std::vector<float> left(p.x.begin(), p.x.begin() + std::ptrdiff_t(p.size()));
    // Removal may change the order of the living, so they are compared as a sorted list; living
    // was filled in rising order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, living) << pattern;
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p.lifetime[i], p.x[i]) << pattern << ": a slot mixes two particles";
      EXPECT_EQ(p.dead[i], 0) << pattern;
    }
  }
}

// At 14 births a second and lives of at most 4 s, some 56 are alive at once. Storage that grew
// with each birth would hold about 1100 after 80 s, far from the peak.
TEST(ParticleEmitter, DeadSlotsAreReusedSoStorageStaysAtThePeak) {
  Random seed(1);
  auto e = running(thickSmoke(), seed, Counter::steady(14));
  std::size_t peak = 0;
  for (int f = 0; f < 80 * 60; ++f) {  // 80 s: some 1100 births
    e->update();
    peak = std::max(peak, e->alive());
  }
  EXPECT_EQ(e->particles().capacity(), peak);
  EXPECT_LE(peak, 70u);
}

// The holder is an empty symbol; emitters and renderer are added to it by code.
constexpr const char* kLib = R"({"symbols": {
  "stage": {"children": [{"name": "dym", "symbol": "holder"}]},
  "holder": {}
}})";

// A stage with a smoke-like holder: two emitters and the renderer above them.
struct SmokeStage {
  // The order matters. The root must be set before its child can be found, and smoke must be made
  // before smoke2, because each takes its seed from random and byHand repeats the first draw. The
  // second emitter gets its counter but is not started, so a test that wants thick smoke starts it
  // itself.
  SmokeStage() : w(kLib) {
    w.rt->setRoot("stage");
    holder = w.rt->root()->child("dym");
    smoke = std::make_shared<ParticleEmitter>(thinSmoke(), random);
    smoke->name = "smoke";
    smoke->setX(130);
    smoke->setY(268);
    smoke->setCounter(Counter::steady(5));
    smoke->start();
    smoke2 = std::make_shared<ParticleEmitter>(thickSmoke(), random);
    smoke2->name = "smoke2";
    smoke2->setX(130);
    smoke2->setY(268);
    smoke2->setCounter(Counter::steady(14));
    // The area is given by its two corners, not by a corner and a size: it reaches from -300 to
    // 600 both ways.
    renderer = ParticleRenderer::make(*w.rt, Rect{-300, -300, 600, 600});
    renderer->name = "renderer";
    renderer->add(smoke);
    renderer->add(smoke2);
    holder->addChild(smoke);
    holder->addChild(smoke2);
    holder->addChild(renderer);
  }
  // Declared first and so destroyed last, after the pointers to objects in its tree.
  World w;
  Random random{7};
  std::shared_ptr<DisplayObject> holder;
  std::shared_ptr<ParticleEmitter> smoke, smoke2;
  std::shared_ptr<ParticleRenderer> renderer;
};

// The same emitter moved on by hand, frame by frame, as the renderer must do it.
std::shared_ptr<ParticleEmitter> byHand(int n) {
  Random r(7);  // the stage's source: `smoke` takes its first draw
  // Must stay set up just like smoke in SmokeStage, or the exact comparisons against it fail.
  auto e = std::make_shared<ParticleEmitter>(thinSmoke(), r);
  e->setX(130);
  e->setY(268);
  e->setCounter(Counter::steady(5));
  e->start();
  frames(*e, n);
  return e;
}

// After 150 ticks the stage's emitter must equal one updated 150 times by hand, to the last bit of
// y. That rules out a missed frame as well as a doubled one.
TEST(ParticleRenderer, MovesItsEmittersOnceOnEachFrameOfTheClock) {
  SmokeStage s;
  s.w.ticks(150);
  auto ref = byHand(150);
  ASSERT_GT(ref->alive(), 0u);
  ASSERT_EQ(s.smoke->alive(), ref->alive());
  EXPECT_EQ(s.smoke->particles().y[0], ref->particles().y[0]);
  EXPECT_EQ(s.smoke2->alive(), 0u) << "not started";
  // Asked of a renderer, the count is the sum over its emitters; of an emitter, its own; of any
  // other object, no value at all rather than 0.
  EXPECT_EQ(particlesAlive(*s.renderer), s.smoke->alive());
  EXPECT_EQ(particlesAlive(*s.smoke), s.smoke->alive());
  EXPECT_EQ(particlesAlive(*s.holder), std::nullopt);
}

// Emitters follow the runtime's frames and not the ticks as such: with the rate at 0, 600 ticks
// leave number, place and age untouched, and a single tick moves them again once the rate is back.
TEST(ParticleRenderer, NothingMovesWhileTheClocksRateIsZero) {
  SmokeStage s;
  s.w.ticks(120);
  const std::size_t n = s.smoke->alive();
  ASSERT_GT(n, 0u);
  const float y = s.smoke->particles().y[0], age = s.smoke->particles().age[0];
  s.w.rt->clock().setRate(0);
  s.w.ticks(600);
  EXPECT_EQ(s.smoke->alive(), n);
  EXPECT_EQ(s.smoke->particles().y[0], y);
  EXPECT_EQ(s.smoke->particles().age[0], age);
  s.w.rt->clock().setRate(60);
  s.w.ticks(1);
  EXPECT_NE(s.smoke->particles().y[0], y);
}

// Both renderers are on the stage and both know the emitter. Moved by each of them, it would be
// 300 updates on instead of 150.
TEST(ParticleRenderer, AnEmitterInTwoRenderersMovesOncePerFrame) {
  SmokeStage s;
  auto other = ParticleRenderer::make(*s.w.rt, Rect{-300, -300, 600, 600});
  other->add(s.smoke);
  s.holder->addChild(other);
  s.w.ticks(150);
  auto ref = byHand(150);
  ASSERT_EQ(s.smoke->alive(), ref->alive());
  EXPECT_EQ(s.smoke->particles().y[0], ref->particles().y[0]);
}

TEST(ParticleRenderer, OffTheStageNothingMovesAndAGoneRendererIsForgotten) {
  SmokeStage s;
  s.w.ticks(60);
  const std::size_t n = s.smoke->alive();
  // The emitter itself stays in the holder. It stops all the same, since it is the renderer that
  // moves it.
  auto keep = s.holder->removeChild(s.renderer.get());
  s.w.ticks(120);
  EXPECT_EQ(s.smoke->alive(), n);
  // The last two references to the renderer go here, the fixture's and the one that removeChild
  // gave back, so the object really ends.
  s.renderer.reset();
  keep.reset();  // the per-frame hook must not reach it now
  s.w.ticks(2);
  EXPECT_EQ(s.w.rt->frames().listenerCount(), 0u);
}

TEST(ParticleRenderer, NeverATouchTargetAndOutOfTheBounds) {
  SmokeStage s;
  s.w.ticks(240);
  ASSERT_GT(s.smoke->alive(), 0u);
  const Particles& p = s.smoke->particles();
  // Takes a living particle's place from the holder's units to the world's, so that the touch
  // lands right on the smoke.
  const Point at = s.holder->worldMatrix().apply(Point{p.x[0], p.y[0]});
  EXPECT_EQ(s.w.rt->root()->hitTarget(at), nullptr);
  EXPECT_TRUE(s.holder->stageBounds().empty()) << "smoke must not widen its holder's bounds";
}

TEST(ParticleRenderer, BatchesAreCulledToTheAreaMappedAndMergedByImage) {
  SmokeStage s;
  s.smoke2->start();
  s.w.ticks(180);
  // Move the renderer: particles stay in the holder's units, copies come in the renderer's.
  s.renderer->setX(100);
  s.renderer->setScale(2);
  const auto& batches = s.renderer->batches();
  const auto& copies = s.renderer->copies();
  ASSERT_EQ(batches.size(), 1u) << "both emitters share the dot: one batch";
  EXPECT_EQ(batches[0].image, "dot");
  EXPECT_EQ(batches[0].count, copies.size());
  const Particles& thin = s.smoke->particles();
  ASSERT_GT(thin.size(), 0u);
  // The renderer's area in holder units: x in [-500, 1300], y in [-600, 1200]: all inside.
  ASSERT_EQ(copies.size(), s.renderer->alive());
  // The first copy is the first thin particle, since smoke was added to the renderer first. Its
  // size halves with the renderer's scale of 2, while its opacity does not change.
  EXPECT_NEAR(copies[0].x, (thin.x[0] - 100) / 2, 1e-3);
  EXPECT_NEAR(copies[0].y, thin.y[0] / 2, 1e-3);
  EXPECT_NEAR(copies[0].scale, thin.scale[0] / 2, 1e-5);
  EXPECT_EQ(copies[0].alpha, thin.alpha[0]);
  EXPECT_EQ(copies[0].colour, 0x505050u);
  EXPECT_EQ(copies.back().colour, 0x161616u) << "thick smoke is drawn above thin";

  // A small area: only what lies in it.
  auto small = ParticleRenderer::make(*s.w.rt, Rect{100, 150, 160, 268});
  small->add(s.smoke);
  s.holder->addChild(small);
  std::size_t inside = 0;
  // This renderer is neither moved nor scaled, so its area can be compared with the particles' own
  // coordinates. Particles on the edge count as inside.
  for (std::size_t i = 0; i < thin.size(); ++i) {
    inside += thin.x[i] >= 100 && thin.x[i] <= 160 && thin.y[i] >= 150 && thin.y[i] <= 268;
  }
  // Called for its effect alone: copies() is read after batches() has worked out what lies in the
  // area.
  small->batches();
  EXPECT_EQ(small->copies().size(), inside);
  // Some particles must lie outside, or the check would pass with no culling at all.
  EXPECT_LT(inside, thin.size());
}

// One image makes one batch, and a batch is a run of copies given by first and count. The dot
// comes before the spark because its emitter was added first.
TEST(ParticleRenderer, EmittersOfDifferentImagesAreSeparateBatchesInOrder) {
  SmokeStage s;
  EmitterSettings other = thinSmoke();
  other.image = "spark";
  auto sparks = running(other, s.random, Counter::steady(30));
  s.renderer->add(sparks);  // not in the tree: its units are the renderer's
  s.renderer->add(sparks);  // twice is once
  s.w.ticks(60);
  const auto& b = s.renderer->batches();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].image, "dot");
  EXPECT_EQ(b[1].image, "spark");
  // Equal to the number alive although the emitter was added twice, so no particle is copied a
  // second time.
  EXPECT_EQ(b[1].count, sparks->alive());
  // The last batch ends where the copies end, with nothing left over.
  EXPECT_EQ(b[1].first + b[1].count, s.renderer->copies().size());
  s.renderer->remove(sparks.get());
  // With the sparks gone, the dot's batch is the one that remains.
  EXPECT_EQ(s.renderer->batches().size(), 1u);
}

}  // namespace
}  // namespace rg::test
