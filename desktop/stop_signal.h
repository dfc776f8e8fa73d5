#pragma once

namespace rg {

// SIGINT and SIGTERM ask the run to stop: the handler only records the signal, and the run loops
// look at it between ticks, so a run ends cleanly (output flushed, no file half-written) with the
// shell's usual status, 128 + the signal's number. Blocking reads are interrupted, not restarted.
void installStopSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

// 128 + the signal: 130 for SIGINT, 143 for SIGTERM.
inline int stopStatus(int signal) {
  return 128 + signal;
}

}  // namespace rg
