#pragma once

namespace rg {

// The frames of the guide clip that carry an action besides its line frames (which are found by
// their labels). A touch that passes the busy test plays the clip on from the stop frame where it
// waits; the loop-back right after a chain's last stop frame starts the chain again.
enum class TopicStep {
  Stop,          // waits for a touch
  TakeBackStop,  // takes the touch back from `ogolne` if it was handed over, then waits
  LoopBack,      // goes to `target` and plays: that line is spoken at once
};

struct TopicFrame {
  int frame;
  TopicStep step;
  const char* target = nullptr;
};

inline constexpr TopicFrame kTopicFrames[] = {
    // before any topic line: touches walk 1 -> 2 -> 23 -> the police car's title at 30
    {2, TopicStep::Stop},
    {23, TopicStep::Stop},
    // police car: RC_01 (30), chain RC_02 .. RC_05, then the bumper's and the beacons' lines
    {41, TopicStep::Stop},
    {53, TopicStep::Stop},
    {65, TopicStep::Stop},
    {77, TopicStep::Stop},
    {89, TopicStep::Stop},
    {90, TopicStep::LoopBack, "RC_02"},
    {102, TopicStep::Stop},
    {115, TopicStep::Stop},
    {116, TopicStep::LoopBack, "RC_02"},
    {128, TopicStep::Stop},
    {143, TopicStep::TakeBackStop},
    {144, TopicStep::LoopBack, "RC_02"},
    // lifeguard pickup: LG_01 (160), chain LG_02 .. LG_04, can, surfboard, searchlights, trunk
    {171, TopicStep::Stop},
    {183, TopicStep::Stop},
    {195, TopicStep::Stop},
    {206, TopicStep::Stop},
    {207, TopicStep::LoopBack, "LG_02"},
    {217, TopicStep::Stop},
    {228, TopicStep::Stop},
    {229, TopicStep::LoopBack, "LG_02"},
    {241, TopicStep::Stop},
    {254, TopicStep::Stop},
    {255, TopicStep::LoopBack, "LG_02"},
    {267, TopicStep::Stop},
    {268, TopicStep::LoopBack, "LG_02"},
    {283, TopicStep::TakeBackStop},
    {284, TopicStep::LoopBack, "LG_02"},
    // fire engine: HR_01 (301), chain HR_02 .. HR_05
    {312, TopicStep::Stop},
    {324, TopicStep::Stop},
    {336, TopicStep::Stop},
    {348, TopicStep::Stop},
    {360, TopicStep::TakeBackStop},
    {361, TopicStep::LoopBack, "HR_02"},
};

// The general lines that change who answers a touch on the guide: the two chains of `ogolne`.
enum class Routing { HandOver, TakeBack };

struct RoutingChange {
  const char* line;
  Routing change;
};

inline constexpr RoutingChange kRoutingChanges[] = {
    {"OG_01", Routing::HandOver},
    {"OG_01_02", Routing::TakeBack},
    {"OG_02", Routing::HandOver},
    {"OG_02_01", Routing::TakeBack},
};

}  // namespace rg
