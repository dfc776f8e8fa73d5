#pragma once

#include <string>
#include <vector>

#include "app/parental_gate.h"
#include "engine/runtime.h"

namespace rg::test {

// A finger at a point of the screen: down and up there, through the real hit test.
inline void touchAt(Runtime& rt, Point p) {
  rt.pointerDown(p);
  rt.pointerUp(p);
}

// The middle of what can be seen of an element.
inline Point middleOf(const DisplayObject& el) {
  return el.visibleStageBounds().centre();
}

// What the open gate asks for: the number each of its word slots shows, in order.
inline std::vector<int> gateCode(Runtime& rt) {
  std::vector<int> code;
  for (int i = 1; i <= ParentalGate::kCodeLength; ++i) {
    const auto slot = rt.root()->find("gate.code.n" + std::to_string(i));
    code.push_back(slot && slot->asClip() ? slot->asClip()->currentFrame() : 0);
  }
  return code;
}

// A grown-up reads the gate and touches its keys, each where it is on the screen. False when a
// key is not there to be touched.
inline bool passGate(Runtime& rt) {
  for (int digit : gateCode(rt)) {
    const auto key = rt.root()->find("gate.keys.key" + std::to_string(digit));
    if (!key) return false;
    touchAt(rt, middleOf(*key));
  }
  return true;
}

}  // namespace rg::test
