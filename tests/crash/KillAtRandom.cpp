#include "tests/crash/KillAtRandom.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace trilane::crash {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDone = 0;
constexpr int kFailed = 3;

struct Child {
  pid_t pid = -1;
  Clock::time_point started;
};

// Forks a child that writes one byte to the pipe, then runs `work` and leaves with
// _exit, so nothing of the parent's (test framework, open files) is flushed twice.
Child Start(const std::function<bool()>& work) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    ::close(ready[0]);
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(kFailed);
    ::_exit(work() ? kDone : kFailed);
  }
  ::close(ready[1]);
  char go = 0;
  const ssize_t got = ::read(ready[0], &go, 1);
  const Child child{pid, Clock::now()};
  ::close(ready[0]);
  if (got != 1) throw std::runtime_error("the child did not start");
  return child;
}

int Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

KillAtRandom::Outcome OutcomeOf(int status) {
  KillAtRandom::Outcome outcome;
  outcome.killed = WIFSIGNALED(status);
  outcome.failed = WIFEXITED(status) && WEXITSTATUS(status) != kDone;
  return outcome;
}

}  // namespace

std::chrono::microseconds KillAtRandom::Measure(const std::function<bool()>& work) {
  std::vector<std::chrono::microseconds> runs;
  for (int run = 0; run < 5; ++run) {
    const Child child = Start(work);
    const int status = Reap(child.pid);
    runs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - child.started));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kDone) throw std::runtime_error("the write fails on its own");
  }
  std::sort(runs.begin(), runs.end());
  return runs.back();
}

KillAtRandom::Outcome KillAtRandom::Run(const std::function<bool()>& work, std::chrono::microseconds delay) {
  const Child child = Start(work);
  const Clock::time_point moment = child.started + delay;
  // A spin, not a sleep: a sleep rounds up to the scheduler's tick, which is as long as
  // many of the writes.
  while (Clock::now() < moment) {
  }
  ::kill(child.pid, SIGKILL);
  return OutcomeOf(Reap(child.pid));
}

KillAtRandom::Outcome KillAtRandom::RunToItsEnd(const std::function<bool()>& work) {
  return OutcomeOf(Reap(Start(work).pid));
}

}  // namespace trilane::crash
