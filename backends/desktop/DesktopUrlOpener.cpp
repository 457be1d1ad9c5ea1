/*
 * Starts the handler without waiting for it and lets the outcome be asked for later. OpenUrl
 * spawns the process and wraps its pid in a HandlerRun, whose Answer looks for an exit without
 * blocking. A run destroyed while its process is still unreaped leaves the pid in the shared
 * strays list, and the next OpenUrl clears the ended ones so that zombies do not pile up.
 */
#include "backends/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "backends/null/AnsweredUrlOpening.h"
#include "engine/Log.h"

// POSIX leaves this declaration to the program; passing it on gives the handler the game's own
// environment.
extern char** environ;

namespace trilane {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

// One run of the handler, answered by its exit or by the grace running out.
class DesktopUrlOpener::HandlerRun final : public UrlOpening {
 public:
  HandlerRun(pid_t pid, std::string handler, double graceSeconds, std::shared_ptr<Strays> strays)
      : pid_(pid),
        handler_(std::move(handler)),
        graceSeconds_(graceSeconds),
        strays_(std::move(strays)),
        started_(Clock::now()) {}
  ~HandlerRun() override {
    // This also covers a run that the grace has answered, because running_ turns false only once
    // waitpid has returned the pid or failed.
    if (running_) strays_->push_back(pid_);
  }
  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;

  std::optional<Status> Answer() override {
    // An answer is final, and a pid that has been reaped must not be waited for again, as the
    // system may reuse it.
    if (answer_ || !running_) return answer_;
    int status = 0;
    // With WNOHANG the result is 0 while the handler runs. Under a grace of 3 seconds, a call
    // after 2.9 seconds therefore gives no answer yet, and one after 3.1 seconds gives Ok with
    // running_ still true.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      running_ = false;
      const bool opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      answer_ = opened ? Status::Ok()
                       : Status::Failure(handler_ + " could not open it (" +
                                         (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                                            : std::string("it was killed")) +
                                         ")");
    } else if (done < 0) {
      running_ = false;
      answer_ = Status::Failure(handler_ + " could not be followed: " + std::strerror(errno));
    } else if (std::chrono::duration<double>(Clock::now() - started_).count() >= graceSeconds_) {
      answer_ = Status::Ok();  // a browser in the handler's foreground
    }
    return answer_;
  }

 private:
  pid_t pid_;
  std::string handler_;
  double graceSeconds_;
  // Shared with the opener, so a run that outlives it still has a list to write to.
  std::shared_ptr<Strays> strays_;
  Clock::time_point started_;
  bool running_ = true;
  std::optional<Status> answer_;
};

DesktopUrlOpener::DesktopUrlOpener(std::string handler, double graceSeconds)
    : handler_(std::move(handler)), graceSeconds_(graceSeconds) {}

std::unique_ptr<UrlOpening> DesktopUrlOpener::OpenUrl(const std::string& url) {
  Reap(*strays_);
  Log::Info("Opening " + url);
  // The list must end with a null pointer. No shell is involved, so an "&" or ";" in the address
  // needs no quoting.
  std::vector<char*> argv = {handler_.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno.
  if (const int failed = posix_spawnp(&pid, handler_.c_str(), nullptr, nullptr, argv.data(), environ); failed != 0)
    return std::make_unique<AnsweredUrlOpening>(
        Status::Failure("no program opens web addresses here (" + handler_ + ": " + std::strerror(failed) + ")"));
  return std::make_unique<HandlerRun>(pid, handler_, graceSeconds_, strays_);
}

void DesktopUrlOpener::Reap(Strays& strays) {
  // Only 0 means still running; a pid that waitpid returns, or fails on, is dropped from the list.
  std::erase_if(strays, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace trilane
