#include "desktop/stop_signal.h"

#include <signal.h>

namespace rg {

namespace {

// A signal handler can reach nothing but a lock-free flag of static storage: this is the one
// place the program keeps such state.
volatile sig_atomic_t gStop = 0;

extern "C" void onStopSignal(int signal) {
  if (gStop == 0) gStop = signal;
}

}  // namespace

void installStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a read of the script from a terminal gives up at once
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int stopSignal() {
  return gStop;
}

}  // namespace rg
