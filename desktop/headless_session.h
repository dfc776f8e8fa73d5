#pragma once

#include <iosfwd>
#include <memory>

#include "desktop/app.h"
#include "harness/driver.h"
#include "platform/render/pictures.h"

namespace rg {

// One headless run: the app and the driver's view of it. The driver may restart it: the app that
// has exited is dropped and a new one is launched with the same options, so a monkey's run goes
// on after an exiting key. Sound, pictures, trace and diagnostics outlive every app of the run.
class HeadlessSession {
 public:
  // Screenshots are `shotWidth` x `shotHeight`, or the stage's size where 0.
  HeadlessSession(App::Options options, SoundBackend& sound, Pictures& pictures, Trace& trace,
                  std::ostream& diagnostics, int shotWidth = 0, int shotHeight = 0);
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  App& app() { return *app_; }
  DriverTarget& target() { return target_; }
  int restarts() const { return restarts_; }

 private:
  std::unique_ptr<App> launched();

  App::Options options_;
  SoundBackend& sound_;
  Pictures& pictures_;
  Trace& trace_;
  std::ostream& diagnostics_;
  int shotWidth_, shotHeight_;
  Library library_;  // loaded once for every app of the run, unless the options bring one
  std::unique_ptr<App> app_;
  DriverTarget target_;
  int restarts_ = 0;
};

}  // namespace rg
