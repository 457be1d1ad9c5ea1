/*
 * Turns termination signals into a flag for the program to poll.
 */
#include "app/TerminationSignals.h"

#include <csignal>

namespace trilane {

namespace {
// A type that a signal handler may write.
volatile std::sig_atomic_t terminationRequested = 0;

extern "C" void NoteTermination(int) { terminationRequested = 1; }
}  // namespace

void InstallTerminationHandlers() {
  std::signal(SIGTERM, NoteTermination);
  std::signal(SIGINT, NoteTermination);
}

bool TerminationRequested() { return terminationRequested != 0; }

}  // namespace trilane
