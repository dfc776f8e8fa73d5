#include "app/parental_gate.h"

#include <string>
#include <utility>

#include "app/names.h"

namespace rg {

namespace name = names::shell;

namespace {

// The gate's frames (tools/art/gate_symbols.py), and a key's.
constexpr int kClosed = 1;
constexpr int kOpen = 2;
constexpr int kKeyLit = 2;

// Slots and keys are numbered by one digit each: "n1", "key7".
std::string slotName(int i) {
  return std::string(name::kGateWord).append(1, char('1' + i));
}
std::string keyName(int digit) {
  return std::string(name::kGateKey).append(1, char('0' + digit));
}

// The digit of a key's name ("key7"), or 0.
int digitOf(const std::string& instance) {
  const std::string key = name::kGateKey;
  if (instance.size() != key.size() + 1 || instance.compare(0, key.size(), key) != 0) return 0;
  const char d = instance.back();
  return d >= '1' && d <= '9' ? d - '0' : 0;
}

// A whole number in [0, n) from the app's random source.
int below(Random& random, int n) {
  const int k = int(random.next() * n);
  return k < n ? k : n - 1;
}

}  // namespace

ParentalGate::ParentalGate(Shell& shell, Clip& clip) : shell_(shell), clip_(clip) {
  const auto guard = clip.guard();
  keys_ = Handler([this](Event& e) { keyPressed(e); }, guard);
  // The dimmed screen around the card is the gate itself (its drawing is no control of its own).
  veil_ = Handler(
      [this](Event& e) {
        if (e.target == &clip_) closeUnpassed();
      },
      guard);
  // Seen first, on the main stage's capture phase: a touch on anything outside the gate (the
  // back button, the music switch, the page's buttons) reaches nothing under it and closes it.
  outside_ = Handler(
      [this](Event& e) {
        if (inside(e.target)) return;
        e.stopPropagation();
        if (e.type == EventType::PointerDown) closeUnpassed();
      },
      guard);
  screenLeft_ = Handler(
      [this](Event&) {
        const Clip* stage = shell_.stage();
        if (!stage || stage->currentFrame() != askedOn_) closeUnpassed();
      },
      guard);
  clip.setAction(kClosed, [this] { clip_.stop(); });
  clip.setAction(kOpen, [this] { open(); });
}

ParentalGate* ParentalGate::of(const Shell& shell) {
  auto c = Shell::clipOf(shell.stage(), name::kGate);
  return c ? c->behaviour<ParentalGate>() : nullptr;
}

bool ParentalGate::shown() const {
  return clip_.currentFrame() == kOpen;
}

void ParentalGate::ask(std::function<void()> passed) {
  if (shown() || !passed) return;
  const Clip* stage = shell_.stage();
  askedOn_ = stage ? stage->currentFrame() : 0;
  passed_ = std::move(passed);
  clip_.gotoAndStop(kOpen);
}

void ParentalGate::open() {
  clip_.stop();
  done_ = 0;
  Random& random = shell_.random;
  // Five different numbers of the nine.
  std::array<int, kKeys> digits{};
  for (int i = 0; i < kKeys; ++i) digits[std::size_t(i)] = i + 1;
  for (int i = 0; i < kCodeLength; ++i) {
    std::swap(digits[std::size_t(i)], digits[std::size_t(i + below(random, kKeys - i))]);
    code_[std::size_t(i)] = digits[std::size_t(i)];
  }
  auto code = Shell::clipOf(&clip_, name::kGateCode);
  for (int i = 0; i < kCodeLength; ++i) {
    if (auto slot = Shell::clipOf(code.get(), slotName(i)))
      slot->gotoAndStop(code_[std::size_t(i)]);
  }
  // The keys change places: each takes the cell of another, as the timeline placed them.
  auto keys = Shell::el(&clip_, name::kGateKeys);
  std::array<std::shared_ptr<DisplayObject>, kKeys> key;
  std::array<Point, kKeys> cell{};
  for (int d = 1; d <= kKeys; ++d) {
    key[std::size_t(d - 1)] = Shell::el(keys.get(), keyName(d));
    if (const auto& k = key[std::size_t(d - 1)]) {
      cell[std::size_t(d - 1)] = {k->get(Prop::X), k->get(Prop::Y)};
    }
  }
  for (int i = kKeys - 1; i > 0; --i)
    std::swap(cell[std::size_t(i)], cell[std::size_t(below(random, i + 1))]);
  for (int i = 0; i < kKeys; ++i) {
    if (const auto& k = key[std::size_t(i)]) {
      k->set(Prop::X, cell[std::size_t(i)].x);
      k->set(Prop::Y, cell[std::size_t(i)].y);
    }
  }
  if (keys) keys->on(EventType::PointerDown, keys_);
  clip_.on(EventType::PointerDown, veil_);
  if (Clip* stage = shell_.stage()) {
    for (EventType t : {EventType::PointerDown, EventType::PointerUp, EventType::Click}) {
      stage->on(t, outside_, true);
    }
  }
  shell_.rt.frames().on(EventType::EnterFrame, screenLeft_);
  shell_.rt.trace().event("gate shown");
}

void ParentalGate::keyPressed(Event& e) {
  // The key under the touch: the child of `keys` on the way up from what was touched.
  const DisplayObject* keys = e.currentTarget;
  DisplayObject* at = e.target;
  while (at && at->parent() != keys) at = at->parent();
  const int digit = at ? digitOf(at->name) : 0;
  if (digit == 0) return;  // between the keys: nothing
  if (digit != code_[std::size_t(done_)]) {
    closeUnpassed();
    return;
  }
  if (Clip* k = at->asClip()) k->gotoAndStop(kKeyLit);
  if (++done_ < kCodeLength) return;
  auto passed = std::move(passed_);
  hide();
  shell_.rt.trace().event("gate passed");
  if (passed) passed();
}

void ParentalGate::closeUnpassed() {
  if (!shown()) return;
  hide();
  shell_.rt.trace().event("gate closed");
}

void ParentalGate::hide() {
  passed_ = nullptr;
  done_ = 0;
  if (Clip* stage = shell_.stage()) {
    for (EventType t : {EventType::PointerDown, EventType::PointerUp, EventType::Click}) {
      stage->off(t, outside_, true);
    }
  }
  shell_.rt.frames().off(EventType::EnterFrame, screenLeft_);
  clip_.off(EventType::PointerDown, veil_);
  clip_.gotoAndStop(kClosed);
}

bool ParentalGate::inside(const DisplayObject* target) const {
  for (const DisplayObject* at = target; at; at = at->parent()) {
    if (at == &clip_) return true;
  }
  return false;
}

void bindParentalGate(Shell& shell) {
  shell.rt.bind(name::kGateClass,
                [&shell](Clip& c) { c.setBehaviour(std::make_unique<ParentalGate>(shell, c)); });
  // The number words and the keys rest on the frame that logic sends them to.
  auto still = [](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [self] { self->stop(); });
  };
  shell.rt.bind(name::kGateWordClass, still);
  for (int d = 1; d <= ParentalGate::kKeys; ++d)
    shell.rt.bind(std::string(name::kGateKeyClass).append(std::to_string(d)), still);
}

}  // namespace rg
