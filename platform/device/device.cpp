/*
 * Turns the platform's activation, exit and key signals into runtime events and trace lines. Once
 * exit has run, activation changes and keys are dropped, while frame rate changes still reach the
 * clock.
 */
#include "platform/device/device.h"

#include <cmath>
#include <ostream>

namespace rg {

void Device::exit() {
  if (exited_) return;
  exited_ = true;
  rt_.trace().event("exit");
}

void Device::setFrameRate(double perSecond) {
  rt_.clock().setRate(perSecond);
  const double r = rt_.clock().rate();
  // A whole rate is traced without decimals: 24 gives "fps 24", 23.5 gives "fps 23.500000".
  rt_.trace().event("fps " + (r == std::floor(r) ? std::to_string(long(r)) : std::to_string(r)));
}

void Device::activate() {
  if (active_ || exited_) return;
  active_ = true;
  Event e;
  e.type = EventType::Activate;
  emit(e);
}

void Device::deactivate() {
  if (!active_ || exited_) return;
  active_ = false;
  Event e;
  e.type = EventType::Deactivate;
  emit(e);
}

bool Device::key(Key k) {
  if (exited_) return false;
  Event e;
  e.type = EventType::KeyDown;
  e.key = k;
  emit(e);
  return e.defaultPrevented;
}

void Links::open(const std::string& url) {
  ++opened_;
  trace_.event("link " + url);
  std::string error;
  // diagnostics_ is tested last, so the opener runs without it too.
  if (opener_ && !opener_(url, error) && diagnostics_) {
    *diagnostics_ << "rescue-garage: could not open the link " << url << ": "
                  << (error.empty() ? "no program opens it" : error) << std::endl;
  }
}

}  // namespace rg
