/*
 * Runs a program as a child process and collects its output through two pipes. The constructor
 * starts it, ReadLine() takes lines while it runs, Wait() gathers the rest and the exit code, and
 * Run() does all of it in one call. Standard output passes through pending_ into output_, while
 * standard error goes straight into errors_. A positive pid_ means that the child has not been
 * reaped yet.
 */
#include "tests/content/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

extern char** environ;

namespace trilane {

// command[0] is used as a path, without a search through PATH, and the command must not be empty.
ChildProcess::ChildProcess(const std::vector<std::string>& command) {
  int out[2], err[2];
  if (pipe(out) != 0) return;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<char*> argv;
  // The pointers lead into the caller's strings, which stay valid until posix_spawn() has
  // returned.
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held the write ends open, its reads would never see the end of the output.
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

ChildProcess::~ChildProcess() {
  // Has to come before the closing, because waiting for the child still reads from both pipes.
  Stop();
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
}

// With 0 seconds this does at most one read of up to 4096 bytes. Otherwise it reads until `into`
// holds a newline, the time is up or the pipe ends. The caller can tell that nothing came only by
// `into` being unchanged.
void ChildProcess::Drain(int fd, std::string& into, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd watch{fd, POLLIN, 0};
    // A negative timeout would make poll() wait without end, so it is held at 0.
    if (poll(&watch, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return;
    into.append(buffer, static_cast<std::size_t>(got));
    if (seconds == 0 || into.find('\n') != std::string::npos) return;
  }
}

std::optional<std::string> ChildProcess::ReadLine(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (pending_.find('\n') == std::string::npos) {
    const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0 || out_ < 0) return std::nullopt;
    const std::size_t before = pending_.size();
    Drain(out_, pending_, left);
    // Nothing new means the time ran out or the pipe ended; an unfinished line stays in pending_.
    if (pending_.size() == before) return std::nullopt;
  }
  const std::size_t end = pending_.find('\n');
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  // The newline is put back so that output_ ends up as the full text, including lines already
  // handed out.
  output_ += line + "\n";
  return line;
}

std::string ChildProcess::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    Wait();
  }
  return errors_;
}

namespace {

// The program's resident memory, from /proc; 0 once it is gone.
std::size_t ResidentBytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  // statm counts in pages: 1000 resident pages of 4096 bytes make 4,096,000 bytes.
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

void ChildProcess::KillIfPast(const Limits& limits, double seconds) {
  // The first reason found is kept, and the signal is sent once. The waiting loop still has to
  // reap the child.
  if (!overran_.empty()) return;
  if (seconds > limits.seconds)
    overran_ = "still running after " + std::to_string(limits.seconds) + " s";
  else if (ResidentBytes(pid_) > limits.residentBytes)
    overran_ = "more than " + std::to_string(limits.residentBytes >> 20) + " MiB resident";
  if (!overran_.empty()) kill(pid_, SIGKILL);
}

int ChildProcess::Wait() { return WaitWithin(std::nullopt); }

// Once the child is reaped, further calls return the stored exit code at once.
int ChildProcess::WaitWithin(const std::optional<Limits>& limits) {
  if (pid_ <= 0) return exitCode_;
  const auto started = std::chrono::steady_clock::now();
  // Keep reading while waiting so a chatty program never blocks on a full pipe.
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A child ended by a signal, including the kill for passing a limit, gives -1.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
      break;
    }
    if (limits) KillIfPast(*limits, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    std::string more;
    // The short wait for output also paces the loop, which otherwise would spin on waitpid().
    Drain(out_, more, 0.05);
    pending_ += more;
    Drain(err_, errors_, 0.0);
  }
  // The pipe can still hold text after the exit. 10,000 bytes take reads of 4096, 4096 and 1808,
  // and the empty one after them ends the loop.
  for (std::string rest; ; rest.clear()) {
    Drain(out_, rest, 0.0);
    if (rest.empty()) break;
    pending_ += rest;
  }
  for (std::string before = errors_; ; before = errors_) {
    Drain(err_, errors_, 0.0);
    if (errors_ == before) break;
  }
  output_ += pending_;
  pending_.clear();
  return exitCode_;
}

ChildProcess::Finished ChildProcess::Run(const std::vector<std::string>& command) { return RunWithin(command, std::nullopt); }

ChildProcess::Finished ChildProcess::Run(const std::vector<std::string>& command, Limits limits) {
  return RunWithin(command, limits);
}

ChildProcess::Finished ChildProcess::RunWithin(const std::vector<std::string>& command, const std::optional<Limits>& limits) {
  ChildProcess child(command);
  // A failed start is reported through the same result, with code -1 and the message in place of
  // the error output.
  if (!child.Started()) return {-1, "", "could not start " + command.front(), ""};
  const int code = child.WaitWithin(limits);
  return {code, child.Output(), child.errors_, child.overran_};
}

}  // namespace trilane
