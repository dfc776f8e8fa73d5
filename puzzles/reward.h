#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/services.h"

namespace rg {

// How one star moves in a burst: over 5 s its scale and rotation ease to their end values while
// it rises and falls by a physics tween (no horizontal acceleration).
struct StarMotion {
  double scale;
  double rotation;
  double vx, vy, ay;
};

inline constexpr std::array<StarMotion, 13> kRewardStars{{
    {1.6, 530, -220, -200, 600},
    {1.4, -1130, -120, -160, 400},
    {1, 830, -30, -120, 620},
    {1, 920, 0, -180, 610},
    {1.3, 1230, 15, -220, 500},
    {1.3, -1230, 43, -260, 777},
    {1.9, -630, 75, -160, 600},
    {1.4, 1130, 103, -160, 850},
    {2, 430, 230, -260, 666},
    {1.2, -930, 75, -160, 600},
    {1.4, 1130, 103, -160, 450},
    {1.7, -430, 230, -260, 666},
    {1.6, 590, -220, -200, 300},
}};

inline constexpr std::array<StarMotion, 10> kBurstStars{{
    {1.6, 530, -320, -200, 900},
    {1, -1130, -320, -160, 800},
    {0.8, 830, -230, -120, 620},
    {1, 920, 0, -180, 810},
    {1.3, 730, 15, -220, 800},
    {1, -1230, 43, -260, 777},
    {1, -930, 75, -160, 600},
    {1.4, 1130, 103, -160, 850},
    {1, 430, 230, -260, 666},
    {1, 630, 343, -260, 777},
}};

// The four rewards differ only in their siren.
struct RewardRow {
  const char* reward;
  const char* siren;
};

inline constexpr std::array<RewardRow, 4> kRewards{{
    {"nagrodapuzzle1", "sound/syrena3.mp3"},
    {"nagrodapuzzle2", "sound/syrena2.mp3"},
    {"nagrodapuzzle4", "sound/straz.mp3"},
    {"nagrodapuzzle10", "sound/karetka.mp3"},
}};

// The completion reward (`nagroda`): rests on frame 1; on frame 2 a looping siren, two cheers,
// the lights and the thirteen stars, with a switch that silences the siren and the lights.
class Reward : public Behaviour {
 public:
  Reward(Services& services, Clip& clip, const RewardRow& row);
  // The siren belongs to the reward: a reward that is discarded (its board left by the back or
  // forward button) silences it, also when that button's own handler, attached before the
  // reward's, has already discarded the board and so the reward's never gets to run.
  ~Reward() override;

 private:
  void celebrate();
  void off();
  void on();
  void lights(double alpha);
  // The puzzle screen's back and forward buttons: the reward's parent's parent's.
  std::shared_ptr<DisplayObject> screenButton(const char* name) const;

  Services& s_;
  Clip& clip_;
  const RewardRow& row_;
  Sound siren_, cheer_, good_;
  std::shared_ptr<Channel> sirenChannel_, cheerChannel_;
  std::weak_ptr<DisplayObject> backButton_, forwardButton_;
  Handler silenceSiren_, off_, on_;
};

// Starts one burst of stars on the named children star1, star2, ... of `holder`; a star takes no
// touch.
void burst(Runtime& rt, const Clip& holder, const StarMotion* stars, std::size_t count);

void bindRewards(Services& services);

}  // namespace rg
